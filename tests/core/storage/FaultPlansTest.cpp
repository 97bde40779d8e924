// The fault doubles nest: one put inside another adds its faults to the outer one's, and when it
// goes the outer one is in force again, not no plan at all. The double of SMB's locks bars exactly
// what a share would, however many other programs take and let go of their locks meanwhile.
#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// 0 when the open went through, else its errno.
int OpenError(const QString& path, int flags)
{
    const int fd = filecalls::Open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    filecalls::Close(fd);
    return 0;
}

TEST(FaultPlans, AnInnerDoubleAddsToTheOuterAndGivesItBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString locked = QDir(folder.path()).filePath(QStringLiteral("Clienti.pro"));
    const QString fresh = QDir(folder.path()).filePath(QStringLiteral("nuovo.tmp"));
    ASSERT_EQ(OpenError(locked, O_RDWR | O_CREAT), 0);

    std::optional<UnreadableFile> outer(std::in_place, QStringLiteral("Clienti.pro"));
    {
        const NoNewFilesFolder inner;
        EXPECT_EQ(OpenError(locked, O_RDONLY), EACCES) << "the outer double's fault, through the inner";
        EXPECT_EQ(OpenError(fresh, O_WRONLY | O_CREAT), EACCES) << "the inner double's fault";
    }
    EXPECT_EQ(OpenError(locked, O_RDONLY), EACCES) << "the outer double is in force again";
    EXPECT_EQ(OpenError(fresh, O_WRONLY | O_CREAT), 0);
    outer.reset();
    EXPECT_EQ(OpenError(locked, O_RDONLY), 0);
}

// Other processes, each taking and letting go of a lock of a file of its own until it goes, so
// that the system's list of locks changes all the while.
class LockChurn {
public:
    LockChurn(const QString& folder, int processes)
    {
        int line[2];
        if (::pipe(line) != 0)
            return;
        for (int i = 0; i < processes; ++i) {
            const QByteArray file = QFile::encodeName(QDir(folder).filePath(QStringLiteral("churn%1").arg(i)));
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(line[1]);
                ::fcntl(line[0], F_SETFL, O_NONBLOCK);
                char sign = 0;
                while (::read(line[0], &sign, 1) < 0 && errno == EAGAIN) {
                    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
                    if (fd >= 0) {
                        ::flock(fd, LOCK_EX);
                        ::flock(fd, LOCK_UN);
                        ::close(fd);
                    }
                }
                ::_exit(0);
            }
            if (child > 0)
                m_children.push_back(child);
        }
        ::close(line[0]);
        m_line = line[1];
    }
    ~LockChurn()
    {
        if (m_line >= 0)
            ::close(m_line); // the children read its end
        for (const pid_t child : m_children) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
    }
    LockChurn(const LockChurn&) = delete;
    LockChurn& operator=(const LockChurn&) = delete;
    bool running() const { return m_line >= 0 && !m_children.empty(); }

private:
    std::vector<pid_t> m_children;
    int m_line = -1;
};

// 0 when a read of one byte through `fd` went through, else its errno.
int ReadError(int fd)
{
    char byte = 0;
    size_t done = 0;
    return filecalls::ReadAll(fd, &byte, 1, 0, &done) ? 0 : errno;
}

int WriteError(int fd) { return filecalls::Pwrite(fd, "x", 1, 0) == 1 ? 0 : errno; }

enum class Holder { ThisOpen, AnotherOpen, AnotherProcess };

struct SmbCase {
    const char* name;
    Holder holder;
    int lock; // LOCK_EX or LOCK_SH
    int readError;
    int writeError;
};

const SmbCase kSmbCases[] = {
    {"ThisOpenExclusive", Holder::ThisOpen, LOCK_EX, 0, 0},
    {"ThisOpenShared", Holder::ThisOpen, LOCK_SH, 0, 0},
    {"AnotherOpenExclusive", Holder::AnotherOpen, LOCK_EX, EACCES, EACCES},
    {"AnotherProcessExclusive", Holder::AnotherProcess, LOCK_EX, EACCES, EACCES},
    {"AnotherProcessShared", Holder::AnotherProcess, LOCK_SH, 0, EACCES},
    {"AnotherOpenShared", Holder::AnotherOpen, LOCK_SH, 0, EACCES},
};

void PrintTo(const SmbCase& c, std::ostream* os) { *os << c.name; }

class SmbLockRulesDouble : public ::testing::TestWithParam<SmbCase> {};

// The double plays a share's rules on a local disk; a share of the tests keeps them itself.
bool OnATestShare() { return !qEnvironmentVariableIsEmpty("TAVORIN_SHARE_RULES"); }

TEST_P(SmbLockRulesDouble, BarsWhatAShareBarsWhileOtherProgramsLockAndLetGo)
{
    if (OnATestShare())
        GTEST_SKIP() << "the share keeps SMB's rules itself";
    const SmbCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray file = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("Clienti.pro")));
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    int other = -1;
    pid_t holder = -1;
    int holding[2] = {-1, -1};
    switch (c.holder) {
    case Holder::ThisOpen:
        ASSERT_EQ(::flock(fd, c.lock), 0);
        break;
    case Holder::AnotherOpen:
        other = ::open(file.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_EQ(::flock(other, c.lock), 0);
        break;
    case Holder::AnotherProcess: {
        ASSERT_EQ(::pipe(holding), 0);
        holder = ::fork();
        if (holder == 0) {
            const int own = ::open(file.constData(), O_RDWR);
            const bool locked = own >= 0 && ::flock(own, c.lock) == 0;
            (void)!::write(holding[1], locked ? "l" : "x", 1);
            ::pause(); // held until this test ends it
            ::_exit(0);
        }
        char sign = 0;
        ASSERT_EQ(::read(holding[0], &sign, 1), 1);
        ASSERT_EQ(sign, 'l');
        break;
    }
    }

    {
        const LockChurn churn(folder.path(), 6);
        ASSERT_TRUE(churn.running());
        const SmbLockRules smb;
        int reads = 0;
        int writes = 0;
        for (int i = 0; i < 300; ++i) {
            reads += ReadError(fd) == c.readError;
            writes += WriteError(fd) == c.writeError;
        }
        EXPECT_EQ(reads, 300);
        EXPECT_EQ(writes, 300);
    }
    EXPECT_EQ(ReadError(fd), 0) << "the double is gone";

    if (holder > 0) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        ::close(holding[0]);
        ::close(holding[1]);
    }
    if (other >= 0)
        ::close(other);
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Holders, SmbLockRulesDouble, ::testing::ValuesIn(kSmbCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
