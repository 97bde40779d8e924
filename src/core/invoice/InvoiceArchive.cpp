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

NumberedSave SaveInvoice(const InvoiceRecord& record, const QString& position, const QString& path)
{
    const RecordLayout& layout = InvoiceRecord::Layout();
    return SaveNumberedRecord(path, record.bytes(), position,
                              {&layout.field(QStringLiteral("Numero")), &layout.field(QStringLiteral("Data")),
                               InvoiceNumberText});
}

BrowseResult BrowseInvoices(BrowseButton button, const QString& position, const QString& path)
{
    const BrowseRead read = BrowseRecords(button, position, path, InvoiceRecordSize);
    BrowseResult result;
    result.position = read.position;
    result.error = read.error;
    switch (read.outcome) {
    case BrowseRead::Outcome::Loaded:
        result.writes = InvoiceFormWrites(InvoiceRecord(read.record));
        result.outcome = BrowseResult::Outcome::Loaded;
        break;
    case BrowseRead::Outcome::Stay:
        result.outcome = BrowseResult::Outcome::Stay;
        break;
    case BrowseRead::Outcome::EmptyArchive:
        result.outcome = BrowseResult::Outcome::EmptyArchive;
        break;
    case BrowseRead::Outcome::Failed:
        result.outcome = BrowseResult::Outcome::Failed;
        break;
    }
    return result;
}

} // namespace tavorin
