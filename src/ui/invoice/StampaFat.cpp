#include "ui/invoice/StampaFat.h"

#include "core/invoice/InvoiceSummary.h"
#include "ui/platform/InvoiceSummaryReport.h"

namespace tavorin {

namespace {

PrintWindow::Options SummaryPrintOptions()
{
    PrintWindow::Options o;
    o.caption = QStringLiteral(" Stampa fattura");
    o.title = QStringLiteral("Stampa fattura");
    o.titlePixels = 16;
    o.about = {QStringLiteral("Questa operazione provvederà a"), QStringLiteral("stampare su carta il documento di"),
               QStringLiteral("sintesi della fattura elettronica.")};
    o.source = QStringLiteral("frmFattureXML");
    return o;
}

} // namespace

TfrmStampaFat::TfrmStampaFat(QWidget* parent)
    : PrintWindow(SummaryPrintOptions(), report::MakeInvoiceSummaryReport(), parent)
{
}

const std::vector<QString>& TfrmStampaFat::printedControls() const { return InvoiceSummaryControls(); }

std::vector<FormWrite> TfrmStampaFat::printedTexts(const FormTexts& form) const { return InvoiceSummaryTexts(form); }

void ShowInvoiceSummaryPrint(QWidget* owner)
{
    TfrmStampaFat window(owner);
    window.exec();
}

} // namespace tavorin
