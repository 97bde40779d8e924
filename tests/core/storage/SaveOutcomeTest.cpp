// What a save comes to is one outcome, and each outcome carries the details the window needs to
// tell it: one small archive per outcome, with the file checked to hold what the outcome says.
#include "support/core/CaseNames.h"
#include "support/core/FaultInjection.h"

#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace tavorin;
using namespace tavorin::testing;
using Outcome = SaveResult::Outcome;

namespace {

// Runs SaveRecord against a table of small archives and checks the result and the bytes left on
// disk. Every archive is built from one two-field layout, through which records are also compared
// and merged. Each row of the table gives the starting bytes, a fault, the request and what must
// come of it. The parameterized test lays the file, keeps the fault in place only while the save
// runs, then makes the checks common to all rows before those of the row itself.
const RecordLayout& Layout()
{
    // Built once and kept for the whole run, because the merges below store its address and the
    // constants below already need it while they are being initialised.
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.text(QStringLiteral("Codice"), 6).text(QStringLiteral("Note"), 8);
        return l;
    }();
    return layout;
}

QByteArray Card(const char* code, const char* note)
{
    // Goes through Record, so that the expected bytes have the same field places and padding as
    // the layout gives them.
    Record r(Layout());
    r.setText(QStringLiteral("Codice"), QLatin1String(code));
    r.setText(QStringLiteral("Note"), QLatin1String(note));
    return r.bytes();
}

// These two are positions 1 and 2 of most archives below. The second has an empty note, so a card
// "B2" with a note differs from it in that field alone.
const QByteArray First = Card("A1", "prima");
const QByteArray Second = Card("B2", "");

// A stored record with the new one's code stands against it.
bool SameCode(const char* candidate, const char* stored, qint64)
{
    const FieldSpec& code = Layout().field(QStringLiteral("Codice"));
    // With no stored record there is nothing to clash with, so the pointer is tested before its
    // field is read.
    return stored && FieldText(candidate, code) == FieldText(stored, code);
}

// The rows fill these members by place, not by name, so a member added or moved here means
// changing the rows too.
struct OutcomeCase {
    const char* name;
    QByteArray laid;              // the archive before the save (a cut tail included)
    // A function and not a ready fault, so that the fault begins when the test calls it and not
    // when the table is built. The shared_ptr<void> lets faults of different types fit one member
    // and still destroys each one properly.
    std::function<std::shared_ptr<void>()> fault; // what goes wrong while the save runs
    SaveRequest request;
    bool checked = false;         // the save runs the SameCode check
    Outcome outcome;
    // Counted from 1 and kept as text; empty in the rows where nothing is written.
    QString position;             // where the record now stands
    QByteArray after;             // the archive after the save
    // May be left out, as "clash" and "replaced" do: the test then makes only the common checks.
    std::function<void(const SaveResult&, const QString& path)> details = {};
};

// GoogleTest finds this by its name and prints the row's name for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Stands for no fault, so the test can call the member without asking whether there is one.
std::shared_ptr<void> None() { return nullptr; }

const RecordMerge Merge{.layout = &Layout()};
// A merge whose worked-out fields would not fit: its rework refuses the record.
const RecordMerge Refusing{.layout = &Layout(),
                           .derived = {QStringLiteral("Note")},
                           .rework = [](QByteArray&) { return std::optional<Refusal>(Refusal{QStringLiteral("troppo grande"), QString()}); }};

std::vector<OutcomeCase> Cases()
{
    // Two different notes typed over the same empty one: together they make the conflict that the
    // "conflicts" and "refused" rows start from.
    const QByteArray mine = Card("B2", "mia");
    const QByteArray theirs = Card("B2", "sua");
    return {
        {"saved", First + Second, None, {.record = mine, .position = QStringLiteral("2")}, false, Outcome::Saved,
         QStringLiteral("2"), First + mine,
         [=](const SaveResult& r, const QString&) {
             // The lambda captures by copy because it runs after this function has returned and
             // its locals are gone.
             EXPECT_EQ(r.stored, mine);
             EXPECT_FALSE(r.merged);
         }},
        {"merged", First + Card("B2", ""), None,
         {.record = Card("A9", "mia"), .position = QStringLiteral("2"), .shown = Card("A9", ""), .merge = Merge},
         false, Outcome::Saved, QStringLiteral("2"), First + Card("B2", "mia"),
         [](const SaveResult& r, const QString&) {
             EXPECT_TRUE(r.merged); // the code the other workstation wrote stays
             // The card was shown as A9 without a note and comes back as A9 with "mia", while the
             // file holds B2 without a note. Only the note changed here and only the code there,
             // so the stored record is B2 with "mia".
             EXPECT_EQ(r.stored, Card("B2", "mia"));
         }},
        {"appended", First + Second, None, {.record = Card("C3", "")}, true, Outcome::Appended, QStringLiteral("3"),
         First + Second + Card("C3", ""),
         [](const SaveResult& r, const QString&) { EXPECT_FALSE(r.tailSetAside); }},
        {"appended after a cut tail set aside", First + QByteArray("B2"), None, {.record = Card("C3", "")}, false,
         Outcome::Appended, QStringLiteral("2"), First + Card("C3", ""),
         [](const SaveResult& r, const QString& path) {
             // Stops this check here when no tail was reported, before the lines below reach into
             // it.
             ASSERT_TRUE(r.tailSetAside);
             EXPECT_EQ(r.tailSetAside->path, path);
             EXPECT_EQ(r.tailSetAside->wholeRecords, 1);
             // The archive was laid as one whole record and the two bytes "B2"; the new record
             // takes their place at position 2.
             EXPECT_EQ(r.tailSetAside->cutBytes, 2);
             EXPECT_FALSE(r.tailSetAside->setAside.isEmpty());
         }},
        {"conflicts", First + theirs, None,
         {.record = mine, .position = QStringLiteral("2"), .shown = Second, .merge = Merge}, false,
         Outcome::Conflicts, QString(), First + theirs,
         [](const SaveResult& r, const QString&) {
             // The note was shown empty, then became "mia" here and "sua" in the file: both sides
             // changed the same field, so neither is chosen and the file keeps "sua".
             EXPECT_EQ(r.conflicts, (std::vector<FieldConflict>{{"Note", "mia", "sua", "sua"}}));
         }},
        {"clash", First + Second, None, {.record = Card("A1", "")}, true, Outcome::Clash, QString(),
         First + Second},
        {"refused", First + theirs, None,
         {.record = mine, .position = QStringLiteral("2"), .shown = Second, .merge = Refusing}, false,
         Outcome::Refused, QString(), First + theirs,
         [](const SaveResult& r, const QString&) { EXPECT_EQ(r.refusal, (Refusal{QStringLiteral("troppo grande"), QString()})); }},
        {"unreadable",
         First + Second,
         [] { return std::make_shared<UnreadableRecord>(0, Layout().size()); },
         {.record = Card("C3", "")},
         true,
         Outcome::Unreadable,
         QString(),
         First + Second,
         [](const SaveResult& r, const QString&) { EXPECT_EQ(r.unreadable, std::vector<qint64>{0}); }},
        {"unreadable passed over",
         First + Second,
         [] { return std::make_shared<UnreadableRecord>(0, Layout().size()); },
         {.record = Card("C3", ""), .passUnreadable = true},
         true,
         Outcome::Appended,
         QStringLiteral("3"),
         First + Second + Card("C3", ""),
         [](const SaveResult& r, const QString&) { EXPECT_TRUE(r.unreadable.empty()); }},
        {"replaced", First, None, {.record = mine, .position = QStringLiteral("2"), .shown = Second}, false,
         Outcome::Replaced, QString(), First},
        {"cut, its tail kept", First + QByteArray("B2"), [] { return std::make_shared<NoNewFilesFolder>(); },
         {.record = Card("C3", "")}, false, Outcome::Cut, QString(), First + QByteArray("B2"),
         [](const SaveResult& r, const QString& path) {
             ASSERT_TRUE(r.cut);
             EXPECT_EQ(r.cut->path, path);
             EXPECT_EQ(r.cut->wholeRecords, 1);
             EXPECT_EQ(r.cut->cutBytes, 2);
             // The reason travels inside the cut itself, beside the count of whole records and of
             // bytes left over.
             EXPECT_FALSE(r.cut->failure.reason.isEmpty());
             EXPECT_FALSE(r.cut->failure.busy);
         }},
        {"busy", First + Second, [] { return std::make_shared<BusyFile>(QStringLiteral("Archivio.pro")); },
         {.record = mine, .position = QStringLiteral("2")}, false, Outcome::Failed, QString(), First + Second,
         [](const SaveResult& r, const QString&) {
             EXPECT_TRUE(r.failure.busy);
             EXPECT_FALSE(r.failure.reason.isEmpty());
             EXPECT_EQ(r.failure.errorNumber, 0); // no privileges to send the clerk to
         }},
        {"busy append", First + Second,
         [] { return std::make_shared<BusyFile>(QStringLiteral("Archivio.pro")); }, {.record = Card("C3", "")}, true,
         Outcome::Failed, QString(), First + Second,
         [](const SaveResult& r, const QString&) { EXPECT_TRUE(r.failure.busy); }},
        {"failed write", First + Second,
         [] {
             // The first write fails and writes nothing; the one that puts the record back goes through.
             return std::make_shared<NestedPlan>([failed = false](const filecalls::CallSite& site) mutable {
                 // An empty verdict lets the call go through. The flag belongs to the plan, and a
                 // new plan is made for each run, so the first write fails every time.
                 if (site.call != filecalls::Call::Write || failed)
                     return filecalls::Verdict{};
                 failed = true;
                 return filecalls::Verdict{EIO};
             });
         },
         {.record = mine, .position = QStringLiteral("2")}, false, Outcome::Failed, QString(), First + Second,
         [](const SaveResult& r, const QString&) {
             EXPECT_FALSE(r.failure.reason.isEmpty());
             EXPECT_EQ(r.failure.errorNumber, EIO);
             EXPECT_FALSE(r.failure.busy);
             // The old bytes went back with the later write, so the archive is whole although the
             // save failed.
             EXPECT_FALSE(r.damaged);
         }},
        {"failed position", First + Second, None, {.record = mine, .position = QStringLiteral("due")}, false,
         Outcome::Failed, QString(), First + Second,
         [](const SaveResult& r, const QString&) {
             // Compares the whole failure, so the busy flag and the error number must also be at
             // their defaults: no file error is behind this one.
             EXPECT_EQ(r.failure, FileFailure{.reason = QStringLiteral("La posizione \"due\" non è un numero intero")});
         }},
    };
}

class SaveOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(SaveOutcomes, EachOutcomeCarriesItsDetailsAndTheFileHoldsWhatItSays)
{
    const OutcomeCase& c = GetParam();
    QTemporaryDir dir;
    // The busy rows name this same file in their fault, so the two names must stay equal.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Archivio.pro"));
    {
        // Closed at the end of this block, so the bytes are handed to the system before the save
        // opens the file.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.laid);
    }
    SaveResult saved;
    {
        // Lives only as long as this block: the save meets the fault, while the checks below read
        // the archive back without it.
        const std::shared_ptr<void> fault = c.fault();
        // A default-made conflict check compares nothing, so only the rows marked as checked can
        // end in a clash.
        saved = SaveRecord(path, c.request, c.checked ? StoredRecordConflict(SameCode) : StoredRecordConflict());
    }
    EXPECT_EQ(saved.outcome, c.outcome);
    EXPECT_EQ(saved.written(), c.outcome == Outcome::Saved || c.outcome == Outcome::Appended);
    EXPECT_EQ(saved.position, c.position);
    if (!saved.written()) {
        EXPECT_TRUE(saved.stored.isEmpty());
    }
    if (c.outcome != Outcome::Conflicts) {
        EXPECT_TRUE(saved.conflicts.empty());
    }
    // A refusal is no failure of the file, and a failure no refusal: each is its own result.
    if (c.outcome != Outcome::Failed && c.outcome != Outcome::Cut) {
        EXPECT_EQ(saved.failure, FileFailure{});
    }
    if (c.outcome != Outcome::Refused) {
        EXPECT_EQ(saved.refusal, Refusal{});
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the file whole, so a change to a neighbouring record or a byte too many fails the
    // row as well.
    EXPECT_EQ(f.readAll(), c.after);
    // Calling an empty std::function throws, hence the test for rows without details.
    if (c.details)
        c.details(saved, path);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveOutcomes, ::testing::ValuesIn(Cases()), tavorin::testing::CaseName());

} // namespace
