#pragma once
#include <QString>
#include <QStringList>

#include "ui/platform/Report.h"

namespace tavorin::report {

// The footer of the list report; the date of printing takes the place of [DATE].
inline const QString ListReportFooter = QStringLiteral("Stampa eseguita in data [DATE]");

// Height of one list row in the report, in units of 1/96 inch.
inline constexpr double ListRowUnits = 12.822;

// The report every list window prints ("Riepilogo dati"): an A4 landscape page with 10 mm
// margins; the band "ReportTitle" with the text "txtTitolo" (Verdana 9 bold, white on slate grey,
// centred); the band "MasterData" with the text "txtRiepilogo" (Courier New 8, black, no word
// wrap; the band splits over as many sheets as it needs); the band "Footer" with "txtPagina".
Report MakeListReport(const QString& footer = ListReportFooter);

// Puts the title into "txtTitolo" and the lines, in their order, into the emptied "txtRiepilogo";
// its height becomes rows x 12.822 units and the height of "MasterData" that height + 10 units.
void FillListReport(Report& report, const QString& title, const QStringList& lines);

// The list printing of the list windows: the report filled and printed through the print dialog,
// without preview.
void PrintListReport(const QString& title, const QStringList& lines, const QString& footer = ListReportFooter);

} // namespace tavorin::report
