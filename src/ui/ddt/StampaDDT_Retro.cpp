/*
 * Sets up the print window for page 2 from the same source window as the front, with the back's
 * own controls, texts and report.
 */
#include "ui/ddt/StampaDDT_Retro.h"

#include "core/ddt/DdtPrint.h"
#include "ui/ddt/DdtReports.h"

namespace tavorin {

// DdtBackTexts is passed directly, without a wrapping lambda, because it needs no print time.
TfrmStampaDDT_Retro::TfrmStampaDDT_Retro(QWidget* parent)
    : PrintWindow({.title = QStringLiteral("Stampa DDT (retro)"),
                   .titleFont = theme::TransportPrintTitleFont(),
                   .about = {QStringLiteral("stampare su carta la pagina 2 (retro)"),
                             QStringLiteral("del documento di trasporto.")},
                   .sheetBadge = QStringLiteral("2"),
                   .withLogo = false,
                   .source = QStringLiteral("frmDDT"),
                   .controls = DdtBackControls,
                   .texts = DdtBackTexts},
                  report::MakeDdtBackReport(), parent)
{
}

} // namespace tavorin
