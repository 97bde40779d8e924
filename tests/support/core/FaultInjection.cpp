#include "support/core/FaultInjection.h"

#include "support/core/TestFiles.h"

#include "core/storage/FileErrors.h"
#include "core/storage/RecordFileMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <fcntl.h>
#include <sys/file.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <set>
#include <vector>

namespace tavorin::testing {

void NestedPlan::install(filecalls::FaultPlan plan)
{
    m_under = filecalls::CurrentFaultPlan();
    m_installed = true;
    filecalls::SetFaultPlan([plan = std::move(plan), under = m_under](const filecalls::CallSite& site) {
        const filecalls::Verdict verdict = plan(site);
        const bool whole = verdict.error == 0 && verdict.shortTo == size_t(-1);
        return whole && under ? under(site) : verdict;
    });
}

void NestedPlan::remove()
{
    if (m_installed)
        filecalls::SetFaultPlan(m_under);
    m_installed = false;
}

using filecalls::Call;
using filecalls::Verdict;

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::NoSpace:
        return "no space left";
    case Fault::IoError:
        return "I/O error";
    case Fault::ReadOnly:
        return "read-only";
    }
    return "?";
}

const char* ToldName(Told told)
{
    switch (told) {
    case Told::Success:
        return "success";
    case Told::Failure:
        return "failure";
    case Told::Nothing:
        return "nothing";
    }
    return "?";
}

namespace {

const char* CallName(Call call)
{
    switch (call) {
    case Call::OpenToRead:
        return "open to read";
    case Call::OpenToWrite:
        return "open to write";
    case Call::Create:
        return "create";
    case Call::Read:
        return "read";
    case Call::Write:
        return "write";
    case Call::Stat:
        return "stat";
    case Call::Sync:
        return "fsync";
    case Call::Close:
        return "close";
    case Call::Rename:
        return "rename";
    case Call::Truncate:
        return "truncate";
    case Call::Remove:
        return "unlink";
    case Call::Lock:
        return "lock";
    case Call::Allocate:
        return "allocate";
    case Call::Duplicate:
        return "dup";
    case Call::Chmod:
        return "fchmod";
    }
    return "?";
}

// The file a path names, the same however it is written: its folder's canonical path and its name.
QString canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// The file a descriptor is open on; empty for anything but a regular file or a folder.
QString pathOf(int fd, bool* folder = nullptr)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return QString();
    if (folder)
        *folder = S_ISDIR(st.st_mode);
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
    if (n <= 0)
        return QString();
    return QFile::decodeName(QByteArray(link, int(n)));
}

// A file not there yet (one the write makes) holds nothing.
QByteArray contentOf(const QString& path) { return ReadTestFileIfThere(path, QByteArray()); }

// A file's bytes through the program's own descriptor where it can read: on a share whose locks
// are mandatory (SMB) a second open of a file the program holds locked reads nothing.
QByteArray contentOf(int fd, const QString& path)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_WRONLY) {
        QByteArray bytes(qsizetype(st.st_size), '\0');
        if (::pread(fd, bytes.data(), size_t(bytes.size()), 0) == ssize_t(bytes.size()))
            return bytes;
    }
    return contentOf(path);
}

} // namespace

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::optional<FileId> idOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

std::optional<FileId> idOf(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

} // namespace

void DurableFiles::rememberContent(const QString& path)
{
    if (const auto id = idOf(path); id && !m_content.count(*id))
        m_content[*id] = contentOf(path);
}

void DurableFiles::remember(const QString& path)
{
    if (m_entries.count(path))
        return;
    rememberContent(path);
    m_entries[path] = idOf(path);
}

void DurableFiles::see(const filecalls::CallSite& site)
{
    if (site.path && (site.call == Call::Create || site.call == Call::Rename || site.call == Call::Remove)) {
        const QString path = canonical(QFile::decodeName(site.path));
        if (site.call == Call::Create) {
            if (!QFileInfo::exists(path)) {
                remember(path);
                m_making = path; // its bytes on the disk are none until it is flushed
            }
            return;
        }
        remember(path);
        if (site.call == Call::Rename && site.to)
            remember(canonical(QFile::decodeName(site.to)));
        return;
    }
    bool folder = false;
    const QString path = pathOf(site.fd, &folder);
    if (path.isEmpty() || folder)
        return;
    if (const auto id = idOf(site.fd)) {
        if (path == m_making) {
            m_content[*id] = QByteArray(); // a file made now, perhaps where a removed one was
            m_making.clear();
        } else if (!m_content.count(*id)) {
            m_content[*id] = contentOf(site.fd, path);
        }
    }
    if (site.call == Call::Write || site.call == Call::Truncate || site.call == Call::Allocate)
        m_written[site.fd] = true;
}

void DurableFiles::let(const filecalls::CallSite& site)
{
    if (site.call == Call::Close) {
        m_written.erase(site.fd);
        return;
    }
    if (site.call != Call::Sync)
        return;
    bool folder = false;
    const QString path = pathOf(site.fd, &folder);
    if (path.isEmpty())
        return;
    if (!folder) {
        if (const auto id = idOf(site.fd))
            m_content[*id] = contentOf(site.fd, path);
        return;
    }
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = QFileInfo(it->first).path() == path ? m_entries.erase(it) : std::next(it);
}

void DurableFiles::lose(const filecalls::CallSite& site)
{
    if (site.call != Call::Sync && site.call != Call::Close)
        return;
    m_written.erase(site.fd);
    bool folder = false;
    const QString path = pathOf(site.fd, &folder);
    const auto id = idOf(site.fd);
    if (path.isEmpty() || folder || !id || !m_content.count(*id))
        return;
    // Behind the program's back, as the disk would: the bytes since the last flush are gone. Through
    // the program's own descriptor where it writes: on a share whose locks are mandatory (SMB) a
    // second open of a file the program holds locked writes nothing.
    const bool writable = (::fcntl(site.fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
    const int fd = writable ? ::dup(site.fd) : ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray& bytes = m_content.at(*id);
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size())
        ADD_FAILURE() << "cannot put " << path.toStdString() << " back to its durable content";
    ::close(fd);
}

FolderState DurableFiles::afterCut(const QString& folder, FolderState state) const
{
    const QString base = QFileInfo(folder).canonicalFilePath();
    for (auto& [name, bytes] : state.files) {
        if (name.endsWith(QLatin1Char('/')))
            continue;
        if (const auto id = idOf(base + QLatin1Char('/') + name); id && m_content.count(*id))
            bytes = m_content.at(*id);
    }
    for (const auto& [path, id] : m_entries) {
        if (QFileInfo(path).path() != base)
            continue;
        const QString name = QFileInfo(path).fileName();
        if (!id)
            state.files.erase(name);
        else if (const auto content = m_content.find(*id); content != m_content.end())
            state.files[name] = content->second;
    }
    return state;
}

InjectedFault::InjectedFault(Fault fault, int failAt, bool noNewFiles)
    : m_noNewFiles(noNewFiles)
    , m_fault(fault)
    , m_failAt(failAt)
{
    m_plan.install([this](const filecalls::CallSite& site) {
        m_disk.see(site);
        const Verdict verdict = decide(site);
        if (verdict.error != 0) {
            if (m_firedAs && m_calls == m_failAt) {
                // The folder's flush, or the open that comes before it.
                bool folder = false;
                if (site.call == Call::Sync)
                    pathOf(site.fd, &folder);
                else if (site.call == Call::OpenToRead && site.path)
                    folder = QFileInfo(QFile::decodeName(site.path)).isDir();
                m_firedOnAFolder = folder;
            }
            m_disk.lose(site);
        }
        else
            m_disk.let(site);
        return verdict;
    });
}


FolderState InjectedFault::afterCut(const QString& folder) const { return m_disk.afterCut(folder, ReadFolder(folder)); }

Verdict InjectedFault::decide(const filecalls::CallSite& site)
{
    const Call call = site.call;
    const size_t bytes = site.bytes;
    ++m_calls;
    if (call == Call::Write || call == Call::Rename)
        ++m_writes;
    if (m_nextWriteFails && call == Call::Write) {
        m_nextWriteFails = false;
        return Verdict{ENOSPC};
    }
    if (m_calls == m_failAt) {
        m_firedAs = call;
        m_firedOnAWrite = call == Call::Write || call == Call::Sync || call == Call::Rename
            || (call == Call::Close && m_disk.written(site.fd));
        switch (m_fault) {
        case Fault::NoSpace:
            if (call == Call::Write && bytes > 1) {
                m_nextWriteFails = true;
                Verdict part;
                part.shortTo = bytes / 2;
                return part;
            }
            return Verdict{ENOSPC};
        case Fault::IoError:
            return Verdict{EIO};
        case Fault::ReadOnly:
            return Verdict{EROFS};
        }
    }
    if (m_noNewFiles && (call == Call::Create || call == Call::Rename || call == Call::Remove))
        return Verdict{EACCES};
    if (m_fault == Fault::ReadOnly && m_firedAs && (call == Call::OpenToWrite || call == Call::Create || call == Call::Rename))
        return Verdict{EROFS};
    return Verdict{};
}

DeniedFolder::DeniedFolder(bool opens)
{
    m_plan.install([opens](const filecalls::CallSite& site) {
        const Call call = site.call;
        const bool changes = call == Call::OpenToWrite || call == Call::Create || call == Call::Rename || call == Call::Remove;
        return changes || (opens && call == Call::OpenToRead) ? Verdict{EACCES} : Verdict{};
    });
}


UnreadableFile::UnreadableFile(const QString& name)
{
    m_plan.install([name = QFile::encodeName(name)](const filecalls::CallSite& site) {
        const Call call = site.call;
        const bool opens = call == Call::OpenToRead || call == Call::OpenToWrite || call == Call::Create;
        return opens && site.path && QFileInfo(QFile::decodeName(site.path)).fileName() == QFile::decodeName(name)
            ? Verdict{EACCES}
            : Verdict{};
    });
}


BusyFile::BusyFile(const QString& name)
{
    m_plan.install([name](const filecalls::CallSite& site) {
        const bool locks = site.call == Call::Lock && (site.operation & LOCK_UN) == 0;
        if ((site.call != Call::Read && !locks) || site.fd < 0)
            return Verdict{};
        // A read or a lock names only its descriptor: the file it is open on is the system's link.
        const QString held = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(site.fd)).symLinkTarget();
        if (QFileInfo(held).fileName() != name)
            return Verdict{};
        return Verdict{locks ? EWOULDBLOCK : EACCES};
    });
}

QString RefusedArchiveMessage(const QString& path)
{
    return UnreadableArchiveMessage(
        {{path, {.reason = QStringLiteral("Impossibile aprire il file \"%1\": permesso negato").arg(path), .errorNumber = EACCES}}});
}

QString BusyArchiveMessage(const QString& path)
{
    // Spelled out: the box of a busy archive names no failure of the system's.
    return QStringLiteral("Attenzione: l'archivio è in uso da un'altra postazione.\n\r\n\r"
                          "Impossibile leggere il file \"%1\": %2.")
        .arg(path, BusyArchiveReason());
}

UnreadableRecord::UnreadableRecord(qint64 index, int recordSize)
{
    const off_t from = off_t(index) * recordSize;
    const off_t to = from + recordSize;
    m_plan.install([from, to](const filecalls::CallSite& site) {
        const bool touches = site.call == Call::Read && site.offset < to && site.offset + off_t(site.bytes) > from;
        return touches ? Verdict{EIO} : Verdict{};
    });
}


NoNewFilesFolder::NoNewFilesFolder()
{
    m_plan.install([](const filecalls::CallSite& site) {
        const Call call = site.call;
        return call == Call::Create || call == Call::Rename || call == Call::Remove ? Verdict{EACCES} : Verdict{};
    });
}


NfsLockRules::NfsLockRules()
{
    m_plan.install([](const filecalls::CallSite& site) {
        if (site.call != Call::Lock || (site.operation & LOCK_UN) != 0)
            return Verdict{};
        struct stat st {};
        const int mode = ::fcntl(site.fd, F_GETFL);
        if (::fstat(site.fd, &st) != 0 || mode < 0)
            return Verdict{};
        const int access = mode & O_ACCMODE;
        const bool exclusive = (site.operation & LOCK_EX) != 0;
        const bool allowed = !S_ISDIR(st.st_mode) && (exclusive ? access != O_RDONLY : access != O_WRONLY);
        return allowed ? Verdict{} : Verdict{EBADF};
    });
}


namespace {

// The flocks held on a file as the system lists them ("1: FLOCK  ADVISORY  WRITE <pid>
// <major>:<minor>:<inode> 0 EOF"; a request still waiting is listed with "->" and holds nothing):
// how many are exclusive and how many shared, of those in `listing` on inode `inode` held by this
// process or a workstation it started. The inode names the file only together with the holder:
// the device a filesystem lists may differ from the one stat gives, so a file of another
// filesystem with the same inode number, locked by another test program running meanwhile, would
// otherwise count as another workstation's lock.
struct FlockCount {
    int exclusive = 0;
    int shared = 0;
};

// Whether `pid` is this process or one it started (another workstation of the test's).
bool ofThisTest(pid_t pid)
{
    if (pid == ::getpid())
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false; // gone: its locks went with it
    // "<pid> (<name>) <state> <parent> ...": the name may hold blanks and brackets.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    return after.size() > 1 && after[1].toLongLong() == ::getpid();
}

// The system's list of every lock is read in pieces while other programs take and let go of theirs,
// so one lock may come twice (the piece after a lock let go begins one line early): a line is
// counted once. One process never holds two exclusive flocks of a file, so only two shared ones of
// a process through two opens count as one, which no save of this program makes.
FlockCount flocksIn(const QByteArray& listing, ino_t inode)
{
    const QByteArray suffix = ':' + QByteArray::number(qulonglong(inode));
    FlockCount count;
    std::set<QByteArray> seen;
    for (const QByteArray& line : listing.split('\n')) {
        QList<QByteArray> words = line.simplified().split(' ');
        const auto on = std::find_if(words.begin(), words.end(), [&](const QByteArray& w) { return w.endsWith(suffix); });
        if (on == words.end() || on == words.begin() || !words.contains("FLOCK") || words.contains("->"))
            continue;
        if (!ofThisTest(pid_t(std::prev(on)->toLongLong())))
            continue;
        words.removeFirst(); // the line's number in the listing, or "lock:"
        if (words.first().endsWith(':'))
            words.removeFirst();
        if (!seen.insert(words.join(' ')).second)
            continue;
        if (words.contains("WRITE"))
            ++count.exclusive;
        else if (words.contains("READ"))
            ++count.shared;
    }
    return count;
}

QByteArray readAllOf(const QString& path) { return ReadTestFile(path); }

constexpr decltype(statfs::f_type) FuseMagic = 0x65735546; // FUSE_SUPER_MAGIC

// Whether a lock of another open of the file `fd` is open on bars a read or a write through it.
// The kernel is asked, through an open of the file made for the question and let go at once: it
// takes a shared lock unless another open holds the exclusive one, and an exclusive one unless
// another holds any. Where that open cannot be made, or `fd`'s own open holds a shared lock (the
// question would meet it too), the system's list of locks answers.
bool barredByAnother(int fd, ino_t inode, filecalls::Call call)
{
    const FlockCount own = flocksIn(readAllOf(QStringLiteral("/proc/self/fdinfo/%1").arg(fd)), inode);
    if (own.exclusive > 0)
        return false;
    if (own.shared == 0) {
        const QByteArray reopened = "/proc/self/fd/" + QByteArray::number(fd);
        const int asking = ::open(reopened.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (asking >= 0) {
            const int wanted = call == Call::Write ? LOCK_EX : LOCK_SH;
            int taken = -1;
            while ((taken = ::flock(asking, wanted | LOCK_NB)) != 0 && errno == EINTR) {
            }
            const bool held = taken != 0 && errno == EWOULDBLOCK;
            ::close(asking); // its lock, if it took one, goes with it
            return held;
        }
    }
    const FlockCount all = flocksIn(readAllOf(QStringLiteral("/proc/locks")), inode);
    const bool othersExclusive = all.exclusive > own.exclusive;
    const bool othersShared = all.shared > own.shared;
    return othersExclusive || (call == Call::Write && othersShared);
}

} // namespace

SmbLockRules::SmbLockRules()
{
    m_plan.install([](const filecalls::CallSite& site) {
        if ((site.call != Call::Read && site.call != Call::Write) || site.fd < 0)
            return Verdict{};
        struct stat st {};
        if (::fstat(site.fd, &st) != 0 || !S_ISREG(st.st_mode))
            return Verdict{};
        // A test filesystem keeps the share's rules itself, with locks the system does not list.
        struct statfs fs {};
        if (::fstatfs(site.fd, &fs) == 0 && fs.f_type == FuseMagic)
            return Verdict{};
        return barredByAnother(site.fd, st.st_ino, site.call) ? Verdict{EACCES} : Verdict{};
    });
}


PowerCut::PowerCut(const QString& watch)
    : m_watch(watch)
{
    m_plan.install([this](const filecalls::CallSite& site) {
        if (!m_watch.isEmpty())
            m_cuts.push_back(afterCut(m_watch));
        m_disk.see(site);
        QString on = site.path ? QFileInfo(QFile::decodeName(site.path)).fileName() : QFileInfo(pathOf(site.fd)).fileName();
        m_calls << QStringLiteral("%1 %2").arg(QLatin1String(CallName(site.call)), on);
        m_disk.let(site);
        return Verdict{};
    });
}


FolderState PowerCut::afterCut(const QString& folder) const { return m_disk.afterCut(folder, ReadFolder(folder)); }

void EmptyFolder(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_TRUE(dir.remove(name)) << name.toStdString();
}

void LayFile(const QString& path, const QByteArray& bytes) { WriteTestFile(path, bytes); }

void LayFolder(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files)
{
    EmptyFolder(folder);
    for (const auto& [name, bytes] : files)
        LayFile(QDir(folder).filePath(name), bytes);
}

void LayOldFile(const QString& path, const QByteArray& bytes, qint64 age)
{
    LayFile(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
}

FolderState ReadFolder(const QString& folder)
{
    FolderState state;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            state.files[entry.fileName() + QLatin1Char('/')] = QByteArray();
            continue;
        }
        // A moment of a run is read while the program may hold a file locked, which a share with
        // SMB's rules refuses to open again: such a file is a value of the state, named, so that a
        // comparison that meets it says so rather than failing the read.
        QFile file(entry.filePath());
        state.files[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return state;
}

void PrintTo(const FolderState& state, std::ostream* out)
{
    *out << "{";
    for (const auto& [name, bytes] : state.files)
        *out << " " << name.toStdString() << " (" << bytes.size() << " bytes: "
             << bytes.left(24).toHex(' ').toStdString() << (bytes.size() > 24 ? " ..." : "") << ")";
    *out << " }";
}

FolderState WithWholePdfs(FolderState state)
{
    for (auto& [name, bytes] : state.files)
        if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && bytes.startsWith("%PDF-")
            && bytes.trimmed().endsWith("%%EOF"))
            bytes = "<a whole PDF>";
    return state;
}

namespace {

// Fills the filesystem of `disk` to the brim with one file, down to its last byte.
QString FillDisk(const QString& disk)
{
    const QString filler = disk + QStringLiteral("/filler");
    const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << "cannot make " << filler.toStdString();
    const std::vector<char> block(1 << 20, 'f');
    for (size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == ssize_t(size)) {
        }
    ::fsync(fd);
    ::close(fd);
    return filler;
}

bool Remount(const QString& disk, const char* how)
{
    const std::string command = std::string("mount -o remount,") + how + " '" + disk.toStdString() + "'";
    return std::system(command.c_str()) == 0;
}

// The scenario on a real filesystem: once filled to the brim, where it may fail or (a record
// rewritten in place needs no new space) succeed, but never leave anything half done; once made
// read-only, where it must fail and leave the folder as it was.
void RunOnRealDisk(const QString& disk, const WriteScenario& scenario)
{
    const auto normalized = [&](FolderState state) {
        return scenario.normalize ? scenario.normalize(std::move(state)) : state;
    };
    scenario.prepare();
    const FolderState before = ReadFolder(scenario.folder);
    EXPECT_EQ(scenario.run(), Told::Success) << "the run on a disk with room failed";
    const FolderState after = normalized(ReadFolder(scenario.folder));
    {
        SCOPED_TRACE("on a filesystem filled to the brim");
        scenario.prepare();
        const QString filler = FillDisk(disk);
        const Told told = scenario.run();
        const FolderState now = ReadFolder(scenario.folder);
        QFile::remove(filler);
        if (now == before) {
            EXPECT_EQ(told, Told::Failure) << "the folder is as it was, and the clerk was told " << ToldName(told);
        } else {
            EXPECT_EQ(normalized(now), after) << "the folder is neither as it was nor the whole new result";
            EXPECT_EQ(told, Told::Success) << "the new result is whole, and the clerk was told " << ToldName(told);
        }
    }
    {
        SCOPED_TRACE("on a filesystem made read-only");
        scenario.prepare();
        ASSERT_TRUE(Remount(disk, "ro")) << "cannot make " << disk.toStdString() << " read-only";
        const Told told = scenario.run();
        const FolderState now = ReadFolder(scenario.folder);
        EXPECT_TRUE(Remount(disk, "rw"));
        EXPECT_EQ(now, before) << "a read-only folder changed";
        EXPECT_EQ(told, Told::Failure) << "a read-only folder, and the clerk was told " << ToldName(told);
    }
}

} // namespace

int RunWithEveryFault(Fault fault, const WriteScenario& scenario, int limit)
{
    // Under tests/fulldisk/on-full-disk.sh the same scenarios meet a real full and read-only disk.
    if (const QString disk = qEnvironmentVariable("TAVORIN_FULL_DISK"); !disk.isEmpty()) {
        RunOnRealDisk(disk, scenario);
        return 1;
    }
    SurvivesAPowerCut(scenario);
    const auto normalized = [&](FolderState state) {
        return scenario.normalize ? scenario.normalize(std::move(state)) : state;
    };

    scenario.prepare();
    const FolderState before = ReadFolder(scenario.folder);
    Told cleanTold = Told::Nothing;
    int calls = 0;
    {
        // Counts the calls, failing none: a writer that went round the file layer would be
        // untouched by the faults below and pass them all.
        InjectedFault counting(fault, 0, scenario.noNewFiles);
        cleanTold = scenario.run();
        calls = counting.calls();
        EXPECT_GT(counting.writes(), 0) << "the scenario wrote nothing through the file layer";
    }
    const FolderState after = normalized(ReadFolder(scenario.folder));
    EXPECT_EQ(cleanTold, Told::Success) << "the run without a fault told " << ToldName(cleanTold);
    EXPECT_NE(after, normalized(before)) << "the run without a fault changed nothing";

    int tries = 0;
    for (int failAt = 1; failAt <= limit; ++failAt) {
        scenario.prepare();
        EXPECT_EQ(ReadFolder(scenario.folder), before) << "prepare must lay the folder out the same way each time";
        Told told = Told::Nothing;
        bool fired = false;
        bool writeFailed = false;
        bool folderFailed = false;
        std::string firedAs = "no call";
        FolderState cut;
        {
            InjectedFault injected(fault, failAt, scenario.noNewFiles);
            told = scenario.run();
            fired = injected.fired();
            if (fired) {
                firedAs = CallName(injected.firedAs());
                writeFailed = injected.firedOnAWrite();
                folderFailed = injected.firedOnAFolder();
            }
            cut = normalized(injected.afterCut(scenario.folder));
        }
        ++tries;
        SCOPED_TRACE(std::string(FaultName(fault)) + " at file call " + std::to_string(failAt) + " (" + firedAs + ")");
        // Weighed as the scenario weighs them: a file that may differ either way is set aside.
        const FolderState now = normalized(ReadFolder(scenario.folder));
        const FolderState was = normalized(before);
        // A write, flush, rename or close after a write that failed may have lost what it
        // carried (the double drops the bytes not flushed): the clerk must never be told it
        // succeeded.
        if (told == Told::Success) {
            EXPECT_EQ(cut, after) << "the clerk was told success, and a power cut now would lose it";
        }
        if (folderFailed && now != was) {
            // The new file took the old one's place, but the folder's flush failed: it may not
            // survive a power cut, so it is told as a failed write.
            EXPECT_EQ(now, after) << "the folder is neither as it was nor the whole new result";
            EXPECT_EQ(told, Told::Failure) << "an unconfirmed write, and the clerk was told " << ToldName(told);
        } else if (writeFailed) {
            EXPECT_EQ(now, was) << "a failed write changed the folder";
            EXPECT_EQ(told, Told::Failure) << "a failed write, and the clerk was told " << ToldName(told);
        } else if (now == was) {
            EXPECT_TRUE(fired) << "the run without a fault changed the folder, this one did not";
            EXPECT_EQ(told, Told::Failure) << "the folder is as it was, and the clerk was told "
                                                    << ToldName(told);
        } else {
            EXPECT_EQ(now, after) << "the folder is neither as it was nor the whole new result";
            EXPECT_EQ(told, Told::Success) << "the new result is whole, and the clerk was told " << ToldName(told);
        }
        if (!fired || ::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(tries, calls) << "every call of the run without a fault was made to fail once";
    return tries;
}

void RunWithEveryFault(const WriteScenario& scenario)
{
    if (!qEnvironmentVariableIsEmpty("TAVORIN_FULL_DISK")) {
        RunOnRealDisk(qEnvironmentVariable("TAVORIN_FULL_DISK"), scenario);
        return;
    }
    for (Fault fault : AllFaults)
        RunWithEveryFault(fault, scenario);
}

void SurvivesAPowerCut(const WriteScenario& scenario, const QString& flushed)
{
    SCOPED_TRACE("under a power cut");
    const auto normalized = [&](FolderState state) {
        return scenario.normalize ? scenario.normalize(std::move(state)) : state;
    };
    scenario.prepare();
    const FolderState before = normalized(ReadFolder(scenario.folder));
    Told told = Told::Nothing;
    FolderState cut;
    QStringList calls;
    std::vector<FolderState> cuts;
    {
        PowerCut power(scenario.folder);
        told = scenario.run();
        cut = power.afterCut(scenario.folder);
        calls = power.calls();
        cuts = power.cuts();
    }
    const FolderState after = normalized(ReadFolder(scenario.folder));
    EXPECT_EQ(told, Told::Success);
    EXPECT_EQ(normalized(cut), after) << "a power cut after the confirmation loses what was confirmed";
    if (!flushed.isEmpty()) {
        EXPECT_TRUE(calls.contains(QStringLiteral("fsync ") + flushed)) << calls.join(QStringLiteral(", ")).toStdString();
    }
    // A power cut at any moment leaves each file as it was or as the run leaves it, never between.
    const auto entry = [](const FolderState& state, const QString& name) {
        const auto it = state.files.find(name);
        return it == state.files.end() ? std::optional<QByteArray>() : std::optional<QByteArray>(it->second);
    };
    for (size_t i = 0; i < cuts.size(); ++i) {
        const FolderState moment = normalized(cuts[i]);
        std::set<QString> names;
        for (const FolderState* state : {&before, &after, &moment})
            for (const auto& file : state->files)
                names.insert(file.first);
        for (const QString& name : names) {
            const auto now = entry(moment, name);
            // A record file made empty before its first record is as good as none.
            const bool made = !entry(before, name) && now && now->isEmpty();
            if (!made && now != entry(before, name) && now != entry(after, name)) {
                ADD_FAILURE() << "a power cut before " << (i < size_t(calls.size()) ? calls[int(i)].toStdString() : "the end")
                              << " leaves " << name.toStdString() << " neither as it was nor as the run leaves it";
                return;
            }
        }
    }
}

} // namespace tavorin::testing
