#include "ui/ddt/StampaDDT_Retro.h"

#include "core/ddt/DdtPrint.h"
#include "ui/ddt/DdtReports.h"

namespace tavorin {

namespace {

PrintWindow::Options BackPrintOptions()
{
    PrintWindow::Options o;
    o.caption = QStringLiteral(" Stampa DDT (retro)");
    o.title = QStringLiteral("Stampa DDT (retro)");
    o.titlePixels = 15;
    o.about = {QStringLiteral("Questa operazione provvederà a"), QStringLiteral("stampare su carta la pagina 2 (retro)"),
               QStringLiteral("del documento di trasporto.")};
    o.sheetBadge = QStringLiteral("2");
    o.withLogo = false;
    o.source = QStringLiteral("frmDDT");
    return o;
}

} // namespace

TfrmStampaDDT_Retro::TfrmStampaDDT_Retro(QWidget* parent)
    : PrintWindow(BackPrintOptions(), report::MakeDdtBackReport(), parent)
{
}

const std::vector<QString>& TfrmStampaDDT_Retro::printedControls() const { return DdtBackControls(); }

std::vector<FormWrite> TfrmStampaDDT_Retro::printedTexts(const FormTexts& form) const { return DdtBackTexts(form); }

} // namespace tavorin
