#include "core/customers/CustomerLists.h"

#include "core/common/ListRules.h"
#include "core/common/RecordArchive.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

QString lineWith(const Record& c, const QString& last)
{
    const auto field = [&c](const char* name) { return c.text(QLatin1String(name)); };
    return FitColumn(field("Cognome") + QLatin1Char(' ') + field("Nome"), 30) + QStringLiteral("  Tel. ")
           + FitColumn(field("Recapito"), 16) + QStringLiteral("  C.F. ") + FitColumn(field("CodFisc"), 16)
           + QStringLiteral("  Città: ") + FitColumn(field("ComuneRes"), 28) + QStringLiteral("  ") + last;
}

} // namespace

QString CustomerListLine(const Record& customer) { return lineWith(customer, customer.text(QStringLiteral("Note"))); }

QString RecontactListLine(const Record& customer)
{
    return lineWith(customer, customer.text(QStringLiteral("Questioni")));
}

QStringList CustomerSearchFilterControls()
{
    QStringList controls;
    for (const QString& field : CustomerSearchFields())
        controls.append(QStringLiteral("txt") + field);
    return controls;
}

QStringList CustomerSearchFields()
{
    return {QStringLiteral("Cognome"),    QStringLiteral("Ditta"),      QStringLiteral("PartitaIva"),
            QStringLiteral("CodFisc"),    QStringLiteral("ComuneRes"),  QStringLiteral("TelCel"),
            QStringLiteral("Conducente"), QStringLiteral("CodiceDest"), QStringLiteral("Questioni"),
            QStringLiteral("Note")};
}

std::optional<QStringList> SearchCustomers(const QStringList& filters, const QString& path)
{
    const SearchRule rule(filters);
    const QStringList searched = CustomerSearchFields();
    QStringList lines;
    const bool read = ForEachRecord(path, CustomerRecordSize, [&](const QByteArray& bytes, qint64) {
        const CustomerRecord customer(bytes);
        QStringList fields;
        for (const QString& field : searched)
            fields.append(customer.text(field));
        if (rule.matches(fields))
            lines.append(CustomerListLine(customer));
    });
    if (!read)
        return std::nullopt;
    return lines;
}

QStringList RecontactLines(const QString& path, bool* complete)
{
    QStringList lines;
    const bool read = ForEachRecord(path, CustomerRecordSize, [&](const QByteArray& bytes, qint64) {
        const CustomerRecord customer(bytes);
        if (customer.text(QString::fromUtf16(CustomerRecontactFlag)) == QStringLiteral("Sì"))
            lines.append(RecontactListLine(customer));
    });
    if (complete)
        *complete = read;
    return lines;
}

std::optional<ChosenCustomer> FindCustomerByLine(const QString& chosen, QString (*lineOf)(const Record&),
                                                 const QString& path, bool* read)
{
    std::optional<ChosenCustomer> found;
    const bool opened = LoadRecordsWithLine(path, CustomerRecord::Layout(), lineOf, chosen,
                                            [&found](const Record& record, qint64 position) {
                                                found = ChosenCustomer{CustomerRecord(record.bytes()), position};
                                            });
    if (read)
        *read = opened;
    return found;
}

std::vector<FormWrite> CustomerPickWrites(CustomerPickTarget target, const Record& c)
{
    const auto write = [&c](const char* control, const char* field) {
        return FormWrite{QLatin1String(control), c.text(QLatin1String(field))};
    };
    switch (target) {
    case CustomerPickTarget::CustomerCard:
        return CustomerFormWrites(CustomerRecord(c.bytes()));
    case CustomerPickTarget::Invoice:
        return {write("txtDenominazioneCliente", "Ditta"), write("txtCognomeCliente", "Cognome"),
                write("txtNomeCliente", "Nome"),           write("txtIdCodiceCliente", "PartitaIva"),
                write("txtCodFiscCliente", "CodFisc"),     write("txtCodiceDest", "CodiceDest"),
                write("txtPecDest", "Pec"),                write("txtIndirizzoCliente", "IndirizzoRes"),
                write("txtComuneCliente", "ComuneRes"),    write("txtCapCliente", "CapRes"),
                write("txtProvCliente", "ProvRes")};
    case CustomerPickTarget::Scadenzario:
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
    return {};
}

} // namespace tavorin
