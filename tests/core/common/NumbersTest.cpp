/*
 * Pins down how decimal-comma texts become numbers, and how numbers become texts again, mostly
 * through tables in which googletest runs each row as a test of its own. Rounding is observed
 * through NumberToText, so a failing rounding row can come from either function. An unreadable
 * text shows up in three ways, depending on the call: a ConversionError whose message is compared,
 * a false result, or an empty optional. The tests share no state and can run in any order.
 */
#include "core/common/Numbers.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

struct RoundCase {
    double x;
    int n;
    const char* expected;
    // googletest finds PrintTo by argument-dependent lookup and uses it to name the failing
    // parameter. Without it the row would be dumped as raw bytes, pointer included.
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.x << " at " << c.n; }
};

class RoundToDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimalsTest, GivesTheExtendedPrecisionFloorResult)
{
    const RoundCase c = GetParam();
    // Comparing texts avoids a floating-point tolerance and also fixes the form: trailing zeros
    // are dropped, so 1.005 at 2 reads "1", not "1,00".
    EXPECT_EQ(NumberToText(RoundToDecimals(c.x, c.n)), QString::fromUtf8(c.expected))
        << c.x << " at " << c.n;
}

// The results follow floor(x * 10^n + 0.5) / 10^n. At n = 0, -2.5 gives floor(-2.0) = -2, while
// -2.7 gives floor(-2.2) = -3.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToDecimalsTest, ::testing::Values(
    RoundCase{0.125, 2, "0,13"},    // an exact half goes up
    RoundCase{2.5, 0, "3"},
    RoundCase{1.005, 2, "1"},       // the stored double lies below the half
    RoundCase{2.675, 2, "2,67"},    // the extended sum stays below the half (double would give 2,68)
    RoundCase{1.115, 2, "1,11"},
    RoundCase{12.345, 2, "12,35"},  // the stored double lies above the half
    RoundCase{1.23456, 4, "1,2346"},
    RoundCase{0.00004, 4, "0"},
    RoundCase{-2.7, 0, "-3"},       // negative values round to nearest, halves up
    RoundCase{-2.5, 0, "-2"},
    RoundCase{-2.2, 0, "-2"},
    RoundCase{-0.3, 0, "0"},
    RoundCase{-1.234, 2, "-1,23"},
    RoundCase{-0.27148, 2, "-0,27"},
    RoundCase{-7.5, 2, "-7,5"},
    RoundCase{-5.0, 0, "-5"},
    RoundCase{3.7, -1, "4"}));      // a negative count rounds to whole numbers

struct TextCase {
    long double value;
    const char* expected;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.expected; }
};

class NumberToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, WritesGeneralFormat)
{
    EXPECT_EQ(NumberToText(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// Fifteen significant digits are kept: 123456789.123456789 has nine whole digits, so six decimals
// remain, the last rounded to 7. 999999999999999 still fits and stays plain, while 1e15 needs a
// sixteenth digit and takes an exponent. On the small side 0.0001 stays plain and 0.00005 does
// not. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Cases, NumberToTextTest, ::testing::Values(
    TextCase{0.0L, "0"},
    TextCase{-0.0L, "0"},
    TextCase{12.5L, "12,5"},
    TextCase{10.0L, "10"},
    TextCase{0.5L, "0,5"},
    TextCase{-7.25L, "-7,25"},
    TextCase{0.0001L, "0,0001"},
    TextCase{0.00005L, "5E-5"},
    TextCase{-0.00005L, "-5E-5"},
    TextCase{1e15L, "1E15"},
    TextCase{1e20L, "1E20"},
    TextCase{1.5e20L, "1,5E20"},
    TextCase{999999999999999.0L, "999999999999999"},
    TextCase{123456789.123456789L, "123456789,123457"},
    TextCase{0.1L + 0.2L, "0,3"}));

struct ParseCase {
    const char* text;
    bool ok;
    // Read only when ok is true; the refused rows carry 0 as a filler.
    double value;
    // The quotes make empty and blank texts visible in a failure message.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class TextToNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextToNumberTest, FollowsTheGrammarOfTheDecimalComma)
{
    const ParseCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    if (c.ok) {
        // Allows a few units in the last place, so a value such as 0.025 may differ in its final
        // bits from the literal.
        EXPECT_DOUBLE_EQ(TextToNumber(text), c.value) << c.text;
    } else {
        // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
        try {
            TextToNumber(text);
            ADD_FAILURE() << "'" << c.text << "' converted";
        } catch (const ConversionError& e) {
            // The message quotes the text as it was passed, blanks included, so "   " appears with
            // its three blanks.
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'%1' non è un numero valido").arg(text));
        }
    }
}

// Blanks around a number are skipped but a tab is not. An exponent mark without digits counts as
// no exponent, whereas "E5" fails for want of anything before it. The point is refused even as a
// thousands separator.
INSTANTIATE_TEST_SUITE_P(Cases, TextToNumberTest, ::testing::Values(
    ParseCase{"12,5", true, 12.5},
    ParseCase{"  -3 ", true, -3},
    ParseCase{"+4,", true, 4},
    ParseCase{",", true, 0},
    ParseCase{",25", true, 0.25},
    ParseCase{"1E3", true, 1000},
    ParseCase{"2,5e-2", true, 0.025},
    ParseCase{"1E", true, 1},
    ParseCase{"", false, 0},
    ParseCase{"   ", false, 0},
    ParseCase{"-", false, 0},
    ParseCase{"E5", false, 0},
    ParseCase{"1,2,3", false, 0},
    ParseCase{"1.5", false, 0},
    ParseCase{"1.000,5", false, 0},
    ParseCase{"12a", false, 0},
    ParseCase{"\t5", false, 0},
    ParseCase{"1E99999", false, 0}));

TEST(TextToInteger, RefusesDecimalsWithTheIntegerMessage)
{
    EXPECT_EQ(TextToInteger(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(TextToInteger(QStringLiteral("-7")), -7);
    try {
        // "4,5" has the form of a valid decimal number, so the refusal must carry the whole-number
        // wording.
        TextToInteger(QStringLiteral("4,5"));
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'4,5' non è un numero intero valido"));
    }
}

// A whole-number text holds its value or is refused: never another number. Twenty digits once
// wrapped the unsigned accumulator back into range and read as a different value.
TEST(TextToInteger, ANumberBeyondTheRangeIsRefusedNeverWrapped)
{
    // The two limits must pass and their next neighbours fail; the negative side reaches one
    // further. The longer rows are chosen to look valid after wrapping at 2^64:
    // 18446744073709551617 would become 1, and 19223372036854775008 would become
    // 776627963145223392, which fits a qint64.
    const struct {
        const char* text;
        bool ok;
        qint64 value;
    } cases[] = {
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"19223372036854775008", false, 0},
        {"18446744073709551617", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        qint64 value = 0;
        EXPECT_EQ(TryTextToInteger(QString::fromLatin1(c.text), &value), c.ok) << c.text;
        // After a refusal nothing is claimed about what value holds.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

struct NormalizeCase {
    const char* in;
    const char* out;
    friend void PrintTo(const NormalizeCase& c, std::ostream* os) { *os << '"' << c.in << '"'; }
};

class NormalizeTwoDecimalsTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTwoDecimalsTest, CompletesToTwoDecimals)
{
    EXPECT_EQ(NormalizeTwoDecimals(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// Decimals are only completed, never cut or rounded: "12,345" keeps all three. A missing whole
// part becomes 0, as in ",5".
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeTwoDecimalsTest, ::testing::Values(
    NormalizeCase{"1234", "1234,00"},
    NormalizeCase{"0", "0,00"},
    NormalizeCase{"", "0,00"},
    NormalizeCase{"1234,5", "1234,50"},
    NormalizeCase{"1234,56", "1234,56"},
    NormalizeCase{"12,345", "12,345"},
    NormalizeCase{",", "0,00"},
    NormalizeCase{",5", "0,50"},
    NormalizeCase{"5,", "5,00"},
    NormalizeCase{"-7,5", "-7,50"},
    NormalizeCase{" 3", " 3,00"}));   // rule 1 appends to the untrimmed text

struct ExitCase {
    const char* in;
    // Decimals to round to, not decimals to show: with 4, "10" still becomes "10,00", while
    // "1,23456" becomes "1,2346".
    int n;
    // What an empty or all-blank field turns into.
    const char* blank;
    const char* out;
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << '"' << c.in << "\" n=" << c.n; }
};

class AmountFieldExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(AmountFieldExitTest, RoundsAndCompletesTheField)
{
    const ExitCase c = GetParam();
    // A text that cannot be read is refused, never made 0,00.
    EXPECT_EQ(AmountFieldExit(QString::fromUtf8(c.in), c.n, QString::fromUtf8(c.blank)).value_or(QStringLiteral("(refused)")),
              QString::fromUtf8(c.out))
        << c.in;
}

// Large amounts must come out in plain digits although NumberToText switches to an exponent at
// 1E15. Halves depend on the stored double: "0,005" lies just above and gives "0,01", "1,005" lies
// just below and gives "1,00".
INSTANTIATE_TEST_SUITE_P(Cases, AmountFieldExitTest, ::testing::Values(
    ExitCase{"", 2, "", ""},
    ExitCase{"   ", 2, "", ""},
    ExitCase{"3", 2, "", "3,00"},
    ExitCase{"0,5", 2, "", "0,50"},
    ExitCase{"2,675", 2, "", "2,67"},
    ExitCase{"12,345", 2, "", "12,35"},
    ExitCase{",", 2, "", "0,00"},
    ExitCase{"1.5", 2, "", "(refused)"},
    ExitCase{"1,,5", 2, "", "(refused)"},
    ExitCase{"abc", 2, "", "(refused)"},
    ExitCase{"", 2, "0,00", "0,00"},
    ExitCase{" ", 2, "0,00", "0,00"},
    ExitCase{"1,23456", 4, "", "1,2346"},
    ExitCase{"10", 4, "", "10,00"},
    ExitCase{"0,00004", 4, "", "0,00"},
    ExitCase{"1E15", 2, "", "1000000000000000,00"}, // never in exponent form
    // What an amount column of the goods lines makes of typed and pasted texts.
    ExitCase{"5,", 2, "", "5,00"},
    ExitCase{"0,004", 2, "", "0,00"},
    ExitCase{"0,005", 2, "", "0,01"},
    ExitCase{"1,005", 2, "", "1,00"},
    ExitCase{"99999999", 2, "", "99999999,00"},
    ExitCase{"0,00005", 4, "", "0,0001"},
    ExitCase{"123456789012345", 4, "", "123456789012345,00"},
    ExitCase{" 7 ", 2, "", "7,00"},
    ExitCase{"+3", 2, "", "3,00"},
    ExitCase{"3e2", 2, "", "300,00"},
    ExitCase{"1,5E20", 2, "", "150000000000000000000,00"},
    ExitCase{"1234567890123456", 2, "", "1234567890123456,00"}, // a share capital of 16 digits
    ExitCase{"1E20", 2, "", "100000000000000000000,00"},
    ExitCase{"1E20,00", 2, "", "(refused)"}));

} // namespace

// A field left blank counts as its default; anything else must be a number, of either sign.
TEST(BlankOrNumber, TakesABlankFieldOrANumberOnly)
{
    // A lone comma reads as zero, as the conversion reads it everywhere.
    for (const char* text : {"", "   ", "0", "-0", "1,5", "-12,30", " 7 ", ","})
        EXPECT_TRUE(BlankOrNumber(QString::fromUtf8(text))) << text;
    // A sign needs a digit after it, unlike the lone comma accepted above.
    for (const char* text : {"1,,2", "abc", "-", "1.5"})
        EXPECT_FALSE(BlankOrNumber(QString::fromUtf8(text))) << text;
}
