#include "core/invoice/SignedInvoiceTotal.h"

#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceLists.h"
#include "core/invoice/InvoiceXml.h"

namespace tavorin {

QString SignedInvoiceTotal(const InvoiceTexts& invoice)
{
    const InvoiceListFields& f = InvoiceListFields::Get();
    const QString total = invoice.text(f.total);
    // The type is read as the invoice's XML sends it: the code that opens the stored row.
    if (XmlCodeValue(invoice.text(f.documentType), 4) != QLatin1String("TD04"))
        return total;
    double amount = 0;
    if (!TryTextToNumber(total, &amount) || amount == 0)
        return total;
    // Shops type credit notes both ways, and older archives hold them with the minus sign: what a
    // credit note gives back is its size, whatever sign it was typed with.
    const QString stated = Trim(total);
    if (amount < 0)
        return stated;
    return QLatin1Char('-') + (stated.startsWith(QLatin1Char('+')) ? stated.mid(1) : stated);
}

} // namespace tavorin
