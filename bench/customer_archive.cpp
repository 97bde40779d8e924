// The customer archive at the size of a busy shop: 5,000 customers (and four times as many for the
// growth), the work behind each window that reads the whole file next to a plain read of it.
#include "ArchiveFiles.h"
#include "BenchSupport.h"

#include "core/app/ListRules.h"
#include "core/app/SpreadsheetExport.h"
#include "core/customers/CustomerLists.h"
#include "core/customers/CustomerRecord.h"


using namespace tavorin;

namespace {

// Used at this size and at four times it. The largest number built from it, 1234567890 + 20,000 in
// the VAT number, still fits a 32-bit int.
constexpr int kCustomers = 5000;
const std::string kArchive = "customers";

// A realistic card: private customers and firms, accented names and towns, most optional fields
// empty, a long note on some, one customer in five to contact again.
QByteArray sampleCustomer(int n)
{
    // Twenty entries for n % 20. Names and towns both go by n % 7, so a given name comes with the
    // same town each time: Niccolò with Ravenna, for one. The three together repeat after 140
    // customers.
    static const char16_t* const surnames[] = {u"Rossi",   u"Bianchi", u"Esposito", u"Ferrà",   u"Colombo",
                                               u"Ricci",   u"Marinò",  u"Greco",    u"Bruno",   u"Gallo",
                                               u"Conti",   u"De Luca", u"Mancini",  u"Costa",   u"Giordano",
                                               u"Rizzo",   u"Lombardi", u"Morétti", u"Barbieri", u"Fontana"};
    static const char16_t* const names[] = {u"Mario", u"Giulia", u"Niccolò", u"Chiara", u"Andrea", u"Lucia", u"Nicolò"};
    static const char16_t* const towns[] = {u"Forlì", u"Cesena", u"Ravenna", u"Rimini", u"Faenza", u"Cantù", u"Imola"};
    CustomerRecord c;
    const auto set = [&c](const char* field, const QString& text) { c.setText(QLatin1String(field), text); };
    set("Cognome", QString::fromUtf16(surnames[n % 20]));
    set("Nome", QString::fromUtf16(names[n % 7]));
    // The same test as for the VAT number and certified mail further down, so a card with a firm's
    // name has those too. Changing one test alone would break the pairing.
    if (n % 4 == 0)
        set("Ditta", QStringLiteral("%1 Autotrasporti S.r.l.").arg(QString::fromUtf16(surnames[n % 20])));
    set("Sesso", n % 2 ? QStringLiteral("M") : QStringLiteral("F"));
    set("Recapito", QStringLiteral("333%1").arg(1000000 + n * 37 % 8999999));
    set("IndirizzoRes", QStringLiteral("Via della Libertà %1").arg(n % 180 + 1));
    set("ProvRes", QStringLiteral("FC"));
    set("ComuneRes", QString::fromUtf16(towns[n % 7]));
    set("CapRes", QStringLiteral("47121"));
    // One card in three has birth data. The year is 40 + n % 60, giving 1940 to 1999, and the tax
    // code below uses the same two digits: customer 3 is born on 04/05/1943 and has 43 in the
    // code.
    if (n % 3 == 0) {
        set("DataNasc", QStringLiteral("%1/05/19%2").arg(n % 28 + 1, 2, 10, QLatin1Char('0')).arg(40 + n % 60));
        set("ComuneNasc", QStringLiteral("Forlì"));
        set("ProvNasc", QStringLiteral("FC"));
    }
    set("TelCel", QStringLiteral("333%1").arg(1000000 + n * 37 % 8999999));
    if (n % 5 == 0)
        set("TelUff", QStringLiteral("0543 %1").arg(100000 + n % 899999));
    set("Email", QStringLiteral("cliente%1@posta.it").arg(n));
    set("CodFisc", QStringLiteral("RSSMRA%1A01D704X").arg(40 + n % 60));
    // The leading zero and a ten-digit number make eleven digits: customer 4 gets "01234567894".
    if (n % 4 == 0) {
        set("PartitaIva", QStringLiteral("0%1").arg(1234567890 + n));
        set("Pec", QStringLiteral("amministrazione%1@pec.it").arg(n));
        set("CodiceDest", QStringLiteral("M5UXCR1"));
        set("Iban", QStringLiteral("IT60X0542811101000000123456"));
    }
    set("Conducente", n % 2 ? QStringLiteral("Pneumatici invernali, equilibratura") : QString());
    if (n % 5 == 0)
        set("Questioni", QStringLiteral("Richiamare per il preventivo delle gomme 4 stagioni (è in attesa)"));
    if (n % 6 == 0)
        set("Note", QStringLiteral("Cliente storico; preferisce essere contattato dopo le 17. Sconto del 5% "
                                   "concordato sul montaggio. Ha due veicoli: utilitaria e furgone."));
    // Set on every card, false included, and by the same n % 5 as the text in "Questioni", so a
    // flagged customer also has a matter to discuss. That is 1,000 of the 5,000.
    c.setFlag(QString::fromUtf16(CustomerRecontactFlag), n % 5 == 0);
    return c.bytes();
}

QString archiveOf(int records)
{
    // The tag "c" and the size name the folder, and the file is written at the first request for
    // that size. Later cases get the stored path.
    return bench::ArchiveOf(QStringLiteral("c"), QStringLiteral("Clienti.pro"), CustomerRecordSize, records, sampleCustomer);
}

// Runs `work` over the archive of `records` records.
void Run(benchmark::State& state, int records, const std::function<qsizetype(const QString&)>& work)
{
    // Taken outside the measured loop, so that writing 5,000 or 20,000 cards is not charged to
    // whichever case happens to run first.
    const QString path = archiveOf(records);
    bench::RunEach(state, [&] { return work(path); });
}

// With no arguments all ten filters stay blank; otherwise the one at `which` gets the text.
// `which` must be below 10, as only negative values are tested.
QStringList Filters(int which = -1, const QString& text = {})
{
    QStringList filters(10);
    if (which >= 0)
        filters[which] = text;
    return filters;
}

// The window sorts what the search gives.
qsizetype Search(const QStringList& filters, const QString& path)
{
    ArchiveLines found = SearchCustomers(filters, CutTail::LeftUntold, path);
    // A failed read gives -1, which RunEach treats like an empty result: it stops the case with an
    // error where a very short time would otherwise pass for a fast search.
    if (!found.read)
        return -1;
    // Part of the measured time, as the user waits for the sorted list and not just for the
    // matches.
    SortListLines(found.lines);
    return found.lines.size();
}

// Runs during static initialisation, before main, and after kArchive above has been built. The
// order of the calls is the order in which the cases are registered.
const bool registered = [] {
    bench::RegisterPlainRead(kArchive, kCustomers, CustomerRecordSize, archiveOf);
    bench::RegisterCase(kArchive, "search blank", kCustomers, [](benchmark::State& state, int records) {
        Run(state, records, [](const QString& path) { return Search(Filters(), path); });
    });
    bench::RegisterCase(kArchive, "search one filter", kCustomers, [](benchmark::State& state, int records) {
        // A fragment of "Rossi", the surname at index 0, which falls to customers with n divisible
        // by 20: 250 of the 5,000. The list to sort is therefore far shorter than in the blank
        // search.
        Run(state, records, [](const QString& path) { return Search(Filters(0, QStringLiteral("ross")), path); });
    });
    bench::RegisterCase(kArchive, "contact again", kCustomers, [](benchmark::State& state, int records) {
        Run(state, records, [](const QString& path) {
            // Only the flagged cards are expected here, one in five, so the sort handles fewer
            // lines than the file has records.
            ListLines lines = RecontactLines(CutTail::LeftUntold, path).lines;
            SortListLines(lines);
            return lines.size();
        });
    });
    bench::RegisterCase(kArchive, "export grid", kCustomers, [](benchmark::State& state, int records) {
        // The 25 titles are made before the timed work, which then covers reading the rows and
        // building the file's bytes. The lambda's reference stays valid because Run finishes
        // first.
        const SpreadsheetLayout layout =
            bench::ExportLayout(QStringLiteral("Clienti.xls"), QStringLiteral("Riepilogo Clienti"), 25);
        Run(state, records, [&layout](const QString& path) { return bench::ExportedRows(layout, CustomerExportRows(CutTail::LeftUntold, path).rows); });
    });
    return true;
}();

} // namespace

// Supplies a main that reads the benchmark options and runs what `registered` has already put on
// the list.
BENCHMARK_MAIN();
