// The invoice archive at the size of a busy shop's ten years (10,000 invoices) and at four times
// it: the core work behind every window that reads it, each next to a plain sequential read of the
// same file, and the search window itself opened offscreen over the archive.
#include "BenchSupport.h"

#include "core/common/DataFolder.h"
#include "core/app/ListRules.h"
#include "core/invoice/IncomeSummary.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceExport.h"
#include "core/invoice/InvoiceLists.h"
#include "ui/invoice/TrovaFattureXML.h"
#include "ui/widgets/ListBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

using namespace tavorin;

namespace {

// Times reading, searching, sorting and summing over a generated invoice archive. sampleInvoice
// fills a form and turns it into a record, archivePath gets a file of such records for a given
// size, and registerCases hands the benchmark library one function per case. The cases written out
// here get their path or folder before the timed loop, start each iteration with ColdCaches, and
// report an error when the result is missing, short or empty, so that a failed read can't pass for
// a fast one. The window case finds the archive through the shared data folder; the others pass
// its path. main must create the application object before the cases run, since one of them opens
// a widget.
constexpr int kInvoices = 10000;
const std::string kArchive = "invoices";

// A realistic invoice: issuer and customer filled in, eight goods lines, one summary row, one
// attachment; most of the 50 lines are empty, as in everyday use. The issue dates run over ten
// years, a year's invoices spread over its months; one in three is paid.
InvoiceRecord sampleInvoice(int n, int invoices)
{
    // Integer division cuts the archive into ten equal runs of years, 2015 to 2024, at either
    // size, with n counted from 1. Of 10,000 invoices, n = 1000 gives 9990 / 10000 = 0, so 2015; n
    // = 1001 gives 1, so 2016; n = 10000 gives 9, so 2024. The cases that ask for 2024 depend on
    // this range and so read a tenth of the invoices.
    const int year = 2015 + int(qint64(n - 1) * 10 / invoices);
    FormTexts form;
    const auto set = [&](const char* control, const QString& text) { form.set(QLatin1String(control), text); };
    set("txtTipoDocumento", QStringLiteral("TD01 - Fattura"));
    set("txtNumero", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    set("txtData", QStringLiteral("%1/%2/%3")
                       .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                       .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                       .arg(year));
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
    set("txtCodFiscCliente", QStringLiteral("BNCGNN%1A01C573X").arg(n % 300, 2, 10, QLatin1Char('0')).left(16));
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
    set("txtNumeroDDT", QStringLiteral("%1").arg(n));
    set("txtDataDDT", QStringLiteral("02/01/%1").arg(year));
    // The figures of a line agree with each other: 4 x 30,50 is 122,00, and 22% on top makes
    // 148,84. Eight such lines give the 976,00 taxable and 214,72 tax set below, so a change to
    // the count or a price has to be carried to those two labels.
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
    set("lblTotFattura", QStringLiteral("%1,72").arg(1000 + n % 500));
    set("RepEsigibilita01", QStringLiteral("I - Esigibilità immediata"));
    set("lblFile01", QStringLiteral("/home/negozio/documenti/ordine-%1.pdf").arg(n));
    set("lblDesc01", QStringLiteral("Ordine del cliente"));
    form.setChecked(QStringLiteral("optDenominazioneDitta"), true);
    form.setChecked(QStringLiteral("chkDenominazioneCliente"), true);
    form.setChecked(QStringLiteral("chkCodiceDest"), true);
    // Payment and month both follow from n. The month is 1 + n % 12, so a multiple of 3 falls in
    // month 1, 4, 7 or 10: those months hold only paid invoices and the other eight only unpaid
    // ones. Changing either formula changes which months the unpaid list can draw on.
    form.setChecked(QStringLiteral("chkSaldata"), n % 3 == 0);
    return InvoiceRecordFromForm(form);
}

// The generator handed to ArchiveFile takes only the invoice number, so the archive's size is
// captured with it; sampleInvoice needs both to place the invoice in its year.
QString archivePath(int invoices)
{
    return bench::ArchiveFile(QLatin1String(files::Invoices), invoices,
                              [invoices](int n) { return sampleInvoice(n, invoices).bytes(); });
}

// For the search window, which is given no path and has to find the archive through the data
// folder.
QString archiveFolder(int invoices) { return QFileInfo(archivePath(invoices)).absolutePath(); }

// The last whole year of the archive, the one a summary of "this year" reads.
QString lastYear() { return QStringLiteral("2024"); }

// Called from main rather than from a static initialiser, so the cases are registered after the
// application object and the benchmark library are set up.
void registerCases()
{
    bench::RegisterPlainRead(kArchive, kInvoices, InvoiceRecordSize, archivePath);

    // First of the cases, so that the memory it finds is the window's and not what other cases
    // left to the allocator.
    // The search window as the clerk sees it: opened, "Cerca" with every filter blank, the list
    // filled and shown, the window closed. The resident memory with the list on screen is kept as
    // the counter "resident MB".
    bench::RegisterCase(kArchive, "search window", kInvoices, [](benchmark::State& state, int invoices) {
        // Set ahead of the loop, so getting the archive file is not part of the measured time.
        DataFolder::set(archiveFolder(invoices));
        long long resident = 0;
        for (auto _ : state) {
            bench::ColdCaches(state);
            // Built and destroyed inside the loop, so the time covers the window's construction
            // and teardown as well as the search.
            TfrmTrovaFattureXML window;
            window.show();
            window.searchButton()->click();
            // click() runs the connected slots at once, but painting and layout wait in the event
            // queue; without this call the time would leave out showing the filled list.
            QCoreApplication::processEvents();
            if (window.list()->count() != invoices)
                state.SkipWithError("the list is not whole");
            // Read while the window still holds its list, and kept as the highest value of the
            // iterations; after the close the list's memory might no longer be counted.
            resident = std::max(resident, bench::ResidentBytes());
            window.close();
        }
        // The folder is a shared setting, so it is cleared here rather than left pointing at this
        // case's archive.
        DataFolder::set(QString());
        state.counters["resident MB"] = double(resident) / (1024.0 * 1024.0);
    });

    bench::RegisterCase(kArchive, "count and decode", kInvoices, [](benchmark::State& state, int invoices) {
        const QString path = archivePath(invoices);
        for (auto _ : state) {
            bench::ColdCaches(state);
            qint64 decoded = 0;
            // The left side of the || walks the whole file before the right side compares the
            // count, so the case fails both on a read that reports failure and on one that ends
            // with too few or too many invoices. DoNotOptimize keeps the compiler from dropping
            // texts nobody uses.
            if (!ForEachInvoice(path, CutTail::LeftUntold, [&](const InvoiceTexts& texts, qint64) {
                    benchmark::DoNotOptimize(texts[0].data());
                    ++decoded;
                }) || decoded != invoices)
                state.SkipWithError("unreadable archive");
        }
    });

    // What a browse press prepares for the window, for every record of the archive.
    bench::RegisterCase(kArchive, "browse decode", kInvoices, [](benchmark::State& state, int invoices) {
        const QString path = archivePath(invoices);
        for (auto _ : state) {
            bench::ColdCaches(state);
            qint64 decoded = 0;
            // Unlike the case above, this walk hands over raw record bytes, and the conversion to
            // form writes is done here for each of them.
            if (!ForEachRecordData(path, InvoiceRecordSize, CutTail::LeftUntold, [&](const char* record, qint64) {
                    const std::vector<FormWrite> writes = InvoiceFormWrites(record);
                    benchmark::DoNotOptimize(writes.data());
                    ++decoded;
                }) || decoded != invoices)
                state.SkipWithError("unreadable archive");
        }
    });

    // The search's lines as the window lists them: found, then sorted.
    const auto search = [](const QStringList& filters) {
        // The filters are captured by value because the returned function runs from main after
        // registerCases has returned and its local lists are gone.
        return [filters](benchmark::State& state, int invoices) {
            const QString path = archivePath(invoices);
            for (auto _ : state) {
                bench::ColdCaches(state);
                ArchiveLines found = SearchInvoices(filters, CutTail::LeftUntold, path);
                if (!found.read || found.lines.isEmpty())
                    state.SkipWithError("nothing found");
                // Sorts in place, which is why the result isn't const; the sort is part of the
                // measured time.
                SortListLines(found.lines);
                benchmark::DoNotOptimize(found.lines.constData());
            }
        };
    };
    // One blank text per search filter; a filter's position in InvoiceSearchFilters is its
    // position here.
    QStringList blank(InvoiceSearchFilters().size());
    bench::RegisterCase(kArchive, "search, filters blank", kInvoices, search(blank));
    QStringList byCustomer = blank;
    // The control name must be in InvoiceSearchFilters: indexOf gives -1 for an unknown one, which
    // is no valid index. The text is lower case and starts mid-name, unlike the stored "Trasporti
    // Bianchi S.r.l. 12". Sought as part of the name whatever its case, it fits customer numbers
    // 12 and 120 to 129, 11 of the 300.
    byCustomer[InvoiceSearchFilters().indexOf(QStringLiteral("txtDenominazioneCliente"))] =
        QStringLiteral("bianchi s.r.l. 12");
    bench::RegisterCase(kArchive, "search, one filter", kInvoices, search(byCustomer));

    bench::RegisterCase(kArchive, "unpaid list", kInvoices, [](benchmark::State& state, int invoices) {
        const QString path = archivePath(invoices);
        for (auto _ : state) {
            bench::ColdCaches(state);
            // Times the listing alone, with no sort after it. About two invoices in three are
            // unpaid, so an empty list means something went wrong.
            const ArchiveLines unpaid = UnpaidInvoiceLines(CutTail::LeftUntold, path);
            if (!unpaid.read || unpaid.lines.isEmpty())
                state.SkipWithError("nothing found");
        }
    });

    bench::RegisterCase(kArchive, "income list of a year", kInvoices, [](benchmark::State& state, int invoices) {
        const QString path = archivePath(invoices);
        // The two texts are left blank, so only the dates narrow the list, to the last of the
        // archive's ten years.
        const IncomeSummaryFilters filters{QString(), QString(), QDate(2024, 1, 1), QDate(2024, 12, 31)};
        for (auto _ : state) {
            bench::ColdCaches(state);
            std::optional<IncomeSummary> summary = BuildIncomeSummary(filters, CutTail::LeftUntold, path).value;
            if (!summary || summary->lines.isEmpty())
                state.SkipWithError("nothing found");
            ListLines lines = UnboundLines(summary->lines); // as the window lists them
            SortListLines(lines);
        }
    });

    bench::RegisterCase(kArchive, "chart of a year", kInvoices, [](benchmark::State& state, int invoices) {
        const QString path = archivePath(invoices);
        for (auto _ : state) {
            bench::ColdCaches(state);
            const std::optional<MonthlyRevenue> revenue = ReadMonthlyRevenue(lastYear(), CutTail::LeftUntold, path).value;
            // The sums come as texts, so a zero is recognised by comparing with "0"; only the
            // first one is looked at.
            if (!revenue || (*revenue)[0] == QStringLiteral("0"))
                state.SkipWithError("nothing summed");
        }
    });

    bench::RegisterCase(kArchive, "export grid of a year", kInvoices, [](benchmark::State& state, int invoices) {
        const QString path = archivePath(invoices);
        for (auto _ : state) {
            bench::ColdCaches(state);
            const auto rows = ListInvoicesForExport(QDate(2024, 1, 1), QDate(2024, 12, 31), CutTail::LeftUntold, path).value;
            if (!rows || rows->empty())
                state.SkipWithError("nothing found");
        }
    });

}

} // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is respected; otherwise no display is needed.
    // This has to come before QApplication, which loads the platform plugin as it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of argc and argv first, leaving the rest for the benchmark
    // library, and stays alive until the last window case is done.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Must come before the run, which sees only the cases registered by then.
    registerCases();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
