#include "core/invoice/InvoiceLists.h"

#include "core/common/ListRules.h"
#include "core/common/RecordArchive.h"
#include "core/common/Text.h"

namespace tavorin {

const InvoiceListFields& InvoiceListFields::Get()
{
    static const InvoiceListFields f = {
        InvoiceRecord::FieldIndex(QStringLiteral("Numero")),
        InvoiceRecord::FieldIndex(QStringLiteral("Data")),
        InvoiceRecord::FieldIndex(QStringLiteral("DenominazioneCliente")),
        InvoiceRecord::FieldIndex(QStringLiteral("CodFiscCliente")),
        InvoiceRecord::FieldIndex(QStringLiteral("DescBene01")),
        InvoiceRecord::FieldIndex(QStringLiteral("lblTotFattura")),
        InvoiceRecord::FieldIndex(QStringLiteral("chkSaldata")),
    };
    return f;
}

QString InvoiceListLine(const InvoiceTexts& invoice)
{
    const InvoiceListFields& f = InvoiceListFields::Get();
    return QStringLiteral("Doc. n. ") + FitColumn(invoice.text(f.number), 10) + QStringLiteral("  Data: ")
        + FitColumn(invoice.text(f.date), 10) + QStringLiteral("  ") + FitColumn(invoice.text(f.customer), 35)
        + QStringLiteral("  C.F. ") + FitColumn(invoice.text(f.taxCode), 16) + QStringLiteral("  ")
        + FitColumn(invoice.text(f.description), 38) + QStringLiteral("  Tot. ") + invoice.text(f.total);
}

bool ForEachInvoice(const QString& path, const std::function<void(const InvoiceTexts&, qint64 position)>& visit)
{
    return ForEachRecord(path, InvoiceRecordSize, [&](const QByteArray& bytes, qint64 index) {
        visit(InvoiceRecord(bytes).decode(), index + 1);
    });
}

const QStringList& InvoiceSearchFilters()
{
    static const QStringList filters = {
        QStringLiteral("txtNumero"),         QStringLiteral("txtData"),
        QStringLiteral("txtDenominazioneCliente"), QStringLiteral("txtCodiceDest"),
        QStringLiteral("txtCognomeCliente"), QStringLiteral("txtNomeCliente"),
        QStringLiteral("txtIdCodiceCliente"), QStringLiteral("txtCodFiscCliente"),
        QStringLiteral("txtCausale"),        QStringLiteral("txtAnnotazioni"),
    };
    return filters;
}

const QStringList& InvoiceSearchFields()
{
    static const QStringList fields = [] {
        QStringList names;
        for (const QString& filter : InvoiceSearchFilters())
            names.append(filter.mid(3));
        return names;
    }();
    return fields;
}

std::optional<QStringList> SearchInvoices(const QStringList& filters, const QString& path)
{
    static const QList<int> indexes = [] {
        QList<int> all;
        for (const QString& field : InvoiceSearchFields())
            all.append(InvoiceRecord::FieldIndex(field));
        return all;
    }();
    const SearchRule rule(filters);
    QStringList lines;
    const bool read = ForEachInvoice(path, [&](const InvoiceTexts& invoice, qint64) {
        QStringList fields;
        for (int index : indexes)
            fields.append(invoice.text(index));
        if (rule.matches(fields))
            lines.append(InvoiceListLine(invoice));
    });
    if (!read)
        return std::nullopt;
    return lines;
}

std::optional<QStringList> UnpaidInvoiceLines(const QString& path)
{
    QStringList lines;
    const bool read = ForEachInvoice(path, [&](const InvoiceTexts& invoice, qint64) {
        if (invoice[InvoiceListFields::Get().paid] == QStringLiteral("No"))
            lines.append(InvoiceListLine(invoice));
    });
    if (!read)
        return std::nullopt;
    return lines;
}

InvoiceLookup FindInvoiceByLine(const QString& chosen, const QString& path)
{
    InvoiceLookup lookup;
    const QString wanted = Trim(chosen);
    lookup.ok = ForEachRecord(path, InvoiceRecordSize, [&](const QByteArray& bytes, qint64 index) {
        const InvoiceRecord record(bytes);
        if (Trim(InvoiceListLine(record.decode())) == wanted)
            lookup.invoice = ChosenInvoice{record, index + 1};
    });
    return lookup;
}

} // namespace tavorin
