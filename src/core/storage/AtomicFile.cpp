#include "core/storage/AtomicFile.h"

#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"

#include <QCoreApplication>
#include <QFile>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {

namespace {

// The new file's name: hidden, beside the old one, and different for every writer of every
// workstation, so two saves never write into one new file.
QByteArray temporaryName(const QString& path, int attempt)
{
    static std::atomic<unsigned> serial{0};
    const QFileInfo info(path);
    // One substitution of all five: a chained arg() would read a "%3" of a folder's or a file's name
    // as its own place and put the new file elsewhere.
    const QString name = QStringLiteral("%1/.%2.%3-%4-%5.tmp")
                             .arg(info.path(), info.fileName(), QString::number(::getpid()),
                                  QString::number(serial.fetch_add(1)), QString::number(attempt));
    return QFile::encodeName(name);
}

// The names of the other whole files the program writes into its data folder (OwnWholeFileNames).
OwnWholeFileNames& otherOwnNames()
{
    static OwnWholeFileNames rule;
    return rule;
}

// A name temporaryName gives to a new file of one of the whole files the program keeps in its data
// folder (files::WrittenWhole, and those the program names as its own: OwnWholeFileNames),
// whatever the workstation. A file of the clerk's that happens to have that shape
// (".Preventivo.xls.4242-0-0.tmp") is not the program's.
bool isOwnTemporaryName(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral("^\\.(.+)\\.[0-9]+-[0-9]+-[0-9]+\\.tmp$"));
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch())
        return false;
    const QString file = match.captured(1);
    for (const char* own : files::WrittenWhole)
        if (file == QLatin1String(own))
            return true;
    const OwnWholeFileNames& other = otherOwnNames();
    return other && other(file);
}

QString reasonOf(int error) { return FileErrorReason(error); }

// Whether `path` names the very file open as `fd`, and not one put in its place or nothing at all:
// 1 when it does, 0 when it does not, -1 (errno set) when that cannot be told.
int namesOpenFile(const char* path, int fd)
{
    struct stat now {};
    struct stat open {};
    // A file another workstation removed is gone for an open of this one too on a share (NFS
    // answers ESTALE): the path names it no more.
    if (filecalls::Fstat(fd, &open) != 0)
        return errno == ESTALE || errno == ENOENT ? 0 : -1;
    if (filecalls::Stat(path, &now) != 0)
        return errno == ENOENT ? 0 : -1;
    return open.st_dev == now.st_dev && open.st_ino == now.st_ino ? 1 : 0;
}

// A read through `fd`, which waits for another workstation's lock where `waiting` (the descriptor
// holds no lock of its own), and reads at once where it holds the lock itself.
filecalls::CallOutcome readAll(int fd, void* out, size_t size, off_t offset, size_t* done, bool waiting)
{
    return waiting ? filecalls::ReadAllWaiting(fd, out, size, offset, done) : filecalls::ReadAllNow(fd, out, size, offset, done);
}

} // namespace

QString UnconfirmedWriteMessage(const QString& path, int error)
{
    return QStringLiteral("Impossibile confermare la scrittura del file \"%1\" sul disco: il file è stato scritto, "
                          "ma il sistema non ha potuto confermare che sia registrato sul disco (%2).")
        .arg(path, reasonOf(error));
}

OwnWholeFileNames SetOwnWholeFileNames(OwnWholeFileNames rule)
{
    return std::exchange(otherOwnNames(), std::move(rule));
}

int RemoveStaleTemporaryFiles(qint64 age)
{
    int removed = 0;
    const qint64 before = QDateTime::currentSecsSinceEpoch() - age;
    const QFileInfoList entries = QDir(DataFolder::path()).entryInfoList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // The age alone cannot tell a killed write from one going on now: the file's time is the
        // server's or the writing workstation's clock, which may be hours off this one's. What
        // tells them apart is the writer's lock, kept from the new file's making to its rename
        // (WholeFileWriter), which a killed writer's system let go with its descriptors. The hour
        // stays as a second condition for a share whose locks never reach the other workstations
        // (an NFS mount with local locks only), where a lock taken here says nothing; a killed
        // write's temporary loses nothing by waiting.
        if (entry.isSymLink() || !isOwnTemporaryName(entry.fileName()) || entry.lastModified().toSecsSinceEpoch() >= before)
            continue;
        const QByteArray native = QFile::encodeName(entry.filePath());
        // A shared lock is enough to keep a writer's exclusive one out, and a descriptor open for
        // reading takes it on every share (NFS asks for reading for a shared lock only), so the
        // temporary of a file only readable goes too. On SMB the open of a file another holds
        // locked may itself be refused: that one is busy, and stays.
        const int fd = filecalls::Open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Not locked: no lock to be had says nothing of a writer, and a lock held elsewhere is a
        // write going on. Locked, the name must still be the file locked: the writer may have
        // renamed it away, or made a new one of that name meanwhile.
        if (filecalls::Flock(fd, LOCK_SH | LOCK_NB) == 0 && namesOpenFile(native.constData(), fd) == 1
            && filecalls::Unlink(native.constData()) == 0)
            ++removed;
        filecalls::Close(fd); // the lock goes with it, after the name
    }
    return removed;
}

WholeFileWriter::WholeFileWriter(const QString& path, int held)
    : m_path(path)
    , m_held(held)
{
    // A link stays a link: the file it names is the one replaced.
    const QFileInfo info(path);
    if (info.isSymLink())
        m_path = info.symLinkTarget();
}

WholeFileWriter::~WholeFileWriter()
{
    if (!m_done)
        cancel();
}

bool WholeFileWriter::fail(const QString& what, int error) { return fail(what, filecalls::CallOutcome{.error = error}); }

bool WholeFileWriter::fail(const QString& what, const filecalls::CallOutcome& outcome)
{
    if (!m_failure.failed()) {
        m_failure = CallFailure(what, m_path, outcome, BusyFileReason());
        if (m_damaged)
            m_failure.reason += QStringLiteral(" (e non è stato possibile riportarlo com'era)");
    }
    cancel();
    return false;
}

bool WholeFileWriter::open()
{
    if (m_fd >= 0 || m_done)
        return false;
    // A write killed in the middle on any workstation left its new file behind: the shop's folder
    // sheds those of an hour ago before it takes another (a program that runs for weeks never
    // starts again to do it).
    if (QCoreApplication::instance()
        && QFileInfo(m_path).absolutePath() == QFileInfo(DataFolder::path()).absoluteFilePath())
        RemoveStaleTemporaryFiles();
    // The new file keeps the old one's permissions, as another workstation may rely on them.
    mode_t mode = 0666;
    struct stat old {};
    const bool replacing = filecalls::Stat(QFile::encodeName(m_path).constData(), &old) == 0;
    if (replacing)
        mode = old.st_mode & 07777;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temp = temporaryName(m_path, attempt);
        // Open for reading too: NFS gives its exclusive lock only to a descriptor that reads and
        // writes.
        m_fd = filecalls::Open(m_temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // The new file is locked from here until its rename or removal, so that the clean-up of
        // any workstation (RemoveStaleTemporaryFiles) leaves it, whatever time the file shows
        // there. A folder that gives no lock at all is written as ever.
        const bool takenElsewhere = filecalls::FlockNow(m_fd, LOCK_EX).busy;
        // Between the making and the lock a clean-up may have locked the file as a killed write's:
        // it is removing it, or has. The file is then the clean-up's, and a new one is made.
        const int named = takenElsewhere ? 0 : namesOpenFile(m_temp.constData(), m_fd);
        if (named == 1)
            break;
        if (named < 0)
            return fail(QStringLiteral("creare"), errno);
        filecalls::Close(m_fd);
        m_fd = -1;
        errno = EEXIST;
    }
    if (m_fd < 0) {
        const int error = errno;
        m_temp.clear();
        if (replacing && S_ISREG(old.st_mode) && (error == EACCES || error == EPERM))
            return openInPlace(error);
        return fail(QStringLiteral("creare"), error);
    }
    if (replacing)
        filecalls::Fchmod(m_fd, mode); // past the umask; a refusal only leaves the default permissions
    return true;
}

bool WholeFileWriter::write(const char* data, qint64 size)
{
    if (m_fd < 0) {
        if (!m_failure.failed())
            m_failure = {.reason = QStringLiteral("Impossibile scrivere il file \"%1\": il file non è aperto").arg(m_path)};
        return false;
    }
    if (m_inPlace) {
        m_pending.append(data, qsizetype(size));
        m_size += size;
        return true;
    }
    if (!filecalls::WriteAll(m_fd, data, size_t(size), off_t(m_size)))
        return fail(QStringLiteral("scrivere"), errno);
    m_size += size;
    return true;
}

bool WholeFileWriter::commit()
{
    if (m_fd < 0) {
        if (!m_failure.failed())
            m_failure = {.reason = QStringLiteral("Impossibile scrivere il file \"%1\": il file non è aperto").arg(m_path)};
        return false;
    }
    if (m_inPlace)
        return commitInPlace();
    // A write can fail only when the data reach the disk (delayed allocation, network folders):
    // the flush and the close are where that is told.
    if (filecalls::Fsync(m_fd) != 0)
        return fail(QStringLiteral("scrivere"), errno);
    // The lock goes with the last descriptor of the new file: a second one keeps it past the
    // checked close, until the rename takes the new file's name away from every clean-up.
    const int locked = filecalls::Duplicate(m_fd);
    if (locked < 0)
        return fail(QStringLiteral("scrivere"), errno);
    const int fd = m_fd;
    m_fd = locked;
    if (filecalls::Close(fd) != 0)
        return fail(QStringLiteral("scrivere"), errno);
    if (filecalls::RenameRetrying(m_temp.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(QStringLiteral("sostituire"), errno);
    m_temp.clear();
    filecalls::Close(m_fd); // its bytes were flushed and told through the first
    m_fd = -1;
    m_done = true;
    // The folder's entry reaches the disk too: until it does, a power cut can bring the old file
    // back. The new file is in place by now, so a folder that cannot be flushed is told as a write
    // the system could not confirm, never as a success.
    if (const int error = filecalls::SyncFolder(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData()); error != 0) {
        m_failure = {.reason = UnconfirmedWriteMessage(m_path, error), .errorNumber = error, .unconfirmed = true};
        return false;
    }
    return true;
}

bool WholeFileWriter::openInPlace(int createError)
{
    m_fd = m_held >= 0 ? filecalls::Duplicate(m_held) : filecalls::Open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("creare"), createError);
    // The old bytes are read now, so that any failure of the commit can write them back.
    struct stat st {};
    if (filecalls::Fstat(m_fd, &st) != 0)
        return fail(QStringLiteral("leggere"), errno);
    m_old = QByteArray(qsizetype(st.st_size), Qt::Uninitialized);
    size_t done = 0;
    const filecalls::CallOutcome read = readAll(m_fd, m_old.data(), size_t(m_old.size()), 0, &done, m_held < 0);
    if (!read.done())
        return fail(QStringLiteral("leggere"), read);
    m_old.truncate(qsizetype(done));
    m_inPlace = true;
    return true;
}

namespace {

bool writeAll(int fd, const QByteArray& bytes) { return filecalls::WriteAll(fd, bytes.constData(), size_t(bytes.size()), 0); }

} // namespace

bool WholeFileWriter::commitInPlace()
{
    const int fd = m_fd;
    const qint64 newSize = m_pending.size();
    const qint64 oldSize = m_old.size();
    // The room first: a full disk then fails before a byte of the old file is touched.
    if (newSize > oldSize) {
        if (const int error = filecalls::Fallocate(fd, 0, off_t(newSize)); error != 0) {
            putBackInPlace(fd, newSize);
            return fail(QStringLiteral("scrivere"), error);
        }
    }
    if (!writeAll(fd, m_pending) || (newSize < oldSize && !filecalls::TruncateTo(fd, off_t(newSize))) || filecalls::Fsync(fd) != 0) {
        const int error = errno;
        putBackInPlace(fd, std::max(newSize, oldSize));
        return fail(QStringLiteral("scrivere"), error);
    }
    m_fd = -1;
    // A second descriptor outlives a failed close, so that the old bytes can still go back.
    const int spare = filecalls::Duplicate(fd);
    if (filecalls::Close(fd) != 0) {
        // A delayed write error: the new bytes may not be on the disk, so the old ones go back.
        const int error = errno;
        if (spare < 0 || !putBackInPlace(spare, std::max(newSize, oldSize)))
            m_damaged = true;
        if (spare >= 0 && filecalls::Close(spare) != 0)
            m_damaged = true;
        return fail(QStringLiteral("scrivere"), error);
    }
    if (spare >= 0)
        filecalls::Close(spare);
    m_pending.clear();
    m_old.clear();
    m_done = true;
    return true;
}

bool WholeFileWriter::putBackInPlace(int fd, qint64 grownTo)
{
    bool restored = true;
    if (grownTo > m_old.size())
        restored = filecalls::TruncateTo(fd, off_t(m_old.size()));
    if (!m_old.isEmpty())
        restored = writeAll(fd, m_old) && restored;
    restored = filecalls::Fsync(fd) == 0 && restored;
    if (!restored)
        m_damaged = true;
    return restored;
}

void WholeFileWriter::cancel()
{
    if (m_fd >= 0) {
        filecalls::Close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        filecalls::Unlink(m_temp.constData());
        m_temp.clear();
    }
    m_done = true;
}

FileFailure WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter writer(path);
    if (writer.open() && writer.write(bytes.constData(), bytes.size()))
        writer.commit();
    return writer.failure();
}

namespace {

// The whole of an open regular file, `st` its state at the open; the file may grow meanwhile.
// `waiting`: the descriptor holds no lock of its own, so a read refused by another's lock waits.
filecalls::CallOutcome readOpenFile(int fd, const struct stat& st, bool waiting, QByteArray* bytes)
{
    QByteArray read(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        size_t n = 0;
        char* into = read.data() + done;
        const size_t room = size_t(read.size() - done);
        if (const filecalls::CallOutcome outcome = readAll(fd, into, room, off_t(done), &n, waiting); !outcome.done())
            return outcome;
        done += qint64(n);
        if (done < read.size())
            break;
        read.resize(read.size() + 4096); // the file grew meanwhile
    }
    read.truncate(qsizetype(done));
    *bytes = std::move(read);
    return {};
}

QString readFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, reason);
}

FileFailure readFailure(const QString& path, const filecalls::CallOutcome& outcome)
{
    return CallFailure(QStringLiteral("leggere"), path, outcome, BusyFileReason());
}

// The file a path names, open for reading and writing under its exclusive lock (see
// UpdateFileAtomically), made empty first when it is not there.
class HeldFile {
public:
    explicit HeldFile(const QString& path)
        : m_path(path)
        , m_file(QFile::encodeName(path))
    {
        const QByteArray& file = m_file;
        for (int attempt = 0; attempt < 100; ++attempt) {
            bool made = false;
            int fd = filecalls::Open(file.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            // A file this account may only read still takes the lock a local disk and SMB give
            // it; the write then tells what the folder allows.
            if (fd < 0 && (errno == EACCES || errno == EROFS))
                fd = filecalls::Open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) {
                fd = filecalls::Open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0 && errno == EEXIST)
                    continue; // another workstation made it in between: lock that one
                if (fd < 0) {
                    fail(QStringLiteral("creare"), {.error = errno});
                    return;
                }
                made = true;
            }
            if (fd < 0) {
                if (errno == ENOENT)
                    continue; // removed or renamed in between
                fail(QStringLiteral("leggere"), {.error = errno});
                return;
            }
            // A few seconds at most: a workstation that stalls inside its write never freezes this
            // one, and the clerk is told the file is busy elsewhere.
            if (const filecalls::CallOutcome locked = filecalls::FlockWaiting(fd, LOCK_EX); !locked.done()) {
                fail(QStringLiteral("scrivere"), locked);
                filecalls::Close(fd);
                return;
            }
            // The lock counts only on the file the path names now: a workstation that held it
            // before may have renamed a new file in, or taken away an empty one it had made.
            if (namesHeld(fd)) {
                m_fd = fd;
                m_made = made;
                return;
            }
            filecalls::Close(fd);
        }
        // The path named another file at each of a hundred tries: other workstations kept
        // putting theirs in its place.
        fail(QStringLiteral("scrivere"), {.busy = true});
    }
    ~HeldFile()
    {
        if (m_fd < 0)
            return;
        // An empty file made only to be locked holds nothing of anyone's: no trace of a change
        // that wrote nothing is left. Still under the lock, and only while the path names it.
        struct stat st {};
        if (m_made && filecalls::Fstat(m_fd, &st) == 0 && st.st_size == 0 && namesHeld(m_fd))
            filecalls::Unlink(m_file.constData());
        filecalls::Close(m_fd); // the lock goes with the descriptor
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    int fd() const { return m_fd; }
    // Why no descriptor: finding or opening the file ("leggere"), making it ("creare") or locking
    // it ("scrivere") failed.
    const FileFailure& failure() const { return m_failure; }
    // The new file took the path: the empty one made here is no longer there to take away.
    void replaced() { m_made = false; }

private:
    bool namesHeld(int fd) const { return namesOpenFile(m_file.constData(), fd) == 1; }
    void fail(const QString& what, const filecalls::CallOutcome& outcome)
    {
        m_failure = CallFailure(what, m_path, outcome, BusyFileReason());
    }
    QString m_path;
    QByteArray m_file;
    int m_fd = -1;
    FileFailure m_failure;
    bool m_made = false;
};

} // namespace

WholeFileRead ReadWholeFile(const QString& path)
{
    WholeFileRead read;
    const auto failWith = [&](const FileFailure& failure) {
        read.bytes.clear();
        read.failure = failure;
        return read;
    };
    const auto fail = [&](const filecalls::CallOutcome& outcome) { return failWith(readFailure(path, outcome)); };
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0;; ++attempt) {
        // Without O_NONBLOCK the open of a pipe would wait for a writer, for ever; a file of data
        // reads the same either way.
        const int fd = filecalls::Open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? WholeFileRead{} : fail({.error = errno});
        struct stat st {};
        if (filecalls::Fstat(fd, &st) != 0) {
            const int code = errno;
            filecalls::Close(fd);
            return fail({.error = code});
        }
        if (!S_ISREG(st.st_mode)) {
            filecalls::Close(fd);
            return failWith({.reason = readFailure(path, NotAFileReason(S_ISDIR(st.st_mode)))});
        }
        if (const filecalls::CallOutcome outcome = readOpenFile(fd, st, true, &read.bytes); !outcome.done()) {
            filecalls::Close(fd);
            return fail(outcome);
        }
        filecalls::Close(fd);
        // A read that waited for another workstation's write may have read the file that write
        // replaced: what the path names now is read instead, the values of that write with it.
        struct stat now {};
        const bool replaced = filecalls::Stat(native.constData(), &now) == 0
            && (now.st_dev != st.st_dev || now.st_ino != st.st_ino);
        if (!replaced || attempt == 20)
            return read;
    }
}

FileUpdate UpdateFileAtomically(const QString& path, const FileChange& change)
{
    HeldFile held(path);
    if (held.fd() < 0)
        return {.failure = held.failure()};
    // The file as it is now, through the locked descriptor. One that is there but cannot be read
    // is never replaced by one that holds only what the change knows of it.
    struct stat st {};
    if (filecalls::Fstat(held.fd(), &st) != 0)
        return {.failure = readFailure(path, {.error = errno})};
    if (!S_ISREG(st.st_mode))
        return {.failure = {.reason = readFailure(path, NotAFileReason(S_ISDIR(st.st_mode)))}};
    QByteArray now;
    if (const filecalls::CallOutcome read = readOpenFile(held.fd(), st, false, &now); !read.done())
        return {.failure = readFailure(path, read)};
    const std::optional<QByteArray> changed = change(now);
    if (!changed)
        return {};
    WholeFileWriter writer(path, held.fd());
    const bool written = writer.open() && writer.write(changed->constData(), changed->size()) && writer.commit();
    if (written || writer.failure().unconfirmed)
        held.replaced();
    return {.written = written, .failure = writer.failure()};
}

WholeFileDevice::WholeFileDevice(const QString& path)
    : m_writer(path)
{
}

bool WholeFileDevice::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !(mode & WriteOnly) || !m_writer.open()) {
        setErrorString(m_writer.failure().reason);
        return false;
    }
    return QIODevice::open(mode);
}

qint64 WholeFileDevice::writeData(const char* data, qint64 size)
{
    if (m_writer.failed() || !m_writer.write(data, size)) {
        setErrorString(m_writer.failure().reason);
        return -1;
    }
    return size;
}

bool WholeFileDevice::commit()
{
    QIODevice::close();
    if (m_writer.failed() || !m_writer.commit()) {
        setErrorString(m_writer.failure().reason);
        return false;
    }
    return true;
}

} // namespace tavorin
