#pragma once
// Fault injection under the file layer, in the manner of SQLite's I/O-error tests: a write
// scenario runs with its first, second, third ... file call failing as a full disk, an I/O error or
// a read-only folder makes it fail, until it runs with no fault at all. After every try the folder
// must hold either what it held before, byte for byte, or the whole new result, with nothing half
// written and no temporary file left; and the clerk must have been told which.
//
// This part needs the core alone: the fault plans under the file layer, the disk as a power cut
// leaves it, and the engine that runs a write with every fault. The window scenarios that drive
// it through a window are in support/ui/FaultInjection.h.
#include "core/storage/FileCalls.h"
#include "support/core/LockPatience.h"

#include <QtGlobal>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace tavorin::testing {

// A fault plan put over the one in force while it lives: every call asks it first, and a call it
// lets through whole goes on to the plan it was put over, so that the doubles below nest (a pause
// inside an unreadable file, a power cut over a folder that makes no new file). The plan it found
// is in force again once it goes (or once removed), whatever the test's outcome.
class NestedPlan {
public:
    NestedPlan() = default;
    explicit NestedPlan(filecalls::FaultPlan plan) { install(std::move(plan)); }
    ~NestedPlan() { remove(); }
    Q_DISABLE_COPY(NestedPlan)
    void install(filecalls::FaultPlan plan);
    void remove();

private:
    filecalls::FaultPlan m_under;
    bool m_installed = false;
};

enum class Fault {
    NoSpace,  // the failing write stores half its bytes first; the next write fails too
    IoError,  // only the failing call fails
    ReadOnly, // the failing call and every later open for writing or rename fail
};
const char* FaultName(Fault fault);
inline constexpr Fault AllFaults[] = {Fault::NoSpace, Fault::IoError, Fault::ReadOnly};

// Every file of a folder (hidden ones too) with its bytes; a sub-folder is named with a "/".
struct FolderState {
    std::map<QString, QByteArray> files;
    bool operator==(const FolderState&) const = default;
};

// What a folder and its files are on the disk, as opposed to in the system's cache. A file's bytes
// are its content at its last flush (fsync) that was let through, or, for a file not flushed since
// it was first seen, its content then (empty for a file made since the start). A folder's entries
// (a file made, renamed over another, removed) are on the disk once the folder was flushed after
// them; until then a power cut shows the entry as it was. A flush or close that fails may have lost
// whatever was written since, so the doubles below put the file back to its durable content when
// they fail one, as the disk would show it; a failed folder flush leaves its entries unflushed.
class DurableFiles {
public:
    // Called before each file call is decided.
    void see(const filecalls::CallSite& site);
    // The call goes through: a flush makes the file's content (or a folder's entries) durable.
    void let(const filecalls::CallSite& site);
    // The call fails: a flush or close of a file loses what was written since its last flush.
    void lose(const filecalls::CallSite& site);
    // Whether the descriptor was written to since it was opened (a close of it can lose bytes).
    bool written(int fd) const { return m_written.count(fd) != 0; }
    // `state` (a folder as it is now) after a power cut: each entry not flushed since it changed
    // is as it was (a file made is gone, a file renamed over or removed is back), and each file
    // holds its durable content.
    FolderState afterCut(const QString& folder, FolderState state) const;

private:
    void remember(const QString& path);   // the entry's durable state, before it changes
    void rememberContent(const QString& path);
    std::map<std::pair<dev_t, ino_t>, QByteArray> m_content; // durable bytes, by the file itself
    // Entries changed since the last flush of their folder: the file they name on the disk, or none.
    std::map<QString, std::optional<std::pair<dev_t, ino_t>>> m_entries;
    QString m_making;                        // a file being made: its bytes on the disk are none
    std::map<int, bool> m_written;           // descriptors written since their open
};

// While it lives, the `failAt`-th file call (1-based, counted from its creation) fails as `fault`;
// with 0, none fails and the calls are only counted. A failed flush or close loses what it
// carried (DurableFiles).
class InjectedFault {
public:
    // With `noNewFiles`, the folder also makes no new file, renames and removes nothing
    // (NoNewFilesFolder).
    InjectedFault(Fault fault, int failAt, bool noNewFiles = false);
    Q_DISABLE_COPY(InjectedFault)

    bool fired() const { return m_firedAs.has_value(); }
    filecalls::Call firedAs() const { return *m_firedAs; }
    // The call that failed carried written bytes: a write, a flush, a rename, or the close of a
    // descriptor written to.
    bool firedOnAWrite() const { return m_firedOnAWrite; }
    // The call that failed was the flush of a folder, or its open for the flush (its entries may
    // not be on the disk).
    bool firedOnAFolder() const { return m_firedOnAFolder; }
    // `folder` as a power cut right now would leave it.
    FolderState afterCut(const QString& folder) const;
    int calls() const { return m_calls; }
    int writes() const { return m_writes; } // writes and renames seen

private:
    filecalls::Verdict decide(const filecalls::CallSite& site);
    filecalls::Verdict fire(const filecalls::CallSite& site, filecalls::Verdict verdict);
    DurableFiles m_disk;
    bool m_firedOnAWrite = false;
    bool m_firedOnAFolder = false;
    bool m_noNewFiles = false;
    Fault m_fault;
    int m_failAt;
    int m_calls = 0;
    int m_writes = 0;
    bool m_nextWriteFails = false;
    std::optional<filecalls::Call> m_firedAs;
    NestedPlan m_plan; // last: it goes first, before what its plan works on
};

// While it lives, every call that would change a file (opening for writing, renaming, removing)
// fails with EACCES, as in a folder that the user may only read; permissions cannot show that to a
// user whom they do not stop (root). With `opens`, opening to read fails too.
class DeniedFolder {
public:
    explicit DeniedFolder(bool opens = false);
    Q_DISABLE_COPY(DeniedFolder)

private:
    NestedPlan m_plan;
};

// While it lives, every open of a file named `name` (in any folder) fails with EACCES, to read as
// to write, as for a file of another account with mode 600; every other file goes through.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& name);
    Q_DISABLE_COPY(UnreadableFile)

private:
    NestedPlan m_plan;
};

// While it lives, another workstation holds the file named `name` (in any folder) locked, as a
// save holds it, and never lets go: on an SMB share every read of it through this workstation's
// descriptors is refused (EACCES) and a lock of this one's on it waits (EWOULDBLOCK), so a reader
// waits its patience out (ShortLockPatienceMs, while it lives) and finds the archive busy; the
// file's bytes stay whole. Other files go through.
class BusyFile {
public:
    explicit BusyFile(const QString& name);
    Q_DISABLE_COPY(BusyFile)

private:
    LockPatienceForTest m_patience{ShortLockPatienceMs};
    NestedPlan m_plan;
};

// What a window tells of the archive at `path` that UnreadableFile refuses it (the archive message
// with the file layer's reason), or that BusyFile keeps busy (the archive in use, with its reason).
QString RefusedArchiveMessage(const QString& path);
QString BusyArchiveMessage(const QString& path);

// While it lives, every read that touches record `index` (of `recordSize` bytes) of any file fails
// with EIO, as a bad sector would.
class UnreadableRecord {
public:
    UnreadableRecord(qint64 index, int recordSize);
    Q_DISABLE_COPY(UnreadableRecord)

private:
    NestedPlan m_plan;
};

// While it lives, the folder lets its files be written but makes no new file, renames and removes
// nothing (EACCES): a shared folder owned by another user, its files open to all.
class NoNewFilesFolder {
public:
    NoNewFilesFolder();
    Q_DISABLE_COPY(NoNewFilesFolder)

private:
    NestedPlan m_plan;
};

// While it lives, locks follow the rules of an NFS share (flock(2), "NFS details"): a lock is a
// byte-range lock of the whole file, so an exclusive lock on a descriptor not open for writing, a
// shared one on a descriptor not open for reading, and any lock on a folder fail with EBADF. (A
// test filesystem keeps these rules too, but a folder's lock never reaches it.)
class NfsLockRules {
public:
    NfsLockRules();
    Q_DISABLE_COPY(NfsLockRules)

private:
    NestedPlan m_plan;
};

// While it lives, locks follow the rules of an SMB share (the CIFS client makes a flock a
// mandatory lock of the whole file): while one open of a file holds its exclusive lock, a read or a
// write through any other open of it, of this process or another, fails with EACCES; while one
// holds a shared lock, a write through any other does. The open that holds the lock (and its
// duplicates) reads and writes as ever. The locks are the system's own, so another process's lock
// counts too. (A test filesystem keeps these rules for real; there the system lists no lock and
// this double lets every call through.)
class SmbLockRules {
public:
    SmbLockRules();
    Q_DISABLE_COPY(SmbLockRules)

private:
    NestedPlan m_plan;
};

FolderState ReadFolder(const QString& folder);
void PrintTo(const FolderState& state, std::ostream* out);
// A PDF file that is whole (from its header to its end mark) as one text, for the results whose
// PDF holds the moment it was drawn.
FolderState WithWholePdfs(FolderState state);

// While it lives, every file call goes through and is recorded with what the disk would hold
// after a power cut: `confirmedOnDisk` then tells whether the folder as it is now would survive
// one, and `calls` lists the calls made ("fsync Clienti.pro", "close Clienti.pro", ...).
class PowerCut {
public:
    // With `watch`, the folder as a power cut would leave it is also taken before every call
    // (cuts()), so that a test can see every moment of the run.
    explicit PowerCut(const QString& watch = QString());
    Q_DISABLE_COPY(PowerCut)
    // `folder` as a power cut at this moment would leave it.
    FolderState afterCut(const QString& folder) const;
    const QStringList& calls() const { return m_calls; }
    const std::vector<FolderState>& cuts() const { return m_cuts; }

private:
    DurableFiles m_disk;
    QStringList m_calls;
    QString m_watch;
    std::vector<FolderState> m_cuts;
    NestedPlan m_plan; // last: it goes first, before what its plan works on
};

// What the clerk was told by a try.
enum class Told { Success, Failure, Nothing };
const char* ToldName(Told told);

// The beginnings of the messages that tell the clerk how a write went.
namespace messages {
inline const QStringList CardSaved = {QStringLiteral("La scheda corrente è stata inserita in archivio."),
                                      QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};
inline const QStringList ArchiveError = {QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")};
inline const QStringList Exported = {QStringLiteral("Le schede in archivio sono state esportate con successo.")};
// A whole file put in place whose folder could not be flushed (UnconfirmedWriteMessage): told as a
// failed write, wherever a failed write is told.
inline const QString Unconfirmed = QStringLiteral("Impossibile confermare la scrittura del file ");
inline const QStringList ExportFailed = {QStringLiteral("Attenzione: il sistema non permette di esportare i dati."), Unconfirmed};
inline const QStringList PdfDone = {QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.")};
inline const QStringList FileError = {QStringLiteral("Impossibile ")}; // the default error report of a file
} // namespace messages

// Empties a data folder (hidden files too), so that a scenario lays out the same files each time;
// and lays one file out.
void EmptyFolder(const QString& folder);
void LayFile(const QString& path, const QByteArray& bytes);
// Empties `folder` and lays `files` out in it, by name.
void LayFolder(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files);
// Lays a file last changed `age` seconds ago.
void LayOldFile(const QString& path, const QByteArray& bytes, qint64 age);

// One write scenario. `prepare` lays the folder out afresh (the same way every time) and readies
// the windows; `run` does what the clerk does and returns what the clerk was told.
struct WriteScenario {
    WriteScenario(QString folder, std::function<void()> prepare, std::function<Told()> run)
        : folder(std::move(folder))
        , prepare(std::move(prepare))
        , run(std::move(run))
    {
    }
    QString folder;
    std::function<void()> prepare;
    std::function<Told()> run;
    // Makes two results comparable where a file holds the moment it was written (a PDF).
    std::function<FolderState(FolderState)> normalize;
    // Runs in a folder that makes no new file (NoNewFilesFolder) besides the fault.
    bool noNewFiles = false;
};

// Runs `scenario` once without a fault, which must succeed, change the folder and tell success;
// then again with its 1st, 2nd, ... file call failing as `fault`, until a try meets no fault.
// Each try must leave either the folder as prepare made it, byte for byte, having told a failure,
// or the whole result of the run without a fault, having told success. Returns the tries made.
int RunWithEveryFault(Fault fault, const WriteScenario& scenario, int limit = 400);

// The same for every kind of fault.
void RunWithEveryFault(const WriteScenario& scenario);

// Runs `scenario` once under a PowerCut: it must tell success, a power cut at any moment of the run
// must leave each file as it was or as the run leaves it, and a power cut right after the clerk was
// told must leave the folder as it is (nothing the clerk was told of still only in the system's
// cache), having flushed `flushed` (a file name, when given) on the way. RunWithEveryFault runs it
// too.
void SurvivesAPowerCut(const WriteScenario& scenario, const QString& flushed = QString());

} // namespace tavorin::testing
