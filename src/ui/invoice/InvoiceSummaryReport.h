#pragma once
#include "ui/platform/Report.h"

namespace tavorin::report {

// The paper summary of an electronic invoice ("Sintesi fattura elettronica"): two A4 portrait
// pages of the printed documents (DocumentReport.h).
// Page 1: the logo ("imgLogo"), the document type, number, date and currency, then the sections
// DITTA EMITTENTE, CLIENTE and ALTRI DATI, a row per datum, and the note on the document's
// purpose. Page 2: the 50 goods lines in seven columns ("txtQuant01" .. "txtPrezzoTot50") and the
// three totals ("txtAllImponibile", "txtAllImposta", "txtTotFattura"), the goods page of every
// printed document. Each page says which of the two it is. Filled by FillDocumentReport.
Report MakeInvoiceSummaryReport();

} // namespace tavorin::report
