// tavorin_share_fs <backing folder> <mount point> [-o RULES] [FUSE options]
//
// A test filesystem that serves a backing folder and keeps the lock rules of the Linux clients of
// network shares. A shop keeps Tavorin's data folder on a share that several workstations mount,
// over NFS or SMB, and both clients lock differently from a local disk; this machine's kernel has
// neither client, so the tests run the program's file layer on this filesystem instead. RULES, as
// mount options, may be combined (-o smb,nofolderflush):
//
//   plain          a local folder: flock and fcntl locks as on a local disk, held here for every
//                  process using the mount.
//   nfs            the NFS client makes a flock a byte-range lock on the whole file, which needs the
//                  access the lock implies: LOCK_EX on a descriptor opened read-only, and LOCK_SH
//                  on one opened write-only, fail with EBADF. Being byte-range locks, flock and
//                  fcntl locks of different opens exclude each other.
//   smb            the CIFS client (Linux 5.5 and later, default mount) makes a flock a mandatory
//                  byte-range lock on the whole file: while an open holds an exclusive lock, a read
//                  or write of the file through any other open, of this process or another, fails
//                  with EACCES; while it holds a shared one, writes through other opens do. fcntl
//                  (POSIX and OFD) locks are mandatory the same way over the bytes they cover, and
//                  meet flocks as under nfs. Reads and writes through the open that took the lock
//                  pass (the client also refuses writes through the very open that holds a shared
//                  lock; that is not kept).
//   nofolderflush  fsync and fdatasync of a folder fail with EINVAL, as on older SMB clients and
//                  some servers.
//
// What the kernel does itself, whatever the rules:
//   - an fcntl write lock on a descriptor opened read-only (and a read lock on one opened
//     write-only) is refused with EBADF before the filesystem is asked, POSIX and OFD alike;
//   - a folder's locks (flock and fcntl) are kept by the kernel and never reach the filesystem
//     (FUSE's folder operations have no lock handler; seen on Linux 6.18): a folder can always be
//     locked here, so the NFS refusal of a folder lock cannot be kept.
//
// Locks live in this daemon, one table for all: a flock belongs to its open and goes at the
// release of that open; a POSIX lock belongs to its process and goes when the process closes any
// descriptor of the file (the library turns every flush into an unlock for the flushing owner); an
// OFD lock belongs to its open. A dying process closes its files, so its locks go with it. A waiting
// request holds one of the 64 worker threads (so at most 63 may wait at once) and gives up when
// its caller is interrupted (killed), so a killed waiter never leaves the daemon stuck. Files are
// opened with direct_io and attributes are never cached, so every read and write comes here and
// sizes are always current; the price is that a file cannot be mapped shared (mmap MAP_SHARED
// fails with ENODEV), which the shares themselves allow. Permissions are the backing folder's, and
// a new name belongs to the account that made it.
#define FUSE_USE_VERSION 314
#include <fuse.h>
#include <fuse_lowlevel.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

struct Rules {
    int nfs = 0;
    int smb = 0;
    int noFolderFlush = 0;
};
Rules rules;
int root = -1; // the backing folder; every path is taken relative to it

// One open of a file or folder (fuse_file_info::fh).
struct Open {
    int fd = -1;
    int access = O_RDONLY; // O_RDONLY, O_WRONLY or O_RDWR
    std::pair<dev_t, ino_t> file;
    DIR* folder = nullptr;
};

Open* OpenOf(const fuse_file_info* fi) { return reinterpret_cast<Open*>(fi->fh); }

const char* Relative(const char* path) { return path[1] != '\0' ? path + 1 : "."; }

int Result(int rc) { return rc < 0 ? -errno : rc; }

// ---- Locks

constexpr off_t kEnd = LLONG_MAX;

struct Lock {
    const Open* open;  // the open it was taken through
    uint64_t owner;    // flock and OFD: the open's id; POSIX: the process's
    bool flock;
    bool exclusive;
    off_t first, last; // bytes, inclusive; a flock covers the whole file
    pid_t pid;
};

std::mutex locksMutex;
std::condition_variable locksChanged;
std::map<std::pair<dev_t, ino_t>, std::vector<Lock>> locks;

bool Overlap(const Lock& a, off_t first, off_t last) { return a.first <= last && first <= a.last; }

bool Conflict(const Lock& held, const Lock& wanted) {
    if (held.owner == wanted.owner || !(held.exclusive || wanted.exclusive)) return false;
    // On a local disk flock and fcntl locks ignore each other; both share clients make a flock a
    // byte-range lock on the server, where it meets the fcntl locks.
    if (held.flock != wanted.flock && !(rules.nfs || rules.smb)) return false;
    return Overlap(held, wanted.first, wanted.last);
}

// Takes the owner's locks of the same kind off the range of `request`, keeping what lies outside.
void Carve(std::vector<Lock>& list, const Lock& request) {
    std::vector<Lock> kept;
    for (const Lock& l : list) {
        if (l.owner != request.owner || l.flock != request.flock || !Overlap(l, request.first, request.last)) {
            kept.push_back(l);
            continue;
        }
        if (l.first < request.first) kept.push_back({l.open, l.owner, l.flock, l.exclusive, l.first, request.first - 1, l.pid});
        if (l.last > request.last) kept.push_back({l.open, l.owner, l.flock, l.exclusive, request.last + 1, l.last, l.pid});
    }
    list = std::move(kept);
}

int SetLock(const Lock& request, bool unlock, bool wait) {
    std::unique_lock guard(locksMutex);
    // Changing a flock lets the old one go first, as Linux does: a conversion is not atomic.
    if (unlock || request.flock) {
        Carve(locks[request.open->file], request);
        locksChanged.notify_all();
    }
    if (unlock) return 0;
    for (;;) {
        auto& list = locks[request.open->file]; // again after each wait: a release may drop the file's entry
        bool free = true;
        for (const Lock& held : list) free = free && !Conflict(held, request);
        if (free) {
            Carve(list, request);
            list.push_back(request);
            locksChanged.notify_all(); // a lock turned from exclusive to shared lets readers in
            return 0;
        }
        if (!wait) return -EWOULDBLOCK;
        // Given up when the caller is interrupted (killed), and when the daemon is ending: its loop
        // waits for every worker, and the release that would end this wait no longer comes.
        if (fuse_interrupted()) return -EINTR;
        if (fuse_session_exited(fuse_get_session(fuse_get_context()->fuse))) return -ENOLCK;
        locksChanged.wait_for(guard, std::chrono::milliseconds(50));
    }
}

// SMB's mandatory locks: another open's lock over these bytes refuses a write, and a read when it
// is exclusive. Called with locksMutex held, which the caller keeps through its read or write.
int SmbRefusal(const Open* open, off_t offset, size_t size, bool writing) {
    if (size == 0) return 0;
    auto it = locks.find(open->file);
    if (it == locks.end()) return 0;
    for (const Lock& l : it->second)
        if (l.open != open && Overlap(l, offset, offset + off_t(size) - 1) && (l.exclusive || writing)) return -EACCES;
    return 0;
}

int LockOp(const char*, fuse_file_info* fi, int cmd, struct flock* lk) {
    const Open* open = OpenOf(fi);
    Lock request{open, fi->lock_owner, false, lk->l_type == F_WRLCK, lk->l_start,
                 lk->l_len == 0 ? kEnd : lk->l_start + lk->l_len - 1, lk->l_pid};
    if (cmd == F_GETLK) {
        std::lock_guard guard(locksMutex);
        lk->l_type = F_UNLCK;
        const auto it = locks.find(open->file);
        if (it == locks.end()) return 0;
        for (const Lock& held : it->second) {
            if (!Conflict(held, request)) continue;
            lk->l_type = held.exclusive ? F_WRLCK : F_RDLCK;
            lk->l_start = held.first;
            lk->l_len = held.last == kEnd ? 0 : held.last - held.first + 1;
            lk->l_pid = held.pid;
            break;
        }
        return 0;
    }
    return SetLock(request, lk->l_type == F_UNLCK, cmd == F_SETLKW);
}

int FlockOp(const char*, fuse_file_info* fi, int op) {
    const Open* open = OpenOf(fi);
    const bool exclusive = (op & LOCK_EX) != 0;
    const bool unlock = (op & LOCK_UN) != 0;
    if (rules.nfs && !unlock) {
        // The lock on the server is a write lock or a read lock, which the open must allow.
        if (exclusive && open->access == O_RDONLY) return -EBADF;
        if (!exclusive && open->access == O_WRONLY) return -EBADF;
    }
    Lock request{open, fi->lock_owner, true, exclusive, 0, kEnd, fuse_get_context()->pid};
    return SetLock(request, unlock, (op & LOCK_NB) == 0);
}

// ---- Files

int Remember(int fd, fuse_file_info* fi) {
    struct stat st{};
    if (fd < 0 || fstat(fd, &st) < 0) {
        const int error = errno;
        if (fd >= 0) close(fd);
        return -error;
    }
    fi->fh = reinterpret_cast<uint64_t>(new Open{fd, fi->flags & O_ACCMODE, {st.st_dev, st.st_ino}});
    fi->direct_io = 1; // every read and write comes to the daemon, where the SMB rule is checked
    fi->keep_cache = 0;
    return 0;
}

int OpenOp(const char* path, fuse_file_info* fi) { return Remember(openat(root, Relative(path), fi->flags), fi); }

// A new name belongs to the account that made it, as on a local disk: the daemon, run as root,
// hands it over (a test may make files as another account).
int MadeByCaller(int rc, const char* path) {
    if (rc < 0 || geteuid() != 0) return rc;
    const fuse_context* caller = fuse_get_context();
    return Result(fchownat(root, Relative(path), caller->uid, caller->gid, AT_SYMLINK_NOFOLLOW));
}

int CreateOp(const char* path, mode_t mode, fuse_file_info* fi) {
    return MadeByCaller(Remember(openat(root, Relative(path), fi->flags | O_CREAT, mode), fi), path);
}

int ReadOp(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    const Open* open = OpenOf(fi);
    std::unique_lock guard(locksMutex, std::defer_lock);
    if (rules.smb) {
        guard.lock();
        if (int refused = SmbRefusal(open, offset, size, false)) return refused;
    }
    return Result(int(pread(open->fd, buffer, size, offset)));
}

int WriteOp(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    const Open* open = OpenOf(fi);
    std::unique_lock guard(locksMutex, std::defer_lock);
    if (rules.smb) {
        guard.lock();
        if (int refused = SmbRefusal(open, offset, size, true)) return refused;
    }
    return Result(int(pwrite(open->fd, buffer, size, offset)));
}

int ReleaseOp(const char*, fuse_file_info* fi) {
    Open* open = OpenOf(fi);
    {
        // The open's flocks and OFD locks end with it (its process's POSIX locks went at its flush).
        std::lock_guard guard(locksMutex);
        auto it = locks.find(open->file);
        if (it != locks.end()) {
            std::erase_if(it->second, [open](const Lock& l) { return l.open == open; });
            if (it->second.empty()) locks.erase(it);
        }
        locksChanged.notify_all();
    }
    close(open->fd);
    delete open;
    return 0;
}

int FsyncOp(const char*, int datasync, fuse_file_info* fi) {
    return Result(datasync ? fdatasync(OpenOf(fi)->fd) : fsync(OpenOf(fi)->fd));
}

int FallocateOp(const char*, int mode, off_t offset, off_t length, fuse_file_info* fi) {
    return Result(fallocate(OpenOf(fi)->fd, mode, offset, length));
}

// ---- Folders

int OpendirOp(const char* path, fuse_file_info* fi) {
    const int fd = openat(root, Relative(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -errno;
    DIR* folder = fdopendir(fd);
    if (folder == nullptr) {
        const int error = errno;
        close(fd);
        return -error;
    }
    fi->fh = reinterpret_cast<uint64_t>(new Open{fd, O_RDONLY, {}, folder});
    return 0;
}

int ReaddirOp(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* fi, fuse_readdir_flags) {
    DIR* folder = OpenOf(fi)->folder;
    rewinddir(folder);
    while (const dirent* entry = readdir(folder)) {
        struct stat st{};
        st.st_ino = entry->d_ino;
        st.st_mode = DTTOIF(entry->d_type);
        if (fill(buffer, entry->d_name, &st, 0, fuse_fill_dir_flags(0)) != 0) break;
    }
    return 0;
}

int ReleasedirOp(const char*, fuse_file_info* fi) {
    closedir(OpenOf(fi)->folder);
    delete OpenOf(fi);
    return 0;
}

int FsyncdirOp(const char*, int datasync, fuse_file_info* fi) {
    if (rules.noFolderFlush) return -EINVAL;
    return Result(datasync ? fdatasync(OpenOf(fi)->fd) : fsync(OpenOf(fi)->fd));
}

// ---- Names and attributes, as the backing folder has them

int GetattrOp(const char* path, struct stat* st, fuse_file_info* fi) {
    if (fi != nullptr) return Result(fstat(OpenOf(fi)->fd, st));
    return Result(fstatat(root, Relative(path), st, AT_SYMLINK_NOFOLLOW));
}

int ReadlinkOp(const char* path, char* buffer, size_t size) {
    const ssize_t n = readlinkat(root, Relative(path), buffer, size - 1);
    if (n < 0) return -errno;
    buffer[n] = '\0';
    return 0;
}

int MknodOp(const char* path, mode_t mode, dev_t device) {
    return MadeByCaller(Result(mknodat(root, Relative(path), mode, device)), path);
}
int MkdirOp(const char* path, mode_t mode) { return MadeByCaller(Result(mkdirat(root, Relative(path), mode)), path); }
int UnlinkOp(const char* path) { return Result(unlinkat(root, Relative(path), 0)); }
int RmdirOp(const char* path) { return Result(unlinkat(root, Relative(path), AT_REMOVEDIR)); }
int SymlinkOp(const char* target, const char* path) {
    return MadeByCaller(Result(symlinkat(target, root, Relative(path))), path);
}
int LinkOp(const char* from, const char* to) { return Result(linkat(root, Relative(from), root, Relative(to), 0)); }

int RenameOp(const char* from, const char* to, unsigned int flags) {
    return Result(renameat2(root, Relative(from), root, Relative(to), flags));
}

int ChmodOp(const char* path, mode_t mode, fuse_file_info* fi) {
    if (fi != nullptr) return Result(fchmod(OpenOf(fi)->fd, mode));
    return Result(fchmodat(root, Relative(path), mode, 0));
}

int ChownOp(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
    if (fi != nullptr) return Result(fchown(OpenOf(fi)->fd, uid, gid));
    return Result(fchownat(root, Relative(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}

int TruncateOp(const char* path, off_t size, fuse_file_info* fi) {
    if (fi != nullptr) return Result(ftruncate(OpenOf(fi)->fd, size));
    const int fd = openat(root, Relative(path), O_WRONLY);
    if (fd < 0) return -errno;
    const int rc = Result(ftruncate(fd, size));
    close(fd);
    return rc;
}

int UtimensOp(const char* path, const timespec times[2], fuse_file_info* fi) {
    if (fi != nullptr) return Result(futimens(OpenOf(fi)->fd, times));
    return Result(utimensat(root, Relative(path), times, AT_SYMLINK_NOFOLLOW));
}

int StatfsOp(const char*, struct statvfs* st) { return Result(fstatvfs(root, st)); }

void* InitOp(fuse_conn_info*, fuse_config* cfg) {
    // Sizes and names as the backing folder has them at every call: nothing is cached.
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    // A file removed or renamed over while open stays readable through its open, as on a disk.
    cfg->hard_remove = 1;
    // Calls on an open file are served by its descriptor, without a path: the library holds a
    // path's node for the whole call it computed the path for, so a lock request waiting for
    // another workstation would hold the node, and that workstation's rename of a new file over
    // it (the settings' write) would wait for the waiter: neither would ever go on.
    cfg->nullpath_ok = 1;
    return nullptr;
}

fuse_operations Operations() {
    fuse_operations ops{};
    ops.init = InitOp;
    ops.getattr = GetattrOp;
    ops.readlink = ReadlinkOp;
    ops.mknod = MknodOp;
    ops.mkdir = MkdirOp;
    ops.unlink = UnlinkOp;
    ops.rmdir = RmdirOp;
    ops.symlink = SymlinkOp;
    ops.rename = RenameOp;
    ops.link = LinkOp;
    ops.chmod = ChmodOp;
    ops.chown = ChownOp;
    ops.truncate = TruncateOp;
    ops.utimens = UtimensOp;
    ops.statfs = StatfsOp;
    ops.open = OpenOp;
    ops.create = CreateOp;
    ops.read = ReadOp;
    ops.write = WriteOp;
    ops.release = ReleaseOp;
    ops.fsync = FsyncOp;
    ops.fallocate = FallocateOp;
    ops.opendir = OpendirOp;
    ops.readdir = ReaddirOp;
    ops.releasedir = ReleasedirOp;
    ops.fsyncdir = FsyncdirOp;
    // With these two the library asks the kernel to send every file lock here
    // (FUSE_CAP_POSIX_LOCKS, FUSE_CAP_FLOCK_LOCKS) instead of keeping them itself.
    ops.lock = LockOp;
    ops.flock = FlockOp;
    return ops;
}

std::string backing;

const fuse_opt kRuleOptions[] = {
    {"nfs", offsetof(Rules, nfs), 1},
    {"smb", offsetof(Rules, smb), 1},
    {"nofolderflush", offsetof(Rules, noFolderFlush), 1},
    FUSE_OPT_KEY("plain", FUSE_OPT_KEY_DISCARD),
    FUSE_OPT_END,
};

// The first word that is no option is the backing folder; the next, the mount point, goes on to FUSE.
int TakeBacking(void*, const char* arg, int key, fuse_args*) {
    if (key != FUSE_OPT_KEY_NONOPT || !backing.empty()) return 1;
    backing = arg;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &rules, kRuleOptions, TakeBacking) != 0) return 1;
    if (backing.empty()) {
        std::fprintf(stderr, "usage: %s <backing folder> <mount point> [-o nfs|smb|nofolderflush|plain]\n", argv[0]);
        return 1;
    }
    umask(0); // the kernel has applied the caller's already
    root = open(backing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        std::fprintf(stderr, "%s: %s\n", backing.c_str(), std::strerror(errno));
        return 1;
    }
    fuse_opt_add_arg(&args, "-odefault_permissions,fsname=tavorin-share,subtype=tavorin-share");
    if (geteuid() == 0) fuse_opt_add_arg(&args, "-oallow_other");
    fuse_cmdline_opts options{};
    if (fuse_parse_cmdline(&args, &options) != 0 || options.mountpoint == nullptr) {
        std::fprintf(stderr, "%s: no mount point\n", argv[0]);
        return 1;
    }
    const fuse_operations ops = Operations();
    fuse* fs = fuse_new(&args, &ops, sizeof ops, nullptr);
    if (fs == nullptr || fuse_mount(fs, options.mountpoint) != 0) return 1;
    fuse_daemonize(options.foreground);
    fuse_session* session = fuse_get_session(fs);
    fuse_set_signal_handlers(session);
    // Each waiting lock holds a worker: enough of them that the waiters never starve the request
    // that would let them go (fuse_main would keep the library's ten).
    fuse_loop_config* loop = fuse_loop_cfg_create();
    fuse_loop_cfg_set_max_threads(loop, 64);
    const int rc = fuse_loop_mt(fs, loop);
    fuse_loop_cfg_destroy(loop);
    fuse_remove_signal_handlers(session);
    fuse_unmount(fs);
    fuse_destroy(fs);
    std::free(options.mountpoint);
    fuse_opt_free_args(&args);
    return rc == 0 ? 0 : 1;
}
