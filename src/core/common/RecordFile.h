#pragma once
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace tavorin {

// A file of equal-size records beside the executable. Every failure is returned to the caller.
// Opening uses the existing file and creates it only when it does not exist; an existing file that
// cannot be opened is never replaced. Appends hold an exclusive advisory lock from the count to the
// end of the write, so workstations sharing the folder never take the same record.
class RecordFile {
public:
    RecordFile(const QString& path, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool open();
    bool isOpen() const { return m_fd >= 0; }
    void close();

    // Whole records only: stray trailing bytes are not counted. -1 on failure.
    qint64 count();
    bool read(qint64 index, QByteArray* record);
    // Records first .. first + count - 1 into `out` (count * recordSize bytes) in one read; false
    // when any of them lies beyond the end of the file or cannot be read.
    bool readRecords(qint64 first, qint64 count, char* out);
    // A write that fails leaves the file as it was: the bytes it overwrote are written back and a
    // file it lengthened is cut back, so no half record stays; when even that fails, errorString()
    // says so.
    bool write(qint64 index, const QByteArray& record);
    // Writes at the record count, under the lock; `index` receives the record number.
    bool append(const QByteArray& record, qint64* index = nullptr);

    // The exclusive lock for a read-modify-write of one record; released by unlock() or close().
    bool lock();
    void unlock();

    QString path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& what);
    qint64 size();
    bool readAt(off_t at, char* out, qint64 size);
    bool writeAt(off_t at, const char* bytes, qint64 size);
    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    bool m_locked = false;
    QString m_error;
    QByteArray m_buffer; // the next read lands here
};

} // namespace tavorin
