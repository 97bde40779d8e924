#pragma once
#include <QString>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/common/Refusal.h"

namespace tavorin {

static_assert(std::numeric_limits<long double>::digits == 64,
              "amounts are computed in the 80-bit extended format of x86-64");

// Thrown by the conversions below for a text that is not a number: a programming error, for the
// error boundary alone, as every text a clerk or a file can bring is read first (TryTextToNumber)
// and one that cannot be read is a refusal naming its field (UnreadableNumberRefusal), returned.
// What it reports says the text: "'x' non è un numero valido", "'x' non è un numero intero valido"
// for a whole number.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    // The error of a whole-number conversion ("'%s' non è un numero intero valido").
    static ConversionError integer(const QString& text);
    QString text() const { return m_text; }

private:
    ConversionError(const QString& text, const QString& message);
    QString m_text;
};

// Text to number with the decimal comma: blanks, optional sign, digits, optional comma and
// digits, optional exponent, blanks. Throws ConversionError for anything else.
long double TextToExtended(const QString& text);
double TextToNumber(const QString& text);
// The same without an exception.
bool TryTextToNumber(const QString& text, double* value);
bool TryTextToExtended(const QString& text, long double* value);
// Whether a field's text is blank (it counts as its default) or a number.
bool BlankOrNumber(const QString& text);

// Whole-number conversion: blanks, optional sign, digits, blanks. Throws ConversionError
// with the integer message ("'%s' non è un numero intero valido").
qint64 TextToInteger(const QString& text);
bool TryTextToInteger(const QString& text, qint64* value);

// Number to text in general format: at most 15 significant digits, decimal comma, no thousands
// separator; exponent form ("1E15", "5E-5") from 10^15 up and for non-zero values under 0,0001.
QString NumberToText(long double value);

// Floor(x * 10^n + 0.5) / 10^n with the intermediate value in extended precision.
double RoundToDecimals(double x, int n);
// The same, keeping the result in extended precision.
long double RoundToDecimalsExtended(long double x, int n);

// Completes an amount text to the form with a decimal comma and at least two decimals.
QString NormalizeTwoDecimals(const QString& text);

// The rule an amount field applies when it is left: returns the text the field then shows, or
// nothing when the text cannot be read as a number (the clerk is told; no typed value becomes
// 0,00 unseen). A value whose general format would need an exponent (1E15 and beyond) is written
// out in digits with two decimals instead ("1000000000000000,00"): no field shows an exponent.
std::optional<QString> AmountFieldExit(const QString& text, int decimals, const QString& blankResult);
// The rule a whole-number field applies when it is left: blank gives `blankResult`, a text that
// cannot be read nothing; any other number is rounded to a whole number, written without decimals
// and without an exponent, however large.
std::optional<QString> WholeNumberFieldExit(const QString& text, const QString& blankResult);
// What the clerk is told when a number field cannot read its text: the field named by its
// caption as the window shows it, in a sentence (CaptionInSentence).
QString UnreadableNumberMessage(const QString& caption, const QString& text);
// That message as a refusal, `field` the control that takes the focus (none: empty). Every road
// that meets a number it cannot read, typed or stored, says it so, naming its field.
Refusal UnreadableNumberRefusal(const QString& caption, const QString& text, const QString& field = QString());

// A stock, and a quantity that moves it, as every road that writes one writes it: rounded to four
// decimals (a quantity unloaded takes four), in the general number format without trailing zeros
// ("37,5", "5,7655", "12"), written out in digits where that format would need an exponent.
QString QuantityText(double value);
// The rule a stock field, or a field of a quantity that moves the stock, applies when it is left:
// blank gives `blankResult`, a text that cannot be read nothing (the clerk is told), any other
// number its QuantityText.
std::optional<QString> QuantityFieldExit(const QString& text, const QString& blankResult);

} // namespace tavorin
