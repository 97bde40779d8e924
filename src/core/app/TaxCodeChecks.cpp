/*
 * Verifies an Italian codice fiscale or partita IVA by working out its last character from the
 * ones before it, and picks the warning or information text that tells the outcome. The two result
 * functions upper-case the entry, give a wrong length a message of its own and pass the rest to
 * the plain true-or-false checks. A partita IVA that passes is also looked up in the table of
 * offices. The functions share only constant tables and texts, so they can be called in any order.
 */
#include "core/app/TaxCodeChecks.h"

#include <array>

#include "core/common/Text.h"

namespace tavorin {

namespace {

// Values of the characters '0' (index 0) to 'Z' (index 42) in an odd and in an even position of a
// codice fiscale. The signs ':' to '@' between the digits and the letters are worth nothing.
constexpr char16_t kFirstCodeChar = u'0';
constexpr char16_t kLastCodeChar = u'Z';
// Both tables are indexed by the character minus '0', which puts 'A' at 17; the zeros in the
// middle keep that single subtraction right for the letters. A digit is worth as much as the
// letter of the same rank: '3' and 'D' both give 7 here and 3 in the even table.
constexpr std::array<int, 43> kOddValues = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,                 // 0..9
    0, 0, 0, 0, 0, 0, 0,                               // : ; < = > ? @
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18,       // A..M
    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23,   // N..Z
};
constexpr std::array<int, 43> kEvenValues = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,                      // 0..9
    0, 0, 0, 0, 0, 0, 0,                               // : ; < = > ? @
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,          // A..M
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, // N..Z
};

// Codes are compared as text, so their leading zeros count. A name is no key: "Bologna 2" stands
// under both 101 and 120.
struct VatOffice {
    const char16_t* code;
    const char16_t* name;
};

// The provincial VAT offices by the three digits that a partita IVA carries in positions 8 to 10.
constexpr VatOffice kVatOffices[] = {
    {u"001", u"Torino"}, {u"002", u"Vercelli"}, {u"003", u"Novara"}, {u"004", u"Cuneo"},
    {u"005", u"Asti"}, {u"006", u"Alessandria"}, {u"007", u"Aosta"}, {u"008", u"Imperia"},
    {u"009", u"Savona"}, {u"010", u"Genova 1"}, {u"011", u"La Spezia"}, {u"012", u"Varese"},
    {u"013", u"Como"}, {u"014", u"Sondrio"}, {u"015", u"Milano 1"}, {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"}, {u"018", u"Pavia"}, {u"019", u"Cremona"}, {u"020", u"Mantova"},
    {u"021", u"Bolzano"}, {u"022", u"Trento"}, {u"023", u"Verona"}, {u"024", u"Vicenza"},
    {u"025", u"Belluno"}, {u"026", u"Treviso"}, {u"027", u"Venezia"}, {u"028", u"Padova"},
    {u"029", u"Rovigo"}, {u"030", u"Udine"}, {u"031", u"Gorizia"}, {u"032", u"Trieste"},
    {u"033", u"Piacenza"}, {u"034", u"Parma"}, {u"035", u"Reggio Emilia"}, {u"036", u"Modena"},
    {u"037", u"Bologna 1"}, {u"038", u"Ferrara"}, {u"039", u"Ravenna"}, {u"040", u"Forlì"},
    {u"041", u"Pesaro"}, {u"042", u"Ancona"}, {u"043", u"Macerata"}, {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"}, {u"046", u"Lucca"}, {u"047", u"Pistoia"}, {u"048", u"Firenze 1"},
    {u"049", u"Livorno"}, {u"050", u"Pisa"}, {u"051", u"Arezzo"}, {u"052", u"Siena"},
    {u"053", u"Grosseto"}, {u"054", u"Perugia"}, {u"055", u"Terni"}, {u"056", u"Viterbo"},
    {u"057", u"Rieti"}, {u"058", u"Roma 1"}, {u"059", u"Latina"}, {u"060", u"Frosinone"},
    {u"061", u"Caserta"}, {u"062", u"Benevento"}, {u"063", u"Napoli 1"}, {u"064", u"Avellino"},
    {u"065", u"Salerno"}, {u"066", u"Aquila"}, {u"067", u"Teramo"}, {u"068", u"Pescara"},
    {u"069", u"Chieti"}, {u"070", u"Campobasso"}, {u"071", u"Foggia"}, {u"072", u"Bari"},
    {u"073", u"Taranto"}, {u"074", u"Brindisi"}, {u"075", u"Lecce"}, {u"076", u"Potenza"},
    {u"077", u"Matera"}, {u"078", u"Cosenza"}, {u"079", u"Catanzaro"}, {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"}, {u"082", u"Palermo"}, {u"083", u"Messina"}, {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"}, {u"086", u"Enna"}, {u"087", u"Catania"}, {u"088", u"Ragusa"},
    {u"089", u"Siracusa"}, {u"090", u"Sassari"}, {u"091", u"Nuoro"}, {u"092", u"Cagliari"},
    {u"093", u"Pordenone"}, {u"094", u"Isernia"}, {u"095", u"Oristano"}, {u"096", u"Monza (Milano 2)"},
    {u"097", u"Prato (Firenze 2)"}, {u"098", u"Brescia 2"}, {u"099", u"Chiavari (Genova 2)"}, {u"100", u"Roma 2"},
    {u"101", u"Bologna 2"}, {u"102", u"Napoli 2"}, {u"120", u"Bologna 2"}, {u"121", u"Napoli 2"},
};

const QString kCodiceFiscaleLength =
    QStringLiteral(u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCodiceFiscaleValid = QStringLiteral(u"Il codice fiscale digitato è VALIDO.");
const QString kCodiceFiscaleWrong = QStringLiteral(u"Attenzione: il codice fiscale digitato è ERRATO.");

const QString kPartitaIvaLength =
    QStringLiteral(u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kPartitaIvaValid = QStringLiteral(u"Il numero di partita IVA digitato risulta VALIDO.");
// Joined to kPartitaIvaValid in one message: it opens with a blank line and ends in a space, since
// the office name and a full stop come after it.
const QString kPartitaIvaOffice =
    QStringLiteral(u"\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
const QString kPartitaIvaWrong = QStringLiteral(
    u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");

} // namespace

// Adds up a value for each of the first 15 characters and turns the remainder by 26 into a letter.
// Fifteen 'A' give 8 x 1 + 7 x 0 = 8, so the 16th must be 'I'. A lower-case 16th fails too, as the
// letter it is compared with is a capital.
bool CheckCodiceFiscale(const QString& code)
{
    if (code.size() != 16)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < 15; ++i) {
        const char16_t c = code.at(i).unicode();
        // Keeps the index within 0 to 42; without this a character such as 'a' would read beyond
        // the tables.
        if (c < kFirstCodeChar || c > kLastCodeChar)
            return false;
        const std::size_t index = c - kFirstCodeChar;
        // Index 0 is position 1, an odd position.
        sum += (i % 2 == 0) ? kOddValues[index] : kEvenValues[index];
    }
    return code.at(15) == QChar(char16_t(u'A' + sum % 26));
}

// Digits in odd positions count as they are, those in even positions doubled, and the check digit
// brings the sum up to a multiple of 10. For 12345678903 the sum is 25 + 22 = 47, so the last
// digit must be 3.
bool CheckPartitaIva(const QString& number)
{
    // The digit test has to come before the loop, where '0' is subtracted without a range check.
    if (number.size() != 11 || !IsAllDigits(number))
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        const int digit = number.at(i).unicode() - u'0';
        if (i % 2 == 0) {
            sum += digit;
        } else {
            // Taking 9 off a two-digit double is the same as adding its digits: 6 gives 12, which
            // counts as 3.
            const int twice = digit * 2;
            sum += twice >= 10 ? twice - 9 : twice;
        }
    }
    // A sum ending in 0 needs its own case, as 10 - 0 is not a single digit.
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return number.at(10).unicode() - u'0' == check;
}

// Stops at the first match. A code the table lacks, such as 103 to 119, gives the empty string
// that PartitaIvaResult tests for.
QString VatOfficeName(const QString& officeCode)
{
    for (const VatOffice& office : kVatOffices) {
        if (officeCode == QStringView(office.code))
            return QString::fromUtf16(office.name);
    }
    return QString();
}

CheckResult CodiceFiscaleResult(const QString& entry)
{
    const QString code = UpperCaseAscii(entry);
    // CheckCodiceFiscale tests the length too, but its false would not tell a wrong length from a
    // wrong character.
    if (code.size() != 16)
        return {CheckResult::Box::Warning, kCodiceFiscaleLength, true};
    if (CheckCodiceFiscale(code))
        return {CheckResult::Box::Information, kCodiceFiscaleValid, false};
    return {CheckResult::Box::Warning, kCodiceFiscaleWrong, false};
}

CheckResult PartitaIvaResult(const QString& entry)
{
    const QString number = UpperCaseAscii(entry);
    // Only the length is judged here: 11 characters with a letter among them go on to
    // CheckPartitaIva and get the wrong-number text.
    if (number.size() != 11)
        return {CheckResult::Box::Warning, kPartitaIvaLength, true};
    if (!CheckPartitaIva(number))
        return {CheckResult::Box::Warning, kPartitaIvaWrong, false};
    // A number from an office we do not know is still valid: it is reported without the office.
    const QString office = VatOfficeName(number.mid(7, 3));
    // 12345678903 ends here: its characters 8 to 10 are 890, which is in no row of the table.
    if (office.isEmpty())
        return {CheckResult::Box::Information, kPartitaIvaValid, false};
    return {CheckResult::Box::Information, kPartitaIvaValid + kPartitaIvaOffice + office + u'.', false};
}

TaxCodeDialog TaxCodeDialogFor(const QString& fieldText)
{
    const QString text = Trim(fieldText);
    // The number of digits plays no part: "123" opens the partita IVA dialog. An empty field goes
    // to the codice fiscale.
    return !text.isEmpty() && IsAllDigits(text) ? TaxCodeDialog::PartitaIva : TaxCodeDialog::CodiceFiscale;
}

} // namespace tavorin
