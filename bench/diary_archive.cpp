// The diary at the size of a busy shop: one year's file of 3,000 cards (and four times as many for
// the growth), the lists opened from the start panel and the search next to a plain read of it.
#include "ArchiveFiles.h"
#include "BenchSupport.h"

#include "core/common/DataFolder.h"
#include "core/app/ListRules.h"
#include "core/deadlines/DeadlineLists.h"
#include "core/deadlines/DeadlineRecord.h"

#include <QFileInfo>

using namespace tavorin;

namespace {

constexpr int kCards = 3000;
const std::string kArchive = "diary";
const QDate kToday(2024, 6, 14);

// A realistic card of 2024: payments and appointments spread over the year, eight or so a day,
// accented names, a warning of a few days, most optional texts empty, a third already paid.
QByteArray sampleCard(int n)
{
    static const char16_t* const contacts[] = {u"Rossi Mario", u"Ferrà Lucia", u"Bianchi Niccolò", u"Esposito Anna",
                                               u"Colombo Andrea", u"Marinò Giulia"};
    static const char16_t* const reasons[] = {u"Rata finanziamento pneumatici", u"Appuntamento cambio gomme",
                                              u"Revisione e convergenza", u"Pagamento fornitura cerchi",
                                              u"Ritiro veicolo in officina"};
    const QDate date = QDate(2024, 1, 1).addDays(n % 366);
    const QString dateText = date.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hour = QStringLiteral("%1").arg(8 + n % 10, 2, 10, QLatin1Char('0'));
    const QString minutes = n % 2 ? QStringLiteral("30") : QStringLiteral("00");
    Record r(DeadlineLayout());
    const auto set = [&r](const char* field, const QString& text) { r.setText(QLatin1String(field), text); };
    set("Giorno", dateText.left(2));
    set("Mese", MonthNames().value(date.month() - 1));
    set("lblAnno", QStringLiteral("2024"));
    set("lblData", dateText);
    set("OreApp", hour);
    set("MinutiApp", minutes);
    set("lblOra", hour + QLatin1Char(':') + minutes);
    set("Avviso", QString::number(QList<int>{1, 3, 7, 15}.value(n % 4)));
    set("Pagatore", QString::fromUtf16(contacts[n % 6]));
    set("CodFisc", QStringLiteral("RSSMRA70A01D704X"));
    set("NumTessera", QStringLiteral("Forlì"));
    if (n % 3 == 0)
        set("Carica", QStringLiteral("Attende il preventivo per le gomme invernali"));
    set("TelCel", QStringLiteral("333%1").arg(1000000 + n % 8999999));
    set("Recapito", QStringLiteral("333%1").arg(1000000 + n % 8999999));
    set("Beneficiario", n % 2 ? QStringLiteral("Gianni Verdi") : QStringLiteral("Laura Neri"));
    set("Dettagli", QString::fromUtf16(reasons[n % 5]));
    if (n % 5 == 0) {
        set("Officina", QStringLiteral("Bonifico bancario"));
        set("Costo", QStringLiteral("%1,50").arg(80 + n % 400));
    }
    if (n % 7 == 0)
        set("Note", QStringLiteral("Confermare il giorno prima; il cliente preferisce la mattina presto."));
    r.setFlag(QStringLiteral("chkDaConfermare"), n % 4 == 0);
    r.setFlag(QStringLiteral("chkEffettuata"), n % 3 == 0);
    return r.bytes();
}

QString yearFileOf(int records)
{
    return bench::ArchiveOf(QStringLiteral("d"), QStringLiteral("2024.sca"), DeadlineRecordSize, records, sampleCard);
}

// Runs `work` over the diary of `records` cards, whose lists find its year file in the data folder.
void Run(benchmark::State& state, int records, const std::function<qsizetype()>& work)
{
    DataFolder::set(QFileInfo(yearFileOf(records)).path());
    bench::RunEach(state, work);
    DataFolder::set(QString());
}

void RegisterDateList(const char* name, DeadlineDateList list)
{
    bench::RegisterCase(kArchive, name, kCards, [list](benchmark::State& state, int records) {
        Run(state, records, [list] {
            const DeadlineRows rows = DeadlineDateRows(list, kToday, CutTail::LeftUntold);
            return rows.read ? qsizetype(rows.rows.size()) : -1;
        });
    });
}

const bool registered = [] {
    bench::RegisterPlainRead(kArchive, kCards, DeadlineRecordSize, yearFileOf);
    RegisterDateList("imminent", DeadlineDateList::Imminent);
    RegisterDateList("daily", DeadlineDateList::Day);
    RegisterDateList("monthly", DeadlineDateList::Month);
    bench::RegisterCase(kArchive, "search", kCards, [](benchmark::State& state, int records) {
        const QString path = yearFileOf(records);
        Run(state, records, [path] {
            ArchiveLines search = SearchDeadlines(path, QStringList(10), CutTail::LeftUntold);
            SortListLines(search.lines); // the window sorts what it lists
            return search.read ? search.lines.size() : -1;
        });
    });
    return true;
}();

} // namespace

BENCHMARK_MAIN();
