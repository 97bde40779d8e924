// A whole file's new file while its write goes on, and the clean-up of killed writes that another
// workstation runs meanwhile: the file's time is the server's or the writer's clock, which may be
// hours off the cleaner's, so the write must be kept by its lock and never by its age. A killed
// write's new file, which no process holds any more, still goes. The workstations are real
// processes where a lock between processes is what is tried; the moments inside one write (the
// new file made and not yet locked, the close before the rename) are played in one process, whose
// other open of the file meets the lock as another workstation's would.
#include "support/core/SettingsFileValues.h"
#include "support/core/FaultInjection.h"

#include "core/storage/AtomicFile.h"
#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tavorin;
using namespace tavorin::testing;
using filecalls::Call;
using filecalls::CallSite;
using filecalls::Verdict;

namespace {

constexpr qint64 kTwoHours = 2 * 3600;
constexpr int kPatienceMs = 30000; // the deadline of every wait for the other process's sign

// Puts the file's time `age` seconds behind this workstation's clock, as a server or a writing
// workstation whose clock or time zone is off shows it.
bool SetBehind(const QString& path, qint64 age)
{
    const struct timespec times[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool Tell(int fd, char sign) { return ::write(fd, &sign, 1) == 1; }

// The other's next sign, within the deadline; 0 when none came.
char AwaitSign(int fd)
{
    pollfd wanted{fd, POLLIN, 0};
    char sign = 0;
    if (::poll(&wanted, 1, kPatienceMs) != 1 || ::read(fd, &sign, 1) != 1)
        return 0;
    return sign;
}

// Another workstation: a child process that runs `work` (its exit code), with one line of signs,
// one byte each, either way. A workstation of its own shares no descriptor (nor its lock) with this
// one, so the child closes every inherited descriptor but its ends of the signs.
struct OtherWorkstation {
    explicit OtherWorkstation(const std::function<int(OtherWorkstation&)>& work)
    {
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != toChild[0] && fd != toParent[1])
                    ::close(fd);
            ::_exit(work(*this));
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
    }
    ~OtherWorkstation()
    {
        ::close(toChild[1]);
        ::close(toParent[0]);
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
    // The child's side: its next sign from the test; one to the test.
    char awaitTest() const { return AwaitSign(toChild[0]); }
    bool tellTest(char sign) const { return Tell(toParent[1], sign); }
    // The test's side.
    char await() const { return AwaitSign(toParent[0]); }
    bool tell(char sign) const { return Tell(toChild[1], sign); }
    // The child ended by itself, with exit code 0.
    bool ended()
    {
        int status = 0;
        const bool clean = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid = -1;
        return clean;
    }
    void kill()
    {
        if (pid > 0 && ::kill(pid, SIGKILL) == 0)
            ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid = -1;
    int toChild[2] = {-1, -1};
    int toParent[2] = {-1, -1};
};

class WriteInProgress : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::set(dir.path()); }
    void TearDown() override { DataFolder::set(QString()); }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // The new files in the folder now.
    QStringList temporaries() const
    {
        return QDir(dir.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir;
};

// Desk A presses "Applica" in the VAT rates; its flush is slow and its new file's time two hours
// behind. Meanwhile desk C exports the customers, and its export's clean-up finds A's new file
// among a killed write's: A's write is told as saved and holds its value, the killed write's file
// is gone.
TEST_F(WriteInProgress, AnotherWorkstationsCleanUpLeavesASettingsWriteWhoseFileLooksTwoHoursOld)
{
    const QString settings = file("Zerorudezavi_Vadavirezov_A2D.ini");
    const QString killed = file(".Clienti.xls.4242-0-0.tmp");
    ASSERT_TRUE(tavorin::testing::WriteSettingValue(settings, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"), QStringLiteral("10,00")));
    LayOldFile(killed, "<xml", kTwoHours);
    OtherWorkstation deskC([&](OtherWorkstation& self) {
        if (self.awaitTest() != 'g')
            return 2;
        const bool exported = !WriteFileAtomically(file("Clienti.xls"), "<xml/>").failed();
        self.tellTest(exported ? 'd' : 'x');
        return exported ? 0 : 1;
    });
    ASSERT_GT(deskC.pid, 0);
    char told = 0;
    bool aged = false;
    {
        // A's flush of its new file is where C runs: C is told to go once A is inside it, and A
        // goes on when C says its export is done.
        bool paused = false;
        NestedPlan slowFlush([&](const CallSite& site) {
            if (site.call != Call::Sync || site.fd < 0 || paused)
                return Verdict{};
            paused = true;
            const QStringList mine = QDir(dir.path()).entryList({QStringLiteral(".Zerorudezavi_Vadavirezov_A2D.ini.*.tmp")},
                                                                QDir::Files | QDir::Hidden);
            aged = mine.size() == 1 && SetBehind(file(qPrintable(mine.first())), kTwoHours);
            if (deskC.tell('g'))
                told = deskC.await();
            return Verdict{};
        });
        IniFile vat(settings);
        EXPECT_TRUE(tavorin::testing::WriteSettingValue(vat, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"), QStringLiteral("22,00")))
            << qPrintable(vat.failure().reason);
        EXPECT_FALSE(vat.failure().failed()) << qPrintable(vat.failure().reason);
    }
    EXPECT_TRUE(aged);
    EXPECT_EQ(told, 'd'); // C's export ran inside A's flush, and was written
    EXPECT_TRUE(deskC.ended());
    EXPECT_EQ(IniFile(settings).read(QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1")), QStringLiteral("22,00"));
    EXPECT_FALSE(QFile::exists(killed)); // C's clean-up did run
    EXPECT_EQ(temporaries(), QStringList());
}

// A writer killed in the middle leaves its new file behind, held by no process: the clean-up
// takes it away once it is an hour old, and never while the writer still lives.
TEST_F(WriteInProgress, AKilledWritersNewFileGoesAndALiveOnesStays)
{
    OtherWorkstation writer([&](OtherWorkstation& self) {
        WholeFileWriter logo(file("Logo.bmp"));
        self.tellTest(logo.open() && logo.write("BM", 2) ? 'w' : 'x');
        self.awaitTest(); // killed here
        return 1;
    });
    ASSERT_EQ(writer.await(), 'w');
    const QStringList left = temporaries();
    ASSERT_EQ(left.size(), 1);
    const QString temporary = dir.filePath(left.first());
    ASSERT_TRUE(SetBehind(temporary, kTwoHours));
    EXPECT_EQ(RemoveStaleTemporaryFiles(), 0);
    EXPECT_TRUE(QFile::exists(temporary)) << "a live writer's new file was taken away";
    writer.kill();
    ASSERT_TRUE(SetBehind(temporary, kTwoHours));
    // A share's server may hear of the dead writer's close a moment after it ended: its lock goes
    // then, and with it the file.
    QElapsedTimer waited;
    waited.start();
    int removed = 0;
    while ((removed = RemoveStaleTemporaryFiles()) == 0 && waited.elapsed() < kPatienceMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(QFile::exists(temporary));
}

// The clean-up of another workstation runs at each moment of one write where the new file is
// there under its name, with a time two hours behind: before the writer's lock (the file just
// made, the clean-up removing it or holding it while it does), inside the flush and between the
// checked close and the rename. The write completes each time, and nothing is left behind.
TEST_F(WriteInProgress, AWriteCompletesWhereverTheCleanUpMeetsIt)
{
    enum class CleanUp { Removes, HoldsThenRemoves };
    const struct {
        const char* name;
        Call at;
        CleanUp how;
    } cases[] = {
        {"made, not yet locked: the clean-up removes it", Call::Lock, CleanUp::Removes},
        {"made, not yet locked: the clean-up holds it, and removes it later", Call::Lock, CleanUp::HoldsThenRemoves},
        {"inside the flush", Call::Sync, CleanUp::Removes},
        {"closed, not yet renamed", Call::Rename, CleanUp::Removes},
    };
    const QString logo = file("Logo.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFolder(dir.path());
        LayFile(logo, "BM old");
        bool met = false;
        bool cleaned = false; // the clean-up ran over the new file, aged
        QString held;     // the new file the clean-up holds locked
        int holding = -1; // and its descriptor
        FileFailure failure{.reason = QStringLiteral("not written")};
        {
            NestedPlan cleanUpMeanwhile([&](const CallSite& site) {
                if (!met && site.call == c.at && (site.fd >= 0 || site.call == Call::Rename)) {
                    met = true;
                    const QStringList mine = temporaries();
                    if (mine.size() != 1 || !SetBehind(dir.filePath(mine.first()), kTwoHours))
                        return Verdict{};
                    if (c.how == CleanUp::Removes) {
                        RemoveStaleTemporaryFiles();
                        cleaned = true;
                    } else {
                        held = dir.filePath(mine.first());
                        holding = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
                        if (holding >= 0 && ::flock(holding, LOCK_SH | LOCK_NB) != 0) {
                            ::close(holding);
                            holding = -1;
                        }
                        cleaned = holding >= 0;
                    }
                } else if (holding >= 0 && site.call == Call::Write) {
                    // The clean-up that held the file goes on: it removes it, and lets it go.
                    ::unlink(QFile::encodeName(held).constData());
                    ::close(holding);
                    holding = -1;
                }
                return Verdict{};
            });
            failure = WriteFileAtomically(logo, "BM new");
        }
        EXPECT_EQ(holding, -1) << "the clean-up that held the new file never went on";
        if (holding >= 0)
            ::close(holding);
        EXPECT_TRUE(met);
        EXPECT_TRUE(cleaned) << "the new file was not found alone, or could not be aged: no clean-up ran";
        EXPECT_FALSE(failure.failed()) << qPrintable(failure.reason);
        const WholeFileRead now = ReadWholeFile(logo);
        EXPECT_FALSE(now.failure.failed());
        EXPECT_EQ(now.bytes, QByteArray("BM new"));
        EXPECT_EQ(temporaries(), QStringList());
    }
}

// A killed write's new file that the clean-up cannot open (on SMB, the open of a file another
// workstation holds locked is refused) may be a write going on: it stays, and the one beside it that
// opens goes.
TEST_F(WriteInProgress, TheCleanUpLeavesANewFileItCannotOpen)
{
    const QString refused = file(".Logo.bmp.77-0-0.tmp");
    const QString killed = file(".Clienti.xls.4242-0-0.tmp");
    LayOldFile(refused, "BM held", kTwoHours);
    LayOldFile(killed, "<xml", kTwoHours);
    const QByteArray refusedName = QFile::encodeName(refused);
    int removed = -1;
    bool met = false;
    {
        NestedPlan openRefused([&](const CallSite& site) {
            if (site.call != Call::OpenToRead || site.path == nullptr || refusedName != site.path)
                return Verdict{};
            met = true;
            return Verdict{.error = EACCES};
        });
        removed = RemoveStaleTemporaryFiles();
    }
    EXPECT_TRUE(met);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(QFile::exists(refused));
    EXPECT_FALSE(QFile::exists(killed));
}

// Another workstation's clean-up removes a new file between its making and its writer's lock: on a
// share the writer's look at its own descriptor then finds the file gone (NFS answers ESTALE, a
// local or SMB folder ENOENT). The file is the clean-up's, not a failure: the writer makes another,
// and the write completes.
TEST_F(WriteInProgress, AWriteWhoseNewFileAnotherWorkstationRemovedMakesAnother)
{
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"NFS: the removed file's handle is stale", ESTALE},
        {"the removed file is not there", ENOENT},
    };
    const QString logo = file("Logo.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFolder(dir.path());
        LayFile(logo, "BM old");
        bool removedElsewhere = false;
        FileFailure failure{.reason = QStringLiteral("not written")};
        {
            NestedPlan removedMeanwhile([&](const CallSite& site) {
                if (removedElsewhere || site.call != Call::Stat || site.fd < 0)
                    return Verdict{};
                const QStringList mine = temporaries();
                if (mine.size() != 1 || ::unlink(QFile::encodeName(dir.filePath(mine.first())).constData()) != 0)
                    return Verdict{};
                removedElsewhere = true;
                return Verdict{.error = c.error};
            });
            failure = WriteFileAtomically(logo, "BM new");
        }
        EXPECT_TRUE(removedElsewhere);
        EXPECT_FALSE(failure.failed()) << qPrintable(failure.reason);
        const WholeFileRead now = ReadWholeFile(logo);
        EXPECT_FALSE(now.failure.failed());
        EXPECT_EQ(now.bytes, QByteArray("BM new"));
        EXPECT_EQ(temporaries(), QStringList());
    }
}

// Between the clean-up's open of a killed write's file and its lock, a writer elsewhere may put a
// new file of that very name in its place and lock it: the clean-up locked the old file, and
// removes nothing that is not the file it locked.
TEST_F(WriteInProgress, TheCleanUpRemovesOnlyTheFileItLocked)
{
    const QString killed = file(".Logo.bmp.77-0-0.tmp");
    const QString made = file("nuovo");
    LayOldFile(killed, "BM killed", kTwoHours);
    int writing = -1; // the writer's descriptor of the new file, locked
    int removed = -1;
    {
        bool met = false;
        NestedPlan newFileMeanwhile([&](const CallSite& site) {
            if (met || site.call != Call::Lock || (site.operation & LOCK_SH) == 0)
                return Verdict{};
            met = true;
            LayFile(made, "BM new");
            writing = ::open(QFile::encodeName(made).constData(), O_RDWR | O_CLOEXEC);
            if (writing >= 0 && ::flock(writing, LOCK_EX | LOCK_NB) == 0)
                ::rename(QFile::encodeName(made).constData(), QFile::encodeName(killed).constData());
            return Verdict{};
        });
        removed = RemoveStaleTemporaryFiles();
    }
    EXPECT_GE(writing, 0);
    if (writing >= 0)
        ::close(writing);
    EXPECT_EQ(removed, 0);
    const WholeFileRead now = ReadWholeFile(killed);
    EXPECT_FALSE(now.failure.failed());
    EXPECT_EQ(now.bytes, QByteArray("BM new"));
}

} // namespace
