#pragma once
#include <cstddef>
#include <functional>
#include <sys/types.h>

struct stat;

namespace tavorin::filecalls {

// The system calls through which the program reads and changes its files. The record files and the
// one writer of whole files call these, never the C library directly (scripts/check-file-calls.py
// refuses a direct call anywhere else), so that the fault-injection tests can make any one of them
// fail as a full disk, an I/O error or a read-only folder would. With no fault plan installed
// (always, outside those tests) each is the C library's call.

// An open that may create the file is `Create`: a folder can let its files be written and still
// refuse new ones.
enum class Call { OpenToRead, OpenToWrite, Create, Read, Write, Stat, Sync, Close, Rename, Truncate, Remove, Lock, Allocate, Duplicate, Chmod };

int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Pread(int fd, void* buffer, size_t size, off_t offset);
ssize_t Pwrite(int fd, const void* buffer, size_t size, off_t offset);
int Fstat(int fd, struct stat* st);
int Stat(const char* path, struct stat* st);
int Fchmod(int fd, mode_t mode);
// A second descriptor of the same open file (close-on-exec): it shares the file's lock, and
// outlives a close of the first that reports an error.
int Duplicate(int fd);
int Fsync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
int Ftruncate(int fd, off_t size);
int Unlink(const char* path);
int Flock(int fd, int operation);
// Reserves the bytes from `offset` to `offset + length` on the disk (posix_fallocate): 0, or the
// error number, without touching the bytes the file already holds.
int Fallocate(int fd, off_t offset, off_t length);

// The loops every reader and writer needs, written once. Each retries a call interrupted by a
// signal and returns false with errno set on a failure.
// All of `size` bytes at `offset`; a disk that takes nothing more is ENOSPC.
bool WriteAll(int fd, const void* bytes, size_t size, off_t offset);
// Up to `size` bytes from `offset` into `out`; `*done` receives how many were read, fewer only at
// the end of the file.
bool ReadAll(int fd, void* out, size_t size, off_t offset, size_t* done);

// What a call that another workstation's lock may stand in the way of came to: done, failed with
// the system's error number `error`, or `busy`. Busy means another open holds the file locked:
// now, for a call that does not wait; all the time it waited, for one that does. It is no fault
// of the file's: nothing was read or written, and a try a moment later may go through. Busy is
// decided here, in the file seam, and nowhere else: it carries no error number, and no caller
// reads it from errno.
struct CallOutcome {
    int error = 0;
    bool busy = false;
    bool done() const { return error == 0 && !busy; }
};

// Whether the system's `error` is another open's lock refusing a call (EAGAIN, EWOULDBLOCK). The
// calls below that give back a CallOutcome make that refusal busy; the errno of a plain call above
// that carries it is told in the words of a busy file (FileErrorReason), though not as busy.
bool RefusedByAnothersLock(int error);

// The read of ReadAll through a descriptor that holds the file's lock itself, which waits for
// nothing: busy where another's lock refuses it all the same (EAGAIN), the system's error otherwise.
CallOutcome ReadAllNow(int fd, void* out, size_t size, off_t offset, size_t* done);
// The read of ReadAll for a reader that holds no lock of its own on `fd`. On an SMB share a lock
// is mandatory: while another open (another workstation's save) holds the file's lock, a read
// through any other open is refused. Such a read waits for that lock, under a shared lock of its
// own on `fd` (which lets a writer finish and keeps the next one out while it reads), for at most
// the patience (LockPatience()), and reads again. A lock held longer is busy.
CallOutcome ReadAllWaiting(int fd, void* out, size_t size, off_t offset, size_t* done);
// The program's patience: how long a wait for another workstation's lock lasts at most.
constexpr int LockPatienceMs = 5000;
// The patience every wait keeps now: LockPatienceMs, the program's all its life.
int LockPatience();
// For the tests only: the patience every wait of this process keeps from now on, in every thread;
// gives back the one before. A test decides how long its processes wait: long enough that a wait
// past it on a loaded machine is a fault, short where it wants busy soon.
int SetLockPatienceForTests(int ms);
// The lock `operation` (LOCK_EX or LOCK_SH) on `fd`, as a writer or a reader takes it before it
// changes or reads a shared file: asked without blocking and, while another workstation holds it,
// asked again for at most the patience, so that a workstation that stalls or drops off the
// network inside its save never freezes the others. Busy when the lock was held elsewhere all
// that time; the system's error when no lock is to be had.
CallOutcome FlockWaiting(int fd, int operation);
// The same lock asked once, without waiting: busy when another open holds it now.
CallOutcome FlockNow(int fd, int operation);

class LockWait;
// One patience for every wait of one command of the clerk's, however many files it reads or
// writes: while a SharedPatience lives in this thread, its waits for another workstation's lock
// spend one patience between them, and once one of them ran out of it the later ones give
// up at once, as busy, taking a lock only when it is free; a rename's retry (RenameRetrying)
// spends it too. So a command that finds its files held tells busy once, after one patience. One
// made inside another opens a patience of its own until it goes. Outside any, each wait has its
// own.
class SharedPatience {
public:
    SharedPatience();
    ~SharedPatience();
    SharedPatience(const SharedPatience&) = delete;
    SharedPatience& operator=(const SharedPatience&) = delete;

private:
    friend class LockWait;
    SharedPatience* m_outer;
    int m_leftMs;
};

// What the thread that waits for another workstation does at each pause of the wait: the windows
// keep painting and show that the program is busy. `Begin` comes once, at the first pause of a
// wait, `Pause` at every pause (about every 20 ms), `End` once the wait is over, either way; each
// with the descriptor of the file waited for (-1 for a rename's retry). No pass (the default, and
// in a program without windows) only sleeps.
enum class Waiting { Begin, Pause, End };
using WaitingPass = std::function<void(Waiting, int fd)>;
// Installs the pass (an empty one removes it) and gives back the one installed before.
WaitingPass SetWaitingPass(WaitingPass pass);
bool TruncateTo(int fd, off_t size);
// Flushes the entries of `folder` (its files made, renamed or removed) to the disk: 0, or the
// error number of its open or its fsync. A folder whose filesystem offers no flush of a folder
// (EINVAL or ENOTSUP, as some SMB servers and older clients answer) has nothing more to flush:
// 0, as a local folder's flush; the server keeps its entries as it keeps them for every client.
int SyncFolder(const char* folder);
// A rename that an SMB server may refuse for a moment while another client still holds the file
// it replaces open (a sharing violation: EACCES or EBUSY): tried again for a second at most before
// the refusal is told, a wait as the lock waits are (its pauses through the waiting pass, its time
// out of the command's one patience). 0, or -1 with errno set.
int RenameRetrying(const char* from, const char* to);

// What a fault plan does with one call: lets it through (error 0), or fails it with `error` as
// errno. A write may instead be cut short: only `shortTo` of its bytes reach the file and the call
// returns that count, as when the disk fills up in the middle of it.
struct Verdict {
    int error = 0;
    size_t shortTo = size_t(-1);
};
// One call as a plan sees it: what it is, the bytes it carries, the descriptor or the path it
// works on (-1 and null where it has none), where in the file a read or write starts, the new
// name of a rename, and a lock's operation (LOCK_SH, LOCK_EX or LOCK_UN, with LOCK_NB).
struct CallSite {
    Call call;
    size_t bytes = 0;
    int fd = -1;
    const char* path = nullptr;
    off_t offset = -1;
    const char* to = nullptr;
    int operation = 0;
};
using FaultPlan = std::function<Verdict(const CallSite& site)>;

// Installs the plan that every call asks first; an empty plan removes it. For the tests only.
void SetFaultPlan(FaultPlan plan);
// The plan installed now (empty for none), so that a test's plan can be put over it and give it
// back. For the tests only.
FaultPlan CurrentFaultPlan();

} // namespace tavorin::filecalls
