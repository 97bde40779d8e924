/*
 * Runs the IBAN and credit card checks at two levels: the result a dialog shows (kind of box,
 * text, and whether the dialog stays open) and the functions that do the arithmetic. The dialog
 * cases are tables of Case compared with a whole CheckResult, so a reworded message must be
 * changed here too. An IBAN is valid when it leaves 1 modulo 97; a card needs both a right Luhn
 * sum and a known issuer.
 */
#include "core/app/PaymentChecks.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

using Box = CheckResult::Box;

const QString kIbanLength =
    QStringLiteral(u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral(u"L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral(u"Attenzione: l'IBAN digitato è ERRATO!");
const QString kCardEmpty = QStringLiteral(
    u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCardWrong = QStringLiteral(
    u"Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    u"Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");

// number is the entry as the message shows it: trimmed, but with its inner blanks and with the
// characters past the twentieth, which the check itself leaves out.
CheckResult CardValid(const char16_t* number, const char16_t* issuer)
{
    return {Box::Information,
            QStringLiteral(u"Il numero di carta di credito ") + QString::fromUtf16(number)
                + QStringLiteral(u" risulta valido.\r\n\r\nLa carta di credito è del tipo ")
                + QString::fromUtf16(issuer) + u'.',
            false};
}

struct Case {
    const char16_t* entry;
    CheckResult expected;
};

// GoogleTest finds this overload by the argument's type and names the entry with it when a case
// fails.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << QString::fromUtf16(c.entry).toStdString() << '"'; }

} // namespace

class IbanDialog : public testing::TestWithParam<Case> {};

TEST_P(IbanDialog, Controlla)
{
    EXPECT_EQ(IbanResult(QString::fromUtf16(GetParam().entry)), GetParam().expected);
}

// The entry is trimmed, then its characters, inner blanks included, are counted against 27. The
// Italian IBAN in groups has 27 characters and 6 blanks, 33 together, and gets the length message;
// the Belgian one has 16 characters and 11 blanks, and so goes on to the check.
INSTANTIATE_TEST_SUITE_P(Entries, IbanDialog, testing::Values(
    Case{u"IT60X0542811101000000123456", {Box::Information, kIbanValid, false}},
    Case{u"it60x0542811101000000123456", {Box::Information, kIbanValid, false}},
    Case{u"  IT60X0542811101000000123456 ", {Box::Information, kIbanValid, false}},
    // One character off: an account digit, a check digit, the national check letter.
    Case{u"IT60X0542811101000000123457", {Box::Warning, kIbanWrong, false}},
    Case{u"IT61X0542811101000000123456", {Box::Warning, kIbanWrong, false}},
    Case{u"IT60Y0542811101000000123456", {Box::Warning, kIbanWrong, false}},
    // Blanks inside 27 characters are dropped and the shorter IBAN is checked.
    Case{u"BE68    5390    0754   7034", {Box::Information, kIbanValid, false}},
    // Characters that are neither letters nor digits.
    Case{u"IT60X0542811101000000123-56", {Box::Warning, kIbanWrong, false}},
    Case{u"IT60X0542811101000000123É56", {Box::Warning, kIbanWrong, false}},
    // Too short to move the country and check digits to the end.
    Case{u"A                         B", {Box::Warning, kIbanWrong, false}},
    // Wrong length: the dialog stays open.
    Case{u"IT60X054281110100000012345", {Box::Warning, kIbanLength, true}},
    Case{u"IT60 X054 2811 1010 0000 0123 456", {Box::Warning, kIbanLength, true}},
    Case{u"", {Box::Warning, kIbanLength, true}}));

// The first four characters go to the end and a letter becomes two digits, which makes 30 digits
// for the Italian IBAN, more than a 64-bit integer holds. Changing the last account digit from 6
// to 7 adds 1000000, which leaves 27, so the remainder goes from 1 to 28.
TEST(IbanMod97, RemainderInPieces)
{
    const struct {
        const char* text;
        int remainder;
    } cases[] = {
        {"IT60X0542811101000000123456", 1},
        // With the check digits 00 the remainder is 98 - 60.
        {"IT00X0542811101000000123456", 38},
        {"GB82WEST12345698765432", 1},
        {"gb82west12345698765432", 1},
        {"IBANIT60X0542811101000000123456", 1},
        {"IT60X0542811101000000123457", 28},
        {"IT60 X0542811101000000123456", 0},
        {"IT6", 0},
        {"", 0},
    };
    // An inner blank or too few characters give 0, which cannot be taken for the 1 of a valid
    // IBAN.
    for (const auto& c : cases)
        EXPECT_EQ(IbanMod97(QString::fromLatin1(c.text)), c.remainder) << c.text;
}

// CheckIban drops blanks itself, while IbanMod97 gives 0 for text with a blank in it. A tab is not
// dropped and makes the IBAN wrong.
TEST(CheckIban, IgnoresBlanksAndTheIbanWord)
{
    EXPECT_TRUE(CheckIban(QStringLiteral("IT60 X054 2811 1010 0000 0123 456")));
    EXPECT_TRUE(CheckIban(QStringLiteral("IBAN IT60 X054 2811 1010 0000 0123 456")));
    EXPECT_FALSE(CheckIban(QStringLiteral("IT60 X054 2811 1010 0000 0123 457")));
    EXPECT_FALSE(CheckIban(QStringLiteral("IT60\tX0542811101000000123456")));
}

// A is 10 and Z is 35, so X gives 33. Small letters, accented letters and signs pass unchanged, so
// a caller that wants small letters counted must raise them first.
TEST(IbanLettersToDigits, LettersOnly)
{
    EXPECT_EQ(IbanLettersToDigits(QStringLiteral("AZ09X")), QStringLiteral("1035" "09" "33"));
    EXPECT_EQ(IbanLettersToDigits(QStringLiteral("a-É")), QStringLiteral(u"a-É"));
}

class CardDialog : public testing::TestWithParam<Case> {};

TEST_P(CardDialog, Controlla)
{
    EXPECT_EQ(CardResult(QString::fromUtf16(GetParam().entry)), GetParam().expected);
}

// Blanks use up the twenty characters too: in "4111 1111 1111 1111 1" the 16 digits and the 4
// blanks fill them, and the last 1 falls outside. Among these entries 31, 33 and 35 lead to JCB,
// while 32 and 39 find no issuer despite a right Luhn sum.
INSTANTIATE_TEST_SUITE_P(Entries, CardDialog, testing::Values(
    Case{u"4111111111111111", CardValid(u"4111111111111111", u"Visa")},
    Case{u"5555555555554444", CardValid(u"5555555555554444", u"MasterCard")},
    Case{u"6011111111111117", CardValid(u"6011111111111117", u"Discover")},
    Case{u"378282246310005", CardValid(u"378282246310005", u"American Express")},
    Case{u"3530111333300000", CardValid(u"3530111333300000", u"JCB")},
    Case{u"3112345678901230", CardValid(u"3112345678901230", u"JCB")},
    Case{u"3312345678901238", CardValid(u"3312345678901238", u"JCB")},
    Case{u"30569309025904", CardValid(u"30569309025904", u"Diner's Club / Carte Blanche")},
    Case{u"36148900647913", CardValid(u"36148900647913", u"Diner's Club / Carte Blanche")},
    Case{u"38520000023237", CardValid(u"38520000023237", u"Diner's Club / Carte Blanche")},
    // The message shows the trimmed entry as typed.
    Case{u" 4111 1111 1111 1111 ", CardValid(u"4111 1111 1111 1111", u"Visa")},
    // Only the first 20 characters count.
    Case{u"4111111111111111111512345", CardValid(u"4111111111111111111512345", u"Visa")},
    Case{u"4111 1111 1111 1111 1", CardValid(u"4111 1111 1111 1111 1", u"Visa")},
    // One digit off.
    Case{u"4111111111111112", {Box::Warning, kCardWrong, false}},
    Case{u"378282246310006", {Box::Warning, kCardWrong, false}},
    // Luhn-valid, but no issuer: wrong rather than silent.
    Case{u"79927398713", {Box::Warning, kCardWrong, false}},
    Case{u"12345678901234567894", {Box::Warning, kCardWrong, false}},
    Case{u"0", {Box::Warning, kCardWrong, false}},
    Case{u"3200000000000002", {Box::Warning, kCardWrong, false}},
    Case{u"3900000000000005", {Box::Warning, kCardWrong, false}},
    Case{u"abc", {Box::Warning, kCardWrong, false}},
    // Empty: the dialog stays open.
    Case{u"", {Box::Warning, kCardEmpty, true}},
    Case{u"   ", {Box::Warning, kCardEmpty, true}}));

// In these rows the second value is the first digit found, kept even when the sum is wrong, and 0
// when there is no digit. For 4111111111111111 the doubled digits give 8 + 7 x 2 = 22 and the
// other eight give 8; the sum of 30 divides by 10, so the number passes. The entry with x and
// hyphens is exactly twenty characters long, so its last digit still counts.
TEST(CheckCardNumber, DigitsOfTheFirstTwentyCharacters)
{
    const struct {
        const char* text;
        CardCheck check;
    } cases[] = {
        {"4111111111111111", {true, 4}},
        {"x4111-1111-1111-1111", {true, 4}},
        {"41111111111111111", {false, 4}},
        {"41111111111111111115", {true, 4}},
        {"411111111111111111151", {true, 4}},
        {"79927398713", {true, 7}},
        {"79927398710", {false, 7}},
        {"", {false, 0}},
        {"abc", {false, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCardNumber(QString::fromLatin1(c.text)), c.check) << c.text;
}
