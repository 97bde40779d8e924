// Each step of the save road that keeps data safe, with the test that fails when it is taken out:
// the record's flush, the folder's flush of a new archive (at its open, and with the record when
// the open's failed), the open of an archive another workstation made at the same moment, the
// record-size check, the append's lock held until the close, the stock update's lock, a write of
// no byte taken for a full disk, the new file's flush before the rename, the folder's flush after
// it, the room reserved before a write over the old file, the old bytes put back after a failed
// close and the clerk told when they could not be, and the start-up clean-up that removes only the
// program's own temporaries of the data folder. The lock tests run two real processes, whose
// outcome depends on the lock.
#include "support/core/ArticleFixtures.h"
#include "support/core/FaultInjection.h"
#include "support/core/ShortRecords.h"
#include "support/core/SettingsFileValues.h"

#include "core/storage/IniFile.h"
#include "core/storage/AtomicFile.h"
#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"
#include "core/warehouse/ArticleImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <set>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavorin;
using namespace tavorin::testing;
using filecalls::Call;
using filecalls::Verdict;

namespace {

constexpr int kSize = kShortRecord;


// In a child made by fork: a workstation of its own shares no descriptor (nor its lock) with this
// one, so every inherited descriptor but `keep` is closed.
void CloseInheritedDescriptors(int keep = -1)
{
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep)
            ::close(fd);
}


// The other workstation's sign, in a child, that it waits for this one's lock: the lock wait's
// first pause writes a byte into `fd`.
void TellLockWaitInto(int fd)
{
    filecalls::SetWaitingPass([fd](filecalls::Waiting step, int) {
        if (step == filecalls::Waiting::Begin)
            (void)!::write(fd, "w", 1);
    });
}

// Whether the child was seen waiting for the lock (TellLockWaitInto) within `ms`: not when it ended
// first, which closed its end of the pipe, nor when the time ran out.
::testing::AssertionResult SeenWaitingForTheLock(int fd, int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(std::max<qint64>(left.count(), 0)));
        if (polled < 0 && errno == EINTR && left.count() > 0)
            continue;
        char byte = 0;
        if (polled == 1 && ::read(fd, &byte, 1) == 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the other workstation was never seen waiting for the lock";
    }
}

// How long a child may take to reach the lock on a loaded machine.
constexpr int kReachesTheLockMs = 20000;

// A record appended and the file closed, as a save does: success or failure.
Told AppendAndClose(const QString& path, const char* record)
{
    RecordFile file(path, kSize);
    const bool ok = file.open() && file.append(ShortRecords({record})) && file.close();
    return ok ? Told::Success : Told::Failure;
}

class SaveRoadSteps : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(SaveRoadSteps, TheRecordIsFlushedBeforeTheSaveReturns)
{
    SurvivesAPowerCut(WriteScenario(dir.path(), [&] { LayFolder(dir.path(), {{"Clienti.pro", ShortRecords({"one"})}}); },
                                    [&] { return AppendAndClose(file("Clienti.pro"), "two"); }),
                      QStringLiteral("Clienti.pro"));
}

TEST_F(SaveRoadSteps, ANewArchiveIsFlushedIntoItsFolderBeforeTheSaveReturns)
{
    SurvivesAPowerCut(WriteScenario(dir.path(), [&] { EmptyFolder(dir.path()); },
                                    [&] { return AppendAndClose(file("Clienti.pro"), "first"); }));
}

// One workstation's record whose close fails is taken back under the lock it kept, before the
// other workstation, waiting for that lock, appends: the other's record is never cut off with it.
TEST_F(SaveRoadSteps, AnAppendKeepsItsLockUntilTheClose)
{
    const QString path = file("Clienti.pro");
    LayFile(path, ShortRecords({"one"}));
    RecordFile mine(path, kSize);
    ASSERT_TRUE(mine.open());
    ASSERT_TRUE(mine.append(ShortRecords({"mine"})));
    int waiting[2];
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) { // the other workstation
        CloseInheritedDescriptors(waiting[1]);
        TellLockWaitInto(waiting[1]);
        RecordFile theirs(path, kSize);
        const bool ok = theirs.open() && theirs.append(ShortRecords({"theirs"})) && theirs.close();
        ::_exit(ok ? 0 : 1);
    }
    ::close(waiting[1]);
    EXPECT_TRUE(SeenWaitingForTheLock(waiting[0], kReachesTheLockMs));
    ::close(waiting[0]);
    {
        // The close tells a delayed write error: the record must go.
        // Only the first close fails: the flag lives with this plan, so each run of the test
        // starts with its close still to fail.
        tavorin::testing::NestedPlan faultPlan([failed = false](const filecalls::CallSite& site) mutable {
            if (site.call == Call::Close && !failed) {
                failed = true;
                return Verdict{EIO};
            }
            return Verdict{};
        });
        EXPECT_FALSE(mine.close());
        faultPlan.remove();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(BytesOrNone(path), ShortRecords({"one", "theirs"}));
}

// Another workstation lowers the same article's stock while this one holds the lock: this update
// must wait, then lower the stock the other left, so neither change is lost.
TEST_F(SaveRoadSteps, TheStockUpdateHoldsTheLock)
{
    const QString path = file("Magazzino.pro");
    const StoredArticle screw{QStringLiteral("VITE-M6"), QStringLiteral("Vite M6"), QStringLiteral("0,20"),
                              QStringLiteral("22"), QStringLiteral("10")};
    WriteArticleFile(path, ArticleFileBytes({screw}));
    RecordFile other(path, ArticleRecordSize);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.lock());
    int waiting[2];
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t importer = ::fork();
    ASSERT_GE(importer, 0);
    if (importer == 0) { // this workstation's import of 2 pieces
        CloseInheritedDescriptors(waiting[1]);
        TellLockWaitInto(waiting[1]);
        ChosenArticle chosen;
        chosen.code = screw.code;
        chosen.position = 1;
        const StockUpdate update = LowerArticleStock(chosen, QStringLiteral("2"), StockValueRounding::Direct, path);
        ::_exit(update.outcome == StockUpdate::Outcome::Done ? 0 : 1);
    }
    ::close(waiting[1]);
    EXPECT_TRUE(SeenWaitingForTheLock(waiting[0], kReachesTheLockMs));
    ::close(waiting[0]);
    StoredArticle lowered = screw;
    lowered.stock = QStringLiteral("7"); // the other workstation took 3
    ASSERT_TRUE(other.write(0, lowered.record().bytes()));
    other.close();
    int status = 0;
    ASSERT_EQ(::waitpid(importer, &status, 0), importer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    RecordFile stored(path, ArticleRecordSize);
    QByteArray bytes;
    ASSERT_TRUE(stored.open() && stored.read(0, &bytes));
    EXPECT_EQ(ArticleRecord(bytes)["Giacenza"].trimmed(), QStringLiteral("5"));
}

// Another workstation lowers the stock while this one, which showed the article before, saves its
// card over the record: the save must wait for the lock, then read the lowered stock and keep it
// beside the note the clerk typed.
TEST_F(SaveRoadSteps, TheSaveOverAStoredRecordHoldsTheLock)
{
    const QString path = file("Magazzino.pro");
    const StoredArticle screw{QStringLiteral("VITE-M6"), QStringLiteral("Vite M6"), QStringLiteral("0,20"),
                              QStringLiteral("22"), QStringLiteral("10")};
    WriteArticleFile(path, ArticleFileBytes({screw}));
    const QByteArray shown = screw.record().bytes();
    RecordFile other(path, ArticleRecordSize);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.lock());
    int waiting[2];
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) { // this workstation's card, the note changed
        CloseInheritedDescriptors(waiting[1]);
        TellLockWaitInto(waiting[1]);
        ArticleRecord mine(shown);
        mine.setText(QStringLiteral("Note"), QStringLiteral("urgente"));
        const SaveResult saved = SaveRecord(path, {.record = mine.bytes(), .position = QStringLiteral("1"), .shown = shown,
                                                   .merge = {.layout = &ArticleRecord::Layout()}});
        ::_exit(saved.written() ? 0 : 1);
    }
    ::close(waiting[1]);
    EXPECT_TRUE(SeenWaitingForTheLock(waiting[0], kReachesTheLockMs));
    ::close(waiting[0]);
    StoredArticle lowered = screw;
    lowered.stock = QStringLiteral("7");
    ASSERT_TRUE(other.write(0, lowered.record().bytes()));
    other.close();
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    RecordFile stored(path, ArticleRecordSize);
    QByteArray bytes;
    ASSERT_TRUE(stored.open() && stored.read(0, &bytes));
    EXPECT_EQ(ArticleRecord(bytes)["Giacenza"].trimmed(), QStringLiteral("7"));
    EXPECT_EQ(ArticleRecord(bytes)["Note"], QStringLiteral("urgente"));
}

WriteScenario Replacement(const QString& folder, const QString& path)
{
    return WriteScenario(folder, [=] { LayFolder(folder, {{QFileInfo(path).fileName(), "old settings"}}); },
                         [=] { return WriteFileAtomically(path, "new settings").failed() ? Told::Failure : Told::Success; });
}

TEST_F(SaveRoadSteps, TheNewFileIsFlushedBeforeItIsRenamedOverTheOldOne)
{
    SurvivesAPowerCut(Replacement(dir.path(), file("s.ini")));
}

TEST_F(SaveRoadSteps, TheFolderIsFlushedAfterTheRename)
{
    SurvivesAPowerCut(Replacement(dir.path(), file("s.ini")));
    // And a folder that cannot be flushed is told, in Italian, never as a success.
    LayFile(file("s.ini"), "old settings");
    tavorin::testing::NestedPlan faultPlan([](const filecalls::CallSite& site) {
        struct stat st {};
        const bool folder = site.call == Call::Sync && ::fstat(site.fd, &st) == 0 && S_ISDIR(st.st_mode);
        return folder ? Verdict{EIO} : Verdict{};
    });
    const FileFailure failure = WriteFileAtomically(file("s.ini"), "new settings");
    faultPlan.remove();
    EXPECT_TRUE(failure.unconfirmed);
    EXPECT_EQ(failure.reason, UnconfirmedWriteMessage(file("s.ini"), EIO));
    EXPECT_TRUE(failure.reason.startsWith(messages::Unconfirmed)) << failure.reason.toStdString();
}

// The new file of a whole-file write is made beside the old one whatever the folder's or the
// file's name holds: a "%3" in a name is no place of the new file's name to fill with another number.
TEST_F(SaveRoadSteps, TheNewFileIsMadeBesideTheOldOneWhateverTheirNamesHold)
{
    const QString folder = dir.filePath(QStringLiteral("sconti 100%3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sconti 100%1"))));
    const QString path = QDir(folder).filePath(QStringLiteral("Listino%1 %2.xls"));
    LayFile(path, "old");
    QStringList made;
    tavorin::testing::NestedPlan faultPlan([&made](const filecalls::CallSite& site) {
        if (site.call == Call::Create || site.call == Call::OpenToWrite)
            made << QFile::decodeName(site.path);
        return Verdict{};
    });
    const FileFailure failure = WriteFileAtomically(path, "new");
    faultPlan.remove();
    ASSERT_FALSE(failure.failed()) << failure.reason.toStdString();
    EXPECT_EQ(BytesOrNone(path), QByteArray("new"));
    ASSERT_FALSE(made.isEmpty());
    for (const QString& name : made) {
        EXPECT_EQ(QFileInfo(name).absolutePath(), folder) << name.toStdString();
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral(".Listino%1 %2.xls.")))
            << name.toStdString();
        EXPECT_FALSE(QFileInfo(name).fileName().contains(QStringLiteral("%5"))) << name.toStdString();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Listino%1 %2.xls")});
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sconti 100%1"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// In a folder that makes no new file, on a full disk: the room is asked for before a byte of the
// old file is touched, so a program killed at any moment of the failing write leaves it whole.
TEST_F(SaveRoadSteps, TheRoomIsReservedBeforeTheOldFileIsWrittenOver)
{
    const QString path = file("s.ini");
    const QByteArray old(3000, 'o');
    LayFile(path, old);
    std::vector<QByteArray> seen;
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        seen.push_back(BytesOrNone(path));
        switch (site.call) {
        case Call::Create:
        case Call::Rename:
        case Call::Remove:
            return Verdict{EACCES};
        case Call::Allocate:
            return Verdict{ENOSPC};
        case Call::Write: { // what fits in the blocks the file has
            if (site.offset >= off_t(old.size()))
                return Verdict{ENOSPC};
            Verdict part;
            part.shortTo = size_t(off_t(old.size()) - site.offset);
            return part;
        }
        default:
            return Verdict{};
        }
    });
    const FileFailure failure = WriteFileAtomically(path, QByteArray(200000, 'n'));
    faultPlan.remove();
    EXPECT_TRUE(failure.failed());
    EXPECT_EQ(BytesOrNone(path), old);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], old) << "before file call " << i + 1 << " the old file was already written over";
}

// A close that tells a delayed write error may have lost the new bytes: the old ones go back, for
// a record appended and for a whole file written over the old one.
TEST_F(SaveRoadSteps, AFailedClosePutsTheOldBytesBack)
{
    struct Case {
        const char* name;
        std::function<bool()> write;
        QString path;
        QByteArray old;
    };
    const QString records = file("Clienti.pro");
    const QString settings = file("s.ini");
    const Case cases[] = {
        {"a record appended", [&] { return AppendAndClose(records, "two") == Told::Success; }, records, ShortRecords({"one"})},
        {"a file written over the old one", [&] { return !WriteFileAtomically(settings, QByteArray(5000, 'n')).failed(); },
         settings, QByteArray(3000, 'o')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayFile(c.path, c.old);
        tavorin::testing::NestedPlan faultPlan([written = std::set<int>()](const filecalls::CallSite& site) mutable {
            if (site.call == Call::Create || site.call == Call::Rename)
                return Verdict{EACCES}; // a folder that makes no new file
            if (site.call == Call::Write)
                written.insert(site.fd);
            if (site.call == Call::Close && written.erase(site.fd))
                return Verdict{EIO};
            return Verdict{};
        });
        const bool ok = c.write();
        faultPlan.remove();
        EXPECT_FALSE(ok);
        EXPECT_EQ(BytesOrNone(c.path), c.old);
    }
}

} // namespace

namespace {

bool IsFolder(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// The open that made the archive could not flush its folder: the record's own flush does it, or
// the save fails; a record told saved in a file whose folder entry a power cut can take is lost.
TEST_F(SaveRoadSteps, ANewArchiveWhoseFolderTheOpenCouldNotFlushIsFlushedWithTheRecord)
{
    int folderFlushes = 0;
    bool flushedAfterTheWrite = false;
    bool written = false;
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        if (site.call == Call::Write)
            written = true;
        if (site.call == Call::Sync && IsFolder(site.fd)) {
            if (++folderFlushes == 1)
                return Verdict{EIO};
            flushedAfterTheWrite = flushedAfterTheWrite || written;
        }
        return Verdict{};
    });
    const Told told = AppendAndClose(file("Clienti.pro"), "first");
    faultPlan.remove();
    EXPECT_EQ(told, Told::Success);
    EXPECT_TRUE(flushedAfterTheWrite) << "the save was told done with the new archive's folder never flushed";
    EXPECT_EQ(BytesOrNone(file("Clienti.pro")), ShortRecords({"first"}));
}

// Two workstations open a missing archive at the same moment: the other one makes it between this
// one's open that finds nothing and its create. This one opens the file the other made, and
// appends after the other's record.
TEST_F(SaveRoadSteps, AnArchiveAnotherWorkstationMadeAtTheSameMomentIsOpened)
{
    const QString path = file("Clienti.pro");
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        if (site.call == Call::Create && !QFile::exists(path)) {
            LayFile(path, ShortRecords({"theirs"}));
            return Verdict{EEXIST};
        }
        return Verdict{};
    });
    RecordFile mine(path, kSize);
    const bool opened = mine.open();
    faultPlan.remove();
    ASSERT_TRUE(opened) << mine.failure().reason.toStdString();
    qint64 at = -1;
    EXPECT_TRUE(mine.append(ShortRecords({"mine"}), &at) && mine.close());
    EXPECT_EQ(at, 1);
    EXPECT_EQ(BytesOrNone(path), ShortRecords({"theirs", "mine"}));
}

// A file written over in place whose close told a delayed write error, and whose old bytes could
// not be written back either, is neither old nor new: the clerk is told so, not only that the
// write failed.
TEST_F(SaveRoadSteps, AWholeFileThatCouldNotBePutBackIsToldSo)
{
    const QString path = file("s.ini");
    LayFile(path, QByteArray(3000, 'o'));
    tavorin::testing::NestedPlan faultPlan([closed = false](const filecalls::CallSite& site) mutable {
        switch (site.call) {
        case Call::Create:
        case Call::Rename:
        case Call::Remove:
            return Verdict{EACCES}; // a folder that makes no new file
        case Call::Close:
            if (closed)
                return Verdict{};
            closed = true;
            return Verdict{EIO};
        case Call::Write:
        case Call::Truncate:
            return closed ? Verdict{EIO} : Verdict{};
        default:
            return Verdict{};
        }
    });
    WholeFileWriter writer(path);
    const bool ok = writer.open() && writer.write("new settings", 12) && writer.commit();
    faultPlan.remove();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(writer.damaged());
    EXPECT_EQ(writer.failure().reason,
              QStringLiteral("Impossibile scrivere il file \"%1\": errore di lettura o scrittura del disco "
                             "(e non è stato possibile riportarlo com'era)")
                  .arg(path));
}

// A disk that takes no byte more answers a write with 0 instead of an error: that is a full disk,
// told as such, never a write tried again for ever. The wait is bounded: should the write loop,
// the disk takes the bytes after two seconds and the test fails instead of hanging.
TEST_F(SaveRoadSteps, AWriteThatTakesNoByteIsAFullDisk)
{
    const QString path = file("Clienti.pro");
    LayFile(path, ShortRecords({"one"}));
    std::atomic<bool> giveUp{false};
    std::atomic<int> writes{0};
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        if (site.call != Call::Write || giveUp)
            return Verdict{};
        ++writes;
        Verdict none;
        none.shortTo = 0;
        return none;
    });
    RecordFile records(path, kSize);
    auto saved = std::async(std::launch::async, [&] { return records.open() && records.append(ShortRecords({"two"})); });
    const bool returned = saved.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    giveUp = true;
    const bool ok = saved.get();
    faultPlan.remove();
    ASSERT_TRUE(returned) << "the write was tried " << writes << " times over two seconds";
    EXPECT_FALSE(ok);
    EXPECT_EQ(records.failure().reason, QStringLiteral("Impossibile scrivere il file \"%1\": disco pieno").arg(path));
    records.close();
    EXPECT_EQ(BytesOrNone(path), ShortRecords({"one"}));
}

// A record of another size than the file's would shift every record after it: refused, nothing
// written.
TEST_F(SaveRoadSteps, ARecordOfAnotherSizeIsNeverWritten)
{
    const QString path = file("Clienti.pro");
    const struct {
        const char* name;
        QByteArray record;
        qint64 index;
    } cases[] = {
        {"shorter, over a stored one", QByteArray(kSize - 1, 'x'), 0},
        {"longer, over a stored one", QByteArray(kSize + 1, 'x'), 0},
        {"shorter, at the end", QByteArray(kSize - 3, 'x'), 2},
        {"longer, at the end", QByteArray(2 * kSize, 'x'), 2},
        {"empty", QByteArray(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayFile(path, ShortRecords({"one", "two"}));
        RecordFile records(path, kSize);
        ASSERT_TRUE(records.open());
        EXPECT_FALSE(records.write(c.index, c.record));
        EXPECT_EQ(records.failure().reason,
                  QStringLiteral("Impossibile scrivere la scheda %1 del file \"%2\"").arg(c.index + 1).arg(path));
        EXPECT_FALSE(records.append(c.record));
        EXPECT_TRUE(records.close());
        EXPECT_EQ(BytesOrNone(path), ShortRecords({"one", "two"}));
    }
}

// A program that runs for weeks never starts again to clean up: each whole file it writes into the
// data folder first takes away the temporaries a killed write left there an hour ago, and never
// one of a write going on now (another workstation's).
TEST_F(SaveRoadSteps, AWriteIntoTheDataFolderFirstTakesAwayWhatAKilledWriteLeft)
{
    const QString settings = file("Zerorudezavi_Vadavirezov_A2D.ini");
    const QString killed = file(".Zerorudezavi_Vadavirezov_A2D.ini.4242-0-0.tmp");
    const QString writing = file(".Clienti.xls.4243-0-0.tmp");
    LayOldFile(killed, "[Ditta", 2 * 3600);
    LayOldFile(writing, "<xml", 60);
    DataFolder::set(dir.path());
    EXPECT_TRUE(WriteSettingValue(settings, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"),
                                  QStringLiteral("22,00")));
    DataFolder::set(QString());
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(writing));
    // Outside the data folder nothing is looked at.
    const QString elsewhere = file("altrove/.Clienti.xls.4242-0-0.tmp");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("altrove")));
    LayOldFile(elsewhere, "x", 2 * 3600);
    DataFolder::set(dir.path());
    EXPECT_FALSE(WriteFileAtomically(file("altrove/Clienti.xls"), "<xml/>").failed());
    DataFolder::set(QString());
    EXPECT_TRUE(QFile::exists(elsewhere));
}

// The start-up clean-up takes from the data folder only what a killed write of the program left
// there: the temporaries of its own file names (those it keeps, and those it names as its own), an
// hour old. A file of the clerk's of the same shape, a file in a sub-folder and a write still going
// on stay.
TEST_F(SaveRoadSteps, TheStartUpCleanUpRemovesOnlyTheProgramsOwnTemporariesOfTheDataFolder)
{
    constexpr qint64 kTwoHours = 2 * 3600;
    const struct {
        const char* name;
        qint64 age;
        bool removed;
    } cases[] = {
        {".Clienti.xls.4242-0-0.tmp", kTwoHours, true},             // an export's write killed
        {".Zerorudezavi_Vadavirezov_A2D.ini.77-3-1.tmp", kTwoHours, true},
        {".Impostazioni.ini.77-0-0.tmp", kTwoHours, true},
        {".unins000.dll.9-1-0.tmp", kTwoHours, true},
        {".Logo.bmp.9-1-0.tmp", kTwoHours, true},
        {".Cliente.pdf.9-1-0.tmp", kTwoHours, true},
        {".Scadenze_Mensili.xls.9-1-0.tmp", kTwoHours, true},
        {".IT01234567890_00001.xml.9-1-0.tmp", kTwoHours, true},    // a name the program gives as its own
        {".IT01234567890_00002.xml.9-1-0.tmp", kTwoHours, false},   // one it does not
        {".Clienti.xls.4243-0-0.tmp", 60, false},                   // another workstation writing now
        {".Preventivo.xls.4242-0-0.tmp", kTwoHours, false},         // the clerk's, of the same shape
        {".Appunti.docx.4242-0-0.tmp", kTwoHours, false},
        {".Clienti.pro.4242-0-0.tmp", kTwoHours, false},            // no whole file of the program's
        {".appunti.tmp", kTwoHours, false},
        {"Clienti.xls.4242-0-0.tmp", kTwoHours, false},
        {"2019/.Clienti.xls.4242-0-0.tmp", kTwoHours, false},       // a sub-folder is the clerk's
        {"2019/.Zerorudezavi_Vadavirezov_A2D.ini.1-0-0.tmp", kTwoHours, false},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("2019")));
    for (const auto& c : cases)
        LayOldFile(file(c.name), "x", c.age);
    DataFolder::set(dir.path());
    const OwnWholeFileNames before = SetOwnWholeFileNames(
        [](const QString& name) { return name == QLatin1String("IT01234567890_00001.xml"); });
    const int removed = RemoveStaleTemporaryFiles();
    SetOwnWholeFileNames(before);
    DataFolder::set(QString());
    int expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(QFile::exists(file(c.name)), !c.removed) << c.name;
        expected += c.removed ? 1 : 0;
    }
    EXPECT_EQ(removed, expected);
}
