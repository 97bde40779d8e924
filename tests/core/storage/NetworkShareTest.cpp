// The data folder on a network share, whose clients keep other rules than a local disk: NFS takes
// an exclusive lock only on a descriptor open for writing and never on a folder; SMB's locks are
// mandatory, so a reader meets another workstation's save as a refused read; some SMB servers and
// older clients offer no flush of a folder. Every write road must work there, and every reader
// must wait for a save rather than take its records for unreadable.
//
// The rules are played through the file seam here, so these tests hold on any machine; CTest also
// runs this program on a test filesystem that keeps the rules for real (tests/netshare), where the
// two-process cases meet a real share's locks.
#include "support/core/ArticleFixtures.h"
#include "support/core/FaultInjection.h"
#include "support/core/ShortRecords.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/SettingsFileValues.h"
#include "support/core/WaitingPassOver.h"

#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"
#include "core/storage/IniFile.h"
#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"
#include "core/warehouse/ArticleImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace tavorin;
using namespace tavorin::testing;
using filecalls::Call;
using filecalls::Verdict;

namespace {

constexpr int kSize = kShortRecord;
const QString Settings = QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini");



// Every record a walk hands over, joined, with the error of a walk that failed.
struct Walk {
    QByteArray records;
    QString error;
    std::vector<qint64> passedOver;
    ArchiveReadOutcome met;
};

// A walk as a window's list makes it (CutTail::SetAside) or as a read that tells nothing.
Walk WalkAll(const QString& path, CutTail cut = CutTail::LeftUntold)
{
    Walk walk;
    walk.met = ForEachRecordData(
        path, kSize, cut, [&](const char* record, qint64) { walk.records.append(record, kSize); }, nullptr,
        &walk.passedOver);
    if (!walk.met.failures.empty())
        walk.error = walk.met.failures.front().failure.reason;
    return walk;
}

class NetworkShare : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// --- Every write road under NFS's lock rules -----------------------------------------------------

struct WriteRoad {
    const char* name;
    std::function<void(const QString& folder)> lay;      // the folder before the write
    std::function<bool(const QString& folder)> write;    // the write, as the program makes it
    std::function<void(const QString& folder)> expect;   // what the folder then holds
    bool flushesFolder;                                  // the write makes or renames a file
};

const std::vector<WriteRoad>& WriteRoads()
{
    static const std::vector<WriteRoad> roads{
        {"a settings value into a file not there yet", [](const QString&) {},
         [](const QString& folder) { return WriteSettingValue(folder + "/" + Settings, "Aliquote IVA", "Aliquota 1", "22,00"); },
         [](const QString& folder) { EXPECT_EQ(BytesOrNone(folder + "/" + Settings), QByteArray("[Aliquote IVA]\r\nAliquota 1=22,00\r\n")); }, true},
        {"a settings value into a file that is there",
         [](const QString& folder) { LayFile(folder + "/" + Settings, "[Aliquote IVA]\r\nAliquota 1=22,00\r\n"); },
         [](const QString& folder) {
             IniFile ini(folder + "/" + Settings);
             return WriteSettingValues(ini, "Aliquote IVA", {{"Aliquota 2", "10,00"}, {"Aliquota 3", "4,00"}});
         },
         [](const QString& folder) {
             EXPECT_EQ(BytesOrNone(folder + "/" + Settings),
                       QByteArray("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n"));
         }, true},
        {"a value written only while another still holds (the password change)",
         [](const QString& folder) { LayFile(folder + "/unins000.dll", "[Setup]\r\nKey=old\r\n"); },
         [](const QString& folder) {
             return IniFile(folder + "/unins000.dll").write("Setup", [](const IniFile::Now& now) {
                 if (now("Key") != "old")
                     return std::optional<IniFile::Values>();
                 return std::optional<IniFile::Values>(IniFile::Values{{QStringLiteral("Key"), QStringLiteral("new")}});
             });
         },
         [](const QString& folder) { EXPECT_EQ(BytesOrNone(folder + "/unins000.dll"), QByteArray("[Setup]\r\nKey=new\r\n")); }, true},
        {"a whole file changed from what it holds (the logo)",
         [](const QString& folder) { LayFile(folder + "/Logo.bmp", "old picture"); },
         [](const QString& folder) {
             return UpdateFileAtomically(folder + "/Logo.bmp", [](const QByteArray& now) -> std::optional<QByteArray> {
                 return now == "old picture" ? std::optional<QByteArray>("new picture") : std::nullopt;
             }).written;
         },
         [](const QString& folder) { EXPECT_EQ(BytesOrNone(folder + "/Logo.bmp"), QByteArray("new picture")); }, true},
        {"the first record of a new archive", [](const QString&) {},
         [](const QString& folder) { return SaveRecord(folder + "/Clienti.pro", {.record = ShortRecords({"first"})}).written(); },
         [](const QString& folder) { EXPECT_EQ(BytesOrNone(folder + "/Clienti.pro"), ShortRecords({"first"})); }, true},
        {"a stored record saved again",
         [](const QString& folder) { LayFile(folder + "/Clienti.pro", ShortRecords({"one", "two"})); },
         [](const QString& folder) { return SaveRecord(folder + "/Clienti.pro", {.record = ShortRecords({"TWO"}), .position = QStringLiteral("2")}).written(); },
         [](const QString& folder) { EXPECT_EQ(BytesOrNone(folder + "/Clienti.pro"), ShortRecords({"one", "TWO"})); }, false},
        {"an article's stock lowered by an import",
         [](const QString& folder) {
             WriteArticleFile(folder + "/Magazzino.pro",
                              ArticleFileBytes({{QStringLiteral("VITE-M6"), QStringLiteral("Vite M6"),
                                                 QStringLiteral("0,20"), QStringLiteral("22"), QStringLiteral("10")}}));
         },
         [](const QString& folder) {
             ChosenArticle chosen;
             chosen.code = QStringLiteral("VITE-M6");
             chosen.position = 1;
             return LowerArticleStock(chosen, "4", StockValueRounding::Direct, folder + "/Magazzino.pro").outcome
                 == StockUpdate::Outcome::Done;
         },
         [](const QString& folder) {
             RecordFile stored(folder + "/Magazzino.pro", ArticleRecordSize);
             QByteArray bytes;
             ASSERT_TRUE(stored.open() && stored.read(0, &bytes));
             EXPECT_EQ(ArticleRecord(bytes)["Giacenza"].trimmed(), QStringLiteral("6"));
         }, false},
    };
    return roads;
}

// Every write road with a share's lock rules in force while it writes.
template <typename Rules>
void EveryWriteRoadStoresUnder(const QString& folder)
{
    for (const WriteRoad& road : WriteRoads()) {
        SCOPED_TRACE(road.name);
        EmptyFolder(folder);
        road.lay(folder);
        bool written = false;
        {
            Rules rules;
            written = road.write(folder);
        }
        EXPECT_TRUE(written);
        road.expect(folder);
    }
}

// An exclusive lock on a read-only descriptor, or on the folder while the settings file is not
// there yet, is refused by NFS (EBADF): the VAT rates, the numbering, the issuer, the seller and
// the password were never stored there.
TEST_F(NetworkShare, EveryWriteRoadStoresUnderNfsLockRules) { EveryWriteRoadStoresUnder<NfsLockRules>(dir.path()); }

// SMB refuses a read through a second open of a file this workstation holds locked: a writer
// that read the file again through a new open, under its own lock, would wait its patience out
// and store nothing.
TEST_F(NetworkShare, EveryWriteRoadStoresUnderSmbLockRules) { EveryWriteRoadStoresUnder<SmbLockRules>(dir.path()); }

// In a folder that makes no new file a whole file is written over in place, through the open that
// holds its lock: a new open of it would be refused its reads there as well.
TEST_F(NetworkShare, EveryWriteInPlaceStoresUnderSmbLockRules)
{
    int inPlace = 0;
    for (const WriteRoad& road : WriteRoads()) {
        SCOPED_TRACE(road.name);
        EmptyFolder(dir.path());
        road.lay(dir.path());
        if (!road.flushesFolder || QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden))
            continue; // a road that writes in place anyway, or one that must make a new file
        ++inPlace;
        bool written = false;
        {
            NoNewFilesFolder noNewFiles;
            SmbLockRules smb;
            written = road.write(dir.path());
        }
        EXPECT_TRUE(written);
        road.expect(dir.path());
    }
    EXPECT_EQ(inPlace, 3);
}

// A change that writes nothing leaves no trace of the empty file made to be locked.
TEST_F(NetworkShare, AChangeThatWritesNothingLeavesNoFileBehind)
{
    const FileUpdate update = UpdateFileAtomically(file(Settings), [](const QByteArray&) { return std::nullopt; });
    EXPECT_TRUE(update.left());
    EXPECT_FALSE(update.failure.failed());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// --- A folder flush the filesystem does not offer ------------------------------------------------

struct FolderFlushCase {
    int error;
    bool told; // the write is told as not confirmed
};

class FolderFlushRefused : public NetworkShare, public ::testing::WithParamInterface<FolderFlushCase> {};

// EINVAL and ENOTSUP are a filesystem without a folder flush: nothing is left to confirm. An I/O
// error is a real failure, still told.
TEST_P(FolderFlushRefused, IsNoFailureUnlessItIsOne)
{
    const FolderFlushCase c = GetParam();
    const auto folderSyncFails = [&] {
        return tavorin::testing::NestedPlan([error = c.error](const filecalls::CallSite& site) {
            struct stat st {};
            return site.call == Call::Sync && ::fstat(site.fd, &st) == 0 && S_ISDIR(st.st_mode) ? Verdict{error} : Verdict{};
        });
    };
    for (const WriteRoad& road : WriteRoads()) {
        SCOPED_TRACE(road.name);
        EmptyFolder(dir.path());
        road.lay(dir.path());
        tavorin::testing::NestedPlan fails = folderSyncFails();
        const bool written = road.write(dir.path());
        fails.remove();
        EXPECT_EQ(written, !(c.told && road.flushesFolder));
        if (written)
            road.expect(dir.path());
    }
    // The whole-file writer tells a real failure as a write it could not confirm.
    tavorin::testing::NestedPlan fails = folderSyncFails();
    const FileFailure failure = WriteFileAtomically(file("Clienti.xls"), "export");
    fails.remove();
    EXPECT_EQ(failure.failed(), c.told);
    EXPECT_EQ(failure.unconfirmed, c.told);
    EXPECT_EQ(BytesOrNone(file("Clienti.xls")), QByteArray("export"));
}

INSTANTIATE_TEST_SUITE_P(Errors, FolderFlushRefused,
                         ::testing::Values(FolderFlushCase{EINVAL, false}, FolderFlushCase{ENOTSUP, false},
                                           FolderFlushCase{EIO, true}));

// --- A rename refused for a moment (a sharing violation on SMB) ----------------------------------

TEST_F(NetworkShare, ARenameRefusedForAMomentIsTriedAgain)
{
    struct Case {
        int refusals;
        bool written;
    };
    for (const Case c : {Case{3, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.refusals);
        LayFile(file("Clienti.xls"), "old");
        int refused = 0;
        tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
            return site.call == Call::Rename && refused++ < c.refusals ? Verdict{EBUSY} : Verdict{};
        });
        const FileFailure failure = WriteFileAtomically(file("Clienti.xls"), "new");
        faultPlan.remove();
        EXPECT_EQ(!failure.failed(), c.written);
        EXPECT_EQ(BytesOrNone(file("Clienti.xls")), QByteArray(c.written ? "new" : "old"));
        if (!c.written) {
            EXPECT_EQ(failure.reason, QStringLiteral("Impossibile sostituire il file \"%1\": il file è in uso").arg(file("Clienti.xls")));
        }
    }
}

// --- Readers wait for another workstation's save -------------------------------------------------

// SMB's mandatory lock as the seam plays it: while another workstation holds the file (until
// `until`), every read through this one's descriptors is refused with EACCES and a lock of its own
// waits (EWOULDBLOCK). In force while the plan lives.
tavorin::testing::NestedPlan HeldElsewhereUntil(std::chrono::steady_clock::time_point until)
{
    return tavorin::testing::NestedPlan([until](const filecalls::CallSite& site) {
        const bool held = std::chrono::steady_clock::now() < until;
        if (held && site.call == Call::Read)
            return Verdict{EACCES};
        if (held && site.call == Call::Lock && (site.operation & LOCK_UN) == 0)
            return Verdict{EWOULDBLOCK};
        return Verdict{};
    });
}

// A list, a browse and a settings read meet a save on its way: each waits and reads everything.
TEST_F(NetworkShare, ReadersWaitForASaveOnItsWay)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one", "two", "three"}));
    LayFile(file(Settings), "[Aliquote IVA]\r\nAliquota 1=22,00\r\n");
    const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(300); };

    tavorin::testing::NestedPlan walkHeld = HeldElsewhereUntil(soon());
    const Walk walk = WalkAll(file("Clienti.pro"));
    walkHeld.remove();
    EXPECT_EQ(walk.records, ShortRecords({"one", "two", "three"}));
    EXPECT_EQ(walk.error, QString());
    EXPECT_TRUE(walk.passedOver.empty());

    tavorin::testing::NestedPlan browseHeld = HeldElsewhereUntil(soon());
    const BrowseRead browsed = BrowseRecords(BrowseButton::First, QString(), file("Clienti.pro"), kSize, CutTail::LeftUntold);
    browseHeld.remove();
    EXPECT_EQ(browsed.outcome, BrowseRead::Outcome::Loaded);
    EXPECT_EQ(browsed.record, ShortRecords({"one"}));

    tavorin::testing::NestedPlan settingsHeld = HeldElsewhereUntil(soon());
    const IniFile settings(file(Settings));
    EXPECT_EQ(settings.read("Aliquote IVA", "Aliquota 1"), QStringLiteral("22,00"));
    settingsHeld.remove();
    EXPECT_TRUE(settings.readable());
}

// A lock kept longer than a reader waits is told as a busy archive: no record is passed over as
// unreadable, and no file is told as one the clerk may not read.
TEST_F(NetworkShare, ALockKeptLongerIsToldAsABusyArchive)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one", "two", "three"}));
    const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
    const tavorin::testing::WaitsCounted heard;
    tavorin::testing::NestedPlan held = HeldElsewhereUntil(std::chrono::steady_clock::time_point::max());
    const Walk walk = WalkAll(file("Clienti.pro"), CutTail::SetAside);
    held.remove();
    EXPECT_EQ(walk.error, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(file("Clienti.pro"), BusyArchiveReason()));
    EXPECT_TRUE(walk.passedOver.empty());
    EXPECT_TRUE(walk.met.unreadable.empty());
    ASSERT_EQ(walk.met.failures.size(), 1u);
    EXPECT_TRUE(walk.met.failures[0].failure.busy);
    // One wait for the whole walk, not one per record.
    EXPECT_EQ(heard.begun(), 1);
}

// Another workstation (a real process) holds a file's lock for a while, as a save does; this one
// reads it meanwhile.
template <typename Read>
void ReadWhileAnotherHoldsTheLock(const QString& path, Read read)
{
    const LockHeldElsewhere other(path);
    ASSERT_TRUE(other.held());
    read();
}

// The rules the two-process cases meet on a local disk as on SMB: another's lock refuses a read
// through this workstation's open until it lets go; the open that holds the lock reads.
TEST_F(NetworkShare, AnotherWorkstationsLockRefusesAReadUntilItGoes)
{
    // There the lock is the share's, which the system does not list, and no rule refuses the read.
    if (!AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules a read through another open is never refused";
    LayFile(file("Clienti.pro"), ShortRecords({"one"}));
    const QByteArray path = QFile::encodeName(file("Clienti.pro"));
    const int fd = filecalls::Open(path.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char byte = 0;
    size_t done = 0;
    {
        const LockHeldElsewhere other(file("Clienti.pro"));
        ASSERT_TRUE(other.held());
        errno = 0;
        EXPECT_FALSE(filecalls::ReadAll(fd, &byte, 1, 0, &done));
        EXPECT_EQ(errno, EACCES);
    }
    EXPECT_TRUE(filecalls::ReadAll(fd, &byte, 1, 0, &done));
    EXPECT_EQ(done, 1u);
    filecalls::Close(fd);
}

TEST_F(NetworkShare, AListReadsEveryRecordWhileAnotherWorkstationSaves)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one", "two", "three"}));
    ReadWhileAnotherHoldsTheLock(file("Clienti.pro"), [&] {
        const Walk walk = WalkAll(file("Clienti.pro"), CutTail::SetAside);
        EXPECT_EQ(walk.records, ShortRecords({"one", "two", "three"}));
        EXPECT_EQ(walk.error, QString());
        EXPECT_TRUE(walk.met.unreadable.empty());
        EXPECT_TRUE(walk.met.cuts.empty());
    });
}

TEST_F(NetworkShare, ACardBrowseReadsItsRecordWhileAnotherWorkstationSaves)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one", "two"}));
    ReadWhileAnotherHoldsTheLock(file("Clienti.pro"), [&] {
        const BrowseRead browsed = BrowseRecords(BrowseButton::Last, QString(), file("Clienti.pro"), kSize, CutTail::LeftUntold);
        EXPECT_EQ(browsed.outcome, BrowseRead::Outcome::Loaded) << browsed.failure.reason.toStdString();
        EXPECT_EQ(browsed.record, ShortRecords({"two"}));
    });
}

TEST_F(NetworkShare, SettingsAreReadWhileAnotherWorkstationWritesThem)
{
    LayFile(file(Settings), "[Aliquote IVA]\r\nAliquota 1=22,00\r\n");
    ReadWhileAnotherHoldsTheLock(file(Settings), [&] {
        const IniFile settings(file(Settings));
        EXPECT_EQ(settings.read("Aliquote IVA", "Aliquota 1"), QStringLiteral("22,00"));
        EXPECT_TRUE(settings.readable()) << settings.failure().reason.toStdString();
    });
}

// A save meets another workstation's save of the same archive: it waits for the lock and writes
// its record after the other's, through the descriptor that holds its lock.
TEST_F(NetworkShare, ASaveWaitsForAnotherWorkstationsSave)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one"}));
    ReadWhileAnotherHoldsTheLock(file("Clienti.pro"), [&] {
        const SaveResult saved = SaveRecord(file("Clienti.pro"), {.record = ShortRecords({"two"})});
        EXPECT_TRUE(saved.written()) << saved.failure.reason.toStdString();
    });
    EXPECT_EQ(BytesOrNone(file("Clienti.pro")), ShortRecords({"one", "two"}));
}

// Two workstations write settings at once, each its own value: both stay, whichever the share.
TEST_F(NetworkShare, TwoSettingsWritesAtOnceKeepBoth)
{
    LayFile(file(Settings), "[Aliquote IVA]\r\nAliquota 1=22,00\r\n");
    ReadWhileAnotherHoldsTheLock(file(Settings), [&] {
        EXPECT_TRUE(WriteSettingValue(file(Settings), "Aliquote IVA", "Aliquota 2", "10,00"));
    });
    EXPECT_EQ(IniFile(file(Settings)).read("Aliquote IVA", "Aliquota 2"), QStringLiteral("10,00"));
}

// --- Writers wait a few seconds, as readers do ---------------------------------------------------

// What the waiting pass heard, in order: the windows paint at each pause of a wait.
class HeardWaits {
public:
    HeardWaits()
        : m_before(filecalls::SetWaitingPass([this](filecalls::Waiting step, int) { m_steps.push_back(step); }))
    {
    }
    ~HeardWaits() { filecalls::SetWaitingPass(m_before); }
    HeardWaits(const HeardWaits&) = delete;
    HeardWaits& operator=(const HeardWaits&) = delete;
    // One wait that began, paused at least `pauses` times and ended.
    bool oneWait(size_t pauses) const
    {
        if (m_steps.size() < pauses + 2 || m_steps.front() != filecalls::Waiting::Begin
            || m_steps.back() != filecalls::Waiting::End)
            return false;
        return std::all_of(m_steps.begin() + 1, m_steps.end() - 1,
                           [](filecalls::Waiting s) { return s == filecalls::Waiting::Pause; });
    }
    bool none() const { return m_steps.empty(); }
    // How many waits began (paused at least once).
    long begun() const { return std::count(m_steps.begin(), m_steps.end(), filecalls::Waiting::Begin); }

private:
    std::vector<filecalls::Waiting> m_steps;
    filecalls::WaitingPass m_before;
};

// A rename refused for a moment waits as a lock does: its pauses reach the waiting pass (the
// windows paint), and it spends the command's one patience, so that once a lock wait used it up the
// rename is told at once rather than waited for again.
TEST_F(NetworkShare, ARenameTriedAgainWaitsWithTheWindowsPaintedWithinTheOnePatience)
{
    LayFile(file("Clienti.xls"), "old");
    int refused = 0;
    const auto refusedTwice = [&](const filecalls::CallSite& site) {
        return site.call == Call::Rename && refused++ < 2 ? Verdict{EBUSY} : Verdict{};
    };
    {
        HeardWaits heard;
        NestedPlan plan(refusedTwice);
        EXPECT_FALSE(WriteFileAtomically(file("Clienti.xls"), "new").failed());
        EXPECT_TRUE(heard.oneWait(2));
    }
    EXPECT_EQ(BytesOrNone(file("Clienti.xls")), QByteArray("new"));

    const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
    const filecalls::SharedPatience command;
    {
        // Another workstation's lock used the patience up.
        NestedPlan held([](const filecalls::CallSite& site) {
            return site.call == Call::Lock && (site.operation & LOCK_UN) == 0 ? Verdict{EWOULDBLOCK} : Verdict{};
        });
        const int fd = ::open(QFile::encodeName(file("Clienti.xls")).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(filecalls::FlockWaiting(fd, LOCK_EX).busy);
        ::close(fd);
    }
    refused = 0;
    HeardWaits heard;
    NestedPlan plan(refusedTwice);
    const FileFailure failure = WriteFileAtomically(file("Clienti.xls"), "newer");
    EXPECT_TRUE(heard.none());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(failure.reason, QStringLiteral("Impossibile sostituire il file \"%1\": il file è in uso").arg(file("Clienti.xls")));
    EXPECT_EQ(BytesOrNone(file("Clienti.xls")), QByteArray("new"));
}

// A save over a record meets another workstation's save for a moment: it waits, its window painted
// at every pause, and writes once the other lets go.
TEST_F(NetworkShare, ASaveOverARecordWaitsForAMomentWithTheWindowsPainted)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one", "two"}));
    HeardWaits heard;
    ReadWhileAnotherHoldsTheLock(file("Clienti.pro"), [&] {
        const SaveResult saved = SaveRecord(file("Clienti.pro"), {.record = ShortRecords({"due"}), .position = QStringLiteral("2")});
        EXPECT_TRUE(saved.written()) << saved.failure.reason.toStdString();
    });
    EXPECT_EQ(BytesOrNone(file("Clienti.pro")), ShortRecords({"one", "due"}));
    EXPECT_TRUE(heard.oneWait(5));
}

// Another workstation keeps the lock far longer than a save takes (it stalled, or left the network
// inside its save): each writer waits a few seconds, not for ever, then tells that the file is
// busy, and writes nothing.
struct BusyWriter {
    const char* name;
    const char* file;
    std::function<QString(const QString& path)> write; // the failure told; empty when written
    QString told;                                      // its reason, after the file's name
};

TEST_F(NetworkShare, AWriterMeetingALockKeptLongerTellsABusyFileAndWritesNothing)
{
    const QString busy = BusyArchiveReason();
    const QString settingsBusy = BusyFileReason();
    const BusyWriter writers[] = {
        {"overwrite", "Clienti.pro",
         [](const QString& path) {
             const SaveResult saved = SaveRecord(path, {.record = ShortRecords({"due"}), .position = QStringLiteral("2")});
             EXPECT_EQ(saved.failure.errorNumber, 0); // no privileges to send the clerk to
             EXPECT_TRUE(saved.failure.busy);
             return saved.written() ? QString() : saved.failure.reason;
         },
         QStringLiteral("Impossibile scrivere il file \"%1\": ") + busy},
        {"append", "Clienti.pro",
         [](const QString& path) {
             const SaveResult saved = SaveRecord(path, {.record = ShortRecords({"tre"})});
             EXPECT_TRUE(saved.failure.busy);
             return saved.written() ? QString() : saved.failure.reason;
         },
         QStringLiteral("Impossibile scrivere il file \"%1\": ") + busy},
        {"settings", "Zerorudezavi_Vadavirezov_A2D.ini",
         [](const QString& path) {
             IniFile ini(path);
             const bool written = WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 2"),
                                                    QStringLiteral("10,00"));
             EXPECT_TRUE(ini.failure().busy);
             return written ? QString() : ini.failure().reason;
         },
         QStringLiteral("Impossibile scrivere il file \"%1\": ") + settingsBusy},
    };
    for (const BusyWriter& w : writers) {
        const QString path = file(QLatin1String(w.file));
        const QByteArray before = QByteArray(w.file).endsWith(".ini") ? QByteArray("[Aliquote IVA]\r\nAliquota 1=22,00\r\n")
                                                                      : ShortRecords({"one", "two"});
        LayFile(path, before);
        const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
        HeardWaits heard;
        const auto start = std::chrono::steady_clock::now();
        tavorin::testing::NestedPlan held = HeldElsewhereUntil(std::chrono::steady_clock::time_point::max());
        const QString told = w.write(path);
        held.remove();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(told, w.told.arg(path)) << w.name;
        EXPECT_EQ(BytesOrNone(path), before) << w.name;
        EXPECT_GE(waited, std::chrono::milliseconds(filecalls::LockPatience())) << w.name;
        EXPECT_TRUE(heard.oneWait(2)) << w.name;
    }
}

// The same with a real process that keeps the lock: the save does not block in the system's lock.
TEST_F(NetworkShare, ASaveNeverWaitsForeverForAnotherWorkstationsLock)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one", "two"}));
    LockHeldElsewhere other(file("Clienti.pro"), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    HeardWaits heard;
    const SaveResult saved = SaveRecord(file("Clienti.pro"), {.record = ShortRecords({"due"}), .position = QStringLiteral("2")});
    // Busy while the other still held the lock: a save blocked in the system's lock would have
    // written once it let go.
    EXPECT_TRUE(saved.failure.busy);
    EXPECT_EQ(saved.failure.reason, QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(file("Clienti.pro"), BusyArchiveReason()));
    EXPECT_TRUE(heard.oneWait(1));
    other.letGo(); // (a share whose locks are mandatory lets no one read the file before)
    EXPECT_EQ(BytesOrNone(file("Clienti.pro")), ShortRecords({"one", "two"}));
}

// A look for a cut tail meets another workstation's lock kept longer than a save takes: it waits
// as every lock wait does, the one patience with the windows painted at each pause, and then takes
// the tail for that workstation's record on its way (no cut).
TEST_F(NetworkShare, ACutLookedForUnderAnotherWorkstationsLockWaitsTheOnePatience)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one"}) + QByteArray("tw"));
    RecordFile records(file("Clienti.pro"), ShortRecords({"one"}).size());
    ASSERT_TRUE(records.open());
    LockHeldElsewhere other(file("Clienti.pro"), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    HeardWaits heard;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<ArchiveCut> cut = records.cut();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(cut, std::nullopt);
    EXPECT_GE(waited, std::chrono::milliseconds(filecalls::LockPatience()));
    EXPECT_TRUE(heard.oneWait(2)); // one wait of one patience, no second one after it
    other.letGo();
    EXPECT_EQ(records.cut(), (ArchiveCut{.path = file("Clienti.pro"), .wholeRecords = 1, .cutBytes = 2, .setAside = {}, .failure = {}}));
}

// One command meets several files another workstation holds: its waits share one patience, so it
// gives up after one patience, not one for each file; once that ran out, a later wait of the same
// command gives up at once as busy, and a free lock is still taken. The next command has a patience
// of its own.
TEST_F(NetworkShare, TheWaitsOfOneCommandShareOnePatience)
{
    LayFile(file("Clienti.pro"), ShortRecords({"one"}));
    LayFile(file("Fornitori.pro"), ShortRecords({"one"}));
    LayFile(file("Magazzino.pro"), ShortRecords({"one"}));
    LockHeldElsewhere first(file("Clienti.pro"), tavorin::testing::PastThePatience{});
    LockHeldElsewhere second(file("Fornitori.pro"), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(first.held());
    ASSERT_TRUE(second.held());
    // The lock's outcome, how long it took and how many waits began (counted: a wait that gives up
    // at once never begins).
    const auto lockOf = [this](const char* name) {
        HeardWaits heard;
        const int fd = ::open(QFile::encodeName(file(QLatin1String(name))).constData(), O_RDWR | O_CLOEXEC);
        const auto start = std::chrono::steady_clock::now();
        const filecalls::CallOutcome result = filecalls::FlockWaiting(fd, LOCK_EX);
        const auto waited = std::chrono::steady_clock::now() - start;
        ::close(fd);
        return std::make_tuple(result, waited, heard.begun());
    };
    const auto patience = std::chrono::milliseconds(filecalls::LockPatience());
    {
        const filecalls::SharedPatience command;
        const auto [firstLock, firstWaited, firstWaits] = lockOf("Clienti.pro");
        EXPECT_TRUE(firstLock.busy);
        EXPECT_EQ(firstLock.error, 0);
        EXPECT_GE(firstWaited, patience);
        EXPECT_EQ(firstWaits, 1);
        [[maybe_unused]] const auto [secondLock, secondWaited, secondWaits] = lockOf("Fornitori.pro");
        EXPECT_TRUE(secondLock.busy);
        EXPECT_EQ(secondWaits, 0) << "a wait after the patience ran out paused";
        EXPECT_TRUE(std::get<0>(lockOf("Magazzino.pro")).done());
    }
    const filecalls::SharedPatience next;
    const auto [lock, waited, waits] = lockOf("Fornitori.pro");
    EXPECT_TRUE(lock.busy);
    EXPECT_GE(waited, patience);
    EXPECT_EQ(waits, 1);
    first.letGo();
    second.letGo();
}

// A reader that waited for another workstation's settings write read the file that write then
// replaced: it reads the new one the path names, with the values just written.
TEST_F(NetworkShare, SettingsReadAfterAWaitAreTheOnesJustWritten)
{
    LayFile(file(Settings), "[Ditta Emittente]\r\nIndirizzo=Via Vecchia\r\n");
    const QByteArray path = QFile::encodeName(file(Settings));
    bool replaced = false;
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        // The other workstation's write ends while this one waits for it: its new file takes the
        // name, and the old one this reader opened is read after the wait.
        if (site.call == Call::Read && !replaced) {
            replaced = true;
            const QByteArray fresh = path + ".new";
            QFile f(QFile::decodeName(fresh));
            if (f.open(QIODevice::WriteOnly)) {
                f.write("[Ditta Emittente]\r\nIndirizzo=Via Nuova\r\n");
                f.close();
            }
            ::rename(fresh.constData(), path.constData());
        }
        return Verdict{};
    });
    const IniFile settings(file(Settings));
    EXPECT_EQ(settings.read("Ditta Emittente", "Indirizzo"), QStringLiteral("Via Nuova"));
    faultPlan.remove();
    EXPECT_TRUE(replaced);
}

} // namespace
