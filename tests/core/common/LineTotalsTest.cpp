#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "support/core/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

using namespace tavorin;

namespace tavorin {
void PrintTo(const FormTexts& texts, std::ostream* os)
{
    QStringList names = texts.values().keys();
    std::sort(names.begin(), names.end());
    for (const QString& name : names)
        *os << "\n  " << name.toStdString() << " = \"" << texts.get(name).toStdString() << '"';
}
} // namespace tavorin

namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

FormTexts makeTexts(Texts values)
{
    FormTexts texts;
    for (const auto& [name, value] : values)
        texts.set(QString::fromUtf8(name), QString::fromUtf8(value));
    return texts;
}

FormTexts withChanges(FormTexts texts, Texts changes)
{
    for (const auto& [name, value] : changes)
        texts.set(QString::fromUtf8(name), QString::fromUtf8(value));
    return texts;
}

// A document that has been computed before: its labels and line 01's amounts are stale.
const Texts kStale = {{"txtImponibile01", "9,99"}, {"txtPrezzoTot01", "9,99"},
                      {"lblTotFattura", "---"}, {"lblAllImponibile", "---"}, {"lblAllImposta", "---"}};

struct LineCase {
    const char* what;
    const char* quantity;
    const char* price;
    const char* discount;
    const char* rate;
    const char* quantityAfter;
    const char* priceAfter;
    const char* taxable;
    const char* lineTotal;
    const char* documentTotal;
    const char* taxableTotal;
    const char* tax;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }
};

class OneLineTest : public ::testing::TestWithParam<LineCase> {};

// One line alone on the document: its amounts, its defaults and the three totals; the discount
// and the rate stay as typed and nothing else is written.
TEST_P(OneLineTest, GivesTheLineAndDocumentTexts)
{
    const LineCase c = GetParam();
    FormTexts texts = withChanges(makeTexts(kStale), {{"txtQuant01", c.quantity}, {"txtPrezzoUni01", c.price},
                                                      {"txtPercSconto01", c.discount}, {"txtPercIva01", c.rate},
                                                      {"txtEsenz01", "N2"}, {"txtDescBene01", "Vite"}});
    const FormTexts expected = withChanges(texts, {{"txtQuant01", c.quantityAfter}, {"txtPrezzoUni01", c.priceAfter},
                                                   {"txtImponibile01", c.taxable}, {"txtPrezzoTot01", c.lineTotal},
                                                   {"lblTotFattura", c.documentTotal},
                                                   {"lblAllImponibile", c.taxableTotal}, {"lblAllImposta", c.tax}});
    ComputeLineTotals(texts);
    EXPECT_EQ(texts, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneLineTest, ::testing::Values(
    LineCase{"taxed", "2", "10,5", "", "22,00", "2", "10,5", "21,00", "25,62", "25,62", "21,00", "4,62"},
    LineCase{"blank quantity", "", "5", "", "", "1,00", "5", "5,00", "5,00", "5,00", "5,00", "0,00"},
    LineCase{"blank price", "3", " ", "", "22,00", "3", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
    // The line total comes from the unrounded net (8,1333374), not from the taxable text.
    LineCase{"discount", "1", "10", "33,3333", "22,00", "1", "10", "6,6667", "8,1333", "8,13", "6,67", "1,47"},
    LineCase{"four decimals", "1,5", "3,3333", "10", "10,00", "1,5", "3,3333", "4,50", "4,95", "4,95", "4,50", "0,45"},
    LineCase{"fifth decimal", "1", "10,0045", "", "22,00", "1", "10,0045", "10,0045", "12,2055", "12,21", "10,00", "2,20"},
    // The net is first written 1E-5 and 7,5E-5 and rounded from that text.
    LineCase{"tiny net", "0,01", "0,001", "", "", "0,01", "0,001", "0,00", "0,00", "0,00", "0,00", "0,00"},
    LineCase{"tiny net up", "0,01", "0,0075", "", "", "0,01", "0,0075", "0,0001", "0,0001", "0,00", "0,00", "0,00"},
    LineCase{"labels rounded", "3", "0,3333", "", "", "3", "0,3333", "0,9999", "0,9999", "1,00", "1,00", "0,00"},
    LineCase{"full discount", "1", "10", "100", "22,00", "1", "10", "0,00", "0,00", "0,00", "0,00", "0,00"},
    LineCase{"lone comma", ",", "5", "", "", ",", "5", "0,00", "0,00", "0,00", "0,00", "0,00"},
    LineCase{"blanks around", " 2\t", "\t10,5 ", " ", " 22,00 ", " 2\t", "\t10,5 ", "21,00", "25,62", "25,62", "21,00", "4,62"},
    LineCase{"document discount", "2,00", "10,00", "10,00", "22,00", "2,00", "10,00", "18,00", "21,96", "21,96", "18,00", "3,96"},
    // 3,025 lies just below its half and 0,275 just above: the three labels do not add up.
    LineCase{"halves", "1,00", "2,75", "", "10,00", "1,00", "2,75", "2,75", "3,025", "3,02", "2,75", "0,28"},
    LineCase{"halves taxed", "3,00", "0,3333", "", "22,00", "3,00", "0,3333", "0,9999", "1,2199", "1,22", "1,00", "0,22"},
    LineCase{"untaxed", "", "12,50", "", "", "1,00", "12,50", "12,50", "12,50", "12,50", "12,50", "0,00"},
    LineCase{"price defaulted", "5,00", "", "", "22,00", "5,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
    // Negative amounts round to nearest like positive ones.
    LineCase{"over-discount", "1,00", "10,00", "150,00", "", "1,00", "10,00", "-5,00", "-5,00", "-5,00", "-5,00", "0,00"},
    LineCase{"negative half", "1", "-0,125", "", "", "1", "-0,125", "-0,125", "-0,125", "-0,12", "-0,12", "0,00"},
    LineCase{"negative taxed", "1", "-10,0045", "", "22,00", "1", "-10,0045", "-10,0045", "-12,2055", "-12,21", "-10,00", "-2,20"}));

TEST(LineTotalsTest, SumsEveryLineAndRoundsEachLabelOnItsOwn)
{
    FormTexts texts = makeTexts({{"txtQuant01", "2,00"}, {"txtPrezzoUni01", "10,00"}, {"txtPercSconto01", "10,00"},
                                 {"txtPercIva01", "22,00"}, {"txtQuant02", "1,00"}, {"txtPrezzoUni02", "2,75"},
                                 {"txtPercIva02", "10,00"}});
    ComputeLineTotals(texts);
    EXPECT_EQ(texts.get("lblTotFattura"), "24,98");
    EXPECT_EQ(texts.get("lblAllImponibile"), "20,75");
    EXPECT_EQ(texts.get("lblAllImposta"), "4,24");
}

// A line without quantity and price is not touched, yet what it shows still counts.
TEST(LineTotalsTest, SkippedLineKeepsItsTextsAndCounts)
{
    FormTexts texts = makeTexts({{"txtQuant01", "2"}, {"txtPrezzoUni01", "10,5"}, {"txtPercIva01", "22,00"},
                                 {"txtQuant02", " "}, {"txtPercSconto02", "5"}, {"txtPercIva02", "10,00"},
                                 {"txtImponibile02", "3,00"}, {"txtPrezzoTot02", "3,30"}, {"txtEsenz02", "N1"},
                                 {"txtImponibile30", "1"}, {"txtPrezzoTot50", "0,5"}});
    const FormTexts before = texts;
    ComputeLineTotals(texts);
    for (const char* name : {"txtQuant02", "txtPrezzoUni02", "txtPercSconto02", "txtPercIva02", "txtImponibile02",
                             "txtPrezzoTot02", "txtEsenz02", "txtImponibile30", "txtPrezzoTot50"})
        EXPECT_EQ(texts.get(name), before.get(name)) << name;
    EXPECT_FALSE(texts.contains("txtQuant03"));
    EXPECT_EQ(texts.get("lblTotFattura"), "29,42");    // 25,62 + 3,30 + 0,5
    EXPECT_EQ(texts.get("lblAllImponibile"), "25,00"); // 21,00 + 3,00 + 1
    EXPECT_EQ(texts.get("lblAllImposta"), "4,42");
}

TEST(LineTotalsTest, AllLinesBlankGiveZeroTotals)
{
    FormTexts texts = makeTexts({{"lblTotFattura", "---"}, {"lblAllImponibile", "---"}, {"lblAllImposta", "---"}});
    QStringList written;
    ComputeLineTotals(texts, {}, &written);
    EXPECT_EQ(texts, makeTexts({{"lblTotFattura", "0,00"}, {"lblAllImponibile", "0,00"}, {"lblAllImposta", "0,00"}}));
    EXPECT_EQ(written, QStringList({"lblTotFattura", "lblAllImponibile", "lblAllImposta"}));
}

TEST(LineTotalsTest, SecondRunGivesTheSameTexts)
{
    FormTexts texts = makeTexts({{"txtQuant01", "1"}, {"txtPrezzoUni01", "10"}, {"txtPercSconto01", "33,3333"},
                                 {"txtPercIva01", "22,00"}, {"txtPrezzoUni17", "0,0075"}, {"txtQuant17", "0,01"},
                                 {"txtQuant44", "3"}, {"txtPrezzoUni44", "0,3333"}, {"txtPercIva44", "4,00"}});
    ComputeLineTotals(texts);
    const FormTexts first = texts;
    ComputeLineTotals(texts);
    EXPECT_EQ(texts, first);
}

// The running sum of the line totals is held after every ten lines: holding it after each line
// would lose both small amounts below (giving 0), never holding it would keep both (3,0E-11).
// A taxable amount that is no number stops the run with that sum written as it is.
TEST(LineTotalsTest, LineTotalsAreSummedInGroupsOfTen)
{
    FormTexts texts = makeTexts({{"txtPrezzoTot09", "1000000"}, {"txtPrezzoTot10", "0,00000000002"},
                                 {"txtPrezzoTot11", "-1000000"}, {"txtPrezzoTot12", "1000000"},
                                 {"txtPrezzoTot13", "0,00000000001"}, {"txtPrezzoTot14", "-1000000"},
                                 {"txtImponibile01", "x"}});
    EXPECT_EQ(ComputeLineTotals(texts), UnreadableNumberRefusal(QStringLiteral("Imponibile della linea 1"),
                                                                QStringLiteral("x"), QStringLiteral("txtImponibile01")));
    EXPECT_EQ(texts.get("lblTotFattura"), "1,00044417195022E-11");
}

// The taxable sum is held after every line: kept in extended precision it would hold 1E-11 and
// turn the tax 0,005 into 0,00.
TEST(LineTotalsTest, TaxableSumIsHeldAfterEveryLine)
{
    FormTexts texts = makeTexts({{"txtImponibile01", "1000000"}, {"txtImponibile02", "0,00000000001"},
                                 {"txtImponibile03", "-1000000"}, {"txtPrezzoTot04", "0,005"}});
    ComputeLineTotals(texts);
    EXPECT_EQ(texts.get("lblTotFattura"), "0,01");
    EXPECT_EQ(texts.get("lblAllImponibile"), "0,00");
    EXPECT_EQ(texts.get("lblAllImposta"), "0,01");
}

struct FailureCase {
    const char* what;
    Texts lines;
    const char* badText;
    const char* field; // the cell named and to focus
    Texts after; // the texts the run changed before it stopped
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }
};

// Two good lines, a line 03 whose texts the case gives (skipped when it gives none), and a good
// line 04 that a failure on line 03 must leave as it is.
const Texts kAround = {{"txtQuant01", "2"}, {"txtPrezzoUni01", "10,5"}, {"txtPercIva01", "22,00"},
                       {"txtQuant02", ""}, {"txtPrezzoUni02", "5"},
                       {"txtImponibile03", "8,00"}, {"txtPrezzoTot03", "9,76"},
                       {"txtQuant04", "1"}, {"txtPrezzoUni04", "7"}, {"txtImponibile04", "1,00"}, {"txtPrezzoTot04", "1,22"},
                       {"lblTotFattura", "---"}, {"lblAllImponibile", "12,00"}, {"lblAllImposta", "2,64"}};
const Texts kTwoLinesDone = {{"txtImponibile01", "21,00"}, {"txtPrezzoTot01", "25,62"}, {"txtQuant02", "1,00"},
                             {"txtImponibile02", "5,00"}, {"txtPrezzoTot02", "5,00"}};

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

// The run stops at the text that is no number: the lines worked out before it stay, the line it
// stops in is left as it was (no default put into a blank quantity or price), nothing after is
// touched.
TEST_P(FailureTest, RefusesNamingTheCellLeavingThePartialState)
{
    const FailureCase c = GetParam();
    FormTexts texts = withChanges(makeTexts(kAround), c.lines);
    const FormTexts expected = withChanges(withChanges(texts, kTwoLinesDone), c.after);
    QStringList expectedWritten;
    for (const Texts& changes : {kTwoLinesDone, c.after})
        for (const auto& change : changes)
            expectedWritten.append(QString::fromUtf8(change.first));
    QStringList written;
    const QString field = QString::fromUtf8(c.field);
    EXPECT_EQ(ComputeLineTotals(texts, {}, &written),
              UnreadableNumberRefusal(GoodsCellCaption(field), QString::fromUtf8(c.badText), field));
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(written, expectedWritten); // what the window must apply to its controls
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureTest, ::testing::Values(
    FailureCase{"quantity", {{"txtQuant03", "1,2,3"}}, "1,2,3", "txtQuant03", {}},
    FailureCase{"price", {{"txtQuant03", " "}, {"txtPrezzoUni03", "1.5"}}, "1.5", "txtPrezzoUni03", {}},
    FailureCase{"discount read first", {{"txtQuant03", "1,2,3"}, {"txtPrezzoUni03", "4"}, {"txtPercSconto03", "-"}},
                "-", "txtPercSconto03", {}},
    FailureCase{"price read before quantity", {{"txtQuant03", "1,2,3"}, {"txtPrezzoUni03", "4,5,6"}}, "4,5,6",
                "txtPrezzoUni03", {}},
    FailureCase{"rate", {{"txtQuant03", "2"}, {"txtPrezzoUni03", "3"}, {"txtPercIva03", "iva"}}, "iva", "txtPercIva03", {}},
    // Amounts loaded with the document that are no number: the labels stop where they are read.
    FailureCase{"line total", {{"txtPrezzoTot50", "1,2,3"}}, "1,2,3", "txtPrezzoTot50",
                {{"txtImponibile04", "7,00"}, {"txtPrezzoTot04", "7,00"}}},
    FailureCase{"taxable amount", {{"txtImponibile50", "abc"}, {"txtPrezzoTot49", "0,005"}}, "abc", "txtImponibile50",
                {{"txtImponibile04", "7,00"}, {"txtPrezzoTot04", "7,00"}, {"lblTotFattura", "47,385"}}}));

// A cell is named as the grid captions it: its column and its line.
TEST(LineTotalsTest, ACellIsNamedByItsColumnAndLine)
{
    EXPECT_EQ(GoodsCellCaption(QStringLiteral("txtQuant03")), QStringLiteral("Quant. della linea 3"));
    EXPECT_EQ(GoodsCellCaption(QStringLiteral("PrezzoUni50")), QStringLiteral("Prezzo unitario della linea 50"));
    EXPECT_EQ(GoodsCellCaption(QStringLiteral("txtPercSconto51")), QStringLiteral("txtPercSconto51"));
    EXPECT_EQ(GoodsCellCaption(QStringLiteral("lblTotFattura")), QStringLiteral("lblTotFattura"));
}

// An amount whose text would not fit its stored field of 15 characters, or would need an exponent,
// is refused where it is computed: the refused line keeps every text it showed (its defaults are
// taken back), the lines before it keep their new amounts, nothing after it is touched; refused
// totals keep the three labels as they were.
struct RefusalCase {
    const char* what;
    Texts lines;
    const char* focus;   // the refused line's quantity, or "" for the totals
    Texts after;         // what the run changed, besides the two good lines before line 03
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, KeepsWhatTheWindowShowed)
{
    const RefusalCase c = GetParam();
    FormTexts texts = withChanges(makeTexts(kAround), c.lines);
    const FormTexts expected = withChanges(withChanges(texts, kTwoLinesDone), c.after);
    const std::optional<Refusal> refused = ComputeLineTotals(texts);
    ASSERT_TRUE(refused.has_value()) << "not refused";
    EXPECT_EQ(refused->field, QString::fromUtf8(c.focus));
    EXPECT_TRUE(refused->reason.startsWith(QStringLiteral("Attenzione: ")));
    EXPECT_EQ(texts, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::Values(
    RefusalCase{"10^15 needs an exponent", {{"txtQuant03", "1000000"}, {"txtPrezzoUni03", "1000000000"}},
                "txtQuant03", {}},
    RefusalCase{"the largest quantity and price", {{"txtQuant03", "99999999"}, {"txtPrezzoUni03", "999999999999999"}},
                "txtQuant03", {}},
    RefusalCase{"a default taken back", {{"txtQuant03", " "}, {"txtPrezzoUni03", "999999999999999"}},
                "txtQuant03", {}},
    RefusalCase{"a taxable amount that fits and a total that does not",
                {{"txtQuant03", "10"}, {"txtPrezzoUni03", "99999999999"}, {"txtPercIva03", "22,00"}},
                "txtQuant03", {}},
    RefusalCase{"totals too wide",
                {{"txtImponibile04", ""}, {"txtPrezzoTot04", ""}, {"txtQuant04", ""}, {"txtPrezzoUni04", ""},
                 {"txtQuant03", "10"}, {"txtPrezzoUni03", "99999999999"},
                 {"txtImponibile05", "999999999990,00"}, {"txtPrezzoTot05", "999999999990,00"},
                 {"txtImponibile06", "999999999990,00"}, {"txtPrezzoTot06", "999999999990,00"}},
                "", {{"txtImponibile03", "999999999990,00"}, {"txtPrezzoTot03", "999999999990,00"}}}));

// Twelve digits before the comma and two after still fit the field.
TEST(LineTotalsTest, TheWidestAmountThatFitsIsWritten)
{
    FormTexts texts = makeTexts({{"txtQuant01", "1000"}, {"txtPrezzoUni01", "123456789,12"}});
    ComputeLineTotals(texts);
    EXPECT_EQ(texts.get("txtImponibile01"), "123456789120,00");
    EXPECT_EQ(texts.get("lblTotFattura"), "123456789120,00");
}

TEST(LineTotalsTest, FitsAmountField)
{
    EXPECT_TRUE(FitsAmountField(QStringLiteral("-12345678901,00"), 15));
    EXPECT_FALSE(FitsAmountField(QStringLiteral("1234567890123,00"), 15));
    EXPECT_FALSE(FitsAmountField(QStringLiteral("1E15,00"), 15));
    EXPECT_FALSE(FitsAmountField(QStringLiteral("1,2,3"), 15));
    EXPECT_FALSE(FitsAmountField(QString(), 15));
}

} // namespace
