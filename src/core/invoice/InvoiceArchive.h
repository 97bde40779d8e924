#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "core/app/DocumentNumbering.h"
#include "core/app/StoredDocuments.h"
#include "core/storage/RecordArchive.h"
#include "core/invoice/InvoiceRecord.h"

namespace tavorin {

// Archivio_Fatture.sdi in the data folder: a record file of InvoiceRecords, written only through
// SaveStoredDocument, which checks an invoice's number under the lock it writes under.
QString InvoiceArchivePath();

// The invoice archive as the document window saves and browses it.
StoredDocuments InvoiceDocuments(const QString& path = InvoiceArchivePath());

} // namespace tavorin
