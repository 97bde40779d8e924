#include "core/common/AtomicFile.h"

#include "core/common/FileCalls.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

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

} // namespace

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
    if (m_error.isEmpty())
        m_error = QStringLiteral("Impossibile %1 il file \"%2\": %3").arg(what, m_path, reason(error));
    cancel();
    return false;
}

bool WholeFileWriter::open()
{
    if (m_fd >= 0 || m_done)
        return false;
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
