#include "core/common/RecordFile.h"

#include "core/common/FileCalls.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {

namespace {

// The last record number whose bytes a file offset can reach; beyond it the offset would overflow.
bool reachable(qint64 index, int recordSize)
{
    return index >= 0 && recordSize > 0
        && index <= (std::numeric_limits<off_t>::max() - recordSize) / recordSize;
}

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize)
    : m_path(path)
    , m_recordSize(recordSize)
{
}

RecordFile::~RecordFile() { close(); }

bool RecordFile::fail(const QString& what)
{
    m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool RecordFile::open()
{
    close();
    const QByteArray native = QFile::encodeName(m_path);
    m_fd = filecalls::Open(native.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0 && errno == ENOENT)
        m_fd = filecalls::Open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno == EEXIST) // another workstation created it in between
        m_fd = filecalls::Open(native.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("open %1").arg(m_path));
    return true;
}

void RecordFile::close()
{
    if (m_fd >= 0) {
        unlock();
        filecalls::Close(m_fd);
        m_fd = -1;
    }
}

qint64 RecordFile::count()
{
    if (m_fd < 0) {
        m_error = QStringLiteral("file not open");
        return -1;
    }
    const qint64 size = this->size();
    return size < 0 ? -1 : size / m_recordSize;
}

qint64 RecordFile::size()
{
    struct stat st {};
    if (filecalls::Fstat(m_fd, &st) != 0) {
        fail(QStringLiteral("stat %1").arg(m_path));
        return -1;
    }
    return qint64(st.st_size);
}

bool RecordFile::read(qint64 index, QByteArray* record)
{
    // Read into the file's own buffer and hand it over whole, so a failed read leaves the caller's
    // record as it was; the caller's old buffer comes back for the next read, so reading a whole
    // archive allocates nothing per record.
    QByteArray& buffer = m_buffer;
    if (buffer.size() != m_recordSize)
        buffer = QByteArray(m_recordSize, '\0');
    if (!readRecords(index, 1, buffer.data()))
        return false;
    record->swap(buffer);
    return true;
}

bool RecordFile::readRecords(qint64 first, qint64 count, char* out)
{
    if (m_fd < 0 || count < 1 || !reachable(first, m_recordSize)
        || count > std::numeric_limits<qint64>::max() / 2 || !reachable(first + count - 1, m_recordSize)) {
        m_error = QStringLiteral("bad read of record %1").arg(first);
        return false;
    }
    return readAt(off_t(first) * m_recordSize, out, count * m_recordSize);
}

bool RecordFile::write(qint64 index, const QByteArray& record)
{
    if (m_fd < 0 || !reachable(index, m_recordSize) || record.size() != m_recordSize) {
        m_error = QStringLiteral("bad write of record %1").arg(index);
        return false;
    }
    // What the write covers of the file as it is, so that a failed write can put it back: the
    // record it overwrites, or stray bytes past the last whole record, and the file's length.
    const qint64 oldSize = size();
    if (oldSize < 0)
        return false;
    const off_t base = off_t(index) * m_recordSize;
    QByteArray old;
    if (base < oldSize) {
        old.resize(int(std::min<qint64>(m_recordSize, oldSize - base)));
        if (!readAt(base, old.data(), old.size()))
            return false;
    }
    if (writeAt(base, record.constData(), m_recordSize))
        return true;
    const QString failure = m_error;
    // A disk that filled up in the middle leaves part of the record: cut the file back to its
    // length (which frees what the write took), then put back the bytes it overwrote.
    bool restored = true;
    if (base + m_recordSize > oldSize) {
        while (filecalls::Ftruncate(m_fd, off_t(oldSize)) != 0) {
            if (errno != EINTR) {
                restored = false;
                break;
            }
        }
    }
    if (!old.isEmpty())
        restored = writeAt(base, old.constData(), old.size()) && restored;
    m_error = restored ? failure
                       : failure + QStringLiteral(" (the file could not be put back as it was: %1)").arg(m_error);
    return false;
}

bool RecordFile::readAt(off_t at, char* out, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = filecalls::Pread(m_fd, out + done, size_t(size - done), at + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("read %1").arg(m_path));
        }
        if (n == 0) {
            m_error = QStringLiteral("%1 ends before byte %2: the record lies beyond its end").arg(m_path).arg(qint64(at) + done);
            return false;
        }
        done += n;
    }
    return true;
}

bool RecordFile::writeAt(off_t at, const char* bytes, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = filecalls::Pwrite(m_fd, bytes + done, size_t(size - done), at + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("write %1").arg(m_path));
        }
        if (n == 0) { // a disk that takes nothing more
            errno = ENOSPC;
            return fail(QStringLiteral("write %1").arg(m_path));
        }
        done += n;
    }
    return true;
}

bool RecordFile::append(const QByteArray& record, qint64* index)
{
    const bool wasLocked = m_locked;
    if (!wasLocked && !lock())
        return false;
    const qint64 at = count();
    bool ok = at >= 0 && write(at, record);
    if (!wasLocked)
        unlock();
    if (ok && index)
        *index = at;
    return ok;
}

bool RecordFile::lock()
{
    if (m_fd < 0) {
        m_error = QStringLiteral("file not open");
        return false;
    }
    if (m_locked)
        return true;
    while (filecalls::Flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return fail(QStringLiteral("lock %1").arg(m_path));
    }
    m_locked = true;
    return true;
}

void RecordFile::unlock()
{
    if (m_fd >= 0 && m_locked)
        filecalls::Flock(m_fd, LOCK_UN);
    m_locked = false;
}

} // namespace tavorin
