#include "core/common/AtomicFile.h"

#include "core/common/FileCalls.h"
#include "core/common/FileErrors.h"

#include <QFile>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {

namespace {

QString reason(int error) { return FileErrorReason(error); }

// The new file's name: hidden, beside the old one, and different for every writer of every
// workstation, so two saves never write into one new file.
QByteArray temporaryName(const QString& path, int attempt)
{
    static std::atomic<unsigned> serial{0};
    const QFileInfo info(path);
    const QString name = QStringLiteral("%1/.%2.%3-%4-%5.tmp")
                             .arg(info.path(), info.fileName())
                             .arg(::getpid())
                             .arg(serial.fetch_add(1))
                             .arg(attempt);
    return QFile::encodeName(name);
}

// A name temporaryName gives, whatever the file and the workstation.
bool isTemporaryName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9]+-[0-9]+-[0-9]+\\.tmp$"));
    return pattern.match(name).hasMatch();
}

} // namespace

int RemoveStaleTemporaryFiles(const QString& folder, qint64 age)
{
    int removed = 0;
    const qint64 before = QDateTime::currentSecsSinceEpoch() - age;
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !isTemporaryName(entry.fileName()) || entry.lastModified().toSecsSinceEpoch() >= before)
            continue;
        if (filecalls::Unlink(QFile::encodeName(entry.filePath()).constData()) == 0)
            ++removed;
    }
    return removed;
}

WholeFileWriter::WholeFileWriter(const QString& path)
    : m_path(path)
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

bool WholeFileWriter::fail(const QString& what, int error)
{
    if (m_error.isEmpty()) {
        m_error = QStringLiteral("Impossibile %1 il file \"%2\": %3").arg(what, m_path, reason(error));
        if (m_damaged)
            m_error += QStringLiteral(" (e non è stato possibile riportarlo com'era)");
    }
    cancel();
    return false;
}

bool WholeFileWriter::open()
{
    if (m_fd >= 0 || m_done)
        return false;
    RemoveStaleTemporaryFiles(QFileInfo(m_path).absolutePath());
    // The new file keeps the old one's permissions, as another workstation may rely on them.
    mode_t mode = 0666;
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(m_path).constData(), &old) == 0;
    if (replacing)
        mode = old.st_mode & 07777;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temp = temporaryName(m_path, attempt);
        m_fd = filecalls::Open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        m_temp.clear();
        if (replacing && S_ISREG(old.st_mode) && (error == EACCES || error == EPERM))
            return openInPlace(error);
        return fail(QStringLiteral("creare"), error);
    }
    if (replacing)
        ::fchmod(m_fd, mode); // past the umask; a refusal only leaves the default permissions
    return true;
}

bool WholeFileWriter::write(const char* data, qint64 size)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Impossibile scrivere il file \"%1\": il file non è aperto").arg(m_path);
        return false;
    }
    if (m_inPlace) {
        m_pending.append(data, qsizetype(size));
        m_size += size;
        return true;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = filecalls::Pwrite(m_fd, data + done, size_t(size - done), off_t(m_size + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("scrivere"), errno);
        }
        if (n == 0) // a disk that takes nothing more
            return fail(QStringLiteral("scrivere"), ENOSPC);
        done += n;
    }
    m_size += size;
    return true;
}

bool WholeFileWriter::commit()
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Impossibile scrivere il file \"%1\": il file non è aperto").arg(m_path);
        return false;
    }
    if (m_inPlace)
        return commitInPlace();
    // A write can fail only when the data reach the disk (delayed allocation, network folders):
    // the flush and the close are where that is told.
    if (filecalls::Fsync(m_fd) != 0)
        return fail(QStringLiteral("scrivere"), errno);
    const int fd = m_fd;
    m_fd = -1;
    if (filecalls::Close(fd) != 0)
        return fail(QStringLiteral("scrivere"), errno);
    if (filecalls::Rename(m_temp.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(QStringLiteral("sostituire"), errno);
    m_temp.clear();
    m_done = true;
    // The folder's entry reaches the disk too, so that a power cut cannot bring the old file back
    // after the clerk was told it was saved; a folder that cannot be flushed changes nothing.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool WholeFileWriter::openInPlace(int createError)
{
    m_fd = filecalls::Open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("creare"), createError);
    // The old bytes are read now, so that any failure of the commit can write them back.
    struct stat st {};
    if (filecalls::Fstat(m_fd, &st) != 0)
        return fail(QStringLiteral("leggere"), errno);
    m_old = QByteArray(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < m_old.size()) {
        const ssize_t n = filecalls::Pread(m_fd, m_old.data() + done, size_t(m_old.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(QStringLiteral("leggere"), errno);
        if (n == 0)
            break;
        done += n;
    }
    m_old.truncate(qsizetype(done));
    m_inPlace = true;
    return true;
}

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = filecalls::Pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool truncateTo(int fd, qint64 size)
{
    while (filecalls::Ftruncate(fd, off_t(size)) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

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
    if (!writeAll(fd, m_pending) || (newSize < oldSize && !truncateTo(fd, newSize)) || filecalls::Fsync(fd) != 0) {
        const int error = errno;
        putBackInPlace(fd, std::max(newSize, oldSize));
        return fail(QStringLiteral("scrivere"), error);
    }
    m_fd = -1;
    // A second descriptor outlives a failed close, so that the old bytes can still go back.
    const int spare = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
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
        ::close(spare);
    m_pending.clear();
    m_old.clear();
    m_done = true;
    return true;
}

bool WholeFileWriter::putBackInPlace(int fd, qint64 grownTo)
{
    bool restored = true;
    if (grownTo > m_old.size())
        restored = truncateTo(fd, m_old.size());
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

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    WholeFileWriter writer(path);
    const bool ok = writer.open() && writer.write(bytes.constData(), bytes.size()) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error)
{
    bytes->clear();
    const auto fail = [&](int code) {
        if (error)
            *error = QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, reason(code));
        bytes->clear();
        return false;
    };
    const int fd = filecalls::Open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? true : fail(errno);
    struct stat st {};
    if (filecalls::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = S_ISDIR(st.st_mode) ? EISDIR : errno;
        filecalls::Close(fd);
        return fail(code);
    }
    QByteArray read(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == read.size())
            read.resize(read.size() + 4096); // the file grew meanwhile
        const ssize_t n = filecalls::Pread(fd, read.data() + done, size_t(read.size() - done), off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            filecalls::Close(fd);
            return fail(code);
        }
        if (n == 0)
            break;
        done += n;
    }
    filecalls::Close(fd);
    read.truncate(qsizetype(done));
    *bytes = std::move(read);
    return true;
}

WholeFileDevice::WholeFileDevice(const QString& path)
    : m_writer(path)
{
}

bool WholeFileDevice::open(OpenMode mode)
{
    if ((mode & ReadOnly) || !(mode & WriteOnly) || !m_writer.open()) {
        setErrorString(m_writer.errorString());
        return false;
    }
    return QIODevice::open(mode);
}

qint64 WholeFileDevice::writeData(const char* data, qint64 size)
{
    if (m_writer.failed() || !m_writer.write(data, size)) {
        setErrorString(m_writer.errorString());
        return -1;
    }
    return size;
}

bool WholeFileDevice::commit()
{
    QIODevice::close();
    if (m_writer.failed() || !m_writer.commit()) {
        setErrorString(m_writer.errorString());
        return false;
    }
    return true;
}

} // namespace tavorin
