#pragma once
#include <QDateTime>

#include "core/common/FormTexts.h"
#include "ui/platform/Report.h"

namespace tavorin::report {

// The diary card on paper ("Scheda informativa"): one A4 portrait page with 10 mm margins; the
// picture imgLogo, the title txtTitolo, 24 rows of a title box (titCampo01..) and a value box
// (txtCampo01..), and the closing line txtCalce between two separator lines.
Report MakeDeadlineCardReport();

// Writes the card's texts into the report: the title, the twenty rows of the card (each value
// trimmed; the two flags as "Sì" or "No"), four empty rows and the date and time of printing.
// `card` holds the card controls by name, the check boxes as "1" or "0".
void FillDeadlineCardReport(Report& report, const FormTexts& card, const QDateTime& now);

} // namespace tavorin::report
