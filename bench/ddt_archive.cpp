// The transport-document archive at the size of a busy shop's ten years (10,000 documents) and at
// four times it: the search and the export grid, each next to a plain sequential read of the same
// file.
#include "BenchSupport.h"

#include "core/common/DataFolder.h"
#include "core/app/ListRules.h"
#include "core/ddt/DdtExport.h"
#include "core/ddt/DdtLists.h"
#include "core/ddt/DdtRecord.h"


using namespace tavorin;

namespace {

// The cases run at 10,000 and 40,000 documents. The export case compares its row count with this
// number exactly.
constexpr int kDocuments = 10000;
const std::string kArchive = "transport documents";

// A realistic document: seller and customer filled in, the transport's own texts, five goods
// lines and the totals; most of the 50 lines are empty, as in everyday use.
DdtRecord sampleDdt(int n)
{
    FormTexts form;
    // For controls that occur once on the form. The goods lines below use the other form of `set`,
    // which also takes the line's number.
    const auto set = [&](const char* control, const QString& text) { form.set(QLatin1String(control), text); };
    set("txtNumero", QString::number(n));
    set("txtData", QStringLiteral("%1/%2/%3")
                       .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                       .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                       .arg(2015 + n % 10));
    set("txtVenditore", QStringLiteral("Gommista Rossi di Rossi Mario"));
    set("txtIndirizzoVen", QStringLiteral("Via Roma 12, 47121 Forlì (FC)"));
    set("txtTelVen", QStringLiteral("0543 123456"));
    set("txtCognome", QStringLiteral("Bianchi %1").arg(n % 400));
    set("txtNome", QStringLiteral("Niccolò"));
    set("txtDitta", QStringLiteral("Trasporti Bianchi S.r.l."));
    set("txtRecapito", QStringLiteral("333 1234567"));
    set("txtIndirizzoRes", QStringLiteral("Via dell'Industria 5"));
    set("txtProvRes", QStringLiteral("FC"));
    set("txtComuneRes", QStringLiteral("Cesena"));
    set("txtCapRes", QStringLiteral("47521"));
    set("txtCodFisc", QStringLiteral("BNCNCC80A01C573X"));
    set("txtAspetto", QStringLiteral("Scatole di cartone su bancale"));
    set("txtNote", QStringLiteral("Consegnare al magazzino sul retro, orario 8-12"));
    set("txtColli", QStringLiteral("4"));
    set("txtLuogo", QStringLiteral("Magazzino di Cesena, Via dell'Industria 5"));
    set("txtPagamento", QStringLiteral("Bonifico a 30 giorni"));
    set("txtPrezzo", QStringLiteral("595,36"));
    set("txtAcconto", QStringLiteral("100,00"));
    set("txtSaldo", QStringLiteral("495,36"));
    set("txtVettore", QStringLiteral("Mittente"));
    set("txtCausale", QStringLiteral("Vendita"));
    set("txtRiferimenti", QStringLiteral("Ordine n. %1").arg(n));
    set("txtPeso", QStringLiteral("80 kg"));
    set("txtPorto", QStringLiteral("Franco"));
    set("txtCura", QStringLiteral("Mittente"));
    set("txtBordo", QStringLiteral("1"));
    set("txtInizio", QStringLiteral("ore 8.30"));
    set("txtConsegna", QStringLiteral("ore 11.00"));
    // Lines count from 1. Each one is consistent in itself: 4 pieces at 30,50 make 122,00, and 22%
    // tax of 26,84 brings it to 148,84. The values are ready-made texts; nothing is computed here.
    for (int line = 1; line <= 5; ++line) {
        form.set(QStringLiteral("txtQuant"), line, QStringLiteral("4,00"));
        form.set(QStringLiteral("txtDescBene"), line, QStringLiteral("Pneumatico 205/55 R16 91V estivo, più valvola"));
        form.set(QStringLiteral("txtPrezzoUni"), line, QStringLiteral("30,5000"));
        form.set(QStringLiteral("txtPercSconto"), line, QStringLiteral("0,00"));
        form.set(QStringLiteral("txtImponibile"), line, QStringLiteral("122,0000"));
        form.set(QStringLiteral("txtPercIva"), line, QStringLiteral("22,00"));
        form.set(QStringLiteral("txtPrezzoTot"), line, QStringLiteral("148,8400"));
    }
    form.set(QStringLiteral("lblAllImponibile"), QStringLiteral("488,00"));
    form.set(QStringLiteral("lblAllImposta"), QStringLiteral("107,36"));
    form.set(QStringLiteral("lblTotFattura"), QStringLiteral("595,36"));
    // The record comes from named form texts rather than from fields set one by one, so the names
    // above have to be control names that this conversion knows.
    return DdtRecordFromForm(form);
}

QString archivePath(int documents)
{
    // ArchiveFile remembers the path by file name and size, so each size is written once for all
    // cases. It also hands freed memory back to the system after writing, so the records made here
    // do not weigh on the measurements.
    return bench::ArchiveFile(QLatin1String(files::Ddts), documents, [](int n) { return sampleDdt(n).bytes(); });
}

// Called from main and not from a static initialiser, so the list of filters it asks for is read
// once static initialisation is over.
void registerCases()
{
    bench::RegisterPlainRead(kArchive, kDocuments, DdtRecordSize, archivePath);

    // The search's lines as the window lists them: found, then sorted.
    const auto search = [](const QStringList& filters) {
        // Returns a case that owns a copy of its filters. RegisterCase stores it and it runs after
        // registerCases has returned, when a reference to the local lists would be dangling.
        return [filters](benchmark::State& state, int documents) {
            // Before the loop, as the first request for a size writes the file.
            const QString path = archivePath(documents);
            // This loop has no untimed first call, unlike RunEach, so the first search is measured
            // along with the others.
            for (auto _ : state) {
                bench::ColdCaches(state);
                ArchiveLines found = SearchDdts(filters, CutTail::LeftUntold, path);
                // An unreadable file and a search without matches both count as errors, since
                // either would give a meaninglessly short time. SkipWithError only marks the run:
                // the rest of this pass still executes.
                if (!found.read || found.lines.isEmpty())
                    state.SkipWithError("nothing found");
                SortListLines(found.lines);
                // Keeps the compiler from treating the sorted list as unused and leaving out work.
                benchmark::DoNotOptimize(found.lines.constData());
            }
        };
    };
    // Sized from the search's own list of filters, so it stays right if a filter is added there.
    QStringList blank(DdtSearchFilters().size());
    bench::RegisterCase(kArchive, "search, filters blank", kDocuments, search(blank));
    QStringList bySurname = blank;
    // The position is looked up by control name, which must be in the list: indexOf gives -1 for a
    // missing one, and that is no valid index. Surnames run from "Bianchi 0" to "Bianchi 399"; 12
    // and 120 to 129 begin with this text, capital aside, which makes 275 of 10,000 documents.
    bySurname[DdtSearchFilters().indexOf(QStringLiteral("txtCognome"))] = QStringLiteral("bianchi 12");
    bench::RegisterCase(kArchive, "search, one filter", kDocuments, search(bySurname));

    // Measures the making of the rows alone; no spreadsheet file is built from them.
    bench::RegisterCase(kArchive, "export grid", kDocuments, [](benchmark::State& state, int documents) {
        const QString path = archivePath(documents);
        for (auto _ : state) {
            bench::ColdCaches(state);
            const std::vector<QStringList> rows = DdtExportRows(CutTail::LeftUntold, path).rows;
            // One row per document is required, so a partly read archive cannot pass for a quick
            // export.
            if (int(rows.size()) != documents)
                state.SkipWithError("the grid is not whole");
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Must come first: it takes the benchmark options, such as a filter on names, out of the
    // arguments before the run uses them.
    benchmark::Initialize(&argc, argv);
    // Has to precede the run, which only sees the cases registered by then.
    registerCases();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
