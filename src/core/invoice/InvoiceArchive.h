#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "core/common/DocumentNumbering.h"
#include "core/common/RecordArchive.h"
#include "core/common/RecordFile.h"
#include "core/invoice/InvoiceRecord.h"

namespace tavorin {

// Archivio_Fatture.sdi in the data folder.
QString InvoiceArchivePath();

// The invoice archive: a record file of InvoiceRecords. Opening uses the existing file and creates
// it only when it does not exist; an existing archive that cannot be opened is reported and never
// replaced. Every failure returns false (or -1) and leaves its reason in errorString().
class InvoiceArchive {
public:
    explicit InvoiceArchive(const QString& path = InvoiceArchivePath());

    bool open();
    bool close() { return m_file.close(); }
    qint64 count(); // whole records only
    bool read(qint64 index, InvoiceRecord* record);
    bool write(qint64 index, const InvoiceRecord& record);
    bool append(const InvoiceRecord& record, qint64* index = nullptr); // locked against other workstations

    QString errorString() const { return m_file.errorString(); }

private:
    RecordFile m_file;
};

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
