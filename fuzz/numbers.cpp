// Number texts as a clerk may paste them, and every double the program may hold.
#include "support/Fuzz.h"

#include "core/common/Numbers.h"

#include <cmath>

using namespace tavorin;

namespace {

// A formatted number reads back to itself: parsing its text and formatting again gives the text.
void checkFormatted(long double value)
{
    if (!std::isfinite(value))
        return;
    const QString text = NumberToText(value);
    long double back = 0;
    FUZZ_CHECK(TryTextToExtended(text, &back), text);
    FUZZ_CHECK(NumberToText(back) == text, text + QStringLiteral(" reads back as ") + NumberToText(back));
    // Fifteen significant digits: the text is that near the value.
    FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14L, text);
    FUZZ_CHECK(!text.contains(QLatin1Char('.')) && (value != 0 || text == QStringLiteral("0")), text);
}

// A rounded value is a whole number of its units, as near as a double holds it, and no further
// from the value than half a unit.
void checkRounded(double x, int decimals)
{
    if (!std::isfinite(x) || std::fabs(x) >= 1e15)
        return;
    const double rounded = RoundToDecimals(x, decimals);
    const long double unit = std::pow(10.0L, -decimals);
    const long double units = std::nearbyint(static_cast<long double>(rounded) / unit);
    const double nearest = static_cast<double>(units * unit);
    const double step = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    const QString detail = QStringLiteral("%1 at %2 gives %3").arg(double(x), 0, 'g', 17).arg(decimals).arg(rounded, 0, 'g', 17);
    FUZZ_CHECK(std::fabs(rounded - nearest) <= step, detail);
    FUZZ_CHECK(std::fabs(static_cast<long double>(rounded) - x) <= unit / 2 + std::fabs(x) * 1e-15L + step, detail);
    FUZZ_CHECK(RoundToDecimals(rounded, decimals) == rounded, detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int decimals = int(in.number(8));
    const double number = in.real();
    checkFormatted(number);
    checkRounded(number, decimals);

    const QString text = in.latin1(64);
    long double value = 0;
    const bool parsed = TryTextToExtended(text, &value);
    bool threw = false;
    try {
        FUZZ_CHECK(TextToExtended(text) == value || std::isnan(value), text);
    } catch (const ConversionError& e) {
        threw = true;
        FUZZ_CHECK(e.text() == text, e.text());
    }
    FUZZ_CHECK(threw == !parsed, text);
    if (parsed) {
        checkFormatted(value);
        checkRounded(double(value), decimals);
    }

    qint64 whole = 0;
    if (TryTextToInteger(text, &whole)) {
        qint64 back = 0;
        FUZZ_CHECK(TryTextToInteger(QString::number(whole), &back) && back == whole, text);
        FUZZ_CHECK(parsed && value == static_cast<long double>(whole), text);
    }

    // The field rules take anything typed without failing in another way than their own.
    try {
        (void)NormalizeTwoDecimals(text);
        (void)AmountFieldExit(text, decimals, QStringLiteral("0,00"));
    } catch (const ConversionError&) {
    }
    return 0;
}
