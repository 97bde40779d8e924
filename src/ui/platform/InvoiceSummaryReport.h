#pragma once
#include <QImage>
#include <vector>

#include "core/common/FormTexts.h"
#include "ui/platform/Report.h"

namespace tavorin::report {

// The paper summary of an electronic invoice ("Sintesi fattura elettronica"): two A4 portrait
// pages with 10 mm margins and no bands, so each page is one sheet whatever it holds.
// Page 1: the logo ("imgLogo"), the document type, number, date and currency, then the sections
// DITTA EMITTENTE, CLIENTE and ALTRI DATI, a row per datum, and the note on the document's
// purpose. Page 2: the 50 goods lines in seven columns ("txtQuant01" .. "txtPrezzoTot50") and the
// three totals ("txtAllImponibile", "txtAllImposta", "txtTotFattura"). Each page says which of
// the two it is. Every text stays on one line and is cut at its object's edge.
Report MakeInvoiceSummaryReport();

// Puts the logo into "imgLogo" and each text into the object of its name (throwing
// std::runtime_error for a name the layout lacks); the first page is set to portrait.
void FillInvoiceSummaryReport(Report& report, const std::vector<FormWrite>& texts, const QImage& logo);

} // namespace tavorin::report
