#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

#include "core/storage/FileErrors.h"
#include <optional>

namespace tavorin {

// The one way the program writes a whole file (settings, password, exports, invoice XML, PDFs, the
// logo): the bytes go into a new file in the same folder, every step is checked (open, each write,
// the flush to the disk, close), and only then does the new file take the old one's place, after
// which the folder is flushed so that the replacement survives a power cut. Any failure before the
// rename removes the new file and leaves the old one byte for byte as it was. A full disk, an I/O
// error or a read-only folder therefore never costs a byte, and never passes for success; a folder
// that cannot be flushed after the rename is told too (unconfirmed()). The new file is locked
// from its making to its rename (or removal), so that no workstation's clean-up of killed writes
// (RemoveStaleTemporaryFiles) takes it away meanwhile.
// Some shared folders let their files be written but refuse new ones: there, when the old file can
// be written, the new bytes are gathered and written over it at commit, with the room reserved
// first (a full disk fails before the old bytes are touched), every step checked, and the old bytes
// written back on any failure.
class WholeFileWriter {
public:
    // `held`: a descriptor of the old file through which the caller holds its lock. In place, the
    // old file is then read and written through it: on an SMB share a lock is mandatory, and every
    // other open of the locked file, this program's own included, is refused its reads and writes.
    explicit WholeFileWriter(const QString& path, int held = -1);
    ~WholeFileWriter(); // a writer left neither committed nor cancelled is cancelled
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    // Flushes the new file to the disk, closes it, puts it in the old one's place and flushes the
    // folder. False on any failure, also when only the folder's flush failed (unconfirmed()).
    bool commit();
    // Removes the new file; the old one stays as it was.
    void cancel();

    bool isOpen() const { return m_fd >= 0; }
    // In place, a failure whose old bytes could not be written back either: the file is neither.
    bool damaged() const { return m_damaged; }
    bool failed() const { return m_failure.failed(); }
    // Why it failed, naming the file; `unconfirmed` when the new file took the old one's place but
    // the folder could not be flushed, so that a power cut may still bring the old file back
    // (the reason is then UnconfirmedWriteMessage).
    const FileFailure& failure() const { return m_failure; }
    QString path() const { return m_path; }

private:
    bool fail(const QString& what, int error);
    bool fail(const QString& what, const filecalls::CallOutcome& outcome);
    bool openInPlace(int createError);
    bool commitInPlace();
    bool putBackInPlace(int fd, qint64 grownTo);
    QString m_path;     // the file the writer replaces (a link's target, when it is a link)
    QByteArray m_temp;  // the new file while it is written
    int m_held = -1;    // the caller's locked descriptor of the old file, if any
    int m_fd = -1;
    qint64 m_size = 0;  // bytes written so far
    bool m_done = false;
    bool m_inPlace = false;
    bool m_damaged = false;
    QByteArray m_pending; // in place: the new bytes, written at commit
    QByteArray m_old;     // in place: the old bytes, for putting them back
    FileFailure m_failure;
};

// What the clerk reads when a whole file was written and put in place but the system could not
// confirm it on the disk (the folder's flush after the rename failed): told as a failed write.
QString UnconfirmedWriteMessage(const QString& path, int error);

// Whether a file of the data folder, by its name without the folder, is a whole file the program
// writes there besides files::WrittenWhole: one whose name the program makes, such as a file a
// clerk saves there under the name it proposes. The storage knows no such name of its own: the
// program gives the rule once, where it starts (SetOwnWholeFileNames, which gives back the rule it
// replaces); without one, only files::WrittenWhole are the program's.
using OwnWholeFileNames = std::function<bool(const QString& fileName)>;
OwnWholeFileNames SetOwnWholeFileNames(OwnWholeFileNames rule);

// Removes from the data folder (DataFolder) the temporary files of the whole files the program
// keeps there (files::WrittenWhole and OwnWholeFileNames: the hidden new files of a WholeFileWriter,
// by the names it gives them) that no writer holds locked and that were last changed more than `age` seconds ago: what a writer killed
// in the middle left behind. A writer keeps its new file locked from its making to its rename, so
// a write going on at any workstation stays, whatever its file's time says. Nothing else is ever
// removed, and no other folder is looked at: a folder the clerk chose is the clerk's. Returns how
// many were removed.
int RemoveStaleTemporaryFiles(qint64 age = 3600);

// Writes `bytes` as the whole file at `path` through a WholeFileWriter: nothing failed, or why
// (`unconfirmed` when only the folder's flush after the rename failed: the new file is in place).
[[nodiscard]] FileFailure WriteFileAtomically(const QString& path, const QByteArray& bytes);

// A whole file as read: its bytes (none for a file that is not there), or why it could not be.
struct WholeFileRead {
    QByteArray bytes;
    FileFailure failure;
};

// Reads the whole file at `path`; a file that is not there reads as empty. A file that is there but
// cannot be read fails, naming the file and why, with no bytes: a writer that changes part of a
// file must then not write it at all. A read that meets another workstation's lock waits for it
// (filecalls::ReadAllWaiting); only one held longer is told, as busy.
[[nodiscard]] WholeFileRead ReadWholeFile(const QString& path);

// What a change of a whole file makes of the bytes it holds now (none for a file not there yet):
// the new bytes, or nothing to leave the file as it is.
using FileChange = std::function<std::optional<QByteArray>(const QByteArray& now)>;

// Changes the whole file at `path` from what it holds at this moment, not from what was read
// before: under the file's exclusive lock, `change` is handed its bytes and the new file takes the
// old one's place (WholeFileWriter) before the lock goes, so two workstations changing one file
// at once never lose each other's change, and a change that rests on a value read before can be
// refused on the file as it stands. The lock is one that network shares keep: taken on a
// descriptor open for reading and writing (NFS refuses an exclusive lock on any other, and on a
// folder), and the file is read through that very descriptor (SMB refuses every other open of a
// locked file). A file not there yet is first made, empty and exclusively, and locked like any
// other; it is taken away again when nothing is written into it. The lock is kept only when the
// path still names the file it was taken on: another workstation's change renames a new file in.
// `written` when the new bytes took the file's place. Not written either because `change` left the
// file as it is (left(): nothing failed), or with why in `failure`: the file is there but cannot be
// read (never written then), the write failed, only the new file's folder could not be flushed
// (`unconfirmed`: the new file is in place), or another workstation kept the lock longer than a
// writer waits (filecalls::FlockWaiting; `busy`, the file as it was).
struct FileUpdate {
    bool written = false;
    FileFailure failure;
    bool left() const { return !written && !failure.failed(); }
};
[[nodiscard]] FileUpdate UpdateFileAtomically(const QString& path, const FileChange& change);

// A write-only device over a WholeFileWriter, for writers that draw into a device (the PDF writer).
// The first failed write fails every later one; commit() then reports it.
class WholeFileDevice : public QIODevice {
public:
    explicit WholeFileDevice(const QString& path);
    bool open(OpenMode mode) override; // opens the new file; WriteOnly only
    bool commit();                     // closes the device and replaces the old file
    bool isSequential() const override { return true; }
    const FileFailure& failure() const { return m_writer.failure(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    WholeFileWriter m_writer;
};

} // namespace tavorin
