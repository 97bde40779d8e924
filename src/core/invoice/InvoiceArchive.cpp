#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"

#include "core/common/DataFolder.h"

namespace tavorin {

QString InvoiceArchivePath() { return DataFolder::file(QLatin1String(files::Invoices)); }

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
