/*
 * Walks the invoice archive and builds the lines of the invoice lists from it. The two
 * ForEachInvoice overloads turn raw records into texts, whole or for chosen fields, and number
 * them from 1. The search and the unpaid list use the selective one, test each record and store
 * its line with its position, which ReadInvoiceAt later takes to load the full record. A field
 * left out of the selection reads as empty, so a list has to ask for all that its line and its
 * test need.
 */
#include "core/invoice/InvoiceLists.h"

#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tavorin {

const InvoiceListFields& InvoiceListFields::Get()
{
    // The values follow the order of the struct's members, from number to documentType. All are
    // plain integers, so two swapped lines would still compile and read the wrong fields.
    static const InvoiceListFields f = {
        InvoiceRecord::FieldIndex(QStringLiteral("Numero")),
        InvoiceRecord::FieldIndex(QStringLiteral("Data")),
        InvoiceRecord::FieldIndex(QStringLiteral("DenominazioneCliente")),
        InvoiceRecord::FieldIndex(QStringLiteral("CodFiscCliente")),
        InvoiceRecord::FieldIndex(QStringLiteral("DescBene01")),
        InvoiceRecord::FieldIndex(QStringLiteral("lblTotFattura")),
        InvoiceRecord::FieldIndex(QStringLiteral("chkSaldata")),
        InvoiceRecord::FieldIndex(QStringLiteral("TipoDocumento")),
    };
    return f;
}

const std::vector<int>& InvoiceListFields::Line()
{
    static const std::vector<int> fields = [] {
        const InvoiceListFields& f = Get();
        // The document type is decoded with the line although it has no column of its own there.
        // The paid flag is left out: the one list that tests it adds it.
        return std::vector<int>{f.number, f.date, f.customer, f.taxCode, f.description, f.total, f.documentType};
    }();
    return fields;
}

QString InvoiceListLine(const InvoiceTexts& invoice)
{
    const InvoiceListFields& f = InvoiceListFields::Get();
    const QString total = SignedInvoiceTotal(invoice);
    QString line;
    // The labels and column widths in the order they are appended, 143 characters in all, plus the
    // total's own length. A changed label or width belongs here too, or the line may have to grow
    // while it is built.
    line.reserve(8 + 10 + 8 + 10 + 2 + 35 + 7 + 16 + 2 + 38 + 7 + total.size());
    line += QLatin1String("Doc. n. ");
    AppendColumn(line, invoice[f.number], 10);
    line += QLatin1String("  Data: ");
    AppendColumn(line, invoice[f.date], 10);
    line += QLatin1String("  ");
    AppendColumn(line, invoice[f.customer], 35);
    line += QLatin1String("  C.F. ");
    AppendColumn(line, invoice[f.taxCode], 16);
    line += QLatin1String("  ");
    AppendColumn(line, invoice[f.description], 38);
    line += QLatin1String("  Tot. ");
    line += total;
    return line;
}

ArchiveReadOutcome ForEachInvoice(const QString& path, CutTail cut,
                                  const std::function<void(const InvoiceTexts&, qint64 position)>& visit)
{
    // One set of texts serves the whole walk and is overwritten by the next record, so a visitor
    // must copy what it wants to keep.
    InvoiceTexts texts;
    return ForEachRecordData(path, InvoiceRecordSize, cut, [&](const char* record, qint64 index) {
        InvoiceRecord::Decode(record, texts);
        visit(texts, index + 1);
    });
}

ArchiveReadOutcome ForEachInvoice(const QString& path, CutTail cut, const std::vector<int>& fields,
                                  const std::function<void(const InvoiceTexts&, qint64 position)>& visit,
                                  qint64* counted)
{
    InvoiceTexts texts;
    return ForEachRecordData(
        path, InvoiceRecordSize, cut,
        [&](const char* record, qint64 index) {
            InvoiceRecord::DecodeFields(record, fields, texts);
            // The walk counts from 0 and positions start at 1: the record with index 0 is reported
            // as position 1.
            visit(texts, index + 1);
        },
        counted);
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
        // Drops the three letters of "txt", so "txtNumero" gives "Numero". The fields keep the
        // order of the filters, and SearchInvoices pairs the two by their place in the lists.
        for (const QString& filter : InvoiceSearchFilters())
            names.append(filter.mid(3));
        return names;
    }();
    return fields;
}

ArchiveLines SearchInvoices(const QStringList& filters, CutTail cut, const QString& path)
{
    static const QList<int> indexes = [] {
        QList<int> all;
        for (const QString& field : InvoiceSearchFields())
            all.append(InvoiceRecord::FieldIndex(field));
        return all;
    }();
    const SearchRule rule(filters);
    // Only places that have both a filter and a field are compared: twelve filters would use the
    // first ten, four filters the first four fields.
    const qsizetype compared = std::min(filters.size(), indexes.size());
    // Only a filter with some text can be found in its field (even one of blanks, which does not
    // count as filled but may still be found), so only those fields are read.
    std::vector<int> fields = InvoiceListFields::Line();
    for (qsizetype i = 0; i < compared; ++i)
        if (!filters.at(i).isEmpty())
            fields.push_back(indexes.at(i));
    // The second test catches filters made of blanks only. A line takes seven fields; one such
    // filter makes eight, so the records are still matched though no filter counts as filled.
    const bool anyFilter = rule.filledFilters() > 0 || fields.size() > InvoiceListFields::Line().size();
    ArchiveLines found;
    ListLines& lines = found.lines;
    qint64 count = 0;
    found.read = ForEachInvoice(path, cut, fields, [&](const InvoiceTexts& invoice, qint64 position) {
        // Without a filter each visit adds a line, so the list is empty at the first record only
        // and the space is reserved once.
        if (lines.isEmpty() && !anyFilter)
            lines.reserve(count); // every record is listed; counted before the first comes
        if (anyFilter) {
            QStringList texts;
            texts.reserve(compared);
            // Every compared place gets a text, even where the filter is empty, so that text and
            // filter keep the same index in the rule.
            for (qsizetype i = 0; i < compared; ++i)
                texts.append(invoice.text(indexes.at(i)));
            if (!rule.matches(texts))
                return;
        }
        lines.append({InvoiceListLine(invoice), position});
    }, &count);
    return ListedIfRead(std::move(found));
}

ArchiveLines UnpaidInvoiceLines(CutTail cut, const QString& path)
{
    // The flag has to be in the selection: undecoded it would read as empty, never equal "No", and
    // the list would always come out empty.
    static const std::vector<int> fields = [] {
        std::vector<int> all = InvoiceListFields::Line();
        all.push_back(InvoiceListFields::Get().paid);
        return all;
    }();
    ArchiveLines found;
    found.read = ForEachInvoice(path, cut, fields, [&](const InvoiceTexts& invoice, qint64 position) {
        if (invoice[InvoiceListFields::Get().paid] == QStringLiteral("No"))
            found.lines.append({InvoiceListLine(invoice), position});
    });
    return ListedIfRead(std::move(found));
}

InvoiceLookup ReadInvoiceAt(qint64 position, CutTail cut, const QString& path)
{
    const ListedRecord listed = ReadListedRecord(path, InvoiceRecordSize, position, cut);
    InvoiceLookup lookup{listed.read, std::nullopt};
    // The record is made from its full bytes, so the fields that the lists left undecoded are
    // there too.
    if (listed.record)
        lookup.invoice = ChosenInvoice{InvoiceRecord(*listed.record), position};
    return lookup;
}

} // namespace tavorin
