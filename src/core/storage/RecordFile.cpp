#include "core/storage/RecordFile.h"

#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace tavorin {

namespace {

// The last record number whose bytes a file offset can reach; beyond it the offset would overflow.
bool reachable(qint64 index, int recordSize)
{
    return index >= 0 && recordSize > 0
        && index <= (std::numeric_limits<off_t>::max() - recordSize) / recordSize;
}

// A record's number as the windows show it, from 1; any index, however far, without overflow.
QString shownNumber(qint64 index)
{
    return index >= 0 ? QString::number(quint64(index) + 1) : QString::number(index);
}

} // namespace

RecordFile::RecordFile(const QString& path, int recordSize)
    : m_path(path)
    , m_recordSize(recordSize)
{
}

RecordFile::~RecordFile() { close(); }

bool RecordFile::fail(const QString& what, int error) { return fail(what, filecalls::CallOutcome{.error = error}); }

bool RecordFile::fail(const QString& what, const filecalls::CallOutcome& outcome)
{
    // The whole value is made anew: nothing of an earlier failure (its busy) outlives a later one.
    m_failure = CallFailure(what, m_path, outcome, BusyArchiveReason());
    return false;
}

bool RecordFile::open()
{
    close();
    m_entryToConfirm = false;
    m_folderSynced = false;
    m_damaged = false;
    m_failure = {};
    m_tailSetAside.reset();
    const QByteArray native = QFile::encodeName(m_path);
    m_fd = filecalls::Open(native.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0 && errno == ENOENT) {
        m_fd = filecalls::Open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        m_entryToConfirm = m_fd >= 0;
    }
    if (m_fd < 0 && errno == EEXIST) // another workstation created it in between
        m_fd = filecalls::Open(native.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("aprire"), errno);
    // A file made here is flushed into its folder at once, whoever made it (a list, a window that
    // opens its archive): a record saved into it later is only as safe as the file's entry.
    if (m_entryToConfirm)
        syncFolder();
    return true;
}

bool RecordFile::close()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    const std::optional<Undo> undo = std::move(m_undo);
    m_undo.reset();
    if (!undo) { // nothing was written: nothing can have been lost
        if (m_locked)
            filecalls::Flock(fd, LOCK_UN);
        m_locked = false;
        filecalls::Close(fd);
        return true;
    }
    // A second descriptor of the same open file outlives a failed close, and keeps its lock: the
    // file is put back through it before any other workstation can append after the record.
    const int spare = filecalls::Duplicate(fd);
    if (filecalls::Close(fd) == 0) {
        if (spare >= 0)
            filecalls::Close(spare);
        m_locked = false;
        return true;
    }
    fail(QStringLiteral("scrivere"), errno);
    const QString failure = m_failure.reason;
    bool restored = false;
    if (spare >= 0) {
        restored = putBack(spare, *undo) && filecalls::Fsync(spare) == 0;
        restored = filecalls::Close(spare) == 0 && restored;
    }
    m_locked = false;
    failWrite(failure, restored);
    return false;
}

void RecordFile::failWrite(const QString& failure, bool restored)
{
    m_damaged = !restored;
    m_failure.reason = restored ? failure : failure + QStringLiteral(" (e non è stato possibile riportarlo com'era)");
}

qint64 RecordFile::count()
{
    if (m_fd < 0) {
        m_failure = {.reason = QStringLiteral("Il file \"%1\" non è aperto").arg(m_path)};
        return -1;
    }
    const qint64 size = this->size();
    return size < 0 ? -1 : size / m_recordSize;
}

std::optional<ArchiveCut> RecordFile::cut()
{
    if (m_fd < 0)
        return std::nullopt;
    const auto cutAt = [this](qint64 size) {
        return size > 0 && size % m_recordSize != 0
            ? std::optional<ArchiveCut>(
                  ArchiveCut{.path = m_path, .wholeRecords = size / m_recordSize, .cutBytes = size % m_recordSize})
            : std::nullopt;
    };
    const qint64 size = this->size();
    if (!cutAt(size) || m_locked)
        return cutAt(size);
    // An append holds the exclusive lock from its count to the end of its write: once the shared
    // lock is had, no record is half written. It is waited for as every lock is, for at most the
    // patience, so that a lock held on (by another workstation, or by this program on another
    // descriptor of the file) cannot stop it for good.
    if (const filecalls::CallOutcome locked = filecalls::FlockWaiting(m_fd, LOCK_SH); !locked.done())
        return locked.busy ? std::nullopt : cutAt(size); // otherwise no lock to be had here, so no append either
    const std::optional<ArchiveCut> found = cutAt(this->size());
    filecalls::Flock(m_fd, LOCK_UN);
    return found;
}

qint64 RecordFile::appendAt()
{
    m_cutRefused.reset();
    const qint64 size = this->size(); // under the lock: the size as it stands
    if (size < 0)
        return -1;
    if (size % m_recordSize == 0)
        return size / m_recordSize;
    // Written at the count, the record would go over the cut tail: the tail goes aside first.
    ArchiveCut cut = setAsideLocked(size);
    if (!cut.setAside.isEmpty()) {
        m_tailSetAside = cut;
        return cut.wholeRecords;
    }
    m_failure = {.reason = QStringLiteral("Il file \"%1\" finisce con una scheda tronca: %2").arg(m_path, cut.failure.reason)};
    m_cutRefused = std::move(cut);
    return -1;
}

std::optional<ArchiveCut> RecordFile::setAsideCut()
{
    if (m_fd < 0 || !cut())
        return std::nullopt;
    const bool wasLocked = m_locked;
    if (!wasLocked && !lock()) {
        const qint64 size = this->size();
        return ArchiveCut{m_path, size / m_recordSize, size % m_recordSize, QString(), m_failure};
    }
    std::optional<ArchiveCut> found;
    const qint64 size = this->size(); // under the lock: an append on its way has ended
    if (size > 0 && size % m_recordSize != 0)
        found = setAsideLocked(size);
    if (!wasLocked)
        unlock();
    return found;
}

ArchiveCut RecordFile::setAsideLocked(qint64 size)
{
    ArchiveCut cut{m_path, size / m_recordSize, size % m_recordSize, QString(), {}};
    const off_t whole = off_t(cut.wholeRecords) * m_recordSize;
    QByteArray tail(int(cut.cutBytes), '\0');
    if (!readAt(whole, tail.data(), tail.size())) {
        cut.failure = m_failure;
        return cut;
    }
    // The bytes are on the disk, in their own file and in its folder, before the archive lets
    // them go: a failure anywhere until then leaves the archive as it was.
    const QString aside = SetAsideTailPath(m_path);
    if (const FileFailure failure = WriteFileAtomically(aside, tail); failure.failed()) {
        cut.failure = failure;
        return cut;
    }
    if (!filecalls::TruncateTo(m_fd, whole) || filecalls::Fsync(m_fd) != 0) {
        fail(QStringLiteral("scrivere"), errno);
        cut.failure = m_failure;
        return cut;
    }
    cut.setAside = aside;
    return cut;
}

QString SetAsideTailPath(const QString& archive)
{
    const QString first = archive + QStringLiteral(".scheda-tronca");
    QString path = first;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = first + QStringLiteral("-%1").arg(n);
    return path;
}

qint64 RecordFile::size()
{
    struct stat st {};
    if (filecalls::Fstat(m_fd, &st) != 0) {
        fail(QStringLiteral("leggere"), errno);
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
        m_failure = {.reason = QStringLiteral("Impossibile leggere la scheda %1 del file \"%2\"").arg(shownNumber(first)).arg(m_path)};
        return false;
    }
    return readAt(off_t(first) * m_recordSize, out, count * m_recordSize);
}

bool RecordFile::write(qint64 index, const QByteArray& record)
{
    if (record.size() != m_recordSize) {
        m_failure = {.reason = QStringLiteral("Impossibile scrivere la scheda %1 del file \"%2\"").arg(shownNumber(index)).arg(m_path)};
        return false;
    }
    return writeRecords(index, record);
}

bool RecordFile::writeRecords(qint64 index, const QByteArray& record)
{
    // Several records, one after the other, go in one write, put back as one.
    const qint64 length = record.size();
    if (m_fd < 0 || length < m_recordSize || length % m_recordSize != 0 || !reachable(index, m_recordSize)
        || !reachable(index + length / m_recordSize - 1, m_recordSize)) {
        m_failure = {.reason = QStringLiteral("Impossibile scrivere la scheda %1 del file \"%2\"").arg(shownNumber(index)).arg(m_path)};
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
        old.resize(int(std::min<qint64>(length, oldSize - base)));
        if (!readAt(base, old.data(), old.size()))
            return false;
    }
    Undo undo{base, std::move(old), oldSize, qint64(base) + length};
    // A file still empty may have been made by a reader whose flush of the folder failed: its
    // first record is only as safe as the file's entry, so that flush is made again here.
    if (oldSize == 0)
        m_entryToConfirm = true;
    m_damaged = false;
    if (writeAt(base, record.constData(), length) && flush()) {
        m_undo = std::move(undo);
        return true;
    }
    // A disk that filled up in the middle leaves part of the record, and a failed flush may have
    // lost any of it: cut the file back to its length (which frees what the write took), then put
    // back the bytes it overwrote, and flush that.
    const QString failure = m_failure.reason;
    failWrite(failure, putBack(m_fd, undo) && filecalls::Fsync(m_fd) == 0);
    return false;
}

bool RecordFile::flush()
{
    if (filecalls::Fsync(m_fd) != 0)
        return fail(QStringLiteral("scrivere"), errno);
    if (!m_entryToConfirm || m_folderSynced)
        return true;
    // The file is new: until its folder's entry reaches the disk, a power cut can take the whole
    // file away, and the record with it.
    if (const int error = syncFolder(); error != 0)
        return fail(QStringLiteral("scrivere"), error);
    return true;
}

int RecordFile::syncFolder()
{
    const int error = filecalls::SyncFolder(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData());
    m_folderSynced = error == 0;
    return error;
}

bool RecordFile::putBack(int fd, const Undo& undo)
{
    bool restored = true;
    if (undo.newEnd > undo.oldSize)
        restored = filecalls::TruncateTo(fd, off_t(undo.oldSize));
    if (!undo.old.isEmpty())
        restored = filecalls::WriteAll(fd, undo.old.constData(), size_t(undo.old.size()), undo.base) && restored;
    return restored;
}

bool RecordFile::readAt(off_t at, char* out, qint64 size)
{
    size_t done = 0;
    // Without a lock of its own, a read may meet another workstation's save on a share whose locks
    // are mandatory (SMB): it waits for that save rather than take its records for unreadable.
    const filecalls::CallOutcome read = m_locked ? filecalls::ReadAllNow(m_fd, out, size_t(size), at, &done)
                                                 : filecalls::ReadAllWaiting(m_fd, out, size_t(size), at, &done);
    if (!read.done())
        return fail(QStringLiteral("leggere"), read);
    if (qint64(done) < size) {
        m_failure = {.reason = QStringLiteral("Impossibile leggere il file \"%1\": finisce prima del byte %2")
                      .arg(m_path, QString::number(qint64(at) + qint64(done)))};
        return false;
    }
    return true;
}

bool RecordFile::writeAt(off_t at, const char* bytes, qint64 size)
{
    if (!filecalls::WriteAll(m_fd, bytes, size_t(size), at))
        return fail(QStringLiteral("scrivere"), errno);
    return true;
}

bool RecordFile::append(const QByteArray& record, qint64* index)
{
    const bool wasLocked = m_locked;
    if (!wasLocked && !lock())
        return false;
    // Written at the count, the record would go over the cut tail: nothing is written there unless
    // the clerk has been told of it.
    const qint64 at = appendAt();
    const bool ok = at >= 0 && write(at, record);
    // A written record keeps the lock until the close: should the close tell a delayed write
    // error, the record is taken back before another workstation can append after it.
    if (!ok && !wasLocked)
        unlock();
    if (ok && index)
        *index = at;
    return ok;
}

bool RecordFile::appendChecked(const QByteArray& record, const AppendCheck& check, qint64* index)
{
    return appendMade(
        [&](RecordFile& file, qint64 count) -> std::optional<QByteArray> {
            if (!check(file, count))
                return std::nullopt;
            return record;
        },
        index);
}

bool RecordFile::appendMade(const AppendMaker& make, qint64* index)
{
    const bool wasLocked = m_locked;
    if (!wasLocked && !lock())
        return false;
    m_failure = {};
    // A cut file is refused before the check, which would only ask about a number in vain.
    const qint64 at = appendAt();
    std::optional<QByteArray> records;
    if (at >= 0)
        records = make(*this, at);
    if (records && (records->isEmpty() || records->size() % m_recordSize != 0)) {
        m_failure = {.reason = QStringLiteral("Le schede da aggiungere al file \"%1\" non hanno la lunghezza delle altre").arg(m_path)};
    } else if (records) {
        // Written at the count under the lock, which they keep until close(), as append()'s; a
        // refusal or a failure lets it go here. The records go in one write, so that a failure
        // leaves none of them.
        if (writeRecords(at, *records)) {
            if (index)
                *index = at + records->size() / m_recordSize - 1;
            return true;
        }
    }
    if (!wasLocked)
        unlock();
    return false;
}

bool RecordFile::lock()
{
    if (m_fd < 0) {
        m_failure = {.reason = QStringLiteral("Il file \"%1\" non è aperto").arg(m_path)};
        return false;
    }
    if (m_locked)
        return true;
    // Waited for as a reader waits, never for ever: another workstation that stalls inside its save
    // leaves this one's window painting, and the clerk told that the archive is busy.
    if (const filecalls::CallOutcome locked = filecalls::FlockWaiting(m_fd, LOCK_EX); !locked.done())
        return fail(locked.busy ? QStringLiteral("scrivere") : QStringLiteral("bloccare"), locked);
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
