/*
 * Checks an IBAN by its remainder modulo 97 and a card number by its Luhn sum, and turns the
 * outcome into a message for the dialog. IbanResult and CardResult are the dialogs' way in: both
 * trim the entry, answer an unusable one first and only then run the arithmetic. The IBAN goes
 * through CheckIban to IbanMod97 and IbanLettersToDigits; for a card, CheckCardNumber gives the
 * first digit that CardIssuer looks up. No state is kept between calls.
 */
#include "core/app/PaymentChecks.h"

#include <QList>

#include "core/common/Text.h"

namespace tavorin {

namespace {

// No piece of the remainder computation is longer than nine digits, so each fits a 32-bit integer.
constexpr qsizetype kPieceLength = 9;
// Only the first 20 characters of a card number are looked at.
constexpr qsizetype kCardCharacters = 20;

struct CardIssuerRow {
    int firstDigit;
    const char16_t* prefix; // the first two characters of the entry; empty when the digit decides
    const char16_t* issuer;
};

// CardIssuer takes the first row that fits. No row for 3 has an empty prefix, so an entry starting
// with 32 gets no issuer, while 4, 5 and 6 are settled by the digit alone.
constexpr CardIssuerRow kCardIssuers[] = {
    {3, u"30", u"Diner's Club / Carte Blanche"},
    {3, u"36", u"Diner's Club / Carte Blanche"},
    {3, u"38", u"Diner's Club / Carte Blanche"},
    {3, u"34", u"American Express"},
    {3, u"37", u"American Express"},
    {3, u"31", u"JCB"},
    {3, u"33", u"JCB"},
    {3, u"35", u"JCB"},
    {4, u"", u"Visa"},
    {5, u"", u"MasterCard"},
    {6, u"", u"Discover"},
};

// Only ASCII digits count, unlike with QChar::isDigit, since CheckCardNumber subtracts u'0' to get
// the value.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

const QString kIbanLength =
    QStringLiteral(u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral(u"L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral(u"Attenzione: l'IBAN digitato è ERRATO!");

const QString kCardEmpty = QStringLiteral(
    u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCardWrong = QStringLiteral(
    u"Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    u"Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");

} // namespace

bool CheckIban(const QString& iban)
{
    QString text = iban;
    text.remove(u' ');
    return IbanMod97(text) == 1;
}

int IbanMod97(const QString& iban)
{
    // Upper-casing comes first, so that a typed "iban" is found below and small letters fall in
    // the range IbanLettersToDigits converts.
    QString text = UpperCaseAscii(iban);
    const qsizetype prefix = text.indexOf(QStringLiteral("IBAN"));
    if (prefix >= 0)
        text.remove(prefix, 4);
    if (text.size() < 4)
        return 0;
    // The move is done before letters grow to two digits each: of IT60X054 the four characters
    // IT60 go to the end and become 182960.
    text = IbanLettersToDigits(text.mid(4) + text.left(4));

    int remainder = 0;
    qsizetype next = 0;
    QString piece;
    do {
        // The remainder so far leads the next piece, as in long division: after 85 seven new
        // digits are taken, after 5 eight.
        piece = next == 0 ? QString() : QString::number(remainder);
        const qsizetype take = kPieceLength - piece.size();
        piece += text.mid(next, take);
        next += take;
        // A character that is no digit gives 0, which CheckIban cannot mistake for the 1 of a
        // valid IBAN.
        if (piece.isEmpty() || !IsAllDigits(piece))
            return 0;
        remainder = piece.toInt() % 97;
    } while (next < text.size());
    return remainder;
}

QString IbanLettersToDigits(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            out += QString::number(c.unicode() - u'A' + 10);
        else
            out += c;
    }
    return out;
}

CardCheck CheckCardNumber(const QString& number)
{
    QList<int> digits;
    for (const QChar c : QStringView(number).left(kCardCharacters)) {
        if (isDigit(c))
            digits.append(c.unicode() - u'0');
    }
    if (digits.isEmpty())
        return {};

    // From the digit before the check digit leftwards, every second digit is doubled.
    int sum = 0;
    bool twice = true;
    for (qsizetype i = digits.size() - 2; i >= 0; --i, twice = !twice) {
        const int value = twice ? digits.at(i) * 2 : digits.at(i);
        // A doubled digit counts as the sum of its own digits: 7 gives 14, and 14 - 9 is 5, the
        // same as 1 + 4.
        sum += value >= 10 ? value - 9 : value;
    }
    // The last digit must bring the sum to a multiple of ten: for 42, the 4 doubles to 8 and 10 -
    // 8 is 2. The outer modulo turns 10 into 0 when the sum already is such a multiple.
    return {digits.last() == (10 - sum % 10) % 10, digits.first()};
}

QString CardIssuer(int firstDigit, const QString& trimmedEntry)
{
    for (const CardIssuerRow& row : kCardIssuers) {
        if (row.firstDigit != firstDigit)
            continue;
        const QStringView prefix(row.prefix);
        if (prefix.isEmpty() || trimmedEntry.startsWith(prefix))
            return QString::fromUtf16(row.issuer);
    }
    return QString();
}

CheckResult IbanResult(const QString& entry)
{
    const QString iban = Trim(entry);
    if (iban.size() != 27)
        return {CheckResult::Box::Warning, kIbanLength, true};
    if (CheckIban(iban))
        return {CheckResult::Box::Information, kIbanValid, false};
    return {CheckResult::Box::Warning, kIbanWrong, false};
}

CheckResult CardResult(const QString& entry)
{
    const QString trimmed = Trim(entry);
    if (trimmed.isEmpty())
        return {CheckResult::Box::Warning, kCardEmpty, true};
    // The untrimmed entry is passed, so leading blanks count among the characters CheckCardNumber
    // looks at.
    const CardCheck check = CheckCardNumber(entry);
    // A number that passes but whose issuer is unknown is not a card we can name: it is reported
    // wrong rather than closing the dialog in silence.
    const QString issuer = check.passed ? CardIssuer(check.firstDigit, trimmed) : QString();
    if (issuer.isEmpty())
        return {CheckResult::Box::Warning, kCardWrong, false};
    return {CheckResult::Box::Information,
            QStringLiteral(u"Il numero di carta di credito ") + trimmed
                + QStringLiteral(u" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + issuer + u'.',
            false};
}

} // namespace tavorin
