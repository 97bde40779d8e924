/*
 * Checks the texts and yes-or-no answers that warehouse lists draw from an ArticleRecord. Records
 * are built in memory from field and value pairs and handed to the line, minimum, value, total and
 * type functions, whose results are compared exactly. No file or window takes part, and the tests
 * share no state, so they can run in any order.
 */
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"
#include "support/core/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// Fields left out of the list are never set, which is how tests get a card with no note or no
// type.
ArticleRecord article(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    ArticleRecord r;
    for (const auto& [name, value] : fields)
        r.setText(QLatin1String(name), QString::fromUtf8(value));
    return r;
}

} // namespace

TEST(ArticleLines, PadOrCutEveryColumnButTheLast)
{
    const ArticleRecord r = article({{"Codice", " A1 "}, {"Marca", "Pirelli"}, {"Modello", "P7"},
                                     {"Descrizione", "Gomma estiva"}, {"Costo", "12,50"}, {"Giacenza", "-3"},
                                     {"Valore", "-37,50"}, {"Note", "ultima nota lunga"}});
    // The blanks stored around "A1" are gone, and the code fills a column of 30: 2 characters and
    // 28 blanks.
    const QString code = QStringLiteral("A1") + QString(28, QLatin1Char(' '));
    EXPECT_EQ(ArticleSearchLine(r), code + QStringLiteral("  Pirelli P7") + QString(30, QLatin1Char(' ')) +
                                        QStringLiteral("  Costo: 12,50          ") + QStringLiteral("  Giacenza: -3             ") +
                                        QStringLiteral("  Note: ultima nota lunga"));
    // The description column is 50 wide, 12 characters and 38 blanks here. The euro sign stands
    // outside the 15 places of the cost, so "12,50" still gets 10 blanks.
    EXPECT_EQ(ArticleValueLine(r), code + QStringLiteral("  Gomma estiva") + QString(38, QLatin1Char(' ')) +
                                       QStringLiteral("  Costo: € 12,50          ") +
                                       QStringLiteral("  Giacenza: -3             ") + QStringLiteral("  Valore: € -37,50"));
    EXPECT_EQ(InventoryLine(r), code + QStringLiteral("  Pirelli P7") + QString(30, QLatin1Char(' ')) +
                                    QStringLiteral("  Costo: € 12,50          ") + QStringLiteral("  Giacenza: -3             ") +
                                    QStringLiteral("  Valore: € -37,50"));

    // A brand and model longer than 40 together are cut.
    const ArticleRecord longer = article({{"Codice", "B"}, {"Marca", QString(30, QLatin1Char('M')).toUtf8().constData()},
                                          {"Modello", "ModelloLungo"}});
    const QString line = ArticleSearchLine(longer);
    // The second column starts at 32, after 30 for the code and 2 blanks between. 30 letters, a
    // blank and 9 letters of the model make 40, so "ngo" is lost.
    EXPECT_EQ(line.mid(32, 40), QString(30, QLatin1Char('M')) + QStringLiteral(" ModelloLu"));
    // An empty last column keeps its caption and gets no padding.
    EXPECT_TRUE(line.endsWith(QStringLiteral("  Note: ")));
}

// The longest cost and stock the card stores show whole on every line that lists them, each
// followed by the next caption: a column cut short would show another number.
TEST(ArticleLines, TheLongestCostAndStockShowWhole)
{
    // Each number is 15 characters, the full width of the column, so just the two separating
    // blanks may follow it.
    const ArticleRecord r = article({{"Codice", "B"}, {"Costo", "123456789012,34"}, {"Giacenza", "999999999999999"},
                                     {"Valore", "123456789012,34"}});
    for (const QString& line : {ArticleSearchLine(r), ArticleValueLine(r), InventoryLine(r)}) {
        EXPECT_TRUE(line.contains(QStringLiteral("Costo: 123456789012,34  Giacenza: "))
                    || line.contains(QStringLiteral("Costo: € 123456789012,34  Giacenza: ")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("Giacenza: 999999999999999  ")))
            << line.toStdString();
    }
}

// Equal stock and minimum count as below. Compared as text, "10" would sort before "9" and give
// the wrong answer. When either side is no number the result is empty, neither true nor false.
TEST(BelowMinimum, ComparesStockAndMinimumAsNumbers)
{
    const struct {
        const char* stock;
        const char* minimum;
        std::optional<bool> listed;
    } cases[] = {
        {"5", "5", true}, {"6", "5", false}, {"10", "9", false}, {"-2", "0", true}, {"9", "10", true},
        {"", "3", std::nullopt}, {"3", "x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBelowMinimum(article({{"Giacenza", c.stock}, {"Sottoscorta", c.minimum}})), c.listed)
            << c.stock << " / " << c.minimum;
}

TEST(InventoryValue, ListsOnlyReadableValues)
{
    EXPECT_EQ(InventoryValueOf(article({{"Valore", "10,10"}})), 10.10);
    EXPECT_EQ(InventoryValueOf(article({{"Valore", "-7,50"}})), -7.5);
    EXPECT_EQ(InventoryValueOf(article({{"Valore", "  "}})), std::nullopt);
    EXPECT_EQ(InventoryValueOf(article({{"Valore", "1,2,3"}})), std::nullopt);
}

// Two decimals are the least shown and four the most: 1000 is completed to "1000,00", 0.125 keeps
// its three, 0.12345 becomes "0,1235". Thousands are not separated.
TEST(InventoryTotal, IsRoundedOnceToFourDecimalsAndCompletedAfterTheEuroSign)
{
    const std::pair<double, const char*> cases[] = {
        {10.10 + 20.20, "€ 30,30"}, {1234.5, "€ 1234,50"}, {1000, "€ 1000,00"}, {0.125, "€ 0,125"},
        {0, "€ 0,00"}, {0.12345, "€ 0,1235"}, {-7.5, "€ -7,50"},
    };
    for (const auto& [sum, shown] : cases)
        EXPECT_EQ(InventoryTotalText(sum), QString::fromUtf8(shown)) << sum;
}

TEST(InventoryOfType, MatchesPartOfTheTypeAsTypedWithoutRegardToCase)
{
    const ArticleRecord gomme = article({{"Tipologia", "Gomme"}});
    const ArticleRecord gommista = article({{"Tipologia", "GOMMISTA"}});
    const ArticleRecord none = article({});
    EXPECT_TRUE(InInventoryOfType(gomme, QStringLiteral("gom")));
    EXPECT_TRUE(InInventoryOfType(gommista, QStringLiteral("gom")));
    EXPECT_FALSE(InInventoryOfType(none, QStringLiteral("gom")));
    // A filter of blanks alone lets through even a card without a type.
    EXPECT_TRUE(InInventoryOfType(none, QStringLiteral("  ")));
    // The blanks typed around a type take part in the comparison.
    EXPECT_FALSE(InInventoryOfType(gomme, QStringLiteral(" gom")));
    // The title drops the outer blanks that the comparison keeps, and a blank filter gets the
    // title for all articles.
    EXPECT_EQ(InventoryTypeTitle(QStringLiteral(" gom ")), QStringLiteral("gom"));
    EXPECT_EQ(InventoryTypeTitle(QStringLiteral(" ")), QStringLiteral("Tutti gli articoli in magazzino."));
}
