#include "ui/invoice/InvoiceLoader.h"

#include "core/invoice/InvoiceLists.h"
#include "ui/invoice/FattureXML.h"
#include "ui/windows/Windows.h"

namespace tavorin {

bool LoadInvoiceAt(qint64 position)
{
    auto* invoices = WindowRegistry::get<TfrmFattureXML>(QStringLiteral("frmFattureXML"));
    if (!invoices)
        return false;
    // A pick tells nothing of what its read met: an invoice that cannot be read loads nothing.
    const InvoiceLookup lookup = ReadInvoiceAt(position, CutTail::LeftUntold);
    if (!lookup.read || !lookup.invoice)
        return false;
    invoices->LoadStoredInvoice(lookup.invoice->record, lookup.invoice->position);
    return true;
}

} // namespace tavorin
