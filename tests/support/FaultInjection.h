#pragma once
// Fault injection under the file layer, in the manner of SQLite's I/O-error tests: a write
// scenario runs with its first, second, third ... file call failing as a full disk, an I/O error or
// a read-only folder makes it fail, until it runs with no fault at all. After every try the folder
// must hold either what it held before, byte for byte, or the whole new result, with nothing half
// written and no temporary file left; and the clerk must have been told which.
#include "core/common/FileCalls.h"
#include "ui/common/ArticleImportWindow.h"
#include "ui/platform/Dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QAbstractButton>
#include <QWidget>
#include <initializer_list>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

namespace tavorin::testing {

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

// What a file's bytes are on the disk, as opposed to in the system's cache: the content at the
// last flush (fsync) that was let through, or, for a file not flushed since it was first seen, its
// content then. A flush or close that fails may have lost whatever was written since, so the
// doubles below put the file back to that content when they fail one, as the disk would show it.
class DurableFiles {
public:
    // Called before each file call is decided.
    void see(const filecalls::CallSite& site);
    // The call goes through: a flush makes the file's content (or a folder's new entries) durable.
    void let(const filecalls::CallSite& site);
    // The call fails: a flush or close of a file loses what was written since its last flush.
    void lose(const filecalls::CallSite& site);
    // Whether the descriptor was written to since it was opened (a close of it can lose bytes).
    bool written(int fd) const { return m_written.count(fd) != 0; }
    // `state` (a folder as it is now) after a power cut: each file seen holds its durable
    // content, a file made since the start whose folder was not flushed after is gone.
    FolderState afterCut(const QString& folder, FolderState state) const;

private:
    std::map<QString, QByteArray> m_durable; // by the file's path
    std::map<QString, bool> m_created;       // files made since the start: entry flushed yet?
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
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

    bool fired() const { return m_firedAs.has_value(); }
    filecalls::Call firedAs() const { return *m_firedAs; }
    // The call that failed carried written bytes: a write, a flush, a rename, or the close of a
    // descriptor written to.
    bool firedOnAWrite() const { return m_firedOnAWrite; }
    int calls() const { return m_calls; }
    int writes() const { return m_writes; } // writes and renames seen

private:
    filecalls::Verdict decide(const filecalls::CallSite& site);
    filecalls::Verdict fire(const filecalls::CallSite& site, filecalls::Verdict verdict);
    DurableFiles m_disk;
    bool m_firedOnAWrite = false;
    bool m_noNewFiles = false;
    Fault m_fault;
    int m_failAt;
    int m_calls = 0;
    int m_writes = 0;
    bool m_nextWriteFails = false;
    std::optional<filecalls::Call> m_firedAs;
};

// While it lives, every call that would change a file (opening for writing, renaming, removing)
// fails with EACCES, as in a folder that the user may only read; permissions cannot show that to a
// user whom they do not stop (root). With `opens`, opening to read fails too.
class DeniedFolder {
public:
    explicit DeniedFolder(bool opens = false);
    ~DeniedFolder();
    DeniedFolder(const DeniedFolder&) = delete;
    DeniedFolder& operator=(const DeniedFolder&) = delete;
};

// While it lives, every read that touches record `index` (of `recordSize` bytes) of any file fails
// with EIO, as a bad sector would.
class UnreadableRecord {
public:
    UnreadableRecord(qint64 index, int recordSize);
    ~UnreadableRecord();
    UnreadableRecord(const UnreadableRecord&) = delete;
    UnreadableRecord& operator=(const UnreadableRecord&) = delete;
};

// While it lives, the folder lets its files be written but makes no new file, renames and removes
// nothing (EACCES): a shared folder owned by another user, its files open to all.
class NoNewFilesFolder {
public:
    NoNewFilesFolder();
    ~NoNewFilesFolder();
    NoNewFilesFolder(const NoNewFilesFolder&) = delete;
    NoNewFilesFolder& operator=(const NoNewFilesFolder&) = delete;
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
    PowerCut();
    ~PowerCut();
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;
    // `folder` as a power cut at this moment would leave it.
    FolderState afterCut(const QString& folder) const;
    const QStringList& calls() const { return m_calls; }

private:
    DurableFiles m_disk;
    QStringList m_calls;
};

// What the clerk was told by a try.
enum class Told { Success, Failure, Nothing };
const char* ToldName(Told told);

// What the boxes and messages shown since the `from`-th told: success when one of them begins with
// a text of `success`, failure when one begins with a text of `failure`, nothing otherwise.
class RecordingDialogs;
Told ToldBy(const RecordingDialogs& dialogs, size_t from, const QStringList& success, const QStringList& failure);
// The same for a write whose success is silent (a settings file, the invoice XML): failure when a
// box or message shown since the `from`-th begins with a text of `failure`; success when no box or
// message was shown at all (file dialogs are not counted) and `completed` holds (the window
// closed, the file is there); nothing otherwise.
Told ToldSilently(const RecordingDialogs& dialogs, size_t from, const QStringList& failure, bool completed);

// The beginnings of the messages that tell the clerk how a write went.
namespace messages {
inline const QStringList CardSaved = {QStringLiteral("La scheda corrente è stata inserita in archivio."),
                                      QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};
inline const QStringList ArchiveError = {QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")};
inline const QStringList Exported = {QStringLiteral("Le schede in archivio sono state esportate con successo.")};
inline const QStringList ExportFailed = {QStringLiteral("Attenzione: il sistema non permette di esportare i dati.")};
inline const QStringList PdfDone = {QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.")};
inline const QStringList FileError = {QStringLiteral("Impossibile ")}; // the default error report of a file
} // namespace messages

// Empties a data folder (hidden files too), so that a scenario lays out the same files each time;
// and lays one file out.
void EmptyFolder(const QString& folder);
void LayFile(const QString& path, const QByteArray& bytes);
// Lays a file last changed `age` seconds ago.
void LayOldFile(const QString& path, const QByteArray& bytes, qint64 age);

// Clicks `button` with the dialogs answering `answers` (those left over are forgotten) and says
// what the clerk was told.
Told Press(RecordingDialogs& dialogs, QAbstractButton* button, std::initializer_list<Dialogs::Answer> answers,
           const QStringList& success, const QStringList& failure);

// Runs `act` (a press of "Applica", the closing of a window) whose success says nothing and closes
// `window`: success when nothing was shown and the window is closed, failure when the default
// error report of a file showed (and then the window must still be open, with what was typed).
Told ClosesSilently(RecordingDialogs& dialogs, QWidget* window, const std::function<void()>& act);

// An article import window (of the invoice or of the transport document) shown for line `tag`,
// with the article whose code is `code` chosen in its list and `quantity` typed; and the press of
// "Importa articolo e aggiorna giacenza": success when `filled()` says the line was written,
// failure when the archive message showed (and then the line must not be filled).
void ChooseArticleToImport(ArticleImportWindow* import, const QString& tag, const QString& code, const QString& quantity);
Told LowerStock(RecordingDialogs& dialogs, ArticleImportWindow* import, const std::function<bool()>& filled);

// Presses "cmdEsporta" of an export window as the clerk does (export now, then leave the file
// unopened) and says what the clerk was told.
Told PressExport(RecordingDialogs& dialogs, QWidget* exportWindow);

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

// Runs `scenario` once under a PowerCut: it must tell success, and a power cut right after the
// clerk was told must leave the folder as it is (nothing the clerk was told of still only in the
// system's cache), having flushed `flushed` (a file name) on the way.
void SurvivesAPowerCut(const WriteScenario& scenario, const QString& flushed);

} // namespace tavorin::testing
