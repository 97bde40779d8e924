/*
 * Sets up the print window for page 1: the base takes the texts from frmDDT and puts them into the
 * front report.
 */
#include "ui/ddt/StampaDDT_Fronte.h"

#include "core/common/Clock.h"
#include "core/ddt/DdtPrint.h"
#include "ui/ddt/DdtReports.h"

namespace tavorin {

// The designated initialisers must keep the order in which the options are declared. The clock is
// read inside the lambda, so a window left open does not print its opening time.
TfrmStampaDDT_Fronte::TfrmStampaDDT_Fronte(QWidget* parent)
    : PrintWindow({.title = QStringLiteral("Stampa DDT (fronte)"),
                   .titleFont = theme::TransportPrintTitleFont(),
                   .about = {QStringLiteral("stampare su carta la pagina 1 (fronte)"),
                             QStringLiteral("del documento di trasporto.")},
                   .sheetBadge = QStringLiteral("1"),
                   .withLogo = true,
                   .source = QStringLiteral("frmDDT"),
                   .controls = DdtFrontControls,
                   // The printed-at line takes the date and time of this print.
                   .texts = [](const FormTexts& form) { return DdtFrontTexts(form, Clock::now()); }},
                  report::MakeDdtFrontReport(), parent)
{
}

} // namespace tavorin
