#pragma once
#include "ui/platform/Report.h"

namespace tavorin::report {

// The transport document on the two sides of one A4 sheet, each side a layout of its own with
// one page of fixed objects (DocumentReport.h): it always prints as exactly one sheet.

// "DDT Fronte", page "Page1": the title "DOCUMENTO DI TRASPORTO", the logo "imgLogo" (fitted to its
// frame at the top left), the seller, number and date, the printed-at line "txtOraStampa", the
// buyer, the goods and the transport in captioned boxes, the three amounts, the signature spaces,
// the privacy note and "Pagina 1 di 2". Each datum is the text object named like the transport-
// document window's control it prints ("txtVettore"); the buyer's name is "txtCliente".
Report MakeDdtFrontReport();

// "DDT Retro", page "Page2": the goods page of the printed documents, "Pagina 2 di 2".
Report MakeDdtBackReport();

} // namespace tavorin::report
