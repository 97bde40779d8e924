// The warehouse at the size of a busy shop: 5,000 articles (and four times as many for the
// growth), the work behind each window that reads the whole file next to a plain read of it.
#include "ArchiveFiles.h"
#include "BenchSupport.h"

#include "core/app/ListRules.h"
#include "core/app/SpreadsheetExport.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"


using namespace tavorin;

namespace {

// RegisterCase multiplies this by kGrowthFactor, so each case below runs at 5,000 and at 20,000
// articles. The sums in sampleArticle stay within an int at that size: 20,000 * 37 is 740,000.
constexpr int kArticles = 5000;
// Must stay above `registered`, which reads it while the program's static variables are being
// initialised: within one file they are built in the order they are written.
const std::string kArchive = "articles";

// A realistic article: tyres, rims and services, accented descriptions, cost, stock and value
// as the card computes them, most extra data empty, one article in eight below its minimum and
// one in twenty without a value.
QByteArray sampleArticle(int n)
{
    // The index is n % 5, so the modulus and the number of entries must change together. Two of
    // the five types begin with "Gomme", the word the case "inventory by type" asks for.
    static const char16_t* const types[] = {u"Gomme estive", u"Gomme invernali", u"Cerchi in lega", u"Servizi",
                                            u"Accessori"};
    static const char16_t* const brands[] = {u"Pirelli", u"Michelin", u"Bridgestone", u"Continental", u"Goodyear",
                                             u"Nokian"};
    ArticleRecord a;
    const auto set = [&a](const char* field, const QString& text) { a.setText(QLatin1String(field), text); };
    // Every eighth article gets 1 piece, under the minimum of 2 set in "Sottoscorta"; the others
    // get 4 to 33, so none of them falls below it. Article 8 has 1, article 9 has 13.
    const int stock = n % 8 == 0 ? 1 : 4 + n % 30;
    // The cost is kept in whole cents, from 4500 to 13499, and split into euros and cents only
    // when written. Article 1 costs 4537 cents, written "45,37".
    const int cents = 4500 + (n * 37) % 9000;
    set("Codice", QStringLiteral("ART-%1").arg(n, 6, 10, QLatin1Char('0')));
    set("Tipologia", QString::fromUtf16(types[n % 5]));
    set("Marca", QString::fromUtf16(brands[n % 6]));
    set("Modello", QStringLiteral("P Zero %1/%2 R%3").arg(195 + n % 6 * 10).arg(45 + n % 4 * 5).arg(15 + n % 5));
    set("Descrizione", QStringLiteral("Pneumatico %1 con montaggio, equilibratura e smaltimento dell'usato")
                           .arg(QString::fromUtf16(types[n % 5]).toLower()));
    if (n % 3 == 0)
        set("Accessori", QStringLiteral("Valvola in gomma, pesi di equilibratura"));
    set("Fornitore", QStringLiteral("Distribuzione Pneumatici Romagna S.p.A."));
    set("Recapiti", QStringLiteral("0543 712345"));
    set("Data", QStringLiteral("%1/03/2024").arg(n % 28 + 1, 2, 10, QLatin1Char('0')));
    set("Documento", QStringLiteral("Fattura n. %1 del fornitore").arg(n % 900 + 1));
    set("Costo", QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')));
    // Cost times stock, still in cents: article 1 has 5 pieces at 4537, which is 22685, written
    // "226,85". The cents are padded to two digits, or 5 cents would read as 50.
    if (n % 20 != 0)
        set("Valore", QStringLiteral("%1,%2").arg(cents * stock / 100).arg(cents * stock % 100, 2, 10, QLatin1Char('0')));
    set("Prezzo", QStringLiteral("%1,00").arg(cents / 50));
    set("PercIva", QStringLiteral("22"));
    set("Prezzo_con_Iva", QStringLiteral("%1,%2").arg(cents * 122 / 5000).arg(cents * 122 / 50 % 100, 2, 10, QLatin1Char('0')));
    set("Collocazione", QStringLiteral("Scaffale %1, ripiano %2").arg(QChar(u'A' + n % 8)).arg(n % 5 + 1));
    set("Giacenza", QString::number(stock));
    set("Sottoscorta", QStringLiteral("2"));
    if (n % 10 == 0)
        set("Note", QStringLiteral("Ordinare entro fine mese: prezzo più alto da aprile."));
    return a.bytes();
}

// Has the signature RegisterPlainRead expects, so the yardstick and the cases read the very same
// file.
QString archiveOf(int records)
{
    // ArchiveOf remembers paths by tag and size only ("a5000", "a20000"). Another file name under
    // the tag "a" would get back the path of this one.
    return bench::ArchiveOf(QStringLiteral("a"), QStringLiteral("Magazzino.pro"), ArticleRecordSize, records, sampleArticle);
}

// Runs `work` over the archive of `records` records.
void Run(benchmark::State& state, int records, const std::function<qsizetype(const QString&)>& work)
{
    // Fetched before the timed loop starts: the first call at each size writes the whole archive,
    // which must not count as the window's work.
    const QString path = archiveOf(records);
    bench::RunEach(state, [&] { return work(path); });
}

// The windows sort what they list; the two with a total show it as the window does.
qsizetype Sorted(ListLines lines)
{
    // Sorting happens inside the timed work. The size returned is what RunEach tests, so an empty
    // list marks the run as failed.
    SortListLines(lines);
    return lines.size();
}

qsizetype WithTotal(ArticleTotalList list)
{
    const QString total = InventoryTotalText(list.sum);
    // Nothing else uses the text, and without this the compiler could drop the work of making it.
    benchmark::DoNotOptimize(total.constData());
    return Sorted(std::move(list.lines));
}

// The variable exists for its initialiser: the lambda runs before main and registers the cases. No
// archive is written at this point, since archiveOf is called only when a case runs.
const bool registered = [] {
    bench::RegisterPlainRead(kArchive, kArticles, ArticleRecordSize, archiveOf);
    bench::RegisterCase(kArchive, "search blank", kArticles, [](benchmark::State& state, int records) {
        Run(state, records, [](const QString& path) { return Sorted(SearchArticles(QStringList(10), CutTail::LeftUntold, path).lines); });
    });
    bench::RegisterCase(kArchive, "search one filter", kArticles, [](benchmark::State& state, int records) {
        QStringList filters(10);
        // The records hold "Pirelli" with a capital, on each article whose n is divisible by 6:
        // 833 of the 5,000.
        filters[2] = QStringLiteral("pirelli"); // the brand
        Run(state, records, [filters](const QString& path) { return Sorted(SearchArticles(filters, CutTail::LeftUntold, path).lines); });
    });
    // The articles with 1 piece against a minimum of 2 are those with n divisible by 8, 625 of the
    // 5,000.
    bench::RegisterCase(kArchive, "below minimum", kArticles, [](benchmark::State& state, int records) {
        Run(state, records, [](const QString& path) { return Sorted(BelowMinimumLines(CutTail::LeftUntold, path).lines); });
    });
    bench::RegisterCase(kArchive, "value list and total", kArticles, [](benchmark::State& state, int records) {
        Run(state, records, [](const QString& path) { return WithTotal(InventoryValueList(CutTail::LeftUntold, path)); });
    });
    bench::RegisterCase(kArchive, "inventory by type", kArticles, [](benchmark::State& state, int records) {
        Run(state, records, [](const QString& path) { return WithTotal(InventoryOfType(QStringLiteral("gomme"), CutTail::LeftUntold, path)); });
    });
    bench::RegisterCase(kArchive, "export grid", kArticles, [](benchmark::State& state, int records) {
        // Built once per run and outside the timed work, with one column for each export field.
        // The lambda may hold it by reference because Run returns before it goes out of scope.
        const SpreadsheetLayout layout =
            bench::ExportLayout(QStringLiteral("Magazzino.xls"), QStringLiteral("Magazzino"), int(ArticleExportFields().size()));
        Run(state, records, [&layout](const QString& path) { return bench::ExportedRows(layout, ArticleExportRows(CutTail::LeftUntold, path).rows); });
    });
    return true;
}();

} // namespace

BENCHMARK_MAIN();
