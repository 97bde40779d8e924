/*
 * Checks the interval typed for the invoice export and turns the stored invoices dated within it
 * into rows of texts. CheckExportInterval works on the raw texts and gives back the first failure.
 * ListInvoicesForExport takes dates already parsed and does not compare them with each other, so a
 * start after the end lists nothing. It walks the archive with ForEachInvoice, keeps the records
 * whose date fits and has InvoiceExportCells build each row. Both listing functions share one
 * table of field indexes, which also decides what is decoded.
 */
#include "core/invoice/InvoiceExport.h"

#include "core/common/Dates.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceLists.h"

namespace tavorin {

namespace {

constexpr int kDateLength = 10;

const QString kStartField = QStringLiteral("txtDataInizio");
const QString kEndField = QStringLiteral("txtDataFine");
const QString kBreak = QStringLiteral("\n\r\n\r");

// The fields of the export's columns 1 to 25; the transport document is built from two.
const char* const kFields[] = {
    "TipoDocumento", "Numero",           "Data",          "Divisa",          "DenominazioneCliente",
    "CognomeCliente", "NomeCliente",     "IdCodiceCliente", "CodFiscCliente", "CodiceDest",
    "PecDest",        "IndirizzoCliente", "ComuneCliente", "CapCliente",      "ProvCliente",
    "NazioneCliente", "DescBene01",      "PrezzoTot01",   "Causale",         "Beneficiario",
    nullptr, // "DDT n. " + NumeroDDT + " del " + DataDDT
    "Annotazioni",    "lblAllImponibile", "lblAllImposta", "lblTotFattura",
};

} // namespace

std::optional<IntervalFailure> CheckExportInterval(const QString& start, const QString& end)
{
    // The length is taken before any trimming, so "1/2/2024" (8 characters) and an empty text fail
    // here, and only texts of ten characters reach the parser.
    if (start.size() != kDateLength)
        return IntervalFailure{
            QStringLiteral("Attenzione: indicare la data di inizio intervallo utilizzando il formato gg/mm/aaaa."),
            true, kStartField};
    if (end.size() != kDateLength)
        return IntervalFailure{
            QStringLiteral("Attenzione: indicare la data di fine intervallo utilizzando il formato gg/mm/aaaa."),
            true, kEndField};
    const QString validDate = QStringLiteral(
        "Per poter visualizzare il riepilogo è necessario indicare una data valida utilizzando il formato gg/mm/aaaa.");
    const std::optional<QDate> from = ParseDateText(start);
    if (!from)
        return IntervalFailure{QStringLiteral("Attenzione: la data ") + Trim(start)
                                   + QStringLiteral(" di inizio intervallo non esiste.") + kBreak + validDate,
                               false, kStartField};
    const std::optional<QDate> to = ParseDateText(end);
    if (!to)
        return IntervalFailure{QStringLiteral("Attenzione: la data ") + Trim(end)
                                   + QStringLiteral(" di fine intervallo non esiste.") + kBreak + validDate,
                               false, kEndField};
    // Equal dates pass: an interval from 01/03/2024 to 01/03/2024 covers that one day.
    if (*from > *to)
        return IntervalFailure{
            QStringLiteral("Attenzione: la data di fine intervallo (") + Trim(end)
                + QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") + Trim(start)
                + QStringLiteral(").") + kBreak
                + QStringLiteral(
                    "Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido."),
            false, QString()};
    return std::nullopt;
}

namespace {

// The indexes of the export's fields in the layout (-1 for the transport document's cell), then
// every field a row reads.
struct ExportFields {
    std::vector<int> cells;
    int ddtNumber, ddtDate, date;
    std::vector<int> read;
};

const ExportFields& exportFields()
{
    // Built at the first call and kept for the whole run, so the names are looked up once and not
    // for every record.
    static const ExportFields f = [] {
        ExportFields e;
        // The null name marks the composed cell; its -1 holds the place, so that the cells after
        // it stay under their own columns.
        for (const char* field : kFields)
            e.cells.push_back(field ? InvoiceRecord::FieldIndex(QString::fromLatin1(field)) : -1);
        e.ddtNumber = InvoiceRecord::FieldIndex(QStringLiteral("NumeroDDT"));
        e.ddtDate = InvoiceRecord::FieldIndex(QStringLiteral("DataDDT"));
        e.date = InvoiceRecord::FieldIndex(QStringLiteral("Data"));
        for (int index : e.cells)
            if (index >= 0)
                e.read.push_back(index);
        // The date is already among the cells, so its index stands twice and the list is not in
        // ascending order; the decoder sorts it and drops the repeat. A field missing from this
        // list would read as empty in the row.
        e.read.insert(e.read.end(), {e.ddtNumber, e.ddtDate, e.date});
        return e;
    }();
    return f;
}

} // namespace

QStringList InvoiceExportCells(const InvoiceTexts& invoice)
{
    const ExportFields& f = exportFields();
    QStringList cells;
    cells.reserve(qsizetype(f.cells.size()));
    // text() gives a code-list value that was cut to the field's width back whole. An invoice
    // without a transport document still gets the fixed words around two empty texts.
    for (int index : f.cells) {
        if (index >= 0)
            cells << invoice.text(index);
        else
            cells << QStringLiteral("DDT n. ") + invoice.text(f.ddtNumber) + QStringLiteral(" del ") + invoice.text(f.ddtDate);
    }
    return cells;
}

ArchiveResult<std::vector<QStringList>> ListInvoicesForExport(const QDate& from, const QDate& to, CutTail cut,
                                                              const QString& path)
{
    const ExportFields& f = exportFields();
    std::vector<QStringList> rows;
    qint64 count = 0;
    ArchiveResult<std::vector<QStringList>> listed;
    listed.read = ForEachInvoice(
        path, cut, f.read,
        [&](const InvoiceTexts& invoice, qint64) {
            const std::optional<QDate> date = ParseDateText(invoice.text(f.date));
            // Both ends belong to the interval. The date is tested before the cells are built, so
            // a record outside it costs no row.
            if (!date || *date < from || *date > to)
                return;
            rows.push_back(InvoiceExportCells(invoice));
        },
        &count);
    // The count is of the records in the archive, not of the rows kept: 40 invoices with none in
    // the interval give an empty list as the value, while an archive with no records gives no
    // value at all.
    if (listed.read && count > 0)
        listed.value = std::move(rows);
    return listed;
}

} // namespace tavorin
