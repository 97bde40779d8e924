/*
 * Exercises the stored invoice archive on real files in a temporary folder: stepping through
 * records, saving, setting a cut tail aside, proposing the next number, and checking the mandatory
 * fields of a save. Records are built from a form by one helper, put on disk raw or through the
 * storage calls, and read back as bytes or as the texts a browse hands to the screen. The fixture
 * gives each test its own folder, so archive and settings file are absent until something creates
 * them. Tables of cases hold the rules that depend on values alone; the other tests follow a
 * sequence of calls on one path, where the file left by one call is the input of the next.
 */
#include "core/storage/IniFile.h"
#include "core/storage/RecordFile.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"
#include "core/invoice/InvoiceSaveChecks.h"
#include "support/core/FixedClock.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/FormWrites.h"
#include "support/core/QtPrinters.h"
#include "support/core/SettingsFileValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavorin;
using tavorin::testing::WriteSettingValue;
using tavorin::testing::WrittenText;

namespace {

// The number is repeated inside a goods description and an attachment text, so a record read back
// can be matched against itself: "00002" must come with "ultima linea 00002" and "allegato 00002".
// A mix of two records would disagree.
InvoiceRecord invoice(const QString& number)
{
    FormTexts form;
    form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    form.set(QStringLiteral("txtNumero"), number);
    form.set(QStringLiteral("txtDescBene50"), QStringLiteral("ultima linea ") + number);
    form.set(QStringLiteral("lblDesc03"), QStringLiteral("allegato ") + number);
    form.setChecked(QStringLiteral("chkSaldata"), true);
    return InvoiceRecordFromForm(form);
}

// Returns void because the ASSERT macros leave by a plain return. A failure here ends this helper
// and marks the test failed, but the calling test goes on to its next statement.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Numbers run from 1, so the record at index i carries number i + 1: storedRecords(3) holds 00001,
// 00002 and 00003 at indices 0, 1 and 2. Equal counts give equal bytes, which lets a test build
// the expected file content a second time.
QByteArray storedRecords(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += invoice(InvoiceNumberText(i)).bytes();
    return bytes;
}

// GoogleTest builds a new fixture object for each test, so m_dir is a fresh folder each time and
// is removed with the object. Tests may therefore leave archives, folders or set-aside tails
// behind.
class ArchiveFolder : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Archivio_Fatture.sdi")); }
    QString settings() const { return m_dir.filePath(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    // A new QFileInfo is made on each call, so the size is never a remembered one. It is 0 for a
    // missing file too; a test that needs the file to be there has to ask for its existence
    // separately.
    qint64 size() const { return QFileInfo(path()).size(); }
    QTemporaryDir m_dir;
};

} // namespace

// ---- browsing -------------------------------------------------------------------------------

struct BrowseCase {
    BrowseButton button;
    // The text of the position as the user sees it, counted from 1. It may be blank, padded or no
    // number at all.
    const char* position;
    qint64 count;
    BrowseStep::Action action;
    // Counted from 0, so one less than the position of the same record. It is compared only when a
    // record is to be read; the -1 of the other rows is a filler.
    qint64 index;
    // No value means the shown position is left alone, while an empty string means it is cleared.
    // The two must not be merged, since Next on an empty archive clears the position and First
    // does not.
    std::optional<QString> newPosition;
};

class BrowsePositions : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowsePositions, FollowTheButtonAndTheCount)
{
    const BrowseCase& c = GetParam();
    // The plan depends on the button, the text and the count alone, so these cases need no file on
    // disk.
    const BrowseStep step = PlanBrowse(c.button, QLatin1String(c.position), c.count);
    EXPECT_EQ(step.action, c.action);
    EXPECT_EQ(step.position, c.newPosition);
    if (c.action == BrowseStep::Action::Read) {
        EXPECT_EQ(step.index, c.index);
    }
}

using A = BrowseStep::Action;
using B = BrowseButton;
// Worked steps with ten records: Previous from "5" reads index 3 and shows "4", Next from "5"
// reads index 5 and shows "6", Last reads index 9 and shows "10". Next at "10" stays, but Previous
// at "12" is invalid and is not pulled back to the last record. A blank position with records
// present leads both Previous and Next to the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowsePositions,
    ::testing::Values(
        BrowseCase{B::First, "", 0, A::EmptyArchive, -1, std::nullopt},
        BrowseCase{B::First, "7", 10, A::Read, 0, "1"},
        BrowseCase{B::Last, "3", 0, A::EmptyArchive, -1, std::nullopt},
        BrowseCase{B::Last, "1", 10, A::Read, 9, "10"},
        BrowseCase{B::Previous, "1", 0, A::Stay, -1, std::nullopt}, // at the first record even when empty
        BrowseCase{B::Previous, " 1 ", 5, A::Stay, -1, std::nullopt},
        BrowseCase{B::Previous, "", 0, A::EmptyArchive, -1, std::nullopt},
        BrowseCase{B::Previous, "", 3, A::Read, 0, "1"},
        BrowseCase{B::Previous, "2", 3, A::Read, 0, "1"},
        BrowseCase{B::Previous, "5", 10, A::Read, 3, "4"},
        BrowseCase{B::Previous, "abc", 3, A::Invalid, -1, std::nullopt},
        BrowseCase{B::Previous, "12", 10, A::Invalid, -1, std::nullopt},
        BrowseCase{B::Next, "", 0, A::EmptyArchive, -1, QString()}, // next empties the position
        BrowseCase{B::Next, "4", 0, A::EmptyArchive, -1, QString()},
        BrowseCase{B::Next, "", 3, A::Read, 0, "1"},
        BrowseCase{B::Next, "5", 10, A::Read, 5, "6"},
        BrowseCase{B::Next, "10", 10, A::Stay, -1, std::nullopt},
        BrowseCase{B::Next, "1", 1, A::Stay, -1, std::nullopt},
        BrowseCase{B::Next, "abc", 3, A::Invalid, -1, std::nullopt},
        BrowseCase{B::Next, "-3", 5, A::Invalid, -1, std::nullopt}));

TEST_F(ArchiveFolder, BrowsingAMissingArchiveCreatesItEmpty)
{
    // Position "1" makes Previous stay without reading a record, and the file must still appear:
    // opening the archive does not depend on whether a record is wanted.
    DocumentBrowse r = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::Previous, QStringLiteral("1"), CutTail::LeftUntold);
    EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::Stay);
    EXPECT_TRUE(QFile::exists(path()));
    // Removed so that the next browse starts from a missing file again, this time along the path
    // that reports an empty archive.
    ASSERT_TRUE(QFile::remove(path()));

    r = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::First, QStringLiteral("3"), CutTail::LeftUntold);
    EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::EmptyArchive);
    EXPECT_EQ(r.position, std::nullopt);
    EXPECT_EQ(size(), 0);

    // Runs on the empty file the previous browse left. The expected position is a present but
    // empty text, which differs from the missing value expected after First.
    r = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::Next, QString(), CutTail::LeftUntold);
    EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::EmptyArchive);
    EXPECT_EQ(r.position, QString());
}

TEST_F(ArchiveFolder, BrowsingLoadsTheWholeRecordAndItsPosition)
{
    writeRaw(path(), storedRecords(3));
    // Next from "1" goes to index 1, the second record, whose number is 00002.
    const DocumentBrowse r = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::Next, QStringLiteral("1"), CutTail::LeftUntold);
    // Stops here on a failed load, since the checks below would only repeat the same failure
    // against an empty list of writes.
    ASSERT_EQ(r.outcome, DocumentBrowse::Outcome::Loaded) << r.failure.reason.toStdString();
    EXPECT_EQ(r.position, QStringLiteral("2"));
    EXPECT_EQ(r.writes.size(), size_t(466 + 12)); // every text, and 12 writes of the flags
    EXPECT_EQ(WrittenText(r.writes, "txtNumero"), "00002");
    EXPECT_EQ(WrittenText(r.writes, "txtDescBene50"), "ultima linea 00002");
    EXPECT_EQ(WrittenText(r.writes, "lblDesc03"), "allegato 00002");
    EXPECT_EQ(WrittenText(r.writes, "chkSaldata"), "1");
}

TEST_F(ArchiveFolder, AFailedBrowseGivesNothingToApply)
{
    writeRaw(path(), storedRecords(2));
    // Three ways to name no record out of two: no number at all, a number past the end, and a
    // number below the first position.
    for (const char* position : {"abc", "9", "0"}) {
        const DocumentBrowse r = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::Previous, QLatin1String(position), CutTail::LeftUntold);
        EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::Failed) << position;
        EXPECT_TRUE(r.writes.empty());
        EXPECT_EQ(r.position, std::nullopt); // the card and lblPosizione stay as they were
        EXPECT_FALSE(r.failure.reason.isEmpty());
    }
    // A folder standing where the archive should be makes the open itself fail. First with a blank
    // position rules out the position as the cause.
    const QString folder = m_dir.filePath(QStringLiteral("cartella.sdi"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const DocumentBrowse r = BrowseStoredDocuments(InvoiceDocuments(folder), BrowseButton::First, QString(), CutTail::LeftUntold);
    EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::Failed);
    EXPECT_EQ(r.position, std::nullopt);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Another workstation keeps the archive locked past the patience, on a share whose locks stop a
// read: the browse loads nothing, moves no position, and tells the archive busy, not unreadable.
TEST_F(ArchiveFolder, ABrowseMeetingAnArchiveHeldLongerIsBusy)
{
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "another's lock stops no read on this share: the browse reads as ever";
    // Two records and a Next from "1" would load the second record if nothing held the file, so
    // the failure below can come only from the lock.
    writeRaw(path(), storedRecords(2));
    tavorin::testing::LockHeldElsewhere other(path(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    const DocumentBrowse r = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::Next, QStringLiteral("1"), CutTail::LeftUntold);
    other.letGo();
    EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::Failed);
    EXPECT_TRUE(r.writes.empty());
    EXPECT_EQ(r.position, std::nullopt);
    EXPECT_TRUE(r.failure.busy);
    // A busy archive is told by its own flag and reason; the error number stays 0, so a caller
    // must not use that number to decide whether the browse failed.
    EXPECT_EQ(r.failure.errorNumber, 0);
    EXPECT_EQ(r.failure.reason, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path(), BusyArchiveReason()));
}

// ---- saving ---------------------------------------------------------------------------------

TEST_F(ArchiveFolder, ANewInvoiceIsAppendedOnceThenOverwritten)
{
    // Without a position the record counts as new: it is appended, and the result carries the
    // position it received, which the next save has to pass back to reach the same record.
    SaveResult r = SaveStoredDocument(InvoiceDocuments(path()), {.record = invoice(QStringLiteral("00001")).bytes()});
    ASSERT_TRUE(r.written()) << r.failure.reason.toStdString();
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Appended);
    EXPECT_EQ(r.position, QStringLiteral("1"));
    EXPECT_EQ(size(), InvoiceRecordSize);

    // The padded position still names record 1. The record is replaced in place, the file keeps
    // its size, and the position comes back without its blanks.
    r = SaveStoredDocument(InvoiceDocuments(path()), {.record = invoice(QStringLiteral("00009")).bytes(), .position = QStringLiteral(" 1 ")});
    ASSERT_TRUE(r.written()) << r.failure.reason.toStdString();
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Saved);
    EXPECT_EQ(r.position, QStringLiteral("1"));
    EXPECT_EQ(size(), InvoiceRecordSize);

    r = SaveStoredDocument(InvoiceDocuments(path()), {.record = invoice(QStringLiteral("00002")).bytes()});
    EXPECT_EQ(r.position, QStringLiteral("2"));
    // Reading the first record after the second append shows that the overwrite reached record 1
    // and that the append left it alone.
    const DocumentBrowse first = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::First, QString(), CutTail::LeftUntold);
    EXPECT_EQ(WrittenText(first.writes, "txtNumero"), "00009");
}

TEST_F(ArchiveFolder, ASaveToAPositionThatNamesNoRecordWritesNothing)
{
    writeRaw(path(), storedRecords(2));
    const QByteArray before = storedRecords(2);
    // With two records "3" is one past the end, and it is refused instead of being taken as an
    // append; only a save without a position adds a record. "1,5" is refused too, not cut down to
    // 1.
    for (const char* position : {"abc", "0", "3", "-1", "1,5"}) {
        const SaveResult r = SaveStoredDocument(InvoiceDocuments(path()), {.record = invoice(QStringLiteral("99999")).bytes(), .position = QLatin1String(position)});
        EXPECT_FALSE(r.written()) << position;
        EXPECT_FALSE(r.failure.reason.isEmpty());
    }
    // The whole content is compared, because a wrong overwrite of an existing record would leave
    // the size unchanged.
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ArchiveFolder, AnArchiveThatCannotBeOpenedIsNeverReplaced)
{
    // A folder at the archive's own path stands for an archive that exists but cannot be opened.
    // The save has to fail and leave it there, not put a new file in its place.
    ASSERT_TRUE(QDir().mkdir(path()));
    const SaveResult r = SaveStoredDocument(InvoiceDocuments(path()), {.record = invoice(QStringLiteral("00001")).bytes()});
    EXPECT_FALSE(r.written());
    EXPECT_FALSE(r.failure.reason.isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(ArchiveFolder, StrayTrailingBytesAreNotARecordAndAreSetAsideBeforeAnAppend)
{
    // Two whole records and 100 bytes more: the length is no multiple of the record size, and the
    // remainder is the tail.
    writeRaw(path(), storedRecords(2) + QByteArray(100, 'z'));
    {
        // The window's "Nuovo" sets the cut aside and tells what the count met.
        const NewDocumentNumber proposed = ProposeInvoiceNumber(settings(), path(), CutTail::SetAside);
        EXPECT_EQ(proposed.count, 2);
        // The cut names the archive, its 2 whole records, the 100 loose bytes and the file beside
        // the archive that received them.
        EXPECT_EQ(proposed.cut, (ArchiveCut{path(), 2, 100, path() + ".scheda-tronca", {}}));
    }
    EXPECT_EQ(size(), 2 * InvoiceRecordSize);
    const DocumentBrowse last = BrowseStoredDocuments(InvoiceDocuments(path()), BrowseButton::Last, QString(), CutTail::LeftUntold);
    EXPECT_EQ(last.position, QStringLiteral("2"));
    EXPECT_EQ(WrittenText(last.writes, "txtNumero"), "00002");

    // Cut again, met by the save: the tail goes aside first and the invoice after the whole two.
    writeRaw(path(), storedRecords(2) + QByteArray(100, 'y'));
    const SaveResult r = SaveStoredDocument(InvoiceDocuments(path()), {.record = invoice(QStringLiteral("00003")).bytes()});
    EXPECT_TRUE(r.written());
    EXPECT_EQ(r.position, QStringLiteral("3"));
    // The first tail already occupies the plain name, so the second gets the suffix -2 and both
    // tails are kept.
    EXPECT_EQ(r.tailSetAside, (ArchiveCut{path(), 2, 100, path() + ".scheda-tronca-2", {}}));
    // Had the append gone after the 100 loose bytes, the third record would start off its boundary
    // and the size would not be three whole records.
    EXPECT_EQ(size(), 3 * InvoiceRecordSize);
}

TEST_F(ArchiveFolder, TwoWorkstationsAppendingAtOnceNeverTakeTheSameRecord)
{
    // Enough appends for the two processes to overlap for a good while; together they must leave
    // 1000 records.
    constexpr int perStation = 500;
    std::vector<QByteArray> batches[2];
    for (int station = 0; station < 2; ++station) {
        for (int i = 0; i < perStation; ++i) {
            // The letter tells the station and the four digits the order within it, from A0000 to
            // A0499 and from B0000 to B0499. Everything is built before the fork, so the children
            // do nothing but append.
            const QString number = QStringLiteral("%1%2").arg(QChar(u'A' + station)).arg(i, 4, 10, QLatin1Char('0'));
            batches[station].push_back(invoice(number).bytes());
        }
    }
    // The pipe serves as a starting gate. No byte is ever written to it: a read blocks while some
    // process holds the write end open, and returns once the last copy is closed.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t children[2];
    for (int station = 0; station < 2; ++station) {
        children[station] = ::fork();
        ASSERT_GE(children[station], 0);
        // The child first closes its own copy of the write end; while it held one, its read could
        // never see the end of the pipe.
        if (children[station] == 0) {
            ::close(gate[1]);
            char c;
            (void)!::read(gate[0], &c, 1); // both start when the gate closes
            // Opened after the fork, so each process has a file handle of its own, as two
            // workstations would. A handle inherited from the parent would share its file offset.
            RecordFile file(path(), InvoiceRecordSize);
            // The exit code tells the parent which step failed, 2 for the open and 3 for an
            // append. Leaving through _exit keeps the child from running the rest of the test and
            // from removing the parent's temporary folder.
            if (!file.open())
                ::_exit(2);
            for (const QByteArray& record : batches[station])
                if (!file.append(record))
                    ::_exit(3);
            // Closed by hand because _exit runs no destructors.
            file.close();
            ::_exit(0);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    // Both children must have ended before the file is measured and read.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    // If two appends had landed on the same place, one would have replaced the other and the file
    // would be shorter than 1000 records.
    EXPECT_EQ(size(), 2 * perStation * InvoiceRecordSize);
    std::vector<InvoiceRecord> stored;
    ASSERT_TRUE(ForEachRecord(path(), InvoiceRecordSize, CutTail::LeftUntold, [&](const QByteArray& bytes, qint64) { stored.emplace_back(bytes); }));
    ASSERT_EQ(qint64(stored.size()), 2 * perStation);
    QSet<QString> seen;
    int next[2] = {0, 0};
    for (const InvoiceRecord& record : stored) {
        // A record is asked for its texts without the txt prefix of the form's controls, while the
        // lbl and chk names below keep theirs.
        const QString number = record.text(QStringLiteral("Numero"));
        // A record is whole: its first and last fields belong to the same invoice.
        EXPECT_EQ(record.text(QStringLiteral("DescBene50")), QStringLiteral("ultima linea ") + number);
        EXPECT_EQ(record.text(QStringLiteral("lblDesc03")), QStringLiteral("allegato ") + number);
        EXPECT_EQ(record.flag(QStringLiteral("chkSaldata")), true);
        const int station = number.at(0).unicode() - u'A';
        // Fatal, because station is used as an index into next just below.
        ASSERT_TRUE(station == 0 || station == 1) << number.toStdString();
        // Each workstation's invoices follow one another in the order it appended them.
        EXPECT_EQ(number.mid(1).toInt(), next[station]++);
        // The set drops duplicates, so its size at the end shows that the 1000 numbers differ from
        // one another.
        seen.insert(number);
    }
    EXPECT_EQ(seen.size(), 2 * perStation);
}

// ---- numbering ------------------------------------------------------------------------------

struct NumberTextCase {
    qint64 number;
    const char* text;
};
class InvoiceNumbers : public ::testing::TestWithParam<NumberTextCase> {};
// Five digits is a least width, not a fixed one: 42 is padded to "00042", while 100000 keeps its
// six digits.
TEST_P(InvoiceNumbers, HaveFiveDigitsAtLeastAndAreNeverCut)
{
    EXPECT_EQ(InvoiceNumberText(GetParam().number), QLatin1String(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(Cases, InvoiceNumbers,
                         ::testing::Values(NumberTextCase{0, "00000"}, NumberTextCase{1, "00001"},
                                           NumberTextCase{42, "00042"}, NumberTextCase{99999, "99999"},
                                           NumberTextCase{100000, "100000"}, NumberTextCase{1234567, "1234567"}));

struct ProposalCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::optional<QString> start; // none: no settings file
    int stored;
    int strayBytes;
    NewDocumentNumber::Outcome outcome;
    // The start the proposal reports. It is "1" when the setting is missing or blank, and the
    // unreadable text itself when it is no number.
    const char* usedStart;
    const char* number;
};

// ArchiveFolder is a plain fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class NewInvoiceNumbers : public ArchiveFolder, public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(NewInvoiceNumbers, AreTheStartPlusTheStoredInvoices)
{
    const ProposalCase& c = GetParam();
    if (c.start) {
        ASSERT_TRUE(WriteSettingValue(settings(), QStringLiteral("Numerazione Fatture"), QStringLiteral("Inizio"),
                                      *c.start));
    }
    // Zero bytes are enough because the proposal rests on how many whole records there are, not on
    // what they contain. With neither records nor stray bytes no file is written, and the call
    // meets a missing archive.
    if (c.stored > 0 || c.strayBytes > 0)
        writeRaw(path(), QByteArray(c.stored * InvoiceRecordSize + c.strayBytes, '\0'));
    // Holds the date still, so the proposed one can be compared with a constant.
    const tavorin::testing::FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(10, 30)));

    const NewDocumentNumber n = ProposeInvoiceNumber(settings(), path(), CutTail::LeftUntold);
    EXPECT_EQ(n.outcome, c.outcome);
    EXPECT_EQ(n.start, QLatin1String(c.usedStart));
    // The count is reported even when the start cannot be read: the "abc" case still expects 2.
    EXPECT_EQ(n.count, c.stored);
    EXPECT_EQ(n.number, QLatin1String(c.number));
    EXPECT_EQ(n.date, c.outcome == NewDocumentNumber::Outcome::Proposed ? QStringLiteral("09/03/2024") : QString());
    EXPECT_TRUE(QFile::exists(path())); // a missing archive is created empty
    // With LeftUntold the 500 stray bytes of one case stay in the archive; they are left out of
    // the count but not removed.
    EXPECT_EQ(size(), c.stored * InvoiceRecordSize + c.strayBytes);
}

using O = NewDocumentNumber::Outcome;
// The number is the start plus the whole records stored: 1 + 41 gives 00042, 99999 + 1 gives
// 100000, and 10 + 2 gives 00012 although 500 stray bytes follow. A blank start counts as 1, so
// two stored records lead to 00003.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewInvoiceNumbers,
    ::testing::Values(ProposalCase{"nothingYet", std::nullopt, 0, 0, O::Proposed, "1", "00001"},
                      ProposalCase{"fortyOneStored", "1", 41, 0, O::Proposed, "1", "00042"},
                      ProposalCase{"startSeven", "7", 0, 0, O::Proposed, "7", "00007"},
                      ProposalCase{"pastFiveDigits", "99999", 1, 0, O::Proposed, "99999", "100000"},
                      ProposalCase{"blankStart", "   ", 2, 0, O::Proposed, "1", "00003"},
                      ProposalCase{"partialRecord", "10", 2, 500, O::Proposed, "10", "00012"},
                      ProposalCase{"lettersInStart", "abc", 2, 0, O::StartInvalid, "abc", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveFolder, NoNumberWhenTheArchiveCannotBeOpened)
{
    // A readable start leaves the archive as the one cause of failure. The start is still
    // reported, but no number is.
    ASSERT_TRUE(WriteSettingValue(settings(), QStringLiteral("Numerazione Fatture"), QStringLiteral("Inizio"),
                                  QStringLiteral("5")));
    ASSERT_TRUE(QDir().mkdir(path()));
    const NewDocumentNumber n = ProposeInvoiceNumber(settings(), path(), CutTail::LeftUntold);
    EXPECT_EQ(n.outcome, NewDocumentNumber::Outcome::ArchiveFailed);
    EXPECT_EQ(n.start, QStringLiteral("5"));
    EXPECT_TRUE(n.number.isEmpty());
    EXPECT_FALSE(n.failure.reason.isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// ---- mandatory fields of a save -------------------------------------------------------------

namespace {
// The fields the check before a save asks for, and no others. A plain "x" serves even for the
// date, quantity and price, because this check looks for blank fields and does not read values.
FormTexts completeInvoice()
{
    FormTexts form;
    for (const char* control : {"txtTipoDocumento", "txtNumero", "txtData", "txtDenominazioneDitta",
                                "txtDenominazioneCliente", "txtQuant01", "txtDescBene01", "txtPrezzoUni01"})
        form.set(QLatin1String(control), QStringLiteral("x"));
    return form;
}
} // namespace

struct MandatoryCase {
    std::vector<const char*> emptied;
    const char* focus;
    InvoiceSection section; // with the summary section on screen
    // 0 when the field is not on a goods page.
    int goodsPage;
};

class SaveChecks : public ::testing::TestWithParam<MandatoryCase> {};

TEST_P(SaveChecks, StopAtTheFirstEmptyField)
{
    const MandatoryCase& c = GetParam();
    FormTexts form = completeInvoice();
    // Blanks and a tab have to count as empty.
    for (const char* control : c.emptied)
        form.set(QLatin1String(control), QStringLiteral("  \t "));
    // The section passed in is the one on screen, and it comes back when the failing field has no
    // section of its own, as with the document type, number and date.
    const std::optional<CheckFailure> failure = FirstSaveCheckFailure(form, InvoiceSection::Summary);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->focus, QLatin1String(c.focus));
    EXPECT_EQ(failure->section, c.section);
    EXPECT_EQ(failure->goodsPage, c.goodsPage);
    EXPECT_TRUE(failure->message.startsWith(QStringLiteral("Attenzione: è obbligatorio ")));
}

using S = InvoiceSection;
// Where two fields are emptied, the order of the checks decides, not the order in the row: the
// customer's name is listed before the issuer's, yet the issuer's is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveChecks,
    ::testing::Values(MandatoryCase{{"txtTipoDocumento", "txtPrezzoUni01"}, "txtTipoDocumento", S::Summary, 0},
                      MandatoryCase{{"txtNumero"}, "txtNumero", S::Summary, 0},
                      MandatoryCase{{"txtData"}, "txtData", S::Summary, 0},
                      MandatoryCase{{"txtDenominazioneCliente", "txtDenominazioneDitta"}, "txtDenominazioneDitta",
                                    S::Issuer, 0},
                      MandatoryCase{{"txtDenominazioneCliente"}, "txtDenominazioneCliente", S::Customer, 0},
                      MandatoryCase{{"txtQuant01", "txtDescBene01"}, "txtQuant01", S::Goods, 1},
                      MandatoryCase{{"txtDescBene01"}, "txtDescBene01", S::Goods, 1},
                      MandatoryCase{{"txtPrezzoUni01"}, "txtPrezzoUni01", S::Goods, 1}));

TEST(SaveChecksMessages, AreTheWindowsOwnTexts)
{
    FormTexts form = completeInvoice();
    EXPECT_EQ(FirstSaveCheckFailure(form, InvoiceSection::Issuer), std::nullopt);
    form.set(QStringLiteral("txtQuant02"), QString()); // only the first line is required
    EXPECT_EQ(FirstSaveCheckFailure(form, InvoiceSection::Issuer), std::nullopt);

    form.set(QStringLiteral("txtDenominazioneDitta"), QString());
    // The section on screen is Goods here, and the issuer's name is still the one reported. The
    // line breaks inside the text are compared as they stand.
    EXPECT_EQ(FirstSaveCheckFailure(form, InvoiceSection::Goods)->message,
              QStringLiteral("Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.\n\r\n\r"
                             "Se tale denominazione non esiste, ripetere il cognome e nome del titolare nello stesso "
                             "campo."));
    // Starts again from a complete form; the issuer's name emptied above would be reported before
    // the quantity.
    form = completeInvoice();
    form.set(QStringLiteral("txtQuant01"), QString());
    EXPECT_EQ(FirstSaveCheckFailure(form, InvoiceSection::Issuer)->message,
              QStringLiteral("Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa "
                             "ai beni e servizi forniti."));
}
