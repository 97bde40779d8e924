#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

#include "core/storage/FileErrors.h"

namespace tavorin {

// A record file whose size is not a whole number of records: its last record was cut (a copy or a
// disk that stopped in the middle of it). Its whole records read as ever; the bytes after them are
// no record the program can read. They are set aside whole in a file of their own beside the
// archive (RecordFile::setAsideCut), which then goes on with its whole records.
struct ArchiveCut {
    QString path{};
    qint64 wholeRecords = 0;
    qint64 cutBytes = 0; // past the last whole record
    QString setAside{};    // the file that now holds those bytes; empty while the archive still does
    // Why they could not be set aside (the archive keeps them, takes no append): busy where
    // another workstation kept the archive locked longer than this one waits.
    FileFailure failure{};
    bool operator==(const ArchiveCut&) const = default;
};

// The file beside `archive` that a cut tail's bytes are set aside in: the first of
// "<archive>.scheda-tronca", "<archive>.scheda-tronca-2", ... not there yet, so no tail set aside
// before is written over.
QString SetAsideTailPath(const QString& archive);

// The records of one file that a walk could not read (a bad sector) and passed over: what was
// listed or summed from that file lacks them.
struct UnreadableRecords {
    QString path;
    std::vector<qint64> indexes; // 0-based, ascending, each once
    bool operator==(const UnreadableRecords&) const = default;
};

// A record file that a read for a window could not open, count or read to its end: what it showed
// is not the archive. `reason` is the file layer's, in Italian, naming the file.
struct ArchiveReadFailure {
    QString path;
    FileFailure failure;
    bool operator==(const ArchiveReadFailure&) const = default;
};

// A file of equal-size records beside the executable. Every failure is returned to the caller.
// Opening uses the existing file and creates it only when it does not exist; an existing file that
// cannot be opened is never replaced. Appends hold an exclusive advisory lock from the count to the
// end of the write, so workstations sharing the folder never take the same record.
// A write is on the disk when it returns true (the file is flushed, and so is the folder of a file
// this open made), and the window may confirm the save once close() has returned true as well: a
// network folder tells a delayed write error only at the close.
class RecordFile {
public:
    RecordFile(const QString& path, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool open();
    bool isOpen() const { return m_fd >= 0; }
    // False when the close reported an error after a write: the written bytes may be lost, so the
    // file is put back as it was before that write (the last one since the open) and the failure
    // is told.
    bool close();

    // Whole records only: stray trailing bytes are not counted. -1 on failure.
    qint64 count();
    // Whether the file is cut, and where: none for a whole file (or one whose size cannot be
    // read). A size that is not whole is looked at again under a shared lock, which waits for an
    // append to end (it holds the exclusive lock for its whole write), so another workstation's
    // record on its way is never taken for a cut; while a workstation keeps the lock longer than the
    // patience of a lock wait (filecalls::FlockWaiting), the tail counts as its record on its way. Under this file's own lock, the size
    // is as it stands.
    std::optional<ArchiveCut> cut();
    // A cut file put right: under the exclusive lock (taken here unless held, and let go again),
    // the bytes after the whole records are written whole into a file of their own beside the
    // archive (SetAsideTailPath), flushed with its folder, and only once they are on the disk is
    // the archive cut back to its whole records and flushed: it goes on with them at once. The cut
    // as found, naming the file that holds its bytes now (`setAside`), or why they could not be set
    // aside (`failure`: the archive is then left as it was); none for a whole file (a tail that was
    // another workstation's append on its way, whole once the lock is had, included).
    std::optional<ArchiveCut> setAsideCut();
    bool read(qint64 index, QByteArray* record);
    // Records first .. first + count - 1 into `out` (count * recordSize bytes) in one read; false
    // when any of them lies beyond the end of the file or cannot be read.
    bool readRecords(qint64 first, qint64 count, char* out);
    // A write that fails, or whose flush to the disk fails, leaves the file as it was: the bytes it
    // overwrote are written back and a file it lengthened is cut back, so no half record stays;
    // when even that fails, damaged() is true and failure() says so.
    bool write(qint64 index, const QByteArray& record);
    // Writes at the record count, under the lock, which a written record keeps until close();
    // `index` receives the record number. A cut file is refused (cutRefused()): the record would be
    // written over its cut tail, which the clerk has not been told of.
    bool append(const QByteArray& record, qint64* index = nullptr);
    // The same append, once `check` has looked at the file as it stands under the lock, with its
    // whole records counted: a check that reads the records sees every record another workstation
    // appended before, and none can come in between. A check that returns false refuses the
    // append: nothing is written, the lock is let go as append() would, and the refusal is the
    // check's to tell (failure() is left empty unless the count or a read failed).
    using AppendCheck = std::function<bool(RecordFile& file, qint64 count)>;
    bool appendChecked(const QByteArray& record, const AppendCheck& check, qint64* index = nullptr);
    // The same append of records made only under the lock, from the file as it stands: `make`
    // returns the records to write (one or more, recordSize bytes each), or none to refuse as a
    // check refuses. What is written is what `make` returned, owned by the append, never bytes the
    // caller fills beside it. The records go in one write, all or none; `index` receives the last
    // one's number.
    using AppendMaker = std::function<std::optional<QByteArray>(RecordFile& file, qint64 count)>;
    bool appendMade(const AppendMaker& make, qint64* index = nullptr);

    // The exclusive lock for a read-modify-write of one record; released by unlock() or close().
    // Another workstation's lock is waited for a few seconds at most (filecalls::FlockWaiting):
    // then false, with failure() busy.
    bool lock();
    void unlock();

    QString path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    // Why the last call that failed did, the one value every caller reads (open() and an append's
    // check begin it anew; a call that succeeds leaves it). Its errorNumber is 0 when the failure
    // was none of the system's (a file shorter than its count, a cut tail). It is busy when that
    // read or lock failed only because another workstation kept the file locked longer than a
    // reader or a writer waits: the records are whole and nothing was written.
    const FileFailure& failure() const { return m_failure; }
    bool damaged() const { return m_damaged; }
    // After an append refused because the file is cut and its tail could not be set aside: what
    // the clerk must be told.
    const std::optional<ArchiveCut>& cutRefused() const { return m_cutRefused; }
    // After an append that found the file cut and set its tail aside first: what the clerk is told.
    const std::optional<ArchiveCut>& tailSetAside() const { return m_tailSetAside; }

private:
    // What the last write changed, so that a failure told after it can undo it.
    struct Undo {
        off_t base = 0;
        QByteArray old;     // the bytes it overwrote
        qint64 oldSize = 0; // the file's length before it
        qint64 newEnd = 0;  // where the write ended
    };
    // `what` could not be done: the system's `error`, or the file seam's outcome (busy where
    // another workstation kept the lock longer than this one waits).
    bool fail(const QString& what, int error);
    bool fail(const QString& what, const filecalls::CallOutcome& outcome);
    // Under the lock: where an append goes, the record count of a whole file, or of a cut one
    // once its tail is set aside (m_tailSetAside); -1 for a cut one whose tail could not be
    // (m_cutRefused) or one whose size cannot be read.
    qint64 appendAt();
    // Under the lock: the tail after the whole records of a file `size` bytes long, set aside.
    ArchiveCut setAsideLocked(qint64 size);
    // write() of one record or of several following one another from `index`, in one write.
    bool writeRecords(qint64 index, const QByteArray& records);
    bool flush();
    int syncFolder(); // 0, or the error number
    bool putBack(int fd, const Undo& undo);
    void failWrite(const QString& failure, bool restored);
    qint64 size();
    bool readAt(off_t at, char* out, qint64 size);
    bool writeAt(off_t at, const char* bytes, qint64 size);
    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    bool m_locked = false;
    bool m_entryToConfirm = false; // this open made the file, or a record goes into an empty one: its folder entry must reach the disk
    bool m_folderSynced = false;
    bool m_damaged = false;
    std::optional<Undo> m_undo;  // the last write since the open
    std::optional<ArchiveCut> m_cutRefused;
    std::optional<ArchiveCut> m_tailSetAside;
    FileFailure m_failure;
    QByteArray m_buffer; // the next read lands here
};

} // namespace tavorin
