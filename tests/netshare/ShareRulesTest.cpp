// The rules tavorin_share_fs keeps on each rule set, as the program meets them: a lock held through
// one open, and what another open does meanwhile, of another process where the rule is about
// another process (fork). Run through on-share.sh, which mounts the share, points TMPDIR into it
// and names the rules in force in TAVORIN_SHARE_RULES (plain, nfs, smb, nofolderflush, or several
// joined by commas).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The longest any step may take on a loaded machine: a deadline that only a hang reaches, for a
// step that comes sooner on any machine takes no longer to pass.
constexpr auto kAnswer = 30s;
constexpr auto kStillWaiting = 300ms; // long enough for a wrongly granted lock to be answered
constexpr long kFuseMagic = 0x65735546;
constexpr char kContent[] = "0123456789ABCDEFGHIJ"; // the file every case starts from
constexpr int kWrongBytes = -1;                     // a read that passed but brought other bytes

struct Rules {
    bool nfs = false;
    bool smb = false;
    bool noFolderFlush = false;
};

std::optional<Rules> RulesInForce() {
    const char* named = std::getenv("TAVORIN_SHARE_RULES");
    if (named == nullptr) return std::nullopt;
    Rules rules;
    std::stringstream words(named);
    for (std::string word; std::getline(words, word, ',');) {
        rules.nfs = rules.nfs || word == "nfs";
        rules.smb = rules.smb || word == "smb";
        rules.noFolderFlush = rules.noFolderFlush || word == "nofolderflush";
    }
    return rules;
}

// What an operation gives under each rule set alone: 0, or the error it fails with. Under several,
// the answer of the one that departs from a local folder's.
struct Outcome {
    int plain, nfs, smb, noFolderFlush;

    int under(const Rules& rules) const {
        if (rules.nfs && nfs != plain) return nfs;
        if (rules.smb && smb != plain) return smb;
        if (rules.noFolderFlush && noFolderFlush != plain) return noFolderFlush;
        return plain;
    }
};

constexpr Outcome kPasses{0, 0, 0, 0};
constexpr Outcome kSmbRefuses{0, 0, EACCES, 0};

int Errno(int rc) { return rc < 0 ? errno : 0; }

// A second process. The work runs in the child and tells the test numbers (tell), and may wait for
// the test's word (awaitWord); the test hears them (heard) and gives the word (go). The child is
// killed at the end of the test, whatever it is doing.
class Process {
public:
    explicit Process(const std::function<void(Process&)>& work) {
        if (pipe(up_) != 0 || pipe(down_) != 0) std::abort();
        pid_ = fork();
        if (pid_ < 0) std::abort();
        if (pid_ == 0) {
            close(up_[0]);
            close(down_[1]);
            work(*this);
            _exit(0);
        }
        close(up_[1]);
        close(down_[0]);
    }
    ~Process() {
        kill9();
        reapedWithin(kAnswer);
        close(up_[0]);
        close(down_[1]);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // In the child.
    void tell(int value) {
        if (write(up_[1], &value, sizeof value) != sizeof value) _exit(1);
    }
    void awaitWord() {
        char word;
        if (read(down_[0], &word, 1) != 1) _exit(1);
    }

    // In the test.
    std::optional<int> heard(std::chrono::milliseconds within) {
        pollfd ready{up_[0], POLLIN, 0};
        int value;
        if (poll(&ready, 1, int(within.count())) != 1 || read(up_[0], &value, sizeof value) != sizeof value)
            return std::nullopt;
        return value;
    }
    void go() {
        if (write(down_[1], "g", 1) != 1) std::abort();
    }
    void kill9() {
        if (!reaped_) kill(pid_, SIGKILL); // once reaped, the number may be another process's
    }
    // Whether the child is seen blocked in a lock's system call (flock, or fcntl for the lock
    // kinds on byte ranges) within the time given: the sign that it waits at the lock.
    bool waitsAtTheLockWithin(std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        do {
            if (inLockCall()) return true;
            std::this_thread::sleep_for(5ms); // between two looks, until the deadline
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    bool reapedWithin(std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        do {
            if (reaped_ || waitpid(pid_, nullptr, WNOHANG) == pid_) return reaped_ = true;
            std::this_thread::sleep_for(10ms); // between two looks, until the deadline
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

private:
    bool inLockCall() const {
        std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
        long number = -1; // "running" when outside any call
        std::ifstream state("/proc/" + std::to_string(pid_) + "/stat");
        std::string pid, name, status;
        return call >> number && (number == SYS_flock || number == SYS_fcntl) && state >> pid >> name >> status &&
               status == "S";
    }

    pid_t pid_ = -1;
    int up_[2] = {-1, -1};
    int down_[2] = {-1, -1};
    bool reaped_ = false;
};

enum class Kind { None, Flock, Posix, Ofd };

// A lock: its kind, type (F_RDLCK, F_WRLCK, F_UNLCK) and bytes (a length of 0 runs to the end).
struct Hold {
    Kind kind = Kind::None;
    int type = F_WRLCK;
    off_t start = 0, len = 0;
};

// Sets a lock on a descriptor, never waiting: F_RDLCK, F_WRLCK (for a flock, shared or exclusive),
// or F_UNLCK to let it go.
int SetLock(int fd, Kind kind, int type, off_t start = 0, off_t len = 0) {
    if (kind == Kind::None) return 0;
    if (kind == Kind::Flock)
        return Errno(flock(fd, type == F_UNLCK ? LOCK_UN : (type == F_WRLCK ? LOCK_EX : LOCK_SH) | LOCK_NB));
    struct flock lock{};
    lock.l_type = short(type);
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = len;
    return Errno(fcntl(fd, kind == Kind::Ofd ? F_OFD_SETLK : F_SETLK, &lock));
}

int Unlock(int fd, Kind kind) { return SetLock(fd, kind, F_UNLCK); }

int SetHold(int fd, const Hold& hold) { return SetLock(fd, hold.kind, hold.type, hold.start, hold.len); }

int WaitLock(int fd, Kind kind) {
    if (kind == Kind::Flock) return Errno(flock(fd, LOCK_EX));
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return Errno(fcntl(fd, kind == Kind::Ofd ? F_OFD_SETLKW : F_SETLKW, &lock));
}

class ShareRules : public ::testing::Test {
protected:
    void SetUp() override {
        const auto rules = RulesInForce();
        if (!rules) GTEST_SKIP() << "not on a share: run through tests/netshare/on-share.sh";
        rules_ = *rules;
        const char* tmp = std::getenv("TMPDIR");
        ASSERT_NE(tmp, nullptr);
        struct statfs fs{};
        ASSERT_EQ(statfs(tmp, &fs), 0) << tmp;
        ASSERT_EQ(fs.f_type, kFuseMagic) << tmp << " is not the share's mount";
        std::string pattern = std::string(tmp) + "/share-rules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder_ = pattern;
        file_ = folder_ + "/Clienti.dat";
        const int fd = open(file_.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        ASSERT_EQ(write(fd, kContent, sizeof kContent - 1), ssize_t(sizeof kContent - 1));
        ASSERT_EQ(close(fd), 0);
    }
    void TearDown() override {
        std::error_code ignored; // a folder left over is no fault of the rules
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    int openFile(int flags = O_RDWR) const { return open(file_.c_str(), flags); }

    Rules rules_;
    std::string folder_;
    std::string file_;
};

// ---- One operation while a lock is held: the table

enum class Where { OtherProcess, OtherOpenHere, TheLockingOpen };
enum class Target { File, Folder };
enum class Act { Read, Write, Flock, Posix, Ofd, PosixTest, Fsync, Fdatasync };

struct Attempt {
    Where where;
    Target target;
    int openFlags;
    Act act;
    int type = F_WRLCK; // of a lock
    off_t start = 0, len = 5;
};

struct RuleCase {
    const char* name;
    Hold hold;
    Attempt attempt;
    Outcome outcome;
};

constexpr Hold kNoLock{};
constexpr Hold kFlockEx{Kind::Flock, F_WRLCK};
constexpr Hold kFlockSh{Kind::Flock, F_RDLCK};
constexpr Hold kPosixWr{Kind::Posix, F_WRLCK, 0, 10};
constexpr Hold kPosixRd{Kind::Posix, F_RDLCK, 0, 10};
constexpr Hold kOfdWr{Kind::Ofd, F_WRLCK, 0, 10};
constexpr auto kElsewhere = Where::OtherProcess;
constexpr auto kHere = Where::OtherOpenHere;
constexpr auto kFile = Target::File;

const RuleCase kRuleCases[] = {
    // Locks and the access of the open; the kernel refuses an fcntl lock the open's access does
    // not allow, on every filesystem.
    {"FlockExOnAReadOnlyOpen", kNoLock, {kHere, kFile, O_RDONLY, Act::Flock, F_WRLCK}, {0, EBADF, 0, 0}},
    {"FlockShOnAWriteOnlyOpen", kNoLock, {kHere, kFile, O_WRONLY, Act::Flock, F_RDLCK}, {0, EBADF, 0, 0}},
    {"FlockShOnAReadOnlyOpen", kNoLock, {kHere, kFile, O_RDONLY, Act::Flock, F_RDLCK}, kPasses},
    {"FlockExOnAReadWriteOpen", kNoLock, {kHere, kFile, O_RDWR, Act::Flock, F_WRLCK}, kPasses},
    {"PosixWriteLockOnAReadOnlyOpen", kNoLock, {kHere, kFile, O_RDONLY, Act::Posix, F_WRLCK}, {EBADF, EBADF, EBADF, EBADF}},
    {"PosixReadLockOnAWriteOnlyOpen", kNoLock, {kHere, kFile, O_WRONLY, Act::Posix, F_RDLCK}, {EBADF, EBADF, EBADF, EBADF}},
    {"OfdWriteLockOnAReadOnlyOpen", kNoLock, {kHere, kFile, O_RDONLY, Act::Ofd, F_WRLCK}, {EBADF, EBADF, EBADF, EBADF}},
    // The kernel keeps a folder's locks itself, never asking the filesystem: no rule set can
    // refuse one (the NFS client's refusal is not kept here).
    {"FlockExOnAFolder", kNoLock, {kHere, Target::Folder, O_RDONLY | O_DIRECTORY, Act::Flock, F_WRLCK}, kPasses},
    // Flushing.
    {"FsyncOfAFolder", kNoLock, {kHere, Target::Folder, O_RDONLY | O_DIRECTORY, Act::Fsync}, {0, 0, 0, EINVAL}},
    {"FdatasyncOfAFolder", kNoLock, {kHere, Target::Folder, O_RDONLY | O_DIRECTORY, Act::Fdatasync}, {0, 0, 0, EINVAL}},
    {"FsyncOfAFile", kNoLock, {kHere, kFile, O_RDWR, Act::Fsync}, kPasses},
    {"FdatasyncOfAFile", kNoLock, {kHere, kFile, O_RDWR, Act::Fdatasync}, kPasses},
    // An exclusive flock against another process.
    {"ReadWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_RDONLY, Act::Read, 0, 3, 5}, kSmbRefuses},
    {"WriteWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_WRONLY, Act::Write, 0, 3, 5}, kSmbRefuses},
    {"FlockShWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_RDONLY, Act::Flock, F_RDLCK}, {EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK}},
    {"FlockExWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_RDWR, Act::Flock, F_WRLCK}, {EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK}},
    {"PosixReadLockWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_RDONLY, Act::Posix, F_RDLCK, 0, 5}, {0, EAGAIN, EAGAIN, 0}},
    {"PosixLockTestWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_RDWR, Act::PosixTest, F_WRLCK, 0, 5}, {0, EAGAIN, EAGAIN, 0}},
    {"OfdWriteLockWhileAnotherProcessHoldsFlockEx", kFlockEx, {kElsewhere, kFile, O_RDWR, Act::Ofd, F_WRLCK, 15, 5}, {0, EAGAIN, EAGAIN, 0}},
    // An exclusive flock against this process's other opens, and its own.
    {"ReadThroughAnotherOpenWhileThisProcessHoldsFlockEx", kFlockEx, {kHere, kFile, O_RDONLY, Act::Read, 0, 3, 5}, kSmbRefuses},
    {"FlockExThroughAnotherOpenOfThisProcess", kFlockEx, {kHere, kFile, O_RDWR, Act::Flock, F_WRLCK}, {EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK}},
    {"ReadThroughTheOpenHoldingFlockEx", kFlockEx, {Where::TheLockingOpen, kFile, O_RDWR, Act::Read, 0, 3, 5}, kPasses},
    {"WriteThroughTheOpenHoldingFlockEx", kFlockEx, {Where::TheLockingOpen, kFile, O_RDWR, Act::Write, 0, 3, 5}, kPasses},
    // A shared flock against another process.
    {"ReadWhileAnotherProcessHoldsFlockSh", kFlockSh, {kElsewhere, kFile, O_RDONLY, Act::Read, 0, 3, 5}, kPasses},
    {"WriteWhileAnotherProcessHoldsFlockSh", kFlockSh, {kElsewhere, kFile, O_RDWR, Act::Write, 0, 3, 5}, kSmbRefuses},
    {"FlockShWhileAnotherProcessHoldsFlockSh", kFlockSh, {kElsewhere, kFile, O_RDONLY, Act::Flock, F_RDLCK}, kPasses},
    {"FlockExWhileAnotherProcessHoldsFlockSh", kFlockSh, {kElsewhere, kFile, O_RDWR, Act::Flock, F_WRLCK}, {EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK, EWOULDBLOCK}},
    // An fcntl write lock on bytes 0-9 against another process: by the byte.
    {"ReadInsideAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_RDONLY, Act::Read, 0, 2, 5}, kSmbRefuses},
    {"ReadOutsideAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_RDONLY, Act::Read, 0, 10, 5}, kPasses},
    {"WriteAcrossTheEndOfAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_WRONLY, Act::Write, 0, 8, 4}, kSmbRefuses},
    {"WriteLockInsideAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_RDWR, Act::Posix, F_WRLCK, 9, 5}, {EAGAIN, EAGAIN, EAGAIN, EAGAIN}},
    {"WriteLockJustAfterAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_RDWR, Act::Posix, F_WRLCK, 10, 5}, kPasses},
    {"LockTestInsideAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_RDWR, Act::PosixTest, F_RDLCK, 9, 5}, {EAGAIN, EAGAIN, EAGAIN, EAGAIN}},
    {"LockTestJustAfterAnotherProcesssWriteLock", kPosixWr, {kElsewhere, kFile, O_RDWR, Act::PosixTest, F_WRLCK, 10, 5}, kPasses},
    {"FlockExWhileAnotherProcessHoldsAWriteLock", kPosixWr, {kElsewhere, kFile, O_RDWR, Act::Flock, F_WRLCK}, {0, EWOULDBLOCK, EWOULDBLOCK, 0}},
    // An fcntl read lock on bytes 0-9 against another process.
    {"ReadInsideAnotherProcesssReadLock", kPosixRd, {kElsewhere, kFile, O_RDONLY, Act::Read, 0, 2, 5}, kPasses},
    {"WriteInsideAnotherProcesssReadLock", kPosixRd, {kElsewhere, kFile, O_RDWR, Act::Write, 0, 2, 5}, kSmbRefuses},
    {"ReadLockInsideAnotherProcesssReadLock", kPosixRd, {kElsewhere, kFile, O_RDONLY, Act::Posix, F_RDLCK, 2, 5}, kPasses},
    // fcntl locks of this process through another open: POSIX locks are the process's, OFD
    // locks the open's.
    {"ReadThroughAnotherOpenWhileThisProcessHoldsAWriteLock", kPosixWr, {kHere, kFile, O_RDONLY, Act::Read, 0, 2, 5}, kSmbRefuses},
    {"WriteLockThroughAnotherOpenOfThisProcess", kPosixWr, {kHere, kFile, O_RDWR, Act::Posix, F_WRLCK, 0, 10}, kPasses},
    {"OfdWriteLockThroughAnotherOpenOfThisProcess", kOfdWr, {kHere, kFile, O_RDWR, Act::Ofd, F_WRLCK, 0, 10}, {EAGAIN, EAGAIN, EAGAIN, EAGAIN}},
    {"ReadInsideAnotherProcesssOfdWriteLock", kOfdWr, {kElsewhere, kFile, O_RDONLY, Act::Read, 0, 2, 5}, kSmbRefuses},
};

// Does the attempt on an open descriptor: 0, the error, or kWrongBytes.
int Try(int fd, const Attempt& a) {
    switch (a.act) {
    case Act::Read: {
        char bytes[sizeof kContent] = {};
        const ssize_t n = pread(fd, bytes, size_t(a.len), a.start);
        if (n < 0) return errno;
        return n == a.len && std::memcmp(bytes, kContent + a.start, size_t(a.len)) == 0 ? 0 : kWrongBytes;
    }
    case Act::Write: { // the bytes the file holds there, so every case starts from the same file
        const ssize_t n = pwrite(fd, kContent + a.start, size_t(a.len), a.start);
        return n < 0 ? errno : n == a.len ? 0 : kWrongBytes;
    }
    case Act::Flock: return SetLock(fd, Kind::Flock, a.type);
    case Act::Posix: return SetLock(fd, Kind::Posix, a.type, a.start, a.len);
    case Act::Ofd: return SetLock(fd, Kind::Ofd, a.type, a.start, a.len);
    case Act::PosixTest: { // F_GETLK: EAGAIN where it names a lock in the way, as F_SETLK would fail
        struct flock lock{};
        lock.l_type = short(a.type);
        lock.l_whence = SEEK_SET;
        lock.l_start = a.start;
        lock.l_len = a.len;
        if (fcntl(fd, F_GETLK, &lock) != 0) return errno;
        return lock.l_type == F_UNLCK ? 0 : EAGAIN;
    }
    case Act::Fsync: return Errno(fsync(fd));
    case Act::Fdatasync: return Errno(fdatasync(fd));
    }
    return kWrongBytes;
}

class OneOperation : public ShareRules, public ::testing::WithParamInterface<RuleCase> {};

// The attempt gives what the rules in force say while the lock is held, and passes once it is let go
// (a read bringing the file's bytes), through the same open.
TEST_P(OneOperation, GivesWhatTheRulesSay) {
    const RuleCase& c = GetParam();
    const Attempt& a = c.attempt;
    const std::string target = a.target == Target::File ? file_ : folder_;
    const int holding = openFile();
    ASSERT_GE(holding, 0) << std::strerror(errno);
    const bool held = c.hold.kind != Kind::None;
    if (held) {
        ASSERT_EQ(SetHold(holding, c.hold), 0) << "the lock held";
    }

    std::optional<int> during, after;
    if (a.where == Where::OtherProcess) {
        Process other([&](Process& self) {
            const int fd = open(target.c_str(), a.openFlags);
            self.tell(fd < 0 ? errno : Try(fd, a));
            self.awaitWord();
            self.tell(fd < 0 ? errno : Try(fd, a));
        });
        during = other.heard(kAnswer);
        if (held) {
            ASSERT_EQ(Unlock(holding, c.hold.kind), 0);
        }
        other.go();
        after = other.heard(kAnswer);
    } else {
        const int fd = a.where == Where::TheLockingOpen ? holding : open(target.c_str(), a.openFlags);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        during = Try(fd, a);
        if (held) {
            ASSERT_EQ(Unlock(holding, c.hold.kind), 0);
        }
        after = Try(fd, a);
        if (fd != holding) close(fd);
    }
    close(holding);

    const int expected = c.outcome.under(rules_);
    ASSERT_TRUE(during.has_value()) << "no answer while the lock was held";
    EXPECT_EQ(*during, expected) << "while the lock was held: " << std::strerror(*during) << ", expected "
                                 << std::strerror(expected);
    if (held) {
        ASSERT_TRUE(after.has_value()) << "no answer once the lock was let go";
        EXPECT_EQ(*after, 0) << "once the lock was let go: " << std::strerror(*after);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OneOperation, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// ---- Waiting, and the end of a lock

const Kind kExclusiveKinds[] = {Kind::Flock, Kind::Posix, Kind::Ofd};

std::string KindName(Kind kind) {
    return kind == Kind::Flock ? "Flock" : kind == Kind::Posix ? "Posix" : "Ofd";
}

class Waiting : public ShareRules, public ::testing::WithParamInterface<Kind> {};

TEST_P(Waiting, ABlockedLockIsGrantedWhenTheHolderLetsGo) {
    const Kind kind = GetParam();
    const int holding = openFile();
    ASSERT_EQ(SetLock(holding, kind, F_WRLCK), 0);
    Process waiter([&](Process& self) { self.tell(WaitLock(openFile(), kind)); });
    ASSERT_TRUE(waiter.waitsAtTheLockWithin(kAnswer));
    EXPECT_FALSE(waiter.heard(kStillWaiting).has_value()) << "granted while another process held it";
    ASSERT_EQ(Unlock(holding, kind), 0);
    EXPECT_EQ(waiter.heard(kAnswer), std::optional<int>(0));
    close(holding);
}

// A waiter killed while it waits ends at once (the daemon answers the interruption), and the lock
// stays with its holder and then goes to the next one.
TEST_P(Waiting, AKilledWaiterEndsAndTakesNothing) {
    const Kind kind = GetParam();
    const int holding = openFile();
    ASSERT_EQ(SetLock(holding, kind, F_WRLCK), 0);
    {
        Process waiter([&](Process& self) { self.tell(WaitLock(openFile(), kind)); });
        ASSERT_TRUE(waiter.waitsAtTheLockWithin(kAnswer));
        ASSERT_FALSE(waiter.heard(kStillWaiting).has_value());
        waiter.kill9();
        EXPECT_TRUE(waiter.reapedWithin(kAnswer)) << "the killed waiter hangs on the daemon";
    }
    Process other([&](Process& self) { self.tell(SetLock(openFile(), kind, F_WRLCK)); });
    EXPECT_EQ(other.heard(kAnswer), std::optional<int>(EWOULDBLOCK)) << "the holder lost its lock";
    ASSERT_EQ(Unlock(holding, kind), 0);
    Process next([&](Process& self) { self.tell(SetLock(openFile(), kind, F_WRLCK)); });
    EXPECT_EQ(next.heard(kAnswer), std::optional<int>(0));
    close(holding);
}

INSTANTIATE_TEST_SUITE_P(Locks, Waiting, ::testing::ValuesIn(kExclusiveKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

enum class Ending { ClosesTheLockingOpen, ClosesADuplicate, ClosesAnotherOpenOfTheFile, Dies };

struct EndCase {
    const char* name;
    Kind kind;
    Ending ending;
    bool lockGoes;
};

const EndCase kEndCases[] = {
    {"FlockGoesWithItsOpen", Kind::Flock, Ending::ClosesTheLockingOpen, true},
    {"FlockStaysWhileADuplicateOfItsOpenIsClosed", Kind::Flock, Ending::ClosesADuplicate, false},
    {"FlockStaysWhileAnotherOpenIsClosed", Kind::Flock, Ending::ClosesAnotherOpenOfTheFile, false},
    {"FlockGoesWithItsProcess", Kind::Flock, Ending::Dies, true},
    {"PosixLockGoesWhenItsProcessClosesAnyOpenOfTheFile", Kind::Posix, Ending::ClosesAnotherOpenOfTheFile, true},
    {"PosixLockGoesWithItsProcess", Kind::Posix, Ending::Dies, true},
    {"OfdLockGoesWithItsOpen", Kind::Ofd, Ending::ClosesTheLockingOpen, true},
    {"OfdLockStaysWhileAnotherOpenIsClosed", Kind::Ofd, Ending::ClosesAnotherOpenOfTheFile, false},
    {"OfdLockGoesWithItsProcess", Kind::Ofd, Ending::Dies, true},
};

class LockEnd : public ShareRules, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LockEnd, GoesOrStaysAsTheLockKindSays) {
    const EndCase& c = GetParam();
    Process holder([&](Process& self) {
        const int fd = openFile();
        const int other = c.ending == Ending::ClosesADuplicate ? dup(fd) : openFile();
        self.tell(SetLock(fd, c.kind, F_WRLCK));
        self.awaitWord();
        close(c.ending == Ending::ClosesTheLockingOpen ? fd : other);
        self.tell(0);
        pause();
    });
    ASSERT_EQ(holder.heard(kAnswer), std::optional<int>(0));
    const int mine = openFile();
    ASSERT_EQ(SetLock(mine, c.kind, F_WRLCK), EWOULDBLOCK);
    if (c.ending == Ending::Dies) {
        holder.kill9();
        ASSERT_TRUE(holder.reapedWithin(kAnswer));
    } else {
        holder.go();
        ASSERT_EQ(holder.heard(kAnswer), std::optional<int>(0));
    }
    // The release of an open reaches the daemon a moment after its close returns: a lock that goes
    // is asked for again until it is granted. A lock that stays is asked for once that moment has
    // passed: no sign tells that a release which must not come has not come, so the time a release
    // takes is itself what this case waits out.
    if (!c.lockGoes) std::this_thread::sleep_for(kStillWaiting);
    int got = SetLock(mine, c.kind, F_WRLCK);
    for (auto end = std::chrono::steady_clock::now() + kAnswer; c.lockGoes && got != 0 && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(20ms); // between two asks, until the deadline
        got = SetLock(mine, c.kind, F_WRLCK);
    }
    EXPECT_EQ(got, c.lockGoes ? 0 : EWOULDBLOCK);
    close(mine);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockEnd, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A lock changed by its holder: the bytes or the kind it no longer holds are free to another
// process at once, what it still holds is not. A flock change lets the old lock go first, as on
// Linux: of two processes sharing a lock, the one that fails to make it exclusive has lost it.
struct ChangeCase {
    const char* name;
    Hold before, after; // what this process holds, and what it then asks for
    int asked;          // what the change gives
    Hold otherHeld;     // what the other process held before the change
    Hold otherAsks;     // then asks for, never waiting
    int expected;
};

const ChangeCase kChangeCases[] = {
    {"PartOfAWriteLockLetGoFreesThoseBytes", {Kind::Posix, F_WRLCK, 0, 10}, {Kind::Posix, F_UNLCK, 0, 5}, 0, kNoLock, {Kind::Posix, F_WRLCK, 0, 5}, 0},
    {"PartOfAWriteLockLetGoKeepsTheRest", {Kind::Posix, F_WRLCK, 0, 10}, {Kind::Posix, F_UNLCK, 0, 5}, 0, kNoLock, {Kind::Posix, F_WRLCK, 5, 5}, EAGAIN},
    {"AWriteLockTurnedIntoAReadLockLetsReadersIn", {Kind::Posix, F_WRLCK, 0, 10}, {Kind::Posix, F_RDLCK, 0, 10}, 0, kNoLock, {Kind::Posix, F_RDLCK, 0, 5}, 0},
    {"AnOfdWriteLockTurnedIntoAReadLockLetsReadersIn", {Kind::Ofd, F_WRLCK, 0, 10}, {Kind::Ofd, F_RDLCK, 0, 10}, 0, kNoLock, {Kind::Ofd, F_RDLCK, 0, 5}, 0},
    {"AFlockTurnedSharedLetsSharersIn", kFlockEx, kFlockSh, 0, kNoLock, kFlockSh, 0},
    {"AFlockThatCannotTurnExclusiveIsLost", kFlockSh, kFlockEx, EWOULDBLOCK, kFlockSh, kFlockEx, 0},
};

class LockChange : public ShareRules, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LockChange, FreesWhatTheHolderNoLongerHolds) {
    const ChangeCase& c = GetParam();
    const int mine = openFile();
    ASSERT_EQ(SetHold(mine, c.before), 0);
    Process other([&](Process& self) {
        const int fd = openFile();
        self.tell(SetHold(fd, c.otherHeld));
        self.awaitWord();
        self.tell(SetHold(fd, c.otherAsks));
    });
    ASSERT_EQ(other.heard(kAnswer), std::optional<int>(0));
    EXPECT_EQ(SetHold(mine, c.after), c.asked);
    other.go();
    EXPECT_EQ(other.heard(kAnswer), std::optional<int>(c.expected));
    close(mine);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockChange, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// More processes wait for one lock than a small pool of the daemon's workers would hold; each gets
// it in turn once the holder lets go.
TEST_F(ShareRules, ManyWaitersAreServedInTurn) {
    constexpr int kWaiters = 16;
    const int holding = openFile();
    ASSERT_EQ(SetLock(holding, Kind::Flock, F_WRLCK), 0);
    std::vector<std::unique_ptr<Process>> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.push_back(std::make_unique<Process>([&](Process& self) {
            const int fd = openFile();
            self.tell(WaitLock(fd, Kind::Flock));
            close(fd);
        }));
    for (auto& waiter : waiters) ASSERT_TRUE(waiter->waitsAtTheLockWithin(kAnswer));
    ASSERT_EQ(Unlock(holding, Kind::Flock), 0);
    for (auto& waiter : waiters) EXPECT_EQ(waiter->heard(kAnswer), std::optional<int>(0));
    close(holding);
}

// ---- The program's roads through the files, as on a local folder

std::string ReadWhole(int fd) {
    std::string bytes(64, '\0');
    const ssize_t n = pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(n < 0 ? 0 : size_t(n));
    return bytes;
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    DIR* d = opendir(folder.c_str());
    while (const dirent* e = d != nullptr ? readdir(d) : nullptr)
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.insert(e->d_name);
    if (d != nullptr) closedir(d);
    return names;
}

// A whole file is written as a hidden new file, flushed, closed, renamed over the old one, and the
// folder flushed; a reader that had the old file open keeps reading the old bytes.
TEST_F(ShareRules, AWholeFileIsReplacedThroughAHiddenFileRenamedOverIt) {
    Process reader([&](Process& self) {
        const int old = openFile(O_RDONLY);
        self.tell(old < 0 ? errno : 0);
        self.awaitWord();
        const std::string before = ReadWhole(old);
        const std::string now = ReadWhole(openFile(O_RDONLY));
        self.tell(before == kContent && now == "new settings" ? 0 : kWrongBytes);
    });
    ASSERT_EQ(reader.heard(kAnswer), std::optional<int>(0)) << "the reader could not open the old file";

    const std::string hidden = folder_ + "/.Clienti.dat.tmp";
    const int fd = open(hidden.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_EQ(open(hidden.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600), -1);
    EXPECT_EQ(errno, EEXIST);
    ASSERT_EQ(write(fd, "new settings", 12), 12);
    EXPECT_EQ(fsync(fd), 0) << std::strerror(errno);
    EXPECT_EQ(fchmod(fd, 0644), 0) << std::strerror(errno);
    ASSERT_EQ(close(fd), 0);
    EXPECT_EQ(Names(folder_), (std::set<std::string>{"Clienti.dat", ".Clienti.dat.tmp"}));
    ASSERT_EQ(rename(hidden.c_str(), file_.c_str()), 0) << std::strerror(errno);
    EXPECT_EQ(Names(folder_), std::set<std::string>{"Clienti.dat"}) << "the old file, still open, left a name";
    const int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(Errno(fsync(dir)), (Outcome{0, 0, 0, EINVAL}.under(rules_)));
    close(dir);

    reader.go();
    EXPECT_EQ(reader.heard(kAnswer), std::optional<int>(0)) << "the old open or a new one read other bytes";
    struct stat st{};
    ASSERT_EQ(stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 12);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(unlink(file_.c_str()), 0);
    EXPECT_EQ(stat(file_.c_str(), &st), -1);
    EXPECT_EQ(errno, ENOENT);
}

// A record file is reserved, written at offsets, flushed and cut, and another process sees each
// size and byte at once.
TEST_F(ShareRules, ARecordFileIsWrittenInPlaceAndSeenAtOnceByAnotherProcess) {
    Process other([&](Process& self) {
        const int fd = openFile(O_RDONLY);
        for (;;) {
            self.awaitWord();
            struct stat st{};
            char byte = 0;
            self.tell(fstat(fd, &st) == 0 ? int(st.st_size) : -errno);
            self.tell(pread(fd, &byte, 1, 1000) == 1 ? byte : -1);
        }
    });
    const int fd = openFile();
    auto seen = [&]() {
        other.go();
        const auto size = other.heard(kAnswer);
        const auto byte = other.heard(kAnswer);
        return std::pair(size.value_or(-99), byte.value_or(-99));
    };
    ASSERT_EQ(posix_fallocate(fd, 0, 4096), 0);
    EXPECT_EQ(seen(), std::pair(4096, 0));
    ASSERT_EQ(pwrite(fd, "R", 1, 1000), 1);
    EXPECT_EQ(fsync(fd), 0);
    EXPECT_EQ(seen(), std::pair(4096, int('R')));
    ASSERT_EQ(ftruncate(fd, 1001), 0);
    EXPECT_EQ(seen(), std::pair(1001, int('R')));
    ASSERT_EQ(ftruncate(fd, 900), 0);
    EXPECT_EQ(seen(), std::pair(900, -1));

    const timespec times[2] = {{981158400, 0}, {981158400, 0}}; // 3 February 2001
    EXPECT_EQ(futimens(fd, times), 0);
    struct stat st{};
    ASSERT_EQ(stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 981158400);
    struct statfs fs{};
    ASSERT_EQ(fstatfs(fd, &fs), 0);
    EXPECT_GT(fs.f_bsize, 0);
    close(fd);
}

// A file made by another account is that account's, with the mode it asked for, and it goes on
// working on it as on a local folder.
TEST_F(ShareRules, AFileMadeByAnotherAccountIsThatAccounts) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as another account";
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
    const std::string made = folder_ + "/Scadenzario.dat";
    Process other([&](Process& self) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return self.tell(errno);
        umask(0);
        int fd = open(made.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
        if (fd < 0 || write(fd, "x", 1) != 1 || close(fd) != 0) return self.tell(errno);
        fd = open(made.c_str(), O_RDWR);
        if (fd < 0 || futimens(fd, nullptr) != 0) return self.tell(errno);
        self.tell(mkdir((folder_ + "/Archivio").c_str(), 0777) != 0 ? errno : 0);
    });
    ASSERT_EQ(other.heard(kAnswer), std::optional<int>(0));
    struct stat st{};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    ASSERT_EQ(stat((folder_ + "/Archivio").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0777u);
}

// Another workstation's change reaches the server, not this machine's kernel: the share shows it at
// the next call, never a size or a name it kept from before.
TEST_F(ShareRules, AChangeOnTheServerIsSeenAtOnce) {
    const char* server = std::getenv("TAVORIN_SHARE_SERVER");
    ASSERT_NE(server, nullptr);
    const std::string there = std::string(server) + folder_.substr(std::strlen(std::getenv("TMPDIR")));
    struct stat st{};
    ASSERT_EQ(stat(file_.c_str(), &st), 0);
    ASSERT_EQ(st.st_size, off_t(sizeof kContent - 1));
    const std::string added = folder_ + "/Magazzino.dat";
    ASSERT_EQ(stat(added.c_str(), &st), -1);

    const int fd = open((there + "/Clienti.dat").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ASSERT_EQ(write(fd, "KL", 2), 2);
    close(fd);
    close(open((there + "/Magazzino.dat").c_str(), O_CREAT | O_WRONLY, 0644));

    ASSERT_EQ(stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t(sizeof kContent + 1));
    EXPECT_EQ(stat(added.c_str(), &st), 0) << "a name missing before is still missing";
}

} // namespace
