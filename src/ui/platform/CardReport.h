#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "ui/platform/Report.h"
#include "ui/platform/ReportOutput.h"

namespace tavorin::report {

// The printed card of a customer or an article ("Scheda informativa"): one A4 portrait page of
// fixed objects: the logo imgLogo, the title txtTitolo over the line linSepara01, 24 rows of a
// caption titCampo01..24 beside its value txtCampo01..24, the line linSepara02 and the foot
// txtCalce. Nothing wraps or grows: a value too long for its row is cut at the row's right edge,
// so the card is always exactly one page.
inline constexpr int CardRows = 24;
Report CardReport();

// Fills the card: the title, the rows in order (caption and value; rows left over keep their
// texts) and the foot "Stampa eseguita in data <today> alle ore <now>".
void FillCardReport(Report& card, const QString& title, const std::vector<std::pair<QString, QString>>& rows);
QString CardFootText();

// Writes a filled card as the PDF file `fileName` beside the executable, then asks whether to open
// it and on Yes hands its quoted path to the shell. A file that cannot be written throws, and
// nothing is asked.
void ExportCardPdf(const Report& card, const QString& fileName);

} // namespace tavorin::report
