#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"

#include "core/common/DataFolder.h"

namespace tavorin {

QString InvoiceArchivePath() { return DataFolder::file(QLatin1String(files::Invoices)); }

InvoiceArchive::InvoiceArchive(const QString& path)
    : m_file(path, InvoiceRecordSize)
{
}

bool InvoiceArchive::open() { return m_file.open(); }

qint64 InvoiceArchive::count() { return m_file.count(); }

bool InvoiceArchive::read(qint64 index, InvoiceRecord* record)
{
    return m_file.read(index, &record->bytes());
}

bool InvoiceArchive::write(qint64 index, const InvoiceRecord& record)
{
    return m_file.write(index, record.bytes());
}

bool InvoiceArchive::append(const InvoiceRecord& record, qint64* index)
{
    return m_file.append(record.bytes(), index);
}

StoredDocuments InvoiceDocuments(const QString& path)
{
    return {path, &InvoiceRecord::Layout(), InvoiceNumberText,
            [](const QByteArray& record) { return InvoiceFormWrites(record.constData()); }};
}

NumberedSave SaveInvoice(const InvoiceRecord& record, const QString& position, const QString& path)
{
    return SaveStoredDocument(InvoiceDocuments(path), {record.bytes(), position, {}, {}, {}, false});
}

BrowseResult BrowseInvoices(BrowseButton button, const QString& position, const QString& path)
{
    return BrowseStoredDocuments(InvoiceDocuments(path), button, position);
}

} // namespace tavorin
