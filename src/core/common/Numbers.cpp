/*
 * Turns typed text with a decimal comma into numbers and numbers back into such text, and builds
 * the field exit rules from those two directions. Text with a fraction or exponent goes through
 * parseNumber, while whole numbers have their own digit loop, so 64-bit values never pass through
 * floating point. The Try forms return false for a bad text, and the plain forms throw
 * ConversionError for the same texts. The exit rules read the text, round the value and write it
 * anew, giving none for an unreadable text and the caller's blank result for a blank one.
 */
#include "core/common/Numbers.h"

#include "core/common/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace tavorin {

ConversionError::ConversionError(const QString& text)
    : ConversionError(text, QStringLiteral("'%1' non è un numero valido").arg(text))
{
}

// toStdString encodes as UTF-8, so what() has to be decoded as UTF-8 for the accented letters to
// show.
ConversionError::ConversionError(const QString& text, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_text(text)
{
}

ConversionError ConversionError::integer(const QString& text)
{
    return ConversionError(text, QStringLiteral("'%1' non è un numero intero valido").arg(text));
}

namespace {

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Parses by the grammar above; on success fills a C-locale text that from_chars understands.
bool parseNumber(const QString& text, long double* out)
{
    // Only the space character is skipped, here and at the end; a tab or a thousands point makes
    // the text unreadable.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    std::string c;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        // A plus sign is dropped, because from_chars accepts only a leading minus.
        if (text.at(i) == QLatin1Char('-'))
            c += '-';
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < n && isDigit(text.at(i)))
        intDigits += char(text.at(i++).unicode());
    bool separator = false;
    if (i < n && text.at(i) == QLatin1Char(',')) {
        separator = true;
        ++i;
        while (i < n && isDigit(text.at(i)))
            fracDigits += char(text.at(i++).unicode());
    }
    // A lone comma passes and reads as zero, and ",5" and "5," pass too; a text with neither digit
    // nor comma, blank included, is refused.
    if (intDigits.empty() && fracDigits.empty() && !separator)
        return false;
    long long exponent = 0;
    if (i < n && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e'))) {
        ++i;
        bool negative = false;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            negative = text.at(i) == QLatin1Char('-');
            ++i;
        }
        while (i < n && isDigit(text.at(i))) {
            // The value stops growing at six digits, so a long run of exponent digits cannot
            // overflow, yet the digits are still consumed. An E with no digits after it counts as
            // exponent 0.
            if (exponent < 100000)
                exponent = exponent * 10 + (text.at(i).unicode() - '0');
            ++i;
        }
        if (negative)
            exponent = -exponent;
    }
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i != n)
        return false;
    c.append(intDigits.empty() ? std::string("0") : intDigits);
    if (!fracDigits.empty()) {
        c.push_back('.');
        c.append(fracDigits);
    }
    c.push_back('e');
    c.append(std::to_string(exponent));
    long double value = 0;
    const auto result = std::from_chars(c.data(), c.data() + c.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // An underflow is zero; an overflow is not a number the extended format can hold.
        if (exponent < 0) {
            *out = c[0] == '-' ? -0.0L : 0.0L;
            return true;
        }
        return false;
    }
    if (result.ec != std::errc() || result.ptr != c.data() + c.size() || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

} // namespace

bool TryTextToExtended(const QString& text, long double* value)
{
    long double v = 0;
    if (!parseNumber(text, &v))
        return false;
    *value = v;
    return true;
}

long double TextToExtended(const QString& text)
{
    long double v = 0;
    if (!parseNumber(text, &v))
        throw ConversionError(text);
    return v;
}

bool BlankOrNumber(const QString& text)
{
    double value = 0;
    return Trim(text).isEmpty() || TryTextToNumber(text, &value);
}

bool TryTextToNumber(const QString& text, double* value)
{
    long double v = 0;
    // A value can be finite in extended precision yet too large for a double, such as 1E400 where
    // long double is wider; it is refused rather than turned into infinity.
    if (!parseNumber(text, &v) || !std::isfinite(double(v)))
        return false;
    *value = double(v);
    return true;
}

double TextToNumber(const QString& text)
{
    double v = 0;
    if (!TryTextToNumber(text, &v))
        throw ConversionError(text);
    return v;
}

bool TryTextToInteger(const QString& text, qint64* value)
{
    const QString t = text;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    unsigned long long v = 0;
    while (i < n && isDigit(t.at(i))) {
        // Checked before the step: twenty digits can wrap an unsigned 64-bit value back into range.
        const unsigned digit = t.at(i).unicode() - '0';
        // The limit is 2^63, one more than the largest positive value, so that the lowest negative
        // number can be read: after 922337203685477580 a last digit 8 passes and 9 does not.
        if (v > (9223372036854775808ULL - digit) / 10)
            return false;
        v = v * 10 + digit;
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < n && t.at(i) == QLatin1Char(' '))
        ++i;
    if (i != n)
        return false;
    // Exactly 2^63 gets this far with either sign, but only its negative fits; the unsigned
    // subtraction below yields it without signed overflow.
    if (!negative && v > 9223372036854775807ULL)
        return false;
    *value = negative ? qint64(0 - v) : qint64(v);
    return true;
}

qint64 TextToInteger(const QString& text)
{
    qint64 v = 0;
    if (!TryTextToInteger(text, &v))
        throw ConversionError::integer(text);
    return v;
}

QString NumberToText(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Catches negative zero too, which would otherwise keep its minus sign.
    if (value == 0)
        return QStringLiteral("0");

    char buffer[64];
    // Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 gives "0,3".
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    // buffer: [-]d.dddddddddddddde[+-]xx
    std::string s(buffer);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const auto ePos = s.find('e');
    // The character after the first digit is skipped by position, so the C locale's decimal
    // separator does not matter. 1234.5 gives digits 12345 and exponent 3, and ends as "1234,5".
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    const int exponent = std::stoi(s.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString d = QString::fromLatin1(digits.c_str());
    QString out;
    if (negative)
        out += QLatin1Char('-');
    // Exponents from -4 to 14 are written plainly: 1E14 comes out as 100000000000000, while ten
    // times that stays "1E15" and 0.00001 becomes "1E-5".
    if (exponent >= 15 || exponent < -4) {
        out += d.left(1);
        if (d.size() > 1)
            out += QLatin1Char(',') + d.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        QString intPart = d.left(exponent + 1);
        while (intPart.size() < exponent + 1)
            intPart += QLatin1Char('0');
        out += intPart;
        if (d.size() > exponent + 1)
            out += QLatin1Char(',') + d.mid(exponent + 1);
    } else {
        // 0.0012 has exponent -3, so two zeros go between the comma and the digits 12.
        out += QStringLiteral("0,") + QString(-exponent - 1, QLatin1Char('0')) + d;
    }
    return out;
}

namespace {
double powerOfTen(int n)
{
    // A zero or negative count gives 1, so such a rounding goes to whole numbers.
    if (n <= 0)
        return 1.0;
    if (n == 1)
        return 10.0;
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p = p * 10.0;
    return p;
}
} // namespace

long double RoundToDecimalsExtended(long double x, int n)
{
    const long double p = powerOfTen(n);
    // Adding a half and flooring sends ties upward, not away from zero: with no decimals 2.5 gives
    // 3 and -2.5 gives -2.
    const long double t = x * p + 0.5L;
    const long double whole = std::floor(t);
    return whole / p;
}

double RoundToDecimals(double x, int n)
{
    return static_cast<double>(RoundToDecimalsExtended(static_cast<long double>(x), n));
}

QString NormalizeTwoDecimals(const QString& input)
{
    QString text = input;
    // The steps build on each other: ",5" becomes "0,5" and then "0,50". Longer fractions such as
    // "1,2345" are left alone, so any rounding must come first.
    if (!text.contains(QLatin1Char(',')))
        text += QStringLiteral(",00");
    if (Trim(text) == QStringLiteral(","))
        text = QStringLiteral("0,00");
    if (LeftStr(text, 1) == QStringLiteral(","))
        text = QStringLiteral("0") + Trim(text);
    if (RightStr(text, 1) == QStringLiteral(","))
        text = Trim(text) + QStringLiteral("00");
    const QString last2 = RightStr(text, 2);
    if (last2.size() == 2 && last2.at(0) == QLatin1Char(',') && isDigit(last2.at(1)))
        text = Trim(text) + QStringLiteral("0");
    return text;
}

namespace {

// A value too large for the general format's plain form written out in digits all the same, so no
// field ever shows an exponent; a stored field too narrow for it refuses it where it is saved.
QString plainDigits(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

std::optional<QString> AmountFieldExit(const QString& text, int decimals, const QString& blankResult)
{
    if (Trim(text).isEmpty())
        return blankResult;
    double value = 0;
    if (!TryTextToNumber(text, &value))
        return std::nullopt;
    const double kept = RoundToDecimals(value, decimals);
    const QString rounded = NormalizeTwoDecimals(NumberToText(kept));
    // From 1E15 up NumberToText uses an exponent and the padding makes it "1E15,00"; the E sends
    // the rounded value through plainDigits instead, giving "1000000000000000,00".
    return rounded.contains(QLatin1Char('E')) ? plainDigits(kept, 2) : rounded;
}

std::optional<QString> WholeNumberFieldExit(const QString& text, const QString& blankResult)
{
    if (Trim(text).isEmpty())
        return blankResult;
    double value = 0;
    if (!TryTextToNumber(text, &value))
        return std::nullopt;
    // A fraction is rounded, not refused: "2,5" becomes "3".
    const double kept = RoundToDecimals(value, 0);
    const QString rounded = NumberToText(kept);
    return rounded.contains(QLatin1Char('E')) ? plainDigits(kept, 0) : rounded;
}

QString QuantityText(double value)
{
    // Up to four decimals are kept and none are padded: 2.5 gives "2,5" and 1.23456 gives
    // "1,2346".
    const double kept = RoundToDecimals(value, 4);
    const QString text = NumberToText(kept);
    return text.contains(QLatin1Char('E')) ? plainDigits(kept, 0) : text;
}

std::optional<QString> QuantityFieldExit(const QString& text, const QString& blankResult)
{
    if (Trim(text).isEmpty())
        return blankResult;
    double value = 0;
    if (!TryTextToNumber(text, &value))
        return std::nullopt;
    return QuantityText(value);
}

QString UnreadableNumberMessage(const QString& caption, const QString& text)
{
    // Both values go into one arg call, so a "%2" typed inside the text stays as typed instead of
    // being replaced by the caption.
    return QStringLiteral("Attenzione: il valore \"%1\" indicato in \"%2\" non è un numero valido.\n\r\n\r"
                          "Correggere il valore oppure cancellarlo.")
        .arg(text, caption);
}

Refusal UnreadableNumberRefusal(const QString& caption, const QString& text, const QString& field)
{
    return Refusal{UnreadableNumberMessage(caption, text), field};
}

} // namespace tavorin
