/*
 * Searches the transport-document archive and reads back the document behind a picked line.
 * SearchDdts walks the raw records, compares the filtered fields and gives each match a list line
 * with its 1-based position; ReadDdtAt later takes that position to load the whole record.
 * DdtGoodsWrites then cuts a loaded document down to the part an invoice takes over. The field
 * specs are looked up by name once, in lineFields(), and reused for each record.
 */
#include "core/ddt/DdtLists.h"

#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"

#include <algorithm>
#include <vector>

namespace tavorin {

namespace {

// The fields of the list line and of the search filters, straight from the record's bytes.
struct LineFields {
    const FieldSpec *number, *date, *reason, *surname, *name, *taxCode, *phone;
    std::vector<const FieldSpec*> filters; // in the order of DdtSearchFilters
};

// Resolving the names once spares a lookup per field and record. The specs point into the static
// layout and so stay valid.
const LineFields& lineFields()
{
    static const LineFields f = [] {
        const RecordLayout& l = DdtRecord::Layout();
        const auto spec = [&l](const char* name) { return &l.field(QLatin1String(name)); };
        LineFields fields{spec("Numero"),  spec("Data"),    spec("Causale"), spec("Cognome"),
                          spec("Nome"),    spec("CodFisc"), spec("Recapito"), {}};
        for (const QString& filter : DdtSearchFilters())
            fields.filters.push_back(&l.field(filter.mid(3)));
        return fields;
    }();
    return f;
}

QString lineOf(const char* record)
{
    const LineFields& f = lineFields();
    const auto t = [record](const FieldSpec* field) { return FieldText(record, *field); };
    const QString phone = t(f.phone);
    QString line;
    // The sum is the fixed part of the line, 137 characters of labels and columns; a telephone of
    // 10 makes 147. The telephone is read first because its length is needed here.
    line.reserve(3 + 10 + 8 + 10 + 2 + 34 + 11 + 30 + 6 + 16 + 7 + phone.size());
    line += QLatin1String("N. ");
    AppendColumn(line, t(f.number), 10);
    line += QLatin1String("  Data: ");
    AppendColumn(line, t(f.date), 10);
    line += QLatin1String("  ");
    AppendColumn(line, t(f.reason), 34);
    line += QLatin1String("  Cliente: ");
    AppendColumn(line, QString(t(f.surname) + u' ' + t(f.name)), 30);
    line += QLatin1String("  CF: ");
    AppendColumn(line, t(f.taxCode), 16);
    line += QLatin1String("  Tel. ");
    line += phone;
    return line;
}

} // namespace

QString DdtListLine(const Record& r) { return lineOf(r.bytes().constData()); }

// The order is part of the contract: the texts given to SearchDdts are matched to these names by
// position, so both must change together.
const QStringList& DdtSearchFilters()
{
    static const QStringList filters = {
        QStringLiteral("txtNumero"),       QStringLiteral("txtData"),      QStringLiteral("txtCognome"),
        QStringLiteral("txtNome"),         QStringLiteral("txtDitta"),     QStringLiteral("txtCodFisc"),
        QStringLiteral("txtIndirizzoRes"), QStringLiteral("txtComuneRes"), QStringLiteral("txtAspetto"),
        QStringLiteral("txtNote"),
    };
    return filters;
}

ArchiveLines SearchDdts(const QStringList& filters, CutTail cut, const QString& path)
{
    const SearchRule rule(filters);
    const LineFields& f = lineFields();
    // The shorter of the two lists sets how many fields are compared, so a short filter list
    // cannot lead to an index past its end; with three texts, number, date and surname are
    // compared.
    const qsizetype compared = std::min(filters.size(), qsizetype(f.filters.size()));
    // Only a filter with some text (even blanks, which do not count as filled but may be found)
    // can be found in its field: with none, every document is listed without reading one.
    bool anyText = rule.filledFilters() > 0;
    for (qsizetype i = 0; i < compared; ++i)
        anyText = anyText || !filters.at(i).isEmpty();
    ArchiveLines found;
    ListLines& lines = found.lines;
    qint64 count = 0;
    found.read = ForEachRecordData(path, DdtRecordSize, cut, [&](const char* record, qint64 index) {
        if (lines.isEmpty() && !anyText)
            lines.reserve(count); // every document is listed; counted before the first comes
        if (anyText) {
            // Fields without a filter text are left empty instead of being decoded, but they keep
            // their place so that each text still meets its own filter.
            QStringList fields;
            fields.reserve(compared);
            for (qsizetype i = 0; i < compared; ++i)
                fields.append(filters.at(i).isEmpty() ? QString() : FieldText(record, *f.filters[size_t(i)]));
            if (!rule.matches(fields))
                return;
        }
        // The index counts from 0 and the position from 1: the first record is listed with 1. It
        // is the place in the file, not in the list, so records that do not match leave gaps in
        // the positions.
        lines.append({lineOf(record), index + 1});
    }, &count);
    return ListedIfRead(std::move(found));
}

DdtLookup ReadDdtAt(qint64 position, CutTail cut, const QString& path)
{
    const ListedRecord listed = ReadListedRecord(path, DdtRecordSize, position, cut);
    // The outcome and the document are kept apart, so a caller can tell an archive that could not
    // be read from a position that is no longer there.
    DdtLookup lookup{listed.read, std::nullopt};
    if (listed.record)
        lookup.found = DdtOfLine{DdtRecord(*listed.record), position};
    return lookup;
}

std::vector<FormWrite> DdtGoodsWrites(const DdtRecord& record)
{
    std::vector<FormWrite> writes = DdtFormWrites(record);
    // Relies on DdtFormWrites giving the header first, one write per field: of 437 writes the
    // first 34 go and 403 remain.
    writes.erase(writes.begin(), writes.begin() + DdtHeaderFields().size());
    return writes;
}

} // namespace tavorin
