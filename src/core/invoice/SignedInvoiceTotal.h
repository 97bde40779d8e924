#pragma once
#include <QString>

#include "core/invoice/InvoiceRecord.h"

namespace tavorin {

// The document total as it counts in the shop's takings: a credit note (TD04) gives back what it
// states, so its total counts as minus its size, whether it was typed "61,00" or "-61,00"; every
// other document's total counts as stored. The text keeps the stored digits (only a sign is put
// in front); a total that is empty, zero or not a number is given as stored. Every list line, sum
// and chart of invoices takes this one.
// Reads the fields `total` and `documentType` of InvoiceListFields.
QString SignedInvoiceTotal(const InvoiceTexts& invoice);

} // namespace tavorin
