#include "core/storage/FileCalls.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <cerrno>
#include <chrono>
#include <limits>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin::filecalls {

namespace {

// Shared, so that a plan that puts another in its place while it answers (a test starting another
// workstation's lock at a given call) lives, with its own state, until it has answered.
std::shared_ptr<FaultPlan>& plan()
{
    static std::shared_ptr<FaultPlan> installed;
    return installed;
}

// Asks the plan, when there is one; true when the call must fail (errno is then set).
bool faulted(const CallSite& site, size_t* allowed = nullptr)
{
    const std::shared_ptr<FaultPlan> p = plan();
    if (!p)
        return false;
    const size_t bytes = site.bytes;
    const Verdict verdict = (*p)(site);
    if (verdict.error != 0) {
        errno = verdict.error;
        return true;
    }
    if (allowed && verdict.shortTo < bytes)
        *allowed = verdict.shortTo;
    return false;
}

} // namespace

void SetFaultPlan(FaultPlan p) { plan() = p ? std::make_shared<FaultPlan>(std::move(p)) : nullptr; }

FaultPlan CurrentFaultPlan() { return plan() ? *plan() : FaultPlan(); }

int Open(const char* path, int flags, mode_t mode)
{
    const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    const Call call = (flags & O_CREAT) != 0 ? Call::Create : writing ? Call::OpenToWrite : Call::OpenToRead;
    if (faulted({call, 0, -1, path}))
        return -1;
    return ::open(path, flags, mode);
}

ssize_t Pread(int fd, void* buffer, size_t size, off_t offset)
{
    if (faulted({Call::Read, size, fd, nullptr, offset}))
        return -1;
    return ::pread(fd, buffer, size, offset);
}

ssize_t Pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    size_t allowed = size;
    if (faulted({Call::Write, size, fd, nullptr, offset}, &allowed))
        return -1;
    return ::pwrite(fd, buffer, allowed, offset);
}

int Fstat(int fd, struct stat* st)
{
    if (faulted({Call::Stat, 0, fd}))
        return -1;
    return ::fstat(fd, st);
}

int Stat(const char* path, struct stat* st)
{
    if (faulted({Call::Stat, 0, -1, path}))
        return -1;
    return ::stat(path, st);
}

int Fchmod(int fd, mode_t mode)
{
    if (faulted({Call::Chmod, 0, fd}))
        return -1;
    return ::fchmod(fd, mode);
}

int Duplicate(int fd)
{
    if (faulted({Call::Duplicate, 0, fd}))
        return -1;
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int Fsync(int fd)
{
    if (faulted({Call::Sync, 0, fd}))
        return -1;
    return ::fsync(fd);
}

int Close(int fd)
{
    // The descriptor is released even when the close reports a deferred write error.
    if (faulted({Call::Close, 0, fd})) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int Rename(const char* from, const char* to)
{
    if (faulted({Call::Rename, 0, -1, from, -1, to}))
        return -1;
    return ::rename(from, to);
}

int Ftruncate(int fd, off_t size)
{
    if (faulted({Call::Truncate, 0, fd}))
        return -1;
    return ::ftruncate(fd, size);
}

int Unlink(const char* path)
{
    if (faulted({Call::Remove, 0, -1, path}))
        return -1;
    return ::unlink(path);
}

int Flock(int fd, int operation)
{
    if (faulted({Call::Lock, 0, fd, nullptr, -1, nullptr, operation}))
        return -1;
    return ::flock(fd, operation);
}

int Fallocate(int fd, off_t offset, off_t length)
{
    if (faulted({Call::Allocate, size_t(length), fd}))
        return errno;
    return ::posix_fallocate(fd, offset, length);
}

bool WriteAll(int fd, const void* bytes, size_t size, off_t offset)
{
    const char* from = static_cast<const char*>(bytes);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = Pwrite(fd, from + done, size - done, offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) { // a disk that takes nothing more
            errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* out, size_t size, off_t offset, size_t* done)
{
    char* into = static_cast<char*>(out);
    *done = 0;
    while (*done < size) {
        const ssize_t n = Pread(fd, into + *done, size - *done, offset + off_t(*done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        *done += size_t(n);
    }
    return true;
}

bool RefusedByAnothersLock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

namespace {

// A read refused while another open holds the file's lock: EACCES on an SMB share, EAGAIN where
// mandatory locks are local.
bool readRefused(int error) { return error == EACCES || RefusedByAnothersLock(error); }

// A rename an SMB server refuses while another client still holds the file open.
bool refusedForAMoment(int error) { return error == EACCES || error == EBUSY; }

constexpr int RenamePatienceMs = 1000;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

WaitingPass& waitingPass()
{
    static WaitingPass installed;
    return installed;
}

thread_local SharedPatience* sharedPatience = nullptr;

std::atomic<int> patienceMs{LockPatienceMs};

} // namespace

int LockPatience() { return patienceMs.load(); }

int SetLockPatienceForTests(int ms) { return patienceMs.exchange(ms); }

SharedPatience::SharedPatience()
    : m_outer(std::exchange(sharedPatience, this))
    , m_leftMs(LockPatience())
{
}

SharedPatience::~SharedPatience() { sharedPatience = m_outer; }

// One wait for another workstation (its lock, or a rename it refuses for a moment), bounded by
// `limitMs` and by what is left of the command's shared patience, which it spends: its pauses go
// through the installed pass, which hears of the wait's beginning and of its end.
class LockWait {
public:
    explicit LockWait(int fd)
        : LockWait(fd, std::numeric_limits<int>::max())
    {
    }
    LockWait(int fd, int limitMs)
        : m_fd(fd)
        , m_patience(sharedPatience)
        , m_start(std::chrono::steady_clock::now())
    {
        // A patience set shorter since the command began (only a test sets it) bounds what is
        // left of the command's too.
        const int left = std::min(m_patience ? m_patience->m_leftMs : LockPatience(), LockPatience());
        m_boundByPatience = left <= limitMs;
        m_deadline = m_start + std::chrono::milliseconds(std::min(left, limitMs));
    }
    ~LockWait()
    {
        const int error = errno; // what the wait ends with, whatever the pass does
        if (m_patience) {
            // A wait that ran out of the patience leaves nothing for the rest of the command; one
            // that ended sooner leaves what it did not spend.
            const auto now = std::chrono::steady_clock::now();
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
            int& left = m_patience->m_leftMs;
            left = m_boundByPatience && now >= m_deadline ? 0 : std::max(0, left - int(waited));
        }
        if (m_begun && waitingPass()) {
            const WaitingPass pass = waitingPass();
            pass(Waiting::End, m_fd);
        }
        errno = error;
    }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;
    bool over() const { return std::chrono::steady_clock::now() >= m_deadline; }
    void pause()
    {
        // Called through a copy: a pass that puts another in its place while it runs (a wait
        // inside a wait, whose pass goes at its end) still runs to its own end.
        const WaitingPass pass = waitingPass();
        if (!pass) {
            filecalls::pause(20);
            return;
        }
        if (!m_begun) {
            m_begun = true;
            pass(Waiting::Begin, m_fd);
        }
        // The pass's own work (a repaint) counts into the pause.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        pass(Waiting::Pause, m_fd);
        std::this_thread::sleep_until(until);
    }

private:
    int m_fd;
    SharedPatience* m_patience;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_boundByPatience = true;
    bool m_begun = false;
};

WaitingPass SetWaitingPass(WaitingPass pass)
{
    WaitingPass before = std::move(waitingPass());
    waitingPass() = std::move(pass);
    return before;
}

CallOutcome ReadAllNow(int fd, void* out, size_t size, off_t offset, size_t* done)
{
    if (ReadAll(fd, out, size, offset, done))
        return {};
    return RefusedByAnothersLock(errno) ? CallOutcome{.busy = true} : CallOutcome{.error = errno};
}

CallOutcome FlockNow(int fd, int operation)
{
    for (;;) {
        if (Flock(fd, operation | LOCK_NB) == 0)
            return {};
        if (errno == EINTR)
            continue;
        return RefusedByAnothersLock(errno) ? CallOutcome{.busy = true} : CallOutcome{.error = errno};
    }
}

CallOutcome FlockWaiting(int fd, int operation)
{
    std::optional<LockWait> wait;
    for (;;) {
        const CallOutcome now = FlockNow(fd, operation);
        if (!now.busy)
            return now;
        if (!wait)
            wait.emplace(fd);
        if (wait->over())
            return now;
        wait->pause();
    }
}

CallOutcome ReadAllWaiting(int fd, void* out, size_t size, off_t offset, size_t* done)
{
    if (ReadAll(fd, out, size, offset, done))
        return {};
    if (!readRefused(errno))
        return {.error = errno};
    LockWait wait(fd);
    for (;;) {
        // The lock is asked without waiting, so that the wait stays bounded however long the
        // other workstation keeps it.
        const CallOutcome locked = FlockNow(fd, LOCK_SH);
        if (locked.done()) {
            const bool read = ReadAll(fd, out, size, offset, done);
            const int error = errno;
            Flock(fd, LOCK_UN);
            if (read)
                return {};
            if (!readRefused(error))
                return {.error = error};
        } else if (!locked.busy) {
            // No lock to be had through this descriptor (a filesystem that keeps none): the read
            // alone is tried again, as the other workstation will let go.
            if (ReadAll(fd, out, size, offset, done))
                return {};
            if (!readRefused(errno))
                return {.error = errno};
        }
        if (wait.over())
            return {.busy = true};
        wait.pause();
    }
}

int RenameRetrying(const char* from, const char* to)
{
    std::optional<LockWait> wait;
    for (;;) {
        if (Rename(from, to) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (!refusedForAMoment(errno))
            return -1;
        if (!wait)
            wait.emplace(-1, RenamePatienceMs);
        if (wait->over())
            return -1; // errno is the rename's, kept by the wait
        wait->pause();
    }
}

bool TruncateTo(int fd, off_t size)
{
    while (Ftruncate(fd, size) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

int SyncFolder(const char* folder)
{
    const int fd = Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = Fsync(fd) == 0 ? 0 : errno;
    if (error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP)
        error = 0; // no flush of a folder on this filesystem: nothing is left to confirm
    Close(fd);
    return error;
}

} // namespace tavorin::filecalls
