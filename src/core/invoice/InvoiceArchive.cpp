#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"

#include "core/common/DataFolder.h"

namespace tavorin {

QString InvoiceArchivePath() { return DataFolder::file(QLatin1String(files::Invoices)); }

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
