// The invoice archive at the size of a busy shop's ten years: writing 10,000 invoices, then
// counting and decoding every record, next to a plain sequential read of the same file.
#include "core/invoice/InvoiceArchive.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

using namespace tavorin;

namespace {

constexpr int kInvoices = 10000;

// A realistic invoice: issuer and customer filled in, eight goods lines, one summary row, one
// attachment; most of the 50 lines are empty, as in everyday use.
InvoiceRecord sampleInvoice(int n)
{
    FormTexts form;
    const auto set = [&](const char* control, const QString& text) { form.set(QLatin1String(control), text); };
    set("txtTipoDocumento", QStringLiteral("TD01 - Fattura"));
    set("txtNumero", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    set("txtData", QStringLiteral("%1/%2/2024").arg(1 + n % 28, 2, 10, QLatin1Char('0')).arg(1 + n % 12, 2, 10, QLatin1Char('0')));
    set("txtDivisa", QStringLiteral("EUR - Euro"));
    set("txtDenominazioneDitta", QStringLiteral("Gommista Rossi di Rossi Mario"));
    set("txtCognomeDitta", QStringLiteral("Rossi"));
    set("txtNomeDitta", QStringLiteral("Mario"));
    set("txtIdCodiceDitta", QStringLiteral("01234567890"));
    set("txtCodFiscDitta", QStringLiteral("RSSMRA70A01H501U"));
    set("txtRegimeFiscaleDitta", QStringLiteral("RF01 - Regime Ordinario"));
    set("txtIndirizzoDitta", QStringLiteral("Via Roma 12"));
    set("txtComuneDitta", QStringLiteral("Forlì"));
    set("txtCapDitta", QStringLiteral("47121"));
    set("txtProvDitta", QStringLiteral("FC - Forlì-Cesena"));
    set("txtTelefonoDitta", QStringLiteral("0543123456"));
    set("txtEmailDitta", QStringLiteral("info@gommistarossi.it"));
    set("txtDenominazioneCliente", QStringLiteral("Trasporti Bianchi S.r.l. %1").arg(n % 300));
    set("txtIdCodiceCliente", QStringLiteral("09876543210"));
    set("txtPaeseCliente", QStringLiteral("IT - Italia"));
    set("txtCodiceDest", QStringLiteral("ABC1234"));
    set("txtIndirizzoCliente", QStringLiteral("Via dell'Industria 5"));
    set("txtComuneCliente", QStringLiteral("Cesena"));
    set("txtCapCliente", QStringLiteral("47521"));
    set("txtProvCliente", QStringLiteral("FC"));
    set("txtNazioneCliente", QStringLiteral("IT - Italia"));
    set("txtCausale", QStringLiteral("Vendita e montaggio pneumatici"));
    set("txtCondizioniPagamento", QStringLiteral("TP02 - Pagamento completo"));
    set("txtModalitaPagamento", QStringLiteral("MP05 - Bonifico"));
    set("txtImportoPagamento", QStringLiteral("1220,00"));
    set("txtIBAN", QStringLiteral("IT60X0542811101000000123456"));
    for (int line = 1; line <= 8; ++line) {
        form.set(QStringLiteral("txtQuant"), line, QStringLiteral("4,00"));
        form.set(QStringLiteral("txtDescBene"), line, QStringLiteral("Pneumatico 205/55 R16 91V estivo, montaggio ed equilibratura"));
        form.set(QStringLiteral("txtPrezzoUni"), line, QStringLiteral("30,5000"));
        form.set(QStringLiteral("txtPercSconto"), line, QStringLiteral("0,00"));
        form.set(QStringLiteral("txtImponibile"), line, QStringLiteral("122,0000"));
        form.set(QStringLiteral("txtPercIva"), line, QStringLiteral("22,00"));
        form.set(QStringLiteral("txtPrezzoTot"), line, QStringLiteral("148,8400"));
    }
    set("lblAllImponibile", QStringLiteral("976,00"));
    set("lblAllImposta", QStringLiteral("214,72"));
    set("lblTotFattura", QStringLiteral("1190,72"));
    set("RepEsigibilita01", QStringLiteral("I - Esigibilità immediata"));
    set("lblFile01", QStringLiteral("/home/negozio/documenti/ordine-%1.pdf").arg(n));
    set("lblDesc01", QStringLiteral("Ordine del cliente"));
    form.setChecked(QStringLiteral("optDenominazioneDitta"), true);
    form.setChecked(QStringLiteral("chkDenominazioneCliente"), true);
    form.setChecked(QStringLiteral("chkCodiceDest"), true);
    form.setChecked(QStringLiteral("chkSaldata"), n % 3 == 0);
    return InvoiceRecordFromForm(form);
}

QString freshPath()
{
    static QTemporaryDir dir;
    static int run = 0;
    return dir.filePath(QStringLiteral("Archivio_Fatture_%1.sdi").arg(++run));
}

// One archive of 10,000 invoices shared by the reading benchmarks.
const QString& fullArchive()
{
    static const QString path = [] {
        const QString p = freshPath();
        InvoiceArchive archive(p);
        if (!archive.open())
            std::abort();
        for (int n = 1; n <= kInvoices; ++n)
            if (!archive.append(sampleInvoice(n)))
                std::abort();
        return p;
    }();
    return path;
}

void BM_WriteArchive(benchmark::State& state)
{
    std::vector<InvoiceRecord> invoices;
    for (int n = 1; n <= kInvoices; ++n)
        invoices.push_back(sampleInvoice(n));
    for (auto _ : state) {
        state.PauseTiming();
        InvoiceArchive archive(freshPath());
        if (!archive.open())
            state.SkipWithError("cannot open the archive");
        state.ResumeTiming();
        for (const InvoiceRecord& invoice : invoices)
            archive.append(invoice);
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    state.SetBytesProcessed(state.iterations() * qint64(kInvoices) * InvoiceRecordSize);
}
BENCHMARK(BM_WriteArchive)->Unit(benchmark::kMillisecond);

void BM_PlainSequentialRead(benchmark::State& state)
{
    const QByteArray native = fullArchive().toLocal8Bit();
    std::vector<char> buffer(InvoiceRecordSize);
    for (auto _ : state) {
        const int fd = ::open(native.constData(), O_RDONLY);
        qint64 records = 0;
        while (::read(fd, buffer.data(), buffer.size()) == InvoiceRecordSize) {
            benchmark::DoNotOptimize(buffer.data());
            ++records;
        }
        ::close(fd);
        if (records != kInvoices)
            state.SkipWithError("short archive");
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    state.SetBytesProcessed(state.iterations() * qint64(kInvoices) * InvoiceRecordSize);
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

// Opens the full archive and hands every record to `use`, once an iteration.
template <typename Use>
void ReadEveryRecord(benchmark::State& state, Use use)
{
    const QString path = fullArchive();
    for (auto _ : state) {
        InvoiceArchive archive(path);
        if (!archive.open())
            state.SkipWithError("cannot open the archive");
        const qint64 count = archive.count();
        InvoiceRecord record;
        for (qint64 i = 0; i < count; ++i) {
            if (!archive.read(i, &record))
                state.SkipWithError("unreadable record");
            use(record);
        }
        if (count != kInvoices)
            state.SkipWithError("short archive");
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    state.SetBytesProcessed(state.iterations() * qint64(kInvoices) * InvoiceRecordSize);
}

void BM_CountAndDecode(benchmark::State& state)
{
    ReadEveryRecord(state, [](const InvoiceRecord& record) {
        const InvoiceTexts texts = record.decode();
        benchmark::DoNotOptimize(texts[0].data());
    });
}
BENCHMARK(BM_CountAndDecode)->Unit(benchmark::kMillisecond);

// What a browse press prepares for the window, over the whole archive.
void BM_CountAndDecodeForTheWindow(benchmark::State& state)
{
    ReadEveryRecord(state, [](const InvoiceRecord& record) {
        std::vector<FormWrite> writes = InvoiceFormWrites(record);
        benchmark::DoNotOptimize(writes.data());
    });
}
BENCHMARK(BM_CountAndDecodeForTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
