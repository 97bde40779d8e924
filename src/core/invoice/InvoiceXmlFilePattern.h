#pragma once
#include <QString>

namespace tavorin {

// The shape of an invoice's FatturaPA file name, as the exchange system takes it: "IT", the
// transmitter's tax code, "_", the transmission progressive, ".xml". Both the name the invoice
// window gives a file and the recognition of such a file among others follow it.

// The name of the file of `transmitter` and `progressive`, as they stand.
QString InvoiceXmlFileNameOf(const QString& transmitter, const QString& progressive);

// Whether `fileName` (a name without its folder) has that shape: letters and digits for the code
// and the progressive, the extension in either case. A clerk's own file beside the invoices, of
// another shape, is never taken for one.
bool IsInvoiceXmlFileName(const QString& fileName);

} // namespace tavorin
