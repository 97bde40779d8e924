/*
 * Checks the two Italian tax codes as the dialogs answer them, from the text typed to the message
 * box, its wording and whether the dialog stays open. Table rows go through CodiceFiscaleResult or
 * PartitaIvaResult and are compared as a whole CheckResult, so the message texts are part of what
 * is expected. The plain tests then take the steps apart: the bare check of a codice fiscale, the
 * table of VAT offices, the choice of dialog from a field's text and the tidying of an entry.
 */
#include "core/app/TaxCodeChecks.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

using Box = CheckResult::Box;

// The message texts are compared character by character, accents and capitals included: a wording
// changed in the checks has to be changed here too.
const QString kCfLength =
    QStringLiteral(u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValid = QStringLiteral(u"Il codice fiscale digitato è VALIDO.");
const QString kCfWrong = QStringLiteral(u"Attenzione: il codice fiscale digitato è ERRATO.");
const QString kPivaLength =
    QStringLiteral(u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kPivaValid = QStringLiteral(u"Il numero di partita IVA digitato risulta VALIDO.");
const QString kPivaWrong = QStringLiteral(
    u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");

// The office follows the plain text of a valid number after an empty line; a valid number of an
// unknown office gets kPivaValid alone.
QString PivaValidIn(const char16_t* office)
{
    return kPivaValid + QStringLiteral(u"\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ")
        + QString::fromUtf16(office) + u'.';
}

// The last value of expected is true where the dialog stays open, which in both tables goes with a
// wrong length.
struct Case {
    const char16_t* entry;
    CheckResult expected;
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// Case.
void PrintTo(const Case& c, std::ostream* os) { *os << QString::fromUtf16(c.entry).toStdString(); }

} // namespace

class CodiceFiscaleDialog : public testing::TestWithParam<Case> {};

TEST_P(CodiceFiscaleDialog, Controlla)
{
    EXPECT_EQ(CodiceFiscaleResult(QString::fromUtf16(GetParam().entry)), GetParam().expected);
}

// The sixteenth character follows from the other fifteen: their values depend on standing at an
// odd or an even place, and the sum modulo 26 picks the letter. RSSMRA85T10A562 gives 80 from the
// odd places and 42 from the even ones; 122 leaves 18, the S. With ':' for the final 2, worth 5
// there, 117 leaves 13, the N.
INSTANTIATE_TEST_SUITE_P(Entries, CodiceFiscaleDialog, testing::Values(
    Case{u"RSSMRA85T10A562S", {Box::Information, kCfValid, false}},
    Case{u"BNCLRA92E52F205Y", {Box::Information, kCfValid, false}},
    // Letters standing for digits (a code given to the second holder of the same data).
    Case{u"BNCLRA92E52F2LRE", {Box::Information, kCfValid, false}},
    // Typed in lower case: compared in upper case.
    Case{u"rssmra85t10a562s", {Box::Information, kCfValid, false}},
    // One character off: the check character, a digit, two letters swapped.
    Case{u"RSSMRA85T10A562T", {Box::Warning, kCfWrong, false}},
    Case{u"RSSMRA85T10A563S", {Box::Warning, kCfWrong, false}},
    Case{u"SRSMRA85T10A562S", {Box::Warning, kCfWrong, false}},
    // The signs between the digits and the letters are worth nothing...
    Case{u"RSSMRA85T10A56:N", {Box::Information, kCfValid, false}},
    // ...but characters outside the tables are never taken as worth nothing.
    Case{u"RSSMRA85T10A56_N", {Box::Warning, kCfWrong, false}},
    Case{u"RSSMRA85T10A56ÈN", {Box::Warning, kCfWrong, false}},
    Case{u"RSSMRA85T10A56 N", {Box::Warning, kCfWrong, false}},
    // Wrong length: the dialog stays open.
    Case{u"RSSMRA85T10A562", {Box::Warning, kCfLength, true}},
    Case{u"RSSMRA85T10A562SX", {Box::Warning, kCfLength, true}},
    Case{u"", {Box::Warning, kCfLength, true}}));

// The bare check changes nothing in its text, so upper case has to be made before it; a single
// lower-case check character is enough for a refusal.
TEST(CheckCodiceFiscale, TakesTheTextAsGiven)
{
    EXPECT_TRUE(CheckCodiceFiscale(QStringLiteral("RSSMRA85T10A562S")));
    EXPECT_FALSE(CheckCodiceFiscale(QStringLiteral("rssmra85t10a562s")));
    EXPECT_FALSE(CheckCodiceFiscale(QStringLiteral("RSSMRA85T10A562s")));
    EXPECT_FALSE(CheckCodiceFiscale(QStringLiteral("RSSMRA85T10A562")));
}

class PartitaIvaDialog : public testing::TestWithParam<Case> {};

TEST_P(PartitaIvaDialog, Controlla)
{
    EXPECT_EQ(PartitaIvaResult(QString::fromUtf16(GetParam().entry)), GetParam().expected);
}

// The last digit brings the sum to a multiple of ten. In 12345670587 the odd places give 1+3+5+7+5
// = 21 and the even ones, doubled and less 9 when above 9, 4+8+3+0+7 = 22; 43 needs a 7. The three
// digits before it, 058, name the office. The unknown offices tried, 000, 103, 119 and 122, lie
// just outside the known ranges.
INSTANTIATE_TEST_SUITE_P(Entries, PartitaIvaDialog, testing::Values(
    Case{u"12345670587", {Box::Information, PivaValidIn(u"Roma 1"), false}},
    Case{u"07654321202", {Box::Information, PivaValidIn(u"Bologna 2"), false}},
    Case{u"13579131213", {Box::Information, PivaValidIn(u"Napoli 2"), false}},
    Case{u"00112230016", {Box::Information, PivaValidIn(u"Torino"), false}},
    Case{u"00000000406", {Box::Information, PivaValidIn(u"Forlì"), false}},
    Case{u"98765430966", {Box::Information, PivaValidIn(u"Monza (Milano 2)"), false}},
    // Valid numbers of offices that the table does not know.
    Case{u"12345670009", {Box::Information, kPivaValid, false}},
    Case{u"12345671031", {Box::Information, kPivaValid, false}},
    Case{u"12345671197", {Box::Information, kPivaValid, false}},
    Case{u"12345671221", {Box::Information, kPivaValid, false}},
    // One digit off, two digits swapped, a letter or a blank in place of a digit.
    Case{u"12345670588", {Box::Warning, kPivaWrong, false}},
    Case{u"12345670857", {Box::Warning, kPivaWrong, false}},
    Case{u"1234567058A", {Box::Warning, kPivaWrong, false}},
    Case{u"1234567 587", {Box::Warning, kPivaWrong, false}},
    // Wrong length: the dialog stays open.
    Case{u"1234567058", {Box::Warning, kPivaLength, true}},
    Case{u"123456705870", {Box::Warning, kPivaLength, true}},
    Case{u"", {Box::Warning, kPivaLength, true}}));

// An empty name means an unknown code. The ranges adjoin from 0 to 999, so a code added to the
// table or lost from it fails here.
TEST(VatOfficeName, EveryCodeOfTheTable)
{
    struct Range {
        int first;
        int last;
        bool known;
    };
    for (const Range& range : {Range{0, 0, false}, Range{1, 102, true}, Range{103, 119, false},
                               Range{120, 121, true}, Range{122, 999, false}}) {
        for (int code = range.first; code <= range.last; ++code) {
            // Padded with zeros to the three characters the table compares: 7 is asked as "007".
            const QString text = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
            EXPECT_EQ(!VatOfficeName(text).isEmpty(), range.known) << text.toStdString();
        }
    }
    // Spelled as the offices are known, and compared as three characters exactly.
    EXPECT_EQ(VatOfficeName(QStringLiteral("010")), QStringLiteral("Genova 1"));
    EXPECT_EQ(VatOfficeName(QStringLiteral("066")), QStringLiteral("Aquila"));
    EXPECT_EQ(VatOfficeName(QStringLiteral("097")), QStringLiteral("Prato (Firenze 2)"));
    EXPECT_EQ(VatOfficeName(QStringLiteral("099")), QStringLiteral("Chiavari (Genova 2)"));
    EXPECT_EQ(VatOfficeName(QStringLiteral("101")), VatOfficeName(QStringLiteral("120")));
    EXPECT_EQ(VatOfficeName(QStringLiteral("102")), VatOfficeName(QStringLiteral("121")));
    // Only "058" is Roma 1: a short code is not padded and a long one is not cut.
    EXPECT_EQ(VatOfficeName(QStringLiteral("58")), QString());
    EXPECT_EQ(VatOfficeName(QStringLiteral("0580")), QString());
}

// The length plays no part in the choice: "123" opens the partita IVA dialog too. Blanks at the
// ends are ignored, but one between the digits, or no digit at all, leads to the codice fiscale.
TEST(TaxCodeDialogFor, DigitsOnlyOpenThePartitaIvaDialog)
{
    const struct {
        const char* field;
        TaxCodeDialog dialog;
    } cases[] = {
        {"12345670587", TaxCodeDialog::PartitaIva},
        {"  12345670587 ", TaxCodeDialog::PartitaIva},
        {"123", TaxCodeDialog::PartitaIva},
        {"RSSMRA85T10A562S", TaxCodeDialog::CodiceFiscale},
        {"1234 5670587", TaxCodeDialog::CodiceFiscale},
        {"", TaxCodeDialog::CodiceFiscale},
        {"   ", TaxCodeDialog::CodiceFiscale},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaxCodeDialogFor(QString::fromLatin1(c.field)), c.dialog) << c.field;
}

TEST(TypedCheckEntry, TrimsAndUpperCasesAsciiLetters)
{
    EXPECT_EQ(TypedCheckEntry(QStringLiteral(u" rssmra85t10a562s\t")), QStringLiteral("RSSMRA85T10A562S"));
    // Blanks inside the entry stay, and an accented letter keeps its case.
    EXPECT_EQ(TypedCheckEntry(QStringLiteral(u"it60 x054 à")), QStringLiteral(u"IT60 X054 à"));
}
