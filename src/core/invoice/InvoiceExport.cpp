#include "core/invoice/InvoiceExport.h"

#include "core/common/Dates.h"
#include "core/common/Text.h"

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

QStringList InvoiceExportCells(const InvoiceTexts& invoice)
{
    QStringList cells;
    for (const char* field : kFields) {
        if (field)
            cells << invoice.text(QString::fromLatin1(field));
        else
            cells << QStringLiteral("DDT n. ") + invoice.text(QStringLiteral("NumeroDDT")) + QStringLiteral(" del ")
                         + invoice.text(QStringLiteral("DataDDT"));
    }
    return cells;
}

std::optional<std::vector<QStringList>> ListInvoicesForExport(const QDate& from, const QDate& to, const QString& path)
{
    InvoiceArchive archive(path);
    if (!archive.open())
        return std::nullopt;
    const qint64 count = archive.count();
    if (count <= 0) {
        archive.close();
        return std::nullopt;
    }
    const int dateField = InvoiceRecord::FieldIndex(QStringLiteral("Data"));
    std::vector<QStringList> rows;
    for (qint64 index = 0; index < count; ++index) {
        InvoiceRecord record;
        if (!archive.read(index, &record))
            continue;
        const InvoiceTexts invoice = record.decode();
        const std::optional<QDate> date = ParseDateText(invoice.text(dateField));
        if (!date || *date < from || *date > to)
            continue;
        rows.push_back(InvoiceExportCells(invoice));
    }
    archive.close();
    return rows;
}

} // namespace tavorin
