#include "ui/ddt/StampaDDT_Fronte.h"

#include "core/common/Clock.h"
#include "core/ddt/DdtPrint.h"
#include "ui/ddt/DdtReports.h"

namespace tavorin {

namespace {

PrintWindow::Options FrontPrintOptions()
{
    PrintWindow::Options o;
    o.caption = QStringLiteral(" Stampa DDT (fronte)");
    o.title = QStringLiteral("Stampa DDT (fronte)");
    o.titlePixels = 15;
    o.about = {QStringLiteral("Questa operazione provvederà a"), QStringLiteral("stampare su carta la pagina 1 (fronte)"),
               QStringLiteral("del documento di trasporto.")};
    o.sheetBadge = QStringLiteral("1");
    o.withLogo = true;
    o.source = QStringLiteral("frmDDT");
    return o;
}

} // namespace

TfrmStampaDDT_Fronte::TfrmStampaDDT_Fronte(QWidget* parent)
    : PrintWindow(FrontPrintOptions(), report::MakeDdtFrontReport(), parent)
{
}

const std::vector<QString>& TfrmStampaDDT_Fronte::printedControls() const { return DdtFrontControls(); }

std::vector<FormWrite> TfrmStampaDDT_Fronte::printedTexts(const FormTexts& form) const
{
    // The date and time of this print, read afresh each time.
    return DdtFrontTexts(form, Clock::now());
}

} // namespace tavorin
