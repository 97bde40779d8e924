/*
 * Checks the arithmetic and storing rules of an article's numbers: VAT added and separated, stock
 * value, stock changes, what a field shows once left and what a save keeps. Numbers travel as
 * texts with a decimal comma, so the expectations pin the written form as well as the amount. A
 * calculation returns its value beside a refusal that carries a message and the control to mend,
 * and the tests look at both. Most rules are laid out as tables of typed and expected texts, and
 * no state is shared between tests. The storing tests go one step further: they fill a whole card,
 * let the save rewrite it in place and compare the fields afterwards.
 */
#include "core/common/Numbers.h"
#include "core/common/LineTotals.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleRecord.h"
#include "core/warehouse/StockMovement.h"

#include <functional>
#include <gtest/gtest.h>

#include "support/core/CaseNames.h"
#include "support/core/QtPrinters.h"

using namespace tavorin;

namespace {

// One row of a price table: the three texts handed to the calculation and the three it must give
// back. All three are compared, so a row also pins which texts stay as typed.
struct PriceCase {
    const char* name;
    PriceTexts before;
    PriceTexts after;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PriceCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

// Two empty fixtures over the same row type, so that each calculation is run only with its own
// table.
class PriceWithVat : public ::testing::TestWithParam<PriceCase> {};
class VatSeparation : public ::testing::TestWithParam<PriceCase> {};

// The order is price, rate, price with VAT, the same for both calculations. Swapped arguments
// would still compile, since all three are plain texts.
PriceTexts p(const char* price, const char* rate, const char* gross)
{
    return {QString::fromUtf8(price), QString::fromUtf8(rate), QString::fromUtf8(gross)};
}

} // namespace

TEST_P(PriceWithVat, GivesThePriceWithVatFromThePriceAndTheRate)
{
    const OrRefusal<PriceTexts> worked = CalculatePriceWithVat(GetParam().before);
    EXPECT_FALSE(worked.refused());
    EXPECT_EQ(worked.value, GetParam().after);
}

// The worked price is rounded to two decimals: 9,99 x 1,22 = 12,1878 gives 12,19. A blank rate
// counts as zero and stays blank, and the earlier 5,00 is overwritten with 10,00. A blank price
// becomes 0,00, while a readable one such as 100 is not rewritten as 100,00.
INSTANTIATE_TEST_SUITE_P(Cases, PriceWithVat, ::testing::Values(
    PriceCase{"ten_at_22", p("10,00", "22,00", "0,00"), p("10,00", "22,00", "12,20")},
    PriceCase{"nine_ninetynine_at_22", p("9,99", "22,00", "0,00"), p("9,99", "22,00", "12,19")},
    PriceCase{"no_rate", p("10,00", "", "5,00"), p("10,00", "", "10,00")},
    PriceCase{"blank_price", p(" ", "22,00", ""), p("0,00", "22,00", "0,00")},
    PriceCase{"whole_result_completed", p("100", "10,00", "0,00"), p("100", "10,00", "110,00")}),
    tavorin::testing::CaseName());

TEST_P(VatSeparation, GivesThePriceWithoutVatAndKeepsThePriceWithVat)
{
    const OrRefusal<PriceTexts> worked = SeparateVat(GetParam().before);
    EXPECT_FALSE(worked.refused());
    EXPECT_EQ(worked.value, GetParam().after);
}

// The price with VAT is divided by 1 + rate / 100: 12,20 / 1,22 = 10,00. The old price plays no
// part in the result, so 3,00 gives way to 0,00 when the price with VAT is blank. In the last row
// 7,5 stays as typed while the price worked out from it is written 7,50.
INSTANTIATE_TEST_SUITE_P(Cases, VatSeparation, ::testing::Values(
    PriceCase{"twelve_twenty_at_22", p("0,00", "22,00", "12,20"), p("10,00", "22,00", "12,20")},
    PriceCase{"blank_gross", p("3,00", "22,00", ""), p("0,00", "22,00", "0,00")},
    PriceCase{"no_rate", p("0,00", "", "7,5"), p("7,50", "", "7,5")}),
    tavorin::testing::CaseName());

// A text no number can be read from refuses the calculation in the card's words, the prices reset
// and the price with VAT to mend.
TEST(PriceCalculations, RefuseAnUnreadableFieldInTheirOwnWordsAndResetThePrices)
{
    // Both refusals point at the same control whichever field was unreadable; only the message
    // tells the two calculations apart.
    const Refusal calculate{CalculatePriceFailedMessage(), QStringLiteral("txtPrezzo_con_Iva")};
    const Refusal separate{SeparateVatFailedMessage(), QStringLiteral("txtPrezzo_con_Iva")};
    // Each row spoils a single field, in the order price, rate, price with VAT, so every one of
    // them is shown to be read.
    for (const PriceTexts& fields : {p("1,2,3", "22,00", "0,00"), p("10,00", "x", "0,00"),
                                     // The price with VAT is replaced, yet it must be a number.
                                     p("10,00", "22,00", ",,")}) {
        const OrRefusal<PriceTexts> worked = CalculatePriceWithVat(fields);
        EXPECT_EQ(worked.refusal, calculate) << fields.price.toStdString();
        EXPECT_EQ(worked.value, ResetPrices());
    }
    // A rate of -100 leaves nothing to divide by, with a price with VAT or without one.
    for (const PriceTexts& fields : {p("0,00", "22,00", "abc"), p("0,00", "-100", "122,00"),
                                     p("0,00", "-100,00", "0,00"), p("0,00", "-100", "-5,00")}) {
        // With a rate of -100 the divisor is 1 - 100 / 100 = 0. All texts in those rows are
        // readable numbers, so the refusal has to come from the divisor and not from the reading.
        const OrRefusal<PriceTexts> separated = SeparateVat(fields);
        EXPECT_EQ(separated.refusal, separate) << fields.rate.toStdString();
        EXPECT_EQ(separated.value, ResetPrices());
    }
    // The checks above compare against ResetPrices and the message function themselves; the
    // literals here pin what those two return. The reset blanks the rate too.
    EXPECT_EQ(ResetPrices(), p("0,00", "", "0,00"));
    EXPECT_EQ(CalculatePriceFailedMessage(),
              QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e l'aliquota "
                             "IVA prima di premere il pulsante Calcola."));
}

TEST(StockValue, IsCostTimesStockNegativeStockIncluded)
{
    const struct {
        const char* cost;
        const char* stock;
        const char* value;
        // The texts expected back, cost and stock included: a blank cost is completed to 0,00 but
        // a blank stock to 0, without decimals.
        StockValueTexts after;
    } cases[] = {
        {"2,50", "4", "", {"2,50", "4", "10,00"}},
        {"2,50", "-3", "0,00", {"2,50", "-3", "-7,50"}},
        {"", " ", "", {"0,00", "0", "0,00"}},
        {"0,333", "3", "", {"0,333", "3", "1,00"}},
    };
    // The value passed in is replaced, as the second row shows with 0,00 turning into -7,50. The
    // last row rounds 0,333 x 3 = 0,999 up to 1,00.
    for (const auto& c : cases)
        EXPECT_EQ(CalculateStockValue({QString::fromUtf8(c.cost), QString::fromUtf8(c.stock), QString::fromUtf8(c.value)})
                      .value,
                  c.after)
            << c.cost << " x " << c.stock;
    // A cost or stock no number can be read from is refused naming its field, the fields as they were.
    const StockValueTexts unreadableCost{QStringLiteral("abc"), QStringLiteral("1"), QString()};
    // Unlike the price calculations, which reset their fields, this one hands the unreadable text
    // back for the clerk to correct.
    const OrRefusal<StockValueTexts> cost = CalculateStockValue(unreadableCost);
    EXPECT_EQ(cost.refusal, UnreadableNumberRefusal(QStringLiteral("Costo"), QStringLiteral("abc"), QStringLiteral("txtCosto")));
    EXPECT_EQ(cost.value, unreadableCost);
    // The cost is blank here, which reads as zero, so the refusal must name the stock.
    const OrRefusal<StockValueTexts> stock = CalculateStockValue({QString(), QStringLiteral("1,,5"), QString()});
    EXPECT_EQ(stock.refusal,
              UnreadableNumberRefusal(QStringLiteral("Giacenza"), QStringLiteral("1,,5"), QStringLiteral("txtGiacenza")));
}

TEST(StockValue, TheTwoRoundingsPartWhereTheProductLiesOffAHalfCent)
{
    // The product of 1,07 x 2,5 in double precision lies just above 2,675, while the double read
    // back from its text "2,675" lies just below it; 0,03 x 5,5 the other way round.
    const struct {
        const char* cost;
        const char* stock;
        // The product is written as text, read back and only then rounded to two decimals; the
        // direct way rounds the product itself. Rows such as 2,50 x 7,5 = 18,75 need no rounding,
        // so both ways agree.
        const char* throughText;
        const char* direct;
    } cases[] = {
        {"1,07", "2,5", "2,67", "2,68"},
        {"0,03", "5,5", "0,17", "0,16"},
        {"1,07", "-2,5", "-2,67", "-2,68"},
        {"2,50", "7,5", "18,75", "18,75"},
        {"3,10", "7,5", "23,25", "23,25"},
        {"0,333", "3", "1,00", "1,00"},
        {"", "", "0,00", "0,00"},
    };
    for (const auto& c : cases) {
        const StockValueTexts fields{QString::fromUtf8(c.cost), QString::fromUtf8(c.stock), QString()};
        EXPECT_EQ(CalculateStockValue(fields, StockValueRounding::ThroughText).value.value, QString::fromUtf8(c.throughText))
            << c.cost << " x " << c.stock;
        EXPECT_EQ(CalculateStockValue(fields, StockValueRounding::Direct).value.value, QString::fromUtf8(c.direct))
            << c.cost << " x " << c.stock;
    }
    EXPECT_TRUE(CalculateStockValue({QStringLiteral("abc"), QStringLiteral("1"), QString()}, StockValueRounding::Direct)
                    .refused());
}

TEST(StockDialog, AddsOrSubtractsByItsCaptionAndGoesBelowZero)
{
    // Blanks around the caption are ignored, but its letters must match in case: the lower-case
    // caption below gives None, not Subtract.
    EXPECT_EQ(StockChangeOf(QStringLiteral(" Quantità da aggiungere: ")), StockChange::Add);
    EXPECT_EQ(StockChangeOf(QStringLiteral("Quantità da sottrarre:")), StockChange::Subtract);
    EXPECT_EQ(StockChangeOf(QStringLiteral("quantità da sottrarre:")), StockChange::None);
    // The arguments are the stock, the quantity, the total now shown and the direction. When
    // adding or subtracting, the shown total has no effect on the result.
    EXPECT_EQ(StockTotal(QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("10"), StockChange::Add).value, "15");
    EXPECT_EQ(StockTotal(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("3"), StockChange::Subtract).value, "-2");
    EXPECT_EQ(StockTotal(QString(), QStringLiteral("4"), QString(), StockChange::Add).value, "4");
    // Decimals are kept as every stock is written: no trailing zeros, no binary noise, four at most.
    EXPECT_EQ(StockTotal(QStringLiteral("35"), QStringLiteral("2,5"), QString(), StockChange::Add).value, "37,5");
    // In double precision 0,1 + 0,2 is slightly above 0,3; rounding to four decimals removes the
    // excess before the text is written.
    EXPECT_EQ(StockTotal(QStringLiteral("0,1"), QStringLiteral("0,2"), QString(), StockChange::Add).value, "0,3");
    EXPECT_EQ(StockTotal(QStringLiteral("5,5"), QStringLiteral("1,12346"), QString(), StockChange::Subtract).value, "4,3765");
    // With no direction the shown total comes back as it is: 9, neither 3 + 5 nor 3 - 5.
    EXPECT_EQ(StockTotal(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("9"), StockChange::None).value, "9");
    // The dialog reads its numbers first (NumbersReadable): another text is a programming error.
    EXPECT_THROW(StockTotal(QStringLiteral("3"), QStringLiteral("x"), QStringLiteral("3"), StockChange::Add),
                 ConversionError);
}

// A worked-out value the article's record could not keep as shown (15 characters, no exponent) is
// refused with a warning naming it, never handed back cut or in exponent form.
TEST(ArticleCalculations, RefuseAValueTheRecordCouldNotKeepAsShown)
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // The limit counts characters, not digits. A positive total may have 15 digits, while a
    // negative one has room for 14 after its sign.
    EXPECT_EQ(StockTotal(s("999999999999998"), s("1"), s("0"), StockChange::Add).value, "999999999999999");
    EXPECT_EQ(StockTotal(s("-99999999999998"), s("1"), s("0"), StockChange::Subtract).value, "-99999999999999");
    // Joins the control and the message so that one comparison covers both, and gives a readable
    // text when nothing was refused.
    const auto refusedAs = [](const std::optional<Refusal>& refused) {
        return refused ? refused->field + QLatin1Char(' ') + refused->reason : QStringLiteral("not refused");
    };
    const QString tooLarge = QStringLiteral(" è troppo grande per essere registrato.\n\r\n\rIndicare un valore più piccolo.");
    // The sum has 16 digits. The control named is the quantity box of the dialog, not the stock
    // field of the card.
    EXPECT_EQ(refusedAs(StockTotal(s("999999999999999"), s("1"), s("0"), StockChange::Add).refusal),
              "txtAggiunta Attenzione: il valore indicato per la giacenza" + tooLarge);
    EXPECT_EQ(refusedAs(StockTotal(s("1234567890123456"), s("1"), s("0"), StockChange::Add).refusal),
              "txtAggiunta Attenzione: il valore indicato per la giacenza" + tooLarge);
    EXPECT_EQ(refusedAs(StockTotal(s("-99999999999999"), s("1"), s("0"), StockChange::Subtract).refusal),
              "txtAggiunta Attenzione: il valore indicato per la giacenza" + tooLarge);
    // The typed price fits with its 15 characters; the result, 1219999999999,99, takes 16. The
    // refusal therefore names the price with VAT, the value that was worked out.
    EXPECT_EQ(refusedAs(CalculatePriceWithVat({s("999999999999,99"), s("22,00"), s("0,00")}).refusal),
              "txtPrezzo_con_Iva Attenzione: il valore indicato per il prezzo con IVA" + tooLarge);
    EXPECT_EQ(refusedAs(SeparateVat({s("0,00"), s(""), s("99999999999999999")}).refusal),
              "txtPrezzo Attenzione: il valore indicato per il prezzo" + tooLarge);
    EXPECT_EQ(refusedAs(CalculateStockValue({s("99999999,00"), s("99999999"), s("0,00")}).refusal),
              "txtValore Attenzione: il valore indicato per il valore della merce in giacenza" + tooLarge);
    EXPECT_EQ(CalculatePriceWithVat({s("100"), s("22,00"), s("0,00")}).value.priceWithVat, "122,00");
}

// The stock field keeps what the quantities that move the stock keep: four decimals, written
// as every stock is written; a text it cannot read is refused (the clerk is told).
TEST(StockField, KeepsFourDecimalsInTheShortestForm)
{
    // The exit rule does not apply the 15-character limit: the 16-digit number passes here and is
    // refused only when the card is stored. A lone comma reads as zero.
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"},           {"  ", "0"},     {"2,5", "2,5"},   {"2,50", "2,5"}, {"37,75", "37,75"},
        {"1,23456", "1,2346"}, {"-3", "-3"}, {"007", "7"},     {"1,2,3", "(refused)"},  {",", "0"},
        {"0,00004", "0"},     {"1234567890123456", "1234567890123456"}, // never in exponent form
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(QuantityFieldExit(QString::fromUtf8(typed), QStringLiteral("0")).value_or(QStringLiteral("(refused)")),
                  QString::fromUtf8(shown))
            << typed;
}

TEST(WholeNumberField, RoundsToAWholeNumberGivesTheBlankResultForBlankAndRefusesTheRest)
{
    // Halves go toward the larger number, so 2,5 gives 3 but -2,5 gives -2.
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"}, {"15", "15"}, {"-3", "-3"}, {"2,5", "3"}, {"-2,5", "-2"}, {"1,2,3", "(refused)"}, {",", "0"},
        {"007", "7"}, {"1234567890123456", "1234567890123456"}, // never in exponent form
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(WholeNumberFieldExit(QString::fromUtf8(typed), QStringLiteral("0")).value_or(QStringLiteral("(refused)")),
                  QString::fromUtf8(shown))
            << typed;
}

// What "Salva" stores of the card's numbers: one case changes one field of a card that otherwise
// shows the record it was loaded from.
enum class Outcome { Stored, Unreadable, TooLarge };
struct StoringCase {
    const char* name;
    const char* field;  // the control the clerk (or the program) changed
    const char* typed;
    const char* stored; // what the control holds once stored; null: the save is refused
    // Rows that are stored can leave this out; a row with a null stored text must name its
    // refusal.
    Outcome outcome = Outcome::Stored;
};
void PrintTo(const StoringCase& c, std::ostream* os) { *os << c.name; }

class CardStoring : public ::testing::TestWithParam<StoringCase> {};

TEST_P(CardStoring, TurnsBlanksIntoZerosRoundsTheCountsAndKeepsAnUntouchedStock)
{
    const StoringCase& c = GetParam();
    ArticleRecord shown;
    // The stock is deliberately not in its shortest form: rewritten it would read 7,5, so a stock
    // kept as it was can be told from one that was rounded.
    const std::pair<const char*, const char*> record[] = {
        {"Giacenza", "007,50"}, {"Sottoscorta", "3"},  {"Costo", "1,00"},   {"Valore", "7,50"},
        {"Prezzo", "2,00"},     {"Prezzo_con_Iva", "2,44"},
    };
    FormTexts card;
    for (const auto& [field, text] : record) {
        shown.setText(QLatin1String(field), QLatin1String(text));
        card.set(QStringLiteral("txt") + QLatin1String(field), QLatin1String(text));
    }
    // Must come after the loop, which would otherwise put the record's text back over the changed
    // field.
    card.set(QLatin1String(c.field), QLatin1String(c.typed));
    const FormTexts before = card;
    // The card is rewritten in place, and the record's bytes let the save see whether the stock
    // was touched.
    const std::optional<Refusal> refused = StoreArticleNumbers(card, shown.bytes());
    EXPECT_EQ(refused.has_value(), c.outcome != Outcome::Stored);
    if (refused) {
        EXPECT_EQ(card, before); // nothing changed on a refused save
        const QString field = QLatin1String(c.field);
        // The rows that are too large concern only the stock and the minimum. Such a row for
        // another field would need its own name in the expected message.
        if (c.outcome == Outcome::TooLarge) {
            EXPECT_EQ(*refused, (Refusal{field == QLatin1String("txtGiacenza")
                                             ? StockTooLargeMessage()
                                             : ValueTooLargeMessage(QStringLiteral("l'avviso sottoscorta")),
                                         field}));
        } else {
            // Named as the card captions the field.
            EXPECT_EQ(*refused, UnreadableNumberRefusal(ArticleFieldCaption(field), Trim(QLatin1String(c.typed)), field));
        }
        // A refused row has no stored text to compare with, so the checks below apply only to a
        // completed save.
        return;
    }
    EXPECT_EQ(card.get(QLatin1String(c.field)), QLatin1String(c.stored));
    // The fields the case left alone are stored as the record holds them, the stock byte for byte.
    for (const auto& [field, text] : record) {
        if (QStringLiteral("txt") + QLatin1String(field) != QLatin1String(c.field)) {
            EXPECT_EQ(card.get(QStringLiteral("txt") + QLatin1String(field)), QLatin1String(text)) << field;
        }
    }
}

// Stock and minimum are rewritten, the amounts only when blank: -1,5 stays as typed. Width is
// judged after rounding: 99999999999,12345 still needs 16 characters with four decimals. 1E16 is
// read as a number, so it is too large rather than unreadable.
INSTANTIATE_TEST_SUITE_P(Table, CardStoring, ::testing::Values(
    StoringCase{"stock untouched", "txtGiacenza", "007,50", "007,50"},
    StoringCase{"stock untouched but for blanks", "txtGiacenza", " 007,50 ", "007,50"},
    StoringCase{"stock blank", "txtGiacenza", "  ", "0"},
    StoringCase{"stock zero", "txtGiacenza", "0,00", "0"},
    StoringCase{"stock positive decimals", "txtGiacenza", "12,345678", "12,3457"},
    StoringCase{"stock negative decimals", "txtGiacenza", "-12,345649", "-12,3456"},
    StoringCase{"stock plus sign", "txtGiacenza", "+4,50", "4,5"},
    StoringCase{"stock largest that fits", "txtGiacenza", "999999999999999", "999999999999999"},
    StoringCase{"stock too large to fit", "txtGiacenza", "9999999999999999", nullptr, Outcome::TooLarge},
    StoringCase{"stock decimals beyond the field", "txtGiacenza", "99999999999,12345", nullptr, Outcome::TooLarge},
    StoringCase{"stock unreadable", "txtGiacenza", "12a", nullptr, Outcome::Unreadable},
    StoringCase{"minimum blank", "txtSottoscorta", "", "0"},
    StoringCase{"minimum rounded up", "txtSottoscorta", "2,6", "3"},
    StoringCase{"minimum rounded down", "txtSottoscorta", "2,4", "2"},
    StoringCase{"minimum negative", "txtSottoscorta", "-2,6", "-3"},
    StoringCase{"minimum too large to fit", "txtSottoscorta", "1E16", nullptr, Outcome::TooLarge},
    StoringCase{"minimum unreadable", "txtSottoscorta", "3 pezzi", nullptr, Outcome::Unreadable},
    StoringCase{"cost blank", "txtCosto", "", "0,00"},
    StoringCase{"cost negative kept for the calculation", "txtCosto", "-1,5", "-1,5"},
    StoringCase{"cost unreadable", "txtCosto", "1,2,3", nullptr, Outcome::Unreadable},
    StoringCase{"value blank", "txtValore", " ", "0,00"},
    StoringCase{"price blank", "txtPrezzo", "", "0,00"},
    StoringCase{"price unreadable", "txtPrezzo", "2 euro", nullptr, Outcome::Unreadable},
    StoringCase{"price with VAT blank", "txtPrezzo_con_Iva", "", "0,00"},
    StoringCase{"price with VAT unreadable", "txtPrezzo_con_Iva", ",,", nullptr, Outcome::Unreadable},
    StoringCase{"value unreadable", "txtValore", "7,5 euro", nullptr, Outcome::Unreadable}),
    tavorin::testing::CaseName());

// With no record shown (a new card) the stock is always rounded, even one that reads as stored.
TEST(CardStoring, RoundsTheStockOfANewCard)
{
    // Only the stock is set. The controls the card lacks are treated as blank and come back filled
    // with zeros, 0 for the minimum and 0,00 for the cost.
    FormTexts card;
    card.set(QStringLiteral("txtGiacenza"), QStringLiteral("007,50"));
    EXPECT_EQ(StoreArticleNumbers(card, QByteArray()), std::nullopt);
    EXPECT_EQ(card.get(QStringLiteral("txtGiacenza")), QStringLiteral("7,5"));
    EXPECT_EQ(card.get(QStringLiteral("txtSottoscorta")), QStringLiteral("0"));
    EXPECT_EQ(card.get(QStringLiteral("txtCosto")), QStringLiteral("0,00"));
}
