#include "core/app/ListRules.h"
#include "core/storage/RecordFile.h"
#include "core/common/Text.h"
#include "support/core/CaseNames.h"
#include "support/core/FaultInjection.h"

#include <QTemporaryDir>
#include <cerrno>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

struct SearchCase {
    const char* name;
    QStringList filters;
    QStringList fields;
    bool listed;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchRuleTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchRuleTest, ListsWhenEnoughFiltersOccur)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(SearchRule(c.filters).matches(c.fields), c.listed);
}

const QString Rossi = QStringLiteral("ROSSI");
const QString Roma = QStringLiteral("Roma");

INSTANTIATE_TEST_SUITE_P(Cases, SearchRuleTest, ::testing::Values(
    SearchCase{"all blank lists everything", {"", "  "}, {Rossi, Roma}, true},
    SearchCase{"case of A..Z ignored", {"rossi", ""}, {Rossi, Roma}, true},
    SearchCase{"part of the field", {"ss", "om"}, {Rossi, Roma}, true},
    SearchCase{"one of two filled filters missing", {"rossi", "milano"}, {Rossi, Roma}, false},
    SearchCase{"blanks-only filter does not raise the count but is found",
               {"rossi", " "}, {Rossi, QStringLiteral("Reggio Emilia")}, true},
    SearchCase{"a filter with a leading blank is searched with it", {" rossi", ""}, {Rossi, Roma}, false},
    SearchCase{"accented letters keep their case", {QString::fromUtf8("è")}, {QString::fromUtf8("PERCHÈ")}, false}),
    tavorin::testing::CaseName());

TEST(SearchRule, CountsFilledFilters)
{
    EXPECT_EQ(SearchRule({"a", " ", "", " b "}).filledFilters(), 2);
}

// Lines as a sorted list holds them.
const QStringList Provinces = {"AG - Agrigento", "AR - Arezzo", "BS - Brescia", "CA - Cagliari",
                               "RG - Ragusa", "RM - Roma"};

struct FindCase {
    const char* name;
    int selected;
    const char* text;
    const char* remembered;
    int expected;
    const char* rememberedAfter;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindNextLineTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindNextLineTest, SelectsTheNextMatch)
{
    const FindCase& c = GetParam();
    QString remembered = QString::fromUtf8(c.remembered);
    EXPECT_EQ(FindNextLine(Provinces, c.selected, QString::fromUtf8(c.text), remembered), c.expected);
    EXPECT_EQ(remembered, QString::fromUtf8(c.rememberedAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindNextLineTest, ::testing::Values(
    FindCase{"new text from the first line", 3, "re", "", 1, "re"},
    FindCase{"same text from the line after the selection", 1, "re", "re", 2, "re"},
    FindCase{"same text wraps round to the first line", 5, "ag", "ag", 0, "ag"},
    FindCase{"same text starts after the first line when none was selected", -1, "ag", "ag", 3, "ag"},
    FindCase{"same text in other case ends on the selected line", 5, "ROMA", "roma", 5, "roma"},
    FindCase{"no match keeps the selection", 2, "qq", "", 2, "qq"},
    FindCase{"no match without a selection selects the first", -1, "qq", "", 0, "qq"},
    FindCase{"empty text matches nothing", -1, "", "x", 0, ""},
    FindCase{"blanks are part of the text", -1, " - r", "", 4, " - r"}),
    tavorin::testing::CaseName());

TEST(FindNextLine, EmptyListSelectsNothing)
{
    QString remembered;
    EXPECT_EQ(FindNextLine({}, -1, QStringLiteral("x"), remembered), -1);
}

TEST(ListChoice, APickReadsTheRecordAtItsLinesPosition)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordLayout layout;
    layout.text(QStringLiteral("Nome"), 10).text(QStringLiteral("Note"), 10);
    const QString path = dir.filePath(QStringLiteral("Prova.pro"));
    RecordFile file(path, layout.size());
    ASSERT_TRUE(file.open());
    for (const auto& [nome, note] : {std::pair{"Rossi", "primo"}, std::pair{"Bianchi", "x"},
                                     std::pair{"Rossi", "secondo"}}) {
        Record r(layout);
        r.setText(QStringLiteral("Nome"), QString::fromUtf8(nome));
        r.setText(QStringLiteral("Note"), QString::fromUtf8(note));
        ASSERT_TRUE(file.append(r.bytes()));
    }
    file.close();

    bool read = false;
    const auto noteAt = [&](qint64 position) -> QString {
        const ListedRecord listed = ReadListedRecord(path, layout.size(), position, CutTail::LeftUntold);
        read = listed.read.read();
        return listed.record ? Record(layout, *listed.record).text(QStringLiteral("Note")) : QStringLiteral("(none)");
    };
    EXPECT_EQ(noteAt(1), QStringLiteral("primo"));
    EXPECT_TRUE(read);
    EXPECT_EQ(noteAt(3), QStringLiteral("secondo"));
    // A position the file does not hold: read, and nothing there.
    for (const qint64 position : {0, 4}) {
        EXPECT_EQ(noteAt(position), QStringLiteral("(none)")) << position;
        EXPECT_TRUE(read) << position;
    }
    // A record that cannot be read (a bad sector) is no record gone: nothing, and the failure.
    {
        const tavorin::testing::UnreadableRecord bad(1, layout.size());
        const ListedRecord unread = ReadListedRecord(path, layout.size(), 2, CutTail::LeftUntold);
        EXPECT_FALSE(unread.record);
        ASSERT_EQ(unread.read.failures.size(), 1u);
        EXPECT_EQ(unread.read.failures[0].path, path);
        EXPECT_EQ(unread.read.failures[0].failure.errorNumber, EIO);
    }
    // A file that cannot be opened: nothing, and the failure with which file it was.
    const QString missing = dir.filePath(QStringLiteral("no/such/Prova.pro"));
    const ListedRecord unread = ReadListedRecord(missing, layout.size(), 1, CutTail::LeftUntold);
    EXPECT_FALSE(unread.record);
    ASSERT_EQ(unread.read.failures.size(), 1u);
    EXPECT_EQ(unread.read.failures[0].path, missing);
}

// A search lists what its walk found only where the walk read the archive: one that stopped on the
// way (another workstation's lock kept past a reader's patience) would list a part as if it were
// every match. Records passed over and a cut tail are no failure of the read: their lines stay.
TEST(ListedIfRead, AnArchiveNotReadListsNothingAndOneReadWithPassedOverRecordsListsWhatItFound)
{
    const ListLines found{{QStringLiteral("ROSSI MARIO"), 1}, {QStringLiteral("VERDI LUCA"), 3}};
    struct Case {
        const char* name;
        ArchiveReadOutcome read;
        bool listed;
    };
    ArchiveReadOutcome busy;
    busy.addFailure(ArchiveReadFailure{QStringLiteral("Clienti.pro"), {.reason = QStringLiteral("occupato"), .busy = true}});
    ArchiveReadOutcome passedOver;
    passedOver.addUnreadable(QStringLiteral("Clienti.pro"), 1);
    ArchiveReadOutcome cut;
    cut.addCut(ArchiveCut{QStringLiteral("Clienti.pro"), 3, 17, QStringLiteral("Clienti.pro.scheda-tronca"), {}});
    for (const Case& c : {Case{"read whole", {}, true}, Case{"stopped busy", busy, false},
                          Case{"a record passed over", passedOver, true}, Case{"cut", cut, true}}) {
        SCOPED_TRACE(c.name);
        const ArchiveLines listed = ListedIfRead(ArchiveLines{found, c.read});
        EXPECT_EQ(listed.lines.size(), c.listed ? found.size() : 0);
        EXPECT_EQ(listed.read.failures, c.read.failures) << "what the read met goes on to be told";
        EXPECT_EQ(listed.read.unreadable.size(), c.read.unreadable.size());
    }
}

TEST(SortListLines, IdenticalLinesKeepEachItsRecordInTheOrderTheyCame)
{
    ListLines lines = {{QStringLiteral("Rossi Ugo"), 4}, {QStringLiteral("Bianchi"), 2}, {QStringLiteral("ROSSI UGO"), 9},
                       {QStringLiteral("Rossi Ugo"), 1}, {QStringLiteral("Rossi Ugo"), 7}};
    SortListLines(lines);
    EXPECT_EQ(lines, (ListLines{{QStringLiteral("Bianchi"), 2}, {QStringLiteral("Rossi Ugo"), 4},
                                {QStringLiteral("ROSSI UGO"), 9}, {QStringLiteral("Rossi Ugo"), 1},
                                {QStringLiteral("Rossi Ugo"), 7}}));
}

} // namespace

TEST(SortListLines, OrdersAsTheLineComparisonAndKeepsEqualLinesInPlace)
{
    // Lines that differ only past the first twelve units, or only in case, or where one is the
    // beginning of another; a unit beyond ASCII, zero units and an empty line.
    QStringList texts = {
        QStringLiteral("N. 10        Data: 01/02/2024"), QStringLiteral("N. 1         Data: 01/02/2024"),
        QStringLiteral("Rossi        Mario      b"),    QStringLiteral("ROSSI        MARIO      A"),
        QStringLiteral("rossi        mario      a"),    QStringLiteral("Rossi        Mario"),
        QStringLiteral("Rossi"),                        QStringLiteral("ROSSI"),
        QStringLiteral("Ross"),                         QStringLiteral("Ferrà"),
        QStringLiteral("Ferra"),                        QStringLiteral("FERRÀ"),
        QString(),                                      QStringLiteral("[x]"),
        QStringLiteral("_nota"),                        QString(QChar(0)) + QStringLiteral("a"),
        QStringLiteral("N. 100       Data: 01/02/2024"), QStringLiteral("N. 1         Data: 01/01/2024"),
        // A zero unit where another line ends, within four units and just past them.
        QStringLiteral("Ro") + QChar(0),                QStringLiteral("Ro"),
        QStringLiteral("Ross") + QChar(0),              QStringLiteral("Rossi Mar"),
        QStringLiteral("Rossi Ma") + QChar(0),          QStringLiteral("ROSSI MA"),
    };
    // Enough lines that the sort is not a simple insertion, many sharing long beginnings, tens of
    // them alike but for case, some with units beyond 255 where they part.
    for (int n = 0; n < 300; ++n) {
        texts.append(QStringLiteral("Cliente %1 %2").arg(n % 7).arg((n * 37) % 101));
        texts.append(QStringLiteral("%1ata del prestito   %2 € %3").arg(QChar(n % 5 < 2 ? u'r' : u'R')).arg(n % 3).arg(n % 4));
        if (n % 5 == 0)
            texts.append(QStringLiteral("Rata del prestito   %1 %2 %3").arg(n % 3).arg(QChar(0x158 - n % 7)).arg(n % 2));
    }
    // Each line stands for a record of its own, so equal lines are told apart by where they came.
    ListLines lines;
    for (const QString& text : texts)
        lines.append({text, lines.size() + 1});
    ListLines expected = lines;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ListLine& a, const ListLine& b) { return CompareListText(a.text, b.text) < 0; });

    SortListLines(lines);

    EXPECT_EQ(lines, expected);
    // Equal but for case: in the order they came.
    const QStringList sorted = ListTexts(lines);
    EXPECT_LT(sorted.indexOf(QStringLiteral("ROSSI        MARIO      A")),
              sorted.indexOf(QStringLiteral("rossi        mario      a")));
    EXPECT_LT(sorted.indexOf(QStringLiteral("Rossi")), sorted.indexOf(QStringLiteral("ROSSI")));
}
