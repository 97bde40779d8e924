/*
 * Checks how stored deadline cards become search lines, flag lists, grid cells and dated lists.
 * The search, flag and grid tests work on records in memory, while the date tests write year files
 * into a temporary folder and read them back through DeadlineDateRows. Those tests share a fixture
 * that points DataFolder at the folder first and clears it afterwards. Most of them compare rows
 * by reading number and sort key, so one expected text covers selection, numbering and order
 * together.
 */
#include "core/common/DataFolder.h"
#include "core/deadlines/DeadlineLists.h"
#include "support/core/DeadlineFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::MakeDeadline;
using tavorin::testing::WriteYearFile;

namespace {

// Builds the ten filter texts a search takes, with the given positions filled and the rest left as
// null strings. An empty filter excludes nothing, so filters({}) lists all three cards.
QStringList filters(std::initializer_list<std::pair<int, const char*>> set)
{
    QStringList all(10);
    for (const auto& [index, text] : set)
        all[index] = QString::fromUtf8(text);
    return all;
}

TEST(DeadlineSearch, FiltersOccurInTheirFieldsWithoutRegardToTheCaseOfAToZ)
{
    const std::vector<Record> records = {
        MakeDeadline(QStringLiteral("05/03/2024"), QStringLiteral("09:10"), QStringLiteral("1"),
                     {{"Pagatore", QStringLiteral("Rossi")}, {"Dettagli", QStringLiteral("A")}}),
        MakeDeadline(QStringLiteral("06/04/2024"), QStringLiteral("09:59"), QStringLiteral("1"),
                     {{"Pagatore", QStringLiteral("GROSSI")}, {"Dettagli", QStringLiteral("B")}}),
        MakeDeadline(QStringLiteral("07/03/2024"), QStringLiteral("10:00"), QStringLiteral("1"),
                     {{"Pagatore", QStringLiteral("Èrossi")}, {"Dettagli", QStringLiteral("C")}}),
    };
    // A search line begins with the Dettagli column, and the cards hold A, B and C there, so the
    // first character tells which card passed.
    const auto reasons = [&](const QStringList& f) {
        QStringList first;
        for (const QString& line : SearchDeadlineLines(records, f))
            first.append(line.left(1));
        return first;
    };
    EXPECT_EQ(reasons(filters({})), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(reasons(filters({{0, "/03/"}})), (QStringList{"A", "C"}));
    EXPECT_EQ(reasons(filters({{1, "09:"}})), (QStringList{"A", "B"}));
    EXPECT_EQ(reasons(filters({{2, "ross"}})), (QStringList{"A", "B", "C"}));
    // Filters are combined with AND: all three cards contain ross, but only B also has /04/ in its
    // date.
    EXPECT_EQ(reasons(filters({{2, "ross"}, {0, "/04/"}})), (QStringList{"B"}));
    EXPECT_EQ(reasons(filters({{2, "èross"}})), QStringList{}); // accented letters are not folded
}

TEST(DeadlineFlagLists, EachListTakesItsFlagAsAWholeText)
{
    Record toConfirmAndPay = MakeDeadline(QStringLiteral("05/03/2024"));
    toConfirmAndPay.setText(QStringLiteral("chkDaConfermare"), QStringLiteral("Sì"));
    Record paid = MakeDeadline(QStringLiteral("05/03/2024"));
    paid.setText(QStringLiteral("chkEffettuata"), QStringLiteral("Sì"));
    Record neither = MakeDeadline(QStringLiteral("05/03/2024"));
    // An empty flag counts neither as paid nor as unpaid, and a lower-case sì does not equal Sì,
    // so this card is in none of the three lists.
    neither.setText(QStringLiteral("chkEffettuata"), QString());
    neither.setText(QStringLiteral("chkDaConfermare"), QStringLiteral("sì"));

    EXPECT_TRUE(IsInFlagList(toConfirmAndPay, DeadlineFlagList::ToConfirm));
    EXPECT_TRUE(IsInFlagList(toConfirmAndPay, DeadlineFlagList::PaymentsToMake));
    EXPECT_FALSE(IsInFlagList(toConfirmAndPay, DeadlineFlagList::PaymentsMade));
    EXPECT_TRUE(IsInFlagList(paid, DeadlineFlagList::PaymentsMade));
    EXPECT_FALSE(IsInFlagList(paid, DeadlineFlagList::PaymentsToMake));
    for (DeadlineFlagList list : {DeadlineFlagList::ToConfirm, DeadlineFlagList::PaymentsToMake, DeadlineFlagList::PaymentsMade})
        EXPECT_FALSE(IsInFlagList(neither, list));
}

// The record stores Note before the two flags, but the grid moves it behind them: cells 16 and 17
// are the flags and cell 18 the note.
TEST(DeadlineGrid, CellsFollowTheExportOrderWithTheNotesLast)
{
    const Record record = MakeDeadline(QStringLiteral("05/03/2024"), QStringLiteral("09:30"), QStringLiteral("2"),
                                       {{"Note", QStringLiteral("nota")}, {"Costo", QStringLiteral("12,50")},
                                        {"chkDaConfermare", QStringLiteral("Sì")}});
    const QStringList cells = DeadlineGridCells(record);
    ASSERT_EQ(cells.size(), 19);
    EXPECT_EQ(cells[0], QStringLiteral("05/03/2024"));
    EXPECT_EQ(cells[1], QStringLiteral("09:30"));
    EXPECT_EQ(cells[2], QStringLiteral("Rossi Mario"));
    EXPECT_EQ(cells[14], QStringLiteral("12,50"));
    EXPECT_EQ(cells[16], QStringLiteral("Sì"));
    EXPECT_EQ(cells[17], QStringLiteral("No"));
    EXPECT_EQ(cells[18], QStringLiteral("nota"));
}

// Gives each date test its own empty data folder. DataFolder is state outside the fixture, so
// TearDown resets it before the temporary directory is removed with the fixture object.
class DateLists : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::set(folder.path()); }
    void TearDown() override { DataFolder::set(QString()); }
    QString path(const char* year) const { return DataFolder::file(QLatin1String(year) + QStringLiteral(".sca")); }
    // Writes a row as its reading number, a colon and the sort key, which follows the 19 grid
    // cells at index 19. value() gives an empty string for a shorter row, so that shows as a
    // mismatch.
    static QStringList keys(const DeadlineRows& rows)
    {
        QStringList all;
        for (const DeadlineRow& row : rows.rows)
            all.append(QString::number(row.number) + QLatin1Char(':') + row.cells.value(19));
        return all;
    }
    QTemporaryDir folder;
};

// Reading numbers count the cards that pass, in file order: the April card and the 2023 card take
// none, so the fifth card gets 3. The rows are then sorted by month, day, hour and minute, which
// puts 03020759 first. The capital MARZO still counts as March.
TEST_F(DateLists, TheMonthListIsInOrderOfDateAndTimeWithItsReadingNumbers)
{
    WriteYearFile(path("2024"),
                  {MakeDeadline(QStringLiteral("15/03/2024"), QStringLiteral("10:30")),
                   MakeDeadline(QStringLiteral("02/03/2024"), QStringLiteral("18:00")),
                   MakeDeadline(QStringLiteral("02/04/2024"), QStringLiteral("08:00")),
                   MakeDeadline(QStringLiteral("02/03/2023"), QStringLiteral("08:00")), // another year's card
                   MakeDeadline(QStringLiteral("02/03/2024"), QStringLiteral("07:59"), QStringLiteral("0"),
                                {{"Mese", QStringLiteral("MARZO")}})});
    const DeadlineRows rows = DeadlineDateRows(DeadlineDateList::Month, QDate(2024, 3, 20), CutTail::LeftUntold);
    EXPECT_FALSE(rows.designRows);
    EXPECT_EQ(keys(rows), (QStringList{"3:03020759", "2:03021800", "1:03151030"}));
    ASSERT_EQ(rows.rows.size(), 3u);
    ASSERT_EQ(rows.rows[0].cells.size(), 20);
}

TEST_F(DateLists, TheDayListComparesTheDateText)
{
    WriteYearFile(path("2024"), {MakeDeadline(QStringLiteral("15/03/2024"), QStringLiteral("10:30")),
                                 MakeDeadline(QStringLiteral("16/03/2024"), QStringLiteral("09:00")),
                                 MakeDeadline(QStringLiteral("15/03/2024"), QStringLiteral("08:00"))});
    EXPECT_EQ(keys(DeadlineDateRows(DeadlineDateList::Day, QDate(2024, 3, 15), CutTail::LeftUntold)),
              (QStringList{"2:03150800", "1:03151030"}));
    // A year file with no card for the day gives no rows and leaves designRows false, unlike a
    // missing year file, which sets it.
    const DeadlineRows none = DeadlineDateRows(DeadlineDateList::Day, QDate(2024, 3, 17), CutTail::LeftUntold);
    EXPECT_FALSE(none.designRows);
    EXPECT_TRUE(none.rows.empty());
}

TEST_F(DateLists, AYearWithoutAFileGetsAnEmptyOneAndKeepsTheDesignRows)
{
    const DeadlineRows rows = DeadlineDateRows(DeadlineDateList::Day, QDate(2031, 1, 5), CutTail::LeftUntold);
    EXPECT_TRUE(rows.designRows);
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_TRUE(QFileInfo::exists(path("2031")));
}

// Counted from 30/12/2024, the first card is one day ahead with three days of warning and the
// second is due the same day; the third has passed and 31/02 is no date.
TEST_F(DateLists, ImminentRowsOfNextYearComeAfterThoseOfTheCurrentYear)
{
    WriteYearFile(path("2024"), {MakeDeadline(QStringLiteral("31/12/2024"), QStringLiteral("10:00"), QStringLiteral("3")),
                                 MakeDeadline(QStringLiteral("30/12/2024"), QStringLiteral("09:00"), QStringLiteral("0")),
                                 MakeDeadline(QStringLiteral("29/12/2024"), QStringLiteral("09:00"), QStringLiteral("5")),
                                 MakeDeadline(QStringLiteral("31/02/2024"), QStringLiteral("09:00"), QStringLiteral("5"))});
    EXPECT_EQ(keys(DeadlineDateRows(DeadlineDateList::Imminent, QDate(2024, 12, 30), CutTail::LeftUntold)),
              (QStringList{"2:12300900", "1:12311000"}));
    EXPECT_FALSE(QFileInfo::exists(path("2025")));
    WriteYearFile(path("2025"), {MakeDeadline(QStringLiteral("02/01/2025"), QStringLiteral("09:00"), QStringLiteral("5")),
                                 MakeDeadline(QStringLiteral("01/01/2025"), QStringLiteral("09:00"), QStringLiteral("5"))});
    // The key has no year, so in one common sort 01010900 would come before 12300900. The expected
    // order needs each year sorted on its own, with the numbering carried on to 3 and 4.
    EXPECT_EQ(keys(DeadlineDateRows(DeadlineDateList::Imminent, QDate(2024, 12, 30), CutTail::LeftUntold)),
              (QStringList{"2:12300900", "1:12311000", "4:01010900", "3:01020900"}));
}

} // namespace
