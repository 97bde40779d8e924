// A save over a stored record that another workstation changed since the window showed it: the
// fields the clerk changed are written over the record as it is now, the others keep the stored
// values, and a field both changed otherwise is asked, then written as the clerk chose. The record
// at a position is always the same card: a code corrected elsewhere merges as any other field; only
// a position the file no longer holds is told and nothing is written. A numbered save checks the
// other records also on an overwrite, and tells a record it could not read.
#include "support/core/FaultInjection.h"
#include "support/core/TestFiles.h"

#include "core/app/DocumentNumbering.h"
#include "core/common/FixedText.h"
#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

const RecordLayout& Layout()
{
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.text(QStringLiteral("Codice"), 6).text(QStringLiteral("Giacenza"), 6).text(QStringLiteral("Note"), 10);
        return l;
    }();
    return layout;
}

QByteArray Card(const char* code, const char* stock, const char* note)
{
    Record r(Layout());
    r.setText(QStringLiteral("Codice"), QLatin1String(code));
    r.setText(QStringLiteral("Giacenza"), QLatin1String(stock));
    r.setText(QStringLiteral("Note"), QLatin1String(note));
    return r.bytes();
}

class MergeSave : public ::testing::Test {
protected:
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("Magazzino.pro")); }
    void lay(const QByteArrayList& records)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(records.join());
    }
    QByteArray file() const
    {
        return tavorin::testing::ReadTestFile(path());
    }
    SaveResult save(const QByteArray& mine, const QByteArray& shown, std::vector<FieldChoice> choices = {})
    {
        return SaveRecord(path(), {.record = mine, .position = QStringLiteral("2"), .shown = shown,
                                   .merge = {.layout = &Layout()}, .choices = std::move(choices)});
    }
    QTemporaryDir dir;
};

// The clerk showed record 2 as `shown` and saves `mine`; another workstation left `now` in the
// archive meanwhile.
struct MergeCase {
    const char* name;
    QByteArray shown, mine, now;
    QByteArray stored; // what the archive holds afterwards at record 2; empty: nothing written
    std::vector<FieldConflict> conflicts;
    bool merged;
};

class MergeCases : public MergeSave, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeCases, WritesTheClerksChangesOverTheRecordAsItIsNow)
{
    const MergeCase& c = GetParam();
    const QByteArray first = Card("A1", "3", "prima");
    lay({first, c.now});
    const SaveResult saved = save(c.mine, c.shown);
    EXPECT_EQ(saved.conflicts, c.conflicts);
    EXPECT_EQ(saved.merged, c.merged);
    if (c.stored.isEmpty()) {
        EXPECT_FALSE(saved.written());
        EXPECT_EQ(file(), first + c.now); // nothing written
        return;
    }
    EXPECT_TRUE(saved.written());
    EXPECT_EQ(saved.stored, c.stored);
    EXPECT_EQ(file(), first + c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, MergeCases,
    ::testing::Values(
        MergeCase{"UnchangedSinceShown", Card("VITE", "1000", ""), Card("VITE", "1000", "urgente"),
                  Card("VITE", "1000", ""), Card("VITE", "1000", "urgente"), {}, false},
        MergeCase{"AnImportedStockStays", Card("VITE", "1000", ""), Card("VITE", "1000", "urgente"),
                  Card("VITE", "995", ""), Card("VITE", "995", "urgente"), {}, true},
        MergeCase{"BothChangedOneFieldAlike", Card("VITE", "1000", ""), Card("VITE", "990", "x"),
                  Card("VITE", "990", ""), Card("VITE", "990", "x"), {}, true},
        MergeCase{"BothChangedOneFieldOtherwise", Card("VITE", "1000", ""), Card("VITE", "990", "x"),
                  Card("VITE", "995", "y"), QByteArray(),
                  {{"Giacenza", "990", "995", "995"}, {"Note", "x", "y", "y"}}, false},
        // The record at a position is always the same card: a code corrected elsewhere merges as
        // any other field.
        MergeCase{"ACodeCorrectedElsewhereStays", Card("VITE", "1000", ""), Card("VITE", "1000", "x"),
                  Card("VIT", "1000", ""), Card("VIT", "1000", "x"), {}, true},
        MergeCase{"BothCorrectedTheCodeOtherwise", Card("VITE", "1000", ""), Card("VITI", "1000", ""),
                  Card("VIT", "1000", ""), QByteArray(), {{"Codice", "VITI", "VIT", "VIT"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a file that no longer holds the position shown (cut by hand) has no record to merge with.
TEST_F(MergeSave, APositionTheFileNoLongerHoldsIsTold)
{
    lay({Card("A1", "3", "")});
    const SaveResult saved = save(Card("VITE", "1000", "x"), Card("VITE", "1000", ""));
    EXPECT_EQ(saved.outcome, SaveResult::Outcome::Replaced);
    EXPECT_FALSE(saved.written());
    EXPECT_EQ(file(), Card("A1", "3", ""));
}

// The clerk's answers settle the fields both changed, as long as the archive still holds the
// value the clerk saw there; a value changed once more is asked again.
TEST_F(MergeSave, TheClerksChoiceHoldsOnlyForTheValueAsked)
{
    const QByteArray shown = Card("VITE", "1000", "");
    const QByteArray mine = Card("VITE", "990", "mia");
    lay({Card("A1", "3", ""), Card("VITE", "995", "sua")});
    SaveResult saved = save(mine, shown, {{"Giacenza", "995", false}, {"Note", "sua", true}});
    ASSERT_TRUE(saved.written());
    EXPECT_EQ(saved.stored, Card("VITE", "995", "mia"));

    lay({Card("A1", "3", ""), Card("VITE", "980", "sua")});
    saved = save(mine, shown, {{"Giacenza", "995", false}, {"Note", "sua", true}});
    EXPECT_FALSE(saved.written());
    EXPECT_EQ(saved.conflicts, (std::vector<FieldConflict>{{"Giacenza", "990", "980", "980"}}));
}

// A value that went back to the one shown while the clerk was asked: the record equals, byte for
// byte, the one the window showed, but the answers were about the values another workstation had
// stored then. Neither answer writes over the value put back without asking again.
TEST_F(MergeSave, AnAnswerAboutAValueThatWentBackIsAskedAgain)
{
    const QByteArray shown = Card("VITE", "1000", "prima");
    const QByteArray mine = Card("VITE", "1000", "mia");
    for (const bool keepMine : {false, true}) {
        lay({Card("A1", "3", ""), shown});
        const SaveResult saved = save(mine, shown, {{"Note", "sua", keepMine}});
        EXPECT_FALSE(saved.written()) << keepMine;
        EXPECT_EQ(saved.conflicts, (std::vector<FieldConflict>{{"Note", "mia", "prima", "prima"}})) << keepMine;
        EXPECT_EQ(file(), Card("A1", "3", "") + shown) << keepMine;
    }
    // Answered about the value put back, the answer holds.
    const SaveResult kept = save(mine, shown, {{"Note", "sua", true}, {"Note", "prima", false}});
    ASSERT_TRUE(kept.written());
    EXPECT_EQ(file(), Card("A1", "3", "") + shown);
}

// A document whose lines and total merge as one: a line of each side and one side's total would
// make a total that neither side's lines make.
const RecordLayout& Lines()
{
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.text(QStringLiteral("Codice"), 6)
            .text(QStringLiteral("Quant01"), 4)
            .text(QStringLiteral("Quant02"), 4)
            .text(QStringLiteral("Totale"), 6)
            .text(QStringLiteral("Note"), 10);
        return l;
    }();
    return layout;
}

const QString LinesAndTotal = QStringLiteral("Righe e totale");

RecordMerge LinesMerge()
{
    return {&Lines(),
            {{LinesAndTotal, {QStringLiteral("Quant01"), QStringLiteral("Quant02"), QStringLiteral("Totale")},
              {QStringLiteral("Totale")}}},
            {},
            {},
            {}};
}

QByteArray Lined(const char* first, const char* second, const char* total, const char* note = "")
{
    Record r(Lines());
    r.setText(QStringLiteral("Codice"), QStringLiteral("F1"));
    r.setText(QStringLiteral("Quant01"), QLatin1String(first));
    r.setText(QStringLiteral("Quant02"), QLatin1String(second));
    r.setText(QStringLiteral("Totale"), QLatin1String(total));
    r.setText(QStringLiteral("Note"), QLatin1String(note));
    return r.bytes();
}

// What a choice about the group names: every field of it as the archive holds it.
QString Held(const char* first, const char* second, const char* total)
{
    return QStringList{QLatin1String(first), QLatin1String(second), QLatin1String(total)}.join(QChar(0));
}

// Shown: two lines of 1 and their total 2.
struct GroupCase {
    const char* name;
    QByteArray mine, now;
    std::vector<FieldChoice> choices;
    QByteArray stored; // empty: nothing written, the clerk is asked
    std::vector<FieldConflict> conflicts;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupCases : public MergeSave, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupCases, TheLinesAndTheirTotalAreTakenFromOneSide)
{
    const GroupCase& c = GetParam();
    const QByteArray first = Lined("9", "9", "18");
    lay({first, c.now});
    const SaveResult saved =
        SaveRecord(path(), {.record = c.mine, .position = QStringLiteral("2"), .shown = Lined("1", "1", "2"),
                            .merge = LinesMerge(), .choices = c.choices});
    EXPECT_EQ(saved.conflicts, c.conflicts);
    if (c.stored.isEmpty()) {
        EXPECT_FALSE(saved.written());
        EXPECT_EQ(file(), first + c.now);
        return;
    }
    ASSERT_TRUE(saved.written());
    EXPECT_TRUE(saved.merged);
    EXPECT_EQ(saved.stored, c.stored);
    EXPECT_EQ(file(), first + c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    EachSide, GroupCases,
    ::testing::Values(
        GroupCase{"OnlyTheOtherChangedTheLines", Lined("1", "1", "2", "mia"), Lined("1", "3", "4"), {},
                  Lined("1", "3", "4", "mia"), {}},
        GroupCase{"OnlyTheClerkChangedTheLines", Lined("5", "1", "6"), Lined("1", "1", "2", "sua"), {},
                  Lined("5", "1", "6", "sua"), {}},
        GroupCase{"BothChangedTheLinesAlike", Lined("5", "1", "6", "mia"), Lined("5", "1", "6"), {},
                  Lined("5", "1", "6", "mia"), {}},
        // Each changed another line: asked once for the whole, never a line of each.
        GroupCase{"BothChangedOtherLines", Lined("5", "1", "6", "mia"), Lined("1", "3", "4"), {}, QByteArray(),
                  {{LinesAndTotal, "6", "4", Held("1", "3", "4")}}},
        // Both changed the lines and the other field: the group and the field are asked each once.
        GroupCase{"BothChangedTheLinesAndTheNote", Lined("5", "1", "6", "mia"), Lined("1", "3", "4", "sua"), {},
                  QByteArray(), {{LinesAndTotal, "6", "4", Held("1", "3", "4")}, {"Note", "mia", "sua", "sua"}}},
        GroupCase{"TheClerkKeepsTheirLines", Lined("5", "1", "6", "mia"), Lined("1", "3", "4"),
                  {{LinesAndTotal, Held("1", "3", "4"), true}}, Lined("5", "1", "6", "mia"), {}},
        GroupCase{"TheClerkTakesTheOthersLines", Lined("5", "1", "6", "mia"), Lined("1", "3", "4"),
                  {{LinesAndTotal, Held("1", "3", "4"), false}}, Lined("1", "3", "4", "mia"), {}},
        // The other workstation changed the lines once more after the clerk was asked: asked again.
        GroupCase{"AChoiceAboutOtherLinesIsAskedAgain", Lined("5", "1", "6"), Lined("1", "3", "4"),
                  {{LinesAndTotal, Held("1", "2", "3"), false}}, QByteArray(),
                  {{LinesAndTotal, "6", "4", Held("1", "3", "4")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A numbered record: number and date.
const RecordLayout& Numbered()
{
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.text(QStringLiteral("Numero"), 6).text(QStringLiteral("Data"), 10);
        return l;
    }();
    return layout;
}

QByteArray Document(const char* number, const char* date)
{
    Record r(Numbered());
    r.setText(QStringLiteral("Numero"), QLatin1String(number));
    r.setText(QStringLiteral("Data"), QLatin1String(date));
    return r.bytes();
}

class NumberedOverwrite : public MergeSave {
protected:
    NumberedSave saveAt(const QByteArray& record, const char* position, bool passUnreadable = false)
    {
        return SaveNumberedRecord(path(),
                                  SaveRequest{.record = record, .position = QLatin1String(position), .passUnreadable = passUnreadable},
                                  {&Numbered().field(QStringLiteral("Numero")), &Numbered().field(QStringLiteral("Data")),
                                   [](qint64 n) { return QString::number(n).rightJustified(5, QLatin1Char('0')); }});
    }
};

TEST_F(NumberedOverwrite, AStoredDocumentTakingAnothersNumberIsRefused)
{
    lay({Document("00001", "05/03/2024"), Document("00002", "06/03/2024")});
    const QByteArray before = file();
    const NumberedSave saved = saveAt(Document("00001", "06/03/2024"), "2");
    EXPECT_FALSE(saved.written());
    EXPECT_EQ(saved.outcome, SaveResult::Outcome::Clash);
    ASSERT_TRUE(saved.clash);
    EXPECT_EQ(saved.clash->number, QStringLiteral("00001"));
    // The number after the highest the other documents hold: its own, which no other holds.
    EXPECT_EQ(saved.clash->freeNumber, QStringLiteral("00002"));
    EXPECT_EQ(file(), before);
    // Its own number, or another year's, is no clash.
    EXPECT_TRUE(saveAt(Document("00002", "07/03/2024"), "2").written());
    EXPECT_TRUE(saveAt(Document("00001", "07/03/2023"), "2").written());
}

// An archive may hold two documents of one number, stored before the number was checked: a
// document saved again with the number and year it was shown with is not asked about its number;
// a number or year the clerk changed is checked.
TEST_F(NumberedOverwrite, OnlyANumberTheClerkChangedIsChecked)
{
    const QByteArray old = Document("00010", "06/03/2024");
    const auto overwrite = [&](const QByteArray& record) {
        lay({Document("00010", "05/03/2024"), old, Document("00011", "05/03/2024"), Document("00010", "05/03/2025")});
        return SaveNumberedRecord(path(), SaveRequest{.record = record, .position = QStringLiteral("2"), .shown = old, .merge = RecordMerge{.layout = &Numbered()}},
                                  {&Numbered().field(QStringLiteral("Numero")), &Numbered().field(QStringLiteral("Data")),
                                   [](qint64 n) { return QString::number(n).rightJustified(5, QLatin1Char('0')); }});
    };
    EXPECT_TRUE(overwrite(Document("00010", "07/03/2024")).written());
    EXPECT_TRUE(overwrite(Document("10", "07/03/2024")).written()); // the same number, written otherwise
    EXPECT_EQ(overwrite(Document("00011", "07/03/2024")).outcome, SaveResult::Outcome::Clash);
    EXPECT_EQ(overwrite(Document("00010", "07/03/2025")).outcome, SaveResult::Outcome::Clash);
}

// A merged document that its rework refuses (a total that would not fit) is a refusal, not a number
// clash: no number is offered, nothing is written, and the refusal says why.
TEST_F(NumberedOverwrite, AMergeRefusedIsNoNumberClash)
{
    const QByteArray old = Document("00010", "06/03/2024");
    lay({Document("00010", "05/03/2024"), old});
    const QByteArray before = file();
    const RecordMerge refusing{.layout = &Numbered(), .rework = [](QByteArray&) {
                                   return std::optional<Refusal>(Refusal{QStringLiteral("troppo grande"), QString()});
                               }};
    for (const char* number : {"00010", "00011"}) { // its own number kept, and one changed
        const NumberedSave saved = SaveNumberedRecord(
            path(), SaveRequest{.record = Document(number, "06/03/2024"), .position = QStringLiteral("2"),
                                .shown = Document("00010", "01/03/2024"), .merge = refusing},
            {&Numbered().field(QStringLiteral("Numero")), &Numbered().field(QStringLiteral("Data")),
             [](qint64 n) { return QString::number(n).rightJustified(5, QLatin1Char('0')); }});
        EXPECT_EQ(saved.outcome, SaveResult::Outcome::Refused) << number;
        EXPECT_EQ(saved.refusal.reason, QStringLiteral("troppo grande")) << number;
        EXPECT_FALSE(saved.clash) << number;
        EXPECT_EQ(file(), before) << number;
    }
}

// A stored record the check cannot read stops the save, new or written over its own record, until
// the clerk lets it pass.
TEST_F(NumberedOverwrite, AnUnreadableRecordStopsTheCheckUntilPassedOver)
{
    lay({Document("00001", "05/03/2024"), Document("00002", "06/03/2024"), Document("00003", "07/03/2024")});
    const QByteArray before = file();
    {
        UnreadableRecord bad(0, Numbered().size());
        const NumberedSave appended = saveAt(Document("00001", "08/03/2024"), "");
        EXPECT_EQ(appended.outcome, SaveResult::Outcome::Unreadable);
        EXPECT_EQ(appended.unreadable, std::vector<qint64>{0});
        EXPECT_TRUE(appended.failure.reason.isEmpty());
        const NumberedSave overwritten = saveAt(Document("00001", "06/03/2024"), "2");
        EXPECT_EQ(overwritten.outcome, SaveResult::Outcome::Unreadable);
        EXPECT_EQ(overwritten.unreadable, std::vector<qint64>{0});
        EXPECT_EQ(file(), before);
    }
    UnreadableRecord bad(0, Numbered().size());
    const NumberedSave passed = saveAt(Document("00001", "08/03/2024"), "", true);
    EXPECT_TRUE(passed.written());
    EXPECT_TRUE(passed.unreadable.empty());
    const NumberedSave overwritten = saveAt(Document("00002", "09/03/2024"), "2", true);
    EXPECT_TRUE(overwritten.written());
    EXPECT_TRUE(overwritten.unreadable.empty());
}

} // namespace
