/*
 * Turns each document of the archive into a row of 25 texts for the export. ForEachRecordData
 * hands over the raw bytes of one record at a time, and cellsOf picks the fields out of them by
 * the specs in cells(), without building a DdtRecord. One RepeatedTexts per column lives for the
 * whole run and is shared by all rows, so its index must stay in step with cells().
 */
#include "core/ddt/DdtExport.h"

#include "core/storage/RecordArchive.h"
#include "core/ddt/DdtRecord.h"

#include <algorithm>

namespace tavorin {

namespace {

// The fields of the 25 cells, straight from the record's bytes; a joined cell takes two.
struct Cell {
    const FieldSpec* first;
    const FieldSpec* second = nullptr;
};

// The order here is the column order of the export, which differs from the stored order: the town
// comes before the province and the tax code follows them. The pointers stay valid because the
// layout they point into is a static.
const std::vector<Cell>& cells()
{
    static const std::vector<Cell> all = [] {
        const RecordLayout& l = DdtRecord::Layout();
        const auto f = [&l](const char* name) { return &l.field(QLatin1String(name)); };
        return std::vector<Cell>{
            {f("Numero")},      {f("Data")},   {f("Cognome"), f("Nome")},
            {f("Ditta")},       {f("Recapito")}, {f("IndirizzoRes")},
            {f("ComuneRes"), f("ProvRes")}, {f("CodFisc")}, {f("Aspetto")},
            {f("Note")},        {f("Colli")},  {f("Luogo")},
            {f("Pagamento")},   {f("Prezzo")}, {f("Acconto")},
            {f("Saldo")},       {f("Vettore")}, {f("Causale")},
            {f("Riferimenti")}, {f("Peso")},   {f("Porto")},
            {f("Cura")},        {f("Bordo")},  {f("Inizio")},
            {f("Consegna")},
        };
    }();
    return all;
}

// The stored bytes of a field: its length byte and as many bytes as it says.
QByteArrayView storedBytes(const char* record, const FieldSpec* field)
{
    if (!field)
        return {};
    const char* at = record + field->offset;
    // The length byte is read as unsigned, since a length such as 250 would be negative in a
    // signed char. It is limited to the width so that a damaged byte cannot reach into the next
    // field: with width 2 and a length byte of 200, the view covers 3 bytes.
    return QByteArrayView(at, 1 + std::min<int>(static_cast<unsigned char>(*at), field->width));
}

QStringList cellsOf(const char* record, std::vector<RepeatedTexts>& repeated)
{
    QStringList row;
    row.reserve(qsizetype(cells().size()));
    for (size_t i = 0; i < cells().size(); ++i) {
        const Cell& cell = cells()[i];
        // Builds the text from the same fields whose bytes are passed along as the key. A field
        // read here but left out of the key could give two different documents the same text.
        const auto make = [&] {
            return cell.second ? FieldText(record, *cell.first) + u' ' + FieldText(record, *cell.second)
                               : FieldText(record, *cell.first);
        };
        row << repeated[i].get(storedBytes(record, cell.first), storedBytes(record, cell.second), make);
    }
    return row;
}

} // namespace

ArchiveRows DdtExportRows(CutTail cut, const QString& path)
{
    ArchiveRows read;
    std::vector<QStringList>& rows = read.rows;
    // Sized up front because cellsOf indexes it by column without a check.
    std::vector<RepeatedTexts> repeated(cells().size());
    qint64 count = 0;
    read.read = ForEachRecordData(
        path, DdtRecordSize, cut,
        [&](const char* record, qint64) {
            // True for the first record alone, as a row is added right after it. The rows go
            // straight into the result, so those read before a failure are still there when the
            // outcome is set.
            if (rows.empty())
                rows.reserve(size_t(count)); // counted before the first record comes
            rows.push_back(cellsOf(record, repeated));
        },
        &count);
    return read;
}

} // namespace tavorin
