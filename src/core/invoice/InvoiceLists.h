#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/app/ListRules.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/SignedInvoiceTotal.h"

namespace tavorin {

// The lists of stored invoices (income summary, invoice search, unpaid invoices) and the lookup
// of a chosen line's invoice. They only read the archive.

// The fields the invoice lists read, by their index in the invoice layout.
struct InvoiceListFields {
    int number, date, customer, taxCode, description, total, paid, documentType;
    static const InvoiceListFields& Get();
    // The fields a list line shows.
    static const std::vector<int>& Line();
};

// One invoice as a list line: "Doc. n. " number (10) "  Data: " date (10), two blanks, customer's
// company name (35), "  C.F. " tax code (16), two blanks, the description of goods line 1 (38),
// "  Tot. " and the signed document total (SignedInvoiceTotal), neither filled nor cut.
QString InvoiceListLine(const InvoiceTexts& invoice);

// Every record of the archive in file order, decoded, with its 1-based position; a record that
// cannot be read is passed over. What the walk met comes back (ForEachRecordData), a failure when
// the archive cannot be opened (a missing one is created empty); a cut is met as `cut` chooses, as
// in every list below.
ArchiveReadOutcome ForEachInvoice(const QString& path, CutTail cut,
                                  const std::function<void(const InvoiceTexts&, qint64 position)>& visit);
// The same for a list that reads a few fields: only `fields` (indexes of the layout) are decoded,
// every other reads as empty. Only the records counted at the start are visited; `counted`
// receives their number.
ArchiveReadOutcome ForEachInvoice(const QString& path, CutTail cut, const std::vector<int>& fields,
                                  const std::function<void(const InvoiceTexts&, qint64 position)>& visit,
                                  qint64* counted = nullptr);

// The ten filters of the invoice search, in the order of the window, and the field each is
// looked for in.
const QStringList& InvoiceSearchFilters(); // txtNumero, txtData, ... txtAnnotazioni
const QStringList& InvoiceSearchFields();  // Numero, Data, ... Annotazioni

// The lines of the invoices that match the search filters (given in the order above), in file
// order, each keeping its record; none when the archive cannot be opened.
ArchiveLines SearchInvoices(const QStringList& filters, CutTail cut, const QString& path = InvoiceArchivePath());

// The lines of the invoices whose paid flag reads exactly "No", in file order, each keeping its
// record; none when the archive cannot be read.
ArchiveLines UnpaidInvoiceLines(CutTail cut, const QString& path = InvoiceArchivePath());

// The invoice a picked line stands for, whole, with its 1-based position.
struct ChosenInvoice {
    InvoiceRecord record;
    qint64 position = 0;
};
struct InvoiceLookup {
    ArchiveReadOutcome read;              // a failure: the archive could not be read
    std::optional<ChosenInvoice> invoice; // none: it no longer holds the position
};
InvoiceLookup ReadInvoiceAt(qint64 position, CutTail cut, const QString& path = InvoiceArchivePath());

} // namespace tavorin
