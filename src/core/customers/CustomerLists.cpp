/*
 * Turns stored customers into what other windows show: list lines, export rows, one chosen record
 * and the texts a picker fills in. The searches and the export walk the archive with
 * ForEachRecord, wrap the bytes of each record in the customer layout and keep what they need.
 * List lines carry a 1-based position, the same kind ReadCustomerAt takes to fetch the record
 * again, and CustomerPickWrites maps a record to the controls of the window that asked. Fields are
 * found by name in the one static layout, so references and pointers to them stay valid.
 */
#include "core/customers/CustomerLists.h"

#include "core/common/FixedText.h"
#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

// A field of the customer layout, found once by name.
const FieldSpec& field(const char* name) { return CustomerRecord::Layout().field(QLatin1String(name)); }

// The line is made in one string, each text decoded straight into its column.
QString lineWith(const Record& c, const FieldSpec& last)
{
    static const FieldSpec& surname = field("Cognome");
    static const FieldSpec& name = field("Nome");
    static const FieldSpec& phone = field("Recapito");
    static const FieldSpec& taxCode = field("CodFisc");
    static const FieldSpec& town = field("ComuneRes");
    QString line;
    // Stored texts take one byte per character, so the byte count is also the number of characters
    // the last text adds.
    const qsizetype lastLength = StoredFixedText(c.bytes().constData() + last.offset, last.width).size();
    // The columns and captions add up to 115, which is where the last text starts. Surname, blank
    // and first name may take 101 characters (50 + 1 + 50) before they are cut to 30, and that
    // still fits the reserve.
    line.reserve(30 + 7 + 16 + 7 + 16 + 9 + 28 + 2 + lastLength);
    c.appendText(line, surname);
    line.append(QLatin1Char(' '));
    c.appendText(line, name);
    FitColumnFrom(line, 0, 30);
    line.append(QLatin1String("  Tel. "));
    // The start is taken after the caption, so the fitting touches the new text and not what
    // precedes it: the telephone starts at 37, the tax code at 60, the town at 85.
    qsizetype at = line.size();
    c.appendText(line, phone);
    FitColumnFrom(line, at, 16);
    line.append(QLatin1String("  C.F. "));
    at = line.size();
    c.appendText(line, taxCode);
    FitColumnFrom(line, at, 16);
    line.append(QStringLiteral("  Città: "));
    at = line.size();
    c.appendText(line, town);
    FitColumnFrom(line, at, 28);
    line.append(QLatin1String("  "));
    c.appendText(line, last);
    return line;
}

// The stored flag "Sì", read from its bytes.
bool toContactAgain(const Record& c)
{
    static const FieldSpec& flag = field("chkRicontatta");
    // 0xEC is "ì" in the code page of the archive. Comparing bytes spares decoding the flag of
    // every record; "No", an empty flag or other text counts as not flagged.
    return StoredFixedText(c.bytes().constData() + flag.offset, flag.width) == QByteArrayView("S\xEC");
}

} // namespace

QString CustomerListLine(const Record& customer)
{
    static const FieldSpec& notes = field("Note");
    return lineWith(customer, notes);
}

QString RecontactListLine(const Record& customer)
{
    static const FieldSpec& questions = field("Questioni");
    return lineWith(customer, questions);
}

QStringList CustomerSearchFilterControls()
{
    QStringList controls;
    // Deriving the controls from the field list keeps the two in the same order, which
    // SearchCustomers relies on.
    for (const QString& field : CustomerSearchFields())
        controls.append(QStringLiteral("txt") + field);
    return controls;
}

QStringList CustomerSearchFields()
{
    // The order is part of the contract: the filter at position i is looked for in the field at
    // position i, so a field moved here moves its filter as well.
    return {QStringLiteral("Cognome"),    QStringLiteral("Ditta"),      QStringLiteral("PartitaIva"),
            QStringLiteral("CodFisc"),    QStringLiteral("ComuneRes"),  QStringLiteral("TelCel"),
            QStringLiteral("Conducente"), QStringLiteral("CodiceDest"), QStringLiteral("Questioni"),
            QStringLiteral("Note")};
}

ArchiveLines SearchCustomers(const QStringList& filters, CutTail cut, const QString& path)
{
    const SearchRule rule(filters);
    std::vector<const FieldSpec*> searched;
    // Resolved before the walk, so that no record pays for a search by name.
    for (const QString& name : CustomerSearchFields())
        searched.push_back(&CustomerRecord::Layout().field(name));
    ArchiveLines found;
    found.read = ForEachRecord(path, CustomerRecordSize, cut, [&](const QByteArray& bytes, qint64 index) {
        const Record customer(CustomerRecord::Layout(), bytes);
        // The rule asks for a text by filter position, and a field is decoded when it is asked
        // for. The index of the walk is 0-based, hence the + 1: the first record is listed as 1.
        if (rule.matches([&](qsizetype i) { return customer.text(*searched[size_t(i)]); }))
            found.lines.append({CustomerListLine(customer), index + 1});
    });
    // Lines gathered before a failed read are dropped here, whereas RecontactLines returns `found`
    // as it is and keeps them.
    return ListedIfRead(std::move(found));
}

ArchiveLines RecontactLines(CutTail cut, const QString& path)
{
    ArchiveLines found;
    found.read = ForEachRecord(path, CustomerRecordSize, cut, [&](const QByteArray& bytes, qint64 index) {
        const Record customer(CustomerRecord::Layout(), bytes);
        if (toContactAgain(customer))
            found.lines.append({RecontactListLine(customer), index + 1});
    });
    return found;
}

QStringList CustomerExportCells(const Record& c)
{
    // Each cell is one field, or two joined by a blank (the name, the town and its province).
    struct Cell {
        const FieldSpec* first;
        const FieldSpec* second;
    };
    // Built at the first call and reused for every row. The order of the pairs is the order of the
    // export columns, so an entry put in the middle shifts all the columns after it.
    static const std::vector<Cell> cells = [] {
        const char* const names[][2] = {
            {"Cognome", "Nome"}, {"Ditta", nullptr},      {"Sesso", nullptr},      {"Recapito", nullptr},
            {"IndirizzoRes", nullptr}, {"ComuneRes", "ProvRes"}, {"CapRes", nullptr}, {"TelCasa", nullptr},
            {"TelUff", nullptr}, {"TelCel", nullptr},     {"Pec", nullptr},        {"Email", nullptr},
            {"CodFisc", nullptr}, {"PartitaIva", nullptr}, {"Carta", nullptr},     {"Iban", nullptr},
            {"TipoPat", nullptr}, {"NumPat", nullptr},    {"EnteRil", nullptr},    {"DataRil", nullptr},
            {"DataSca", nullptr}, {"Conducente", nullptr}, {"Questioni", nullptr}, {"Note", nullptr},
            {"CodiceDest", nullptr}};
        std::vector<Cell> all;
        for (const auto& pair : names)
            all.push_back({&field(pair[0]), pair[1] ? &field(pair[1]) : nullptr});
        return all;
    }();
    QStringList row;
    row.reserve(qsizetype(cells.size()));
    for (const Cell& cell : cells) {
        if (!cell.second) {
            row.append(c.text(*cell.first));
            continue;
        }
        QString joined;
        c.appendText(joined, *cell.first);
        // The blank is added even when one of the two fields is empty: "Roma" and "RM" give "Roma
        // RM", "Roma" without a province gives "Roma" and a trailing blank.
        joined.append(QLatin1Char(' '));
        c.appendText(joined, *cell.second);
        row.append(std::move(joined));
    }
    return row;
}

ArchiveRows CustomerExportRows(CutTail cut, const QString& path)
{
    ArchiveRows rows;
    rows.read = ForEachRecord(path, CustomerRecordSize, cut, [&rows](const QByteArray& bytes, qint64) {
        rows.rows.push_back(CustomerExportCells(Record(CustomerRecord::Layout(), bytes)));
    });
    return rows;
}

CustomerLookup ReadCustomerAt(qint64 position, CutTail cut, const QString& path)
{
    const ListedRecord listed = ReadListedRecord(path, CustomerRecordSize, position, cut);
    CustomerLookup lookup{listed.read, std::nullopt};
    // `customer` can stay empty, and the read outcome is handed over in either case, so callers
    // must test `customer` before using it.
    if (listed.record)
        lookup.customer = ChosenCustomer{CustomerRecord(*listed.record), position};
    return lookup;
}

std::vector<FormWrite> CustomerPickWrites(CustomerPickTarget target, const Record& c)
{
    const auto write = [&c](const char* control, const char* field) {
        return FormWrite{QLatin1String(control), c.text(QLatin1String(field))};
    };
    switch (target) {
    case CustomerPickTarget::CustomerCard:
        // The bytes are copied into a CustomerRecord because CustomerFormWrites takes that type
        // and not a plain Record.
        return CustomerFormWrites(CustomerRecord(c.bytes()));
    case CustomerPickTarget::Invoice:
        return {write("txtDenominazioneCliente", "Ditta"), write("txtCognomeCliente", "Cognome"),
                write("txtNomeCliente", "Nome"),           write("txtIdCodiceCliente", "PartitaIva"),
                write("txtCodFiscCliente", "CodFisc"),     write("txtCodiceDest", "CodiceDest"),
                write("txtPecDest", "Pec"),                write("txtIndirizzoCliente", "IndirizzoRes"),
                write("txtComuneCliente", "ComuneRes"),    write("txtCapCliente", "CapRes"),
                write("txtProvCliente", "ProvRes")};
    case CustomerPickTarget::Scadenzario:
        // The control names do not tell the content here: txtNumTessera receives the town and
        // txtCarica the pending questions.
        return {FormWrite{QStringLiteral("txtPagatore"),
                          c.text(QStringLiteral("Cognome")) + QLatin1Char(' ') + c.text(QStringLiteral("Nome"))},
                write("txtCodFisc", "CodFisc"),     write("txtNumTessera", "ComuneRes"),
                write("txtCarica", "Questioni"),    write("txtTelCel", "TelCel"),
                write("txtRecapito", "Recapito")};
    case CustomerPickTarget::Ddt:
        return {write("txtCognome", "Cognome"),   write("txtNome", "Nome"),
                write("txtDitta", "Ditta"),       write("txtRecapito", "Recapito"),
                write("txtIndirizzoRes", "IndirizzoRes"), write("txtProvRes", "ProvRes"),
                write("txtComuneRes", "ComuneRes"), write("txtCapRes", "CapRes"),
                write("txtCodFisc", "CodFisc")};
    }
    // Reached for a target that none of the cases names; nothing is written then.
    return {};
}

} // namespace tavorin
