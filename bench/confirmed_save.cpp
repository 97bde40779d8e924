// A confirmed save, from the call to its return with the bytes on the disk, through the program's
// own road: an invoice over its stored record (its number checked against the year under the
// lock), a customer card over its record, the settings through the clerk's write. Each is
// measured against the physical floor of the same folder: one write and fsync of the same bytes.
#include "ArchiveFiles.h"
#include "BenchSupport.h"

#include "core/common/DataFolder.h"
#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/storage/SettingsValues.h"
#include "core/app/StoredDocuments.h"
#include "core/customers/CustomerRecord.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceSettings.h"

#include <QFileInfo>

using namespace tavorin;

namespace {

// A year of a busy shop's invoices, and its customers.
constexpr int kInvoices = 1000;
constexpr int kCustomers = 5000;

QByteArray sampleInvoice(int n)
{
    FormTexts form;
    form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    form.set(QStringLiteral("txtNumero"), QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    form.set(QStringLiteral("txtData"), QStringLiteral("%1/%2/2024").arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                                                                 .arg(1 + n % 12, 2, 10, QLatin1Char('0')));
    form.set(QStringLiteral("txtDenominazioneCliente"), QStringLiteral("Trasporti Bianchi S.r.l. %1").arg(n % 300));
    for (int line = 1; line <= 8; ++line) {
        form.set(QStringLiteral("txtQuant"), line, QStringLiteral("4,00"));
        form.set(QStringLiteral("txtDescBene"), line, QStringLiteral("Pneumatico 205/55 R16 91V estivo, montaggio"));
        form.set(QStringLiteral("txtPrezzoUni"), line, QStringLiteral("30,5000"));
        form.set(QStringLiteral("txtPercIva"), line, QStringLiteral("22,00"));
        form.set(QStringLiteral("txtPrezzoTot"), line, QStringLiteral("148,8400"));
    }
    form.set(QStringLiteral("lblTotFattura"), QStringLiteral("%1,72").arg(1000 + n % 500));
    return InvoiceRecordFromForm(form).bytes();
}

QByteArray sampleCustomer(int n)
{
    CustomerRecord c;
    c.setText(QStringLiteral("Cognome"), QStringLiteral("Rossi %1").arg(n));
    c.setText(QStringLiteral("Nome"), QStringLiteral("Mario"));
    c.setText(QStringLiteral("ComuneRes"), QStringLiteral("Forlì"));
    c.setText(QStringLiteral("CodFisc"), QStringLiteral("RSSMRA70A01H501U"));
    c.setText(QStringLiteral("Email"), QStringLiteral("cliente%1@posta.it").arg(n));
    return c.bytes();
}

// The record at the middle of the archive with its reason (or note) made `text`: each save writes
// other bytes than the one before, as a clerk's correction does.
QByteArray Changed(const RecordLayout& layout, const QByteArray& stored, const char* field, int round)
{
    Record record(layout, stored);
    record.setText(QLatin1String(field), QStringLiteral("Correzione numero %1").arg(round));
    return record.bytes();
}

// The clerk's save over the record the window showed, merged by its layout as the window's is.
SaveRequest Request(const QByteArray& record, qint64 position, const QByteArray& shown, const RecordLayout& layout)
{
    SaveRequest request;
    request.record = record;
    request.position = QString::number(position);
    request.shown = shown;
    request.merge.layout = &layout;
    return request;
}

bench::ConfirmedSave InvoiceSave()
{
    const QString path = bench::ArchiveOf(QStringLiteral("save-i"), QLatin1String(files::Invoices),
                                          InvoiceRecordSize, kInvoices, [](int n) { return sampleInvoice(n); });
    const qint64 position = kInvoices / 2;
    auto shown = std::make_shared<QByteArray>(sampleInvoice(int(position)));
    auto round = std::make_shared<int>(0);
    return {.folder = QFileInfo(path).absolutePath(), .bytes = *shown, .save = [=] {
                const QByteArray record = Changed(InvoiceRecord::Layout(), *shown, "Causale", ++*round);
                const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(path), Request(record, position, *shown,
                                                                                              InvoiceRecord::Layout()));
                *shown = record;
                return saved.written();
            }};
}

bench::ConfirmedSave CustomerSave()
{
    const QString path = bench::ArchiveOf(QStringLiteral("save-c"), QLatin1String(files::Customers), CustomerRecordSize,
                                          kCustomers, [](int n) { return sampleCustomer(n); });
    const qint64 position = kCustomers / 2;
    auto shown = std::make_shared<QByteArray>(sampleCustomer(int(position)));
    auto round = std::make_shared<int>(0);
    return {.folder = QFileInfo(path).absolutePath(), .bytes = *shown, .save = [=] {
                const QByteArray record = Changed(CustomerRecord::Layout(), *shown, "Note", ++*round);
                const SaveResult saved = SaveRecord(path, Request(record, position, *shown, CustomerRecord::Layout()));
                *shown = record;
                return saved.written();
            }};
}

// The issuer's settings as a shop fills them in, one of which the clerk changes at each save.
bench::ConfirmedSave SettingsSave()
{
    const QString folder = bench::ArchiveFolder(QStringLiteral("save-s"));
    const QString path = folder + QLatin1Char('/') + QLatin1String(files::Settings);
    const QString section = QString::fromUtf16(IssuerSection);
    IniFile::Values values;
    for (int n = 1; n <= 40; ++n)
        values.push_back({QStringLiteral("Chiave%1").arg(n), QStringLiteral("Valore di prova numero %1").arg(n)});
    if (!IniFile(path).write(section, [&](const IniFile::Now&) { return std::optional(values); }))
        std::abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    auto opened = std::make_shared<QString>(values.front().second);
    auto round = std::make_shared<int>(0);
    return {.folder = folder, .bytes = file.readAll(), .save = [=] {
                const QString mine = QStringLiteral("Valore di prova numero %1").arg(++*round % 10);
                IniFile ini(path);
                SettingValue value;
                value.key = values.front().first;
                value.field = QStringLiteral("txtChiave1");
                value.opened = *opened;
                value.mine = mine;
                value.changed = true;
                const SettingsWrite written = WriteClerksSettings(ini, section, {value});
                *opened = mine;
                return written.ok;
            }};
}

const bool registered = [] {
    bench::RegisterConfirmedSave("invoice save", kInvoices, InvoiceSave);
    bench::RegisterConfirmedSave("customer save", kCustomers, CustomerSave);
    bench::RegisterConfirmedSave("settings save", 1, SettingsSave);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
