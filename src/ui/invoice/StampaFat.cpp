/*
 * Configures the shared print window with the invoice summary's report, controls and texts, and
 * opens it modally over an owner.
 */
#include "ui/invoice/StampaFat.h"

#include "core/invoice/InvoiceSummary.h"
#include "ui/invoice/InvoiceSummaryReport.h"
#include "ui/windows/Windows.h"

namespace tavorin {

// Designated initializers must follow the order in which the options struct declares its members,
// so a new option goes in at its declared place.
TfrmStampaFat::TfrmStampaFat(QWidget* parent)
    : PrintWindow({.title = QStringLiteral("Stampa fattura"),
                   .titleFont = theme::PrintTitleFont(),
                   .about = {QStringLiteral("stampare su carta il documento di"),
                             QStringLiteral("sintesi della fattura elettronica.")},
                   .sheetBadge = QString(), // a tick
                   .withLogo = true,
                   .source = QStringLiteral("frmFattureXML"),
                   .controls = InvoiceSummaryControls,
                   .texts = InvoiceSummaryTexts},
                  report::MakeInvoiceSummaryReport(), parent)
{
}

void ShowInvoiceSummaryPrint(QWidget* owner)
{
    ShowModal<TfrmStampaFat>(owner);
}

} // namespace tavorin
