/*
 * Pins down the rules for one goods line in the invoice and ddt windows, from leaving a cell to
 * the check of its discount. Two tables drive parameterised tests, one for the text a column
 * leaves behind on exit and one for a change of VAT rate; plain tests cover the rest. The expected
 * form writes are compared as ordered lists, so the sequence of writes counts as much as their
 * content.
 */
#include "core/common/GoodsLineRules.h"
#include "core/common/Numbers.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tavorin;

namespace tavorin {
// The test framework finds this overload through the namespace of its argument, so it has to stay
// in tavorin. With it, a failed list comparison shows each control and its text.
void PrintTo(const FormWrite& w, std::ostream* os)
{
    *os << w.control.toStdString() << " := \"" << w.text.toStdString() << '"';
}
} // namespace tavorin

namespace {

enum class Window { Invoice, Ddt };

const GoodsLineRules& rulesOf(Window w) { return w == Window::Invoice ? InvoiceGoodsLineRules() : DdtGoodsLineRules(); }

// What leaving a cell of each column makes of a typed text, in either window.
struct ExitCase {
    Window window;
    const char* prefix;
    const char* typed;
    const char* left; // nullptr: the column has no exit rule
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << (c.window == Window::Invoice ? "invoice " : "ddt ") << c.prefix << " \"" << c.typed << '"';
}

class GoodsColumnExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(GoodsColumnExitTest, RoundsToTheColumnsDecimals)
{
    const ExitCase c = GetParam();
    const GoodsColumnRule* rule = rulesOf(c.window).column(QString::fromLatin1(c.prefix));
    ASSERT_NE(rule, nullptr);
    // Here the typed text plays no part: -1 is what marks a column that leaves its text alone.
    if (!c.left) {
        EXPECT_EQ(rule->exitDecimals, -1);
        return;
    }
    // Stops the case before a negative count of decimals can reach AmountFieldExit.
    ASSERT_GE(rule->exitDecimals, 0);
    // An empty optional is turned into a visible word, so a refusal differs from an accepted
    // blank: "1,2,3" gives "(refused)", while two spaces give an empty text.
    EXPECT_EQ(AmountFieldExit(QString::fromUtf8(c.typed), rule->exitDecimals, QString()).value_or(QStringLiteral("(refused)")),
              QString::fromUtf8(c.left));
}

// The double nearest 2.675 lies just below the half, which agrees with 2,67, and the one nearest
// 0.00005 lies just above, which agrees with 0,0001. A discount of 150 is only formatted on exit;
// FirstDiscountOutOfRange is what refuses it.
INSTANTIATE_TEST_SUITE_P(Columns, GoodsColumnExitTest, ::testing::Values(
    ExitCase{Window::Invoice, "txtQuant", "2,675", "2,67"},
    ExitCase{Window::Invoice, "txtQuant", "1,2,3", "(refused)"},
    ExitCase{Window::Invoice, "txtQuant", "  ", ""},
    ExitCase{Window::Invoice, "txtPrezzoUni", "1,23456", "1,2346"},
    ExitCase{Window::Invoice, "txtPrezzoUni", "0,00005", "0,0001"},
    ExitCase{Window::Invoice, "txtPercSconto", "99,999", "100,00"},
    ExitCase{Window::Invoice, "txtPercSconto", "150", "150,00"},
    ExitCase{Window::Invoice, "txtDescBene", "1,23456", nullptr},
    ExitCase{Window::Invoice, "txtPercIva", "22", nullptr},
    ExitCase{Window::Ddt, "txtQuant", "2,675", "2,67"},
    ExitCase{Window::Ddt, "txtPrezzoUni", "1,23456", "1,2346"},
    ExitCase{Window::Ddt, "txtPercSconto", "2,675", "2,67"},
    ExitCase{Window::Ddt, "txtImponibile", "1,23456", nullptr}));

TEST(GoodsLineRulesTest, ColumnsAreTheControlsTheTotalsRead)
{
    const LineTotalsNames names;
    EXPECT_EQ(GoodsControlPrefix(0), names.quantity);
    EXPECT_EQ(GoodsControlPrefix(2), names.unitPrice);
    EXPECT_EQ(GoodsControlPrefix(3), names.discount);
    EXPECT_EQ(GoodsControlPrefix(4), names.taxable);
    EXPECT_EQ(GoodsControlPrefix(5), names.vatRate);
    EXPECT_EQ(GoodsControlPrefix(7), names.lineTotal);
    // Addresses are compared, so both calls must return the same object, not a copy. This also
    // fixes index 6, which the checks against LineTotalsNames pass over.
    EXPECT_EQ(InvoiceGoodsLineRules().column(QStringLiteral("txtEsenz")), &InvoiceGoodsLineRules().columns[6]);
    // The lookup wants the full control prefix; the name without "txt" finds nothing.
    EXPECT_EQ(InvoiceGoodsLineRules().column(QStringLiteral("Quant")), nullptr);
}

TEST(GoodsLineRulesTest, NatureTagsCarryTheWindowsPrefixAndTwoDigits)
{
    EXPECT_EQ(InvoiceGoodsLineRules().natureTag(7), QStringLiteral("esenz07"));
    EXPECT_EQ(InvoiceGoodsLineRules().natureTag(50), QStringLiteral("esenz50"));
    EXPECT_EQ(DdtGoodsLineRules().natureTag(7), QStringLiteral("esenz_ddt_07"));
    EXPECT_EQ(DdtGoodsLineRules().natureTag(50), QStringLiteral("esenz_ddt_50"));
}

TEST(GoodsLineRulesTest, AmountKeyEmptiesTheLinesResultsOnly)
{
    // Quantity, price, discount and rate are absent from the list, so what the user is typing
    // survives.
    const QList<FormWrite> expected{{QStringLiteral("txtImponibile11"), QString()},
                                       {QStringLiteral("txtPrezzoTot11"), QString()},
                                       {QStringLiteral("lblTotFattura"), QStringLiteral("---")}};
    EXPECT_EQ(AmountKeyWrites(11), expected);
}

struct RateCase {
    const char* rate;
    bool natureEmptied;
};

class VatRateChangeTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(VatRateChangeTest, EmptiesTheLineTotalAndANatureBesideARate)
{
    // Unlike an amount key, a new rate leaves txtImponibile alone, since the taxable amount does
    // not depend on the rate.
    QList<FormWrite> expected{{QStringLiteral("txtPrezzoTot50"), QString()},
                                 {QStringLiteral("lblTotFattura"), QStringLiteral("---")}};
    // The nature comes last because list equality depends on order. A rate of blanks and tabs adds
    // nothing, but " 4 " does.
    if (GetParam().natureEmptied)
        expected.append({QStringLiteral("txtEsenz50"), QString()});
    EXPECT_EQ(VatRateChangeWrites(50, QString::fromUtf8(GetParam().rate)), expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, VatRateChangeTest, ::testing::Values(
    RateCase{"22,00", true},
    RateCase{"", false},
    RateCase{" \t ", false},
    RateCase{" 4 ", true},
    RateCase{"abc", true})); // the rule does not read the rate as a number

} // namespace

// A discount is stored only from 0 to 100 %; the first line outside is named, with the data check's
// words; a blank or unreadable discount is the totals' business.
TEST(DiscountRange, TheFirstLineOutsideIsRefusedWithTheDataChecksWords)
{
    struct Case {
        std::vector<std::pair<int, const char*>> discounts;
        int refused; // 0: none
    };
    const Case cases[] = {
        {{}, 0},
        {{{1, "0"}, {2, "100"}, {3, "100,00"}, {4, "  "}, {5, "12,5"}}, 0},
        {{{1, "abc"}, {2, "1,2,3"}}, 0},
        {{{1, "150"}}, 1},
        {{{1, "10"}, {23, "100,01"}, {40, "150"}}, 23},
        {{{50, "-1"}}, 50},
        {{{7, " 250 "}}, 7},
    };
    for (const Case& c : cases) {
        FormTexts form;
        for (const auto& [line, discount] : c.discounts)
            form.set(FormTexts::line(QStringLiteral("txtPercSconto"), line), QString::fromUtf8(discount));
        const std::optional<Refusal> refusal = FirstDiscountOutOfRange(form);
        if (!c.refused) {
            // The streamed message is evaluated only when the check fails, that is when a refusal
            // exists, so the dereference holds.
            EXPECT_FALSE(refusal.has_value()) << refusal->field.toStdString();
            continue;
        }
        // Must be an ASSERT: the lines below dereference the refusal.
        ASSERT_TRUE(refusal.has_value()) << c.refused;
        EXPECT_EQ(refusal->field, FormTexts::line(QStringLiteral("txtPercSconto"), c.refused));
        EXPECT_EQ(refusal->reason, QStringLiteral("Attenzione: lo sconto della linea ") + LineSuffix(c.refused)
                                        + QStringLiteral(" deve contenere una percentuale da 0,00 a 100,00 con due decimali."));
    }
}
