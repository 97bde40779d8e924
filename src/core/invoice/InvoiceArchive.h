#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "core/common/DocumentNumbering.h"
#include "core/common/StoredDocuments.h"
#include "core/common/RecordArchive.h"
#include "core/invoice/InvoiceRecord.h"

namespace tavorin {

// Archivio_Fatture.sdi in the data folder: a record file of InvoiceRecords, written only through
// SaveInvoice, which checks a new invoice's number under the append's lock.
QString InvoiceArchivePath();

// The invoice archive as the document window saves and browses it.
StoredDocuments InvoiceDocuments(const QString& path = InvoiceArchivePath());

// Saving the invoice on screen over the record at its position, or after the last one; a new
// invoice whose number a stored invoice of the same year holds is refused (DocumentNumbering.h).
NumberedSave SaveInvoice(const InvoiceRecord& record, const QString& position,
                       const QString& path = InvoiceArchivePath());

// A whole browse press on the archive. A failure leaves nothing to apply: the window and its
// position stay exactly as they were.
using BrowseResult = DocumentBrowse;
BrowseResult BrowseInvoices(BrowseButton button, const QString& position,
                            const QString& path = InvoiceArchivePath());

} // namespace tavorin
