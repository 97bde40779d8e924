#include "core/invoice/InvoiceLists.h"

#include "core/common/ListRules.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

struct LineFields {
    int number = InvoiceRecord::FieldIndex(QStringLiteral("Numero"));
    int date = InvoiceRecord::FieldIndex(QStringLiteral("Data"));
    int customer = InvoiceRecord::FieldIndex(QStringLiteral("DenominazioneCliente"));
    int taxCode = InvoiceRecord::FieldIndex(QStringLiteral("CodFiscCliente"));
    int description = InvoiceRecord::FieldIndex(QStringLiteral("DescBene01"));
    int total = InvoiceRecord::FieldIndex(QStringLiteral("lblTotFattura"));
    int paid = InvoiceRecord::FieldIndex(QStringLiteral("chkSaldata"));
};

const LineFields& lineFields()
{
    static const LineFields f;
    return f;
}

} // namespace

QString InvoiceListLine(const InvoiceTexts& invoice)
{
    const LineFields& f = lineFields();
    return QStringLiteral("Doc. n. ") + FitColumn(invoice.text(f.number), 10) + QStringLiteral("  Data: ")
        + FitColumn(invoice.text(f.date), 10) + QStringLiteral("  ") + FitColumn(invoice.text(f.customer), 35)
        + QStringLiteral("  C.F. ") + FitColumn(invoice.text(f.taxCode), 16) + QStringLiteral("  ")
        + FitColumn(invoice.text(f.description), 38) + QStringLiteral("  Tot. ") + invoice.text(f.total);
}

bool ForEachInvoice(const QString& path, const std::function<void(const InvoiceTexts&, qint64 position)>& visit)
{
    InvoiceArchive archive(path);
    if (!archive.open())
        return false;
    const qint64 count = archive.count();
    InvoiceRecord record;
    for (qint64 i = 0; i < count; ++i) {
        if (archive.read(i, &record))
            visit(record.decode(), i + 1);
    }
    archive.close();
    return count >= 0;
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
        if (invoice[lineFields().paid] == QStringLiteral("No"))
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
    InvoiceArchive archive(path);
    if (!archive.open())
        return lookup;
    const qint64 count = archive.count();
    if (count < 0)
        return lookup;
    InvoiceRecord record;
    for (qint64 i = 0; i < count; ++i) {
        if (archive.read(i, &record) && Trim(InvoiceListLine(record.decode())) == wanted)
            lookup.invoice = ChosenInvoice{record, i + 1};
    }
    archive.close();
    lookup.ok = true;
    return lookup;
}

} // namespace tavorin
