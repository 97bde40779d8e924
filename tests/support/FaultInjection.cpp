/*
 * Reruns a file-writing scenario with one file call failing per run and checks, through gtest
 * expectations, that the folder ends either as it was or as the whole new result, and that the
 * dialogs shown agree with it. The failures come from a plan installed through
 * filecalls::SetFaultPlan; guard objects set it when built and clear it when destroyed, so two
 * guards must not overlap. Outcomes are judged by position in RecordingDialogs: a helper notes how
 * many dialogs were shown, acts, then looks only at the later ones. When TAVORIN_FULL_DISK is set,
 * the scenario meets a real filesystem at that path instead of injected faults.
 */
#include "support/FaultInjection.h"

#include "support/PlatformDoubles.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "ui/common/ArticleImportWindow.h"
#include "ui/common/LineEdit.h"
#include "ui/common/ListBox.h"

#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace tavorin::testing {

using filecalls::Call;
using filecalls::Verdict;

const char* FaultName(Fault fault)
{
    // No default label here or in the two switches below, so a compiler that checks enum switches
    // can point out a missing enumerator; the final "?" is for values outside the list.
    switch (fault) {
    case Fault::NoSpace:
        return "no space left";
    case Fault::IoError:
        return "I/O error";
    case Fault::ReadOnly:
        return "read-only";
    }
    return "?";
}

const char* ToldName(Told told)
{
    switch (told) {
    case Told::Success:
        return "success";
    case Told::Failure:
        return "failure";
    case Told::Nothing:
        return "nothing";
    }
    return "?";
}

namespace {

const char* CallName(Call call)
{
    switch (call) {
    case Call::OpenToRead:
        return "open to read";
    case Call::OpenToWrite:
        return "open to write";
    case Call::Read:
        return "read";
    case Call::Write:
        return "write";
    case Call::Stat:
        return "stat";
    case Call::Sync:
        return "fsync";
    case Call::Close:
        return "close";
    case Call::Rename:
        return "rename";
    case Call::Truncate:
        return "truncate";
    case Call::Remove:
        return "unlink";
    case Call::Lock:
        return "lock";
    }
    return "?";
}

} // namespace

// failAt counts file calls from 1; with 0 the plan fails nothing and merely counts. The plan
// captures this, so the object must stay where it is for as long as the plan is installed.
InjectedFault::InjectedFault(Fault fault, int failAt)
    : m_fault(fault)
    , m_failAt(failAt)
{
    filecalls::SetFaultPlan([this](Call call, size_t bytes) { return decide(call, bytes); });
}

// Clears the plan rather than restoring an earlier one, so a guard still alive around this one
// would be left without its plan.
InjectedFault::~InjectedFault() { filecalls::SetFaultPlan({}); }

Verdict InjectedFault::decide(Call call, size_t bytes)
{
    ++m_calls;
    // Only these two kinds count as writes, which lets the runner prove that the scenario really
    // went through the file layer.
    if (call == Call::Write || call == Call::Rename)
        ++m_writes;
    // Second half of a disk running full: the short write has passed, and the next write, normally
    // the rest of the data, gets ENOSPC. Other calls in between leave the flag standing.
    if (m_nextWriteFails && call == Call::Write) {
        m_nextWriteFails = false;
        return Verdict{ENOSPC};
    }
    if (m_calls == m_failAt) {
        // Besides naming the failed call for the trace, this marks the fault as fired, which the
        // read-only check at the end depends on.
        m_firedAs = call;
        switch (m_fault) {
        case Fault::NoSpace:
            // A full disk usually takes part of the data first. A 10-byte write is cut to 5 bytes
            // and the next write fails; a 1-byte write cannot be split (1 / 2 is 0), so it fails
            // at once.
            if (call == Call::Write && bytes > 1) {
                m_nextWriteFails = true;
                Verdict part;
                part.shortTo = bytes / 2;
                return part;
            }
            return Verdict{ENOSPC};
        case Fault::IoError:
            return Verdict{EIO};
        case Fault::ReadOnly:
            return Verdict{EROFS};
        }
    }
    // Read-only is a lasting state: once it has fired, later opens for writing and renames fail
    // too, so a writer cannot succeed by a second attempt. An I/O error hits a single call.
    if (m_fault == Fault::ReadOnly && m_firedAs && (call == Call::OpenToWrite || call == Call::Rename))
        return Verdict{EROFS};
    return Verdict{};
}

DeniedFolder::DeniedFolder(bool opens)
{
    // Denies opening to write, renaming and removing with EACCES, and opening to read as well when
    // opens is true; other calls, such as stat, pass. The condition groups as (changes || (opens
    // && read)) ? denied : passed. It uses the same plan slot as InjectedFault, so the two cannot
    // be combined.
    filecalls::SetFaultPlan([opens](Call call, size_t) {
        const bool changes = call == Call::OpenToWrite || call == Call::Rename || call == Call::Remove;
        return changes || (opens && call == Call::OpenToRead) ? Verdict{EACCES} : Verdict{};
    });
}

DeniedFolder::~DeniedFolder() { filecalls::SetFaultPlan({}); }

// Matches the texts shown from index from onwards by their beginnings. An empty list matches
// nothing, so a caller can look for failure alone. No match gives Nothing.
Told ToldBy(const RecordingDialogs& dialogs, size_t from, const QStringList& success, const QStringList& failure)
{
    const auto& shown = dialogs.shown();
    const auto begins = [](const QString& text, const QStringList& with) {
        for (const QString& w : with)
            if (text.startsWith(w))
                return true;
        return false;
    };
    bool succeeded = false;
    bool failed = false;
    for (size_t i = from; i < shown.size(); ++i) {
        succeeded = succeeded || begins(shown[i].text, success);
        failed = failed || begins(shown[i].text, failure);
    }
    // Contradictory messages are a test failure in themselves; returning Nothing keeps a caller
    // that expects either answer from passing.
    if (succeeded && failed) {
        ADD_FAILURE() << "the clerk was told both success and failure";
        return Told::Nothing;
    }
    return succeeded ? Told::Success : failed ? Told::Failure : Told::Nothing;
}

// For actions whose success shows no message. Failure is looked for first, because the loop below
// would turn a failure shown in a box or message into Nothing. Silence counts as success only if
// the caller saw the work completed.
Told ToldSilently(const RecordingDialogs& dialogs, size_t from, const QStringList& failure, bool completed)
{
    if (ToldBy(dialogs, from, {}, failure) == Told::Failure)
        return Told::Failure;
    const auto& shown = dialogs.shown();
    for (size_t i = from; i < shown.size(); ++i)
        if (shown[i].what == RecordingDialogs::What::Box || shown[i].what == RecordingDialogs::What::Message)
            return Told::Nothing; // something else was said: neither silence nor the failure
    return completed ? Told::Success : Told::Nothing;
}

void EmptyFolder(const QString& folder)
{
    QDir dir(folder);
    // Takes files directly in the folder, including hidden and system ones; subfolders and their
    // contents stay.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_TRUE(dir.remove(name)) << name.toStdString();
}

void LayFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this function, so the caller still goes on, with the test marked
    // as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

Told Press(RecordingDialogs& dialogs, QAbstractButton* button, std::initializer_list<Dialogs::Answer> answers,
           const QStringList& success, const QStringList& failure)
{
    // Taken before the click, so that dialogs from earlier steps do not count towards this one.
    const size_t from = dialogs.shown().size();
    for (Dialogs::Answer a : answers)
        dialogs.answer(a);
    EXPECT_NE(button, nullptr);
    // EXPECT_NE records a null button but does not stop, so the click needs its own guard.
    if (button)
        button->click();
    // Answers the click did not use must not reach the dialogs of the next step.
    dialogs.dropAnswers();
    return ToldBy(dialogs, from, success, failure);
}

// Takes a hidden window as the sign of completion, so the window must be visible before act and
// still exist after it.
Told ClosesSilently(RecordingDialogs& dialogs, QWidget* window, const std::function<void()>& act)
{
    const size_t from = dialogs.shown().size();
    act();
    return ToldSilently(dialogs, from, messages::FileError, !window->isVisible());
}

void ChooseArticleToImport(ArticleImportWindow* import, const QString& tag, const QString& code, const QString& quantity)
{
    import->memory()->setText(tag);
    import->show();
    // The list has to be on screen and laid out before an item's rectangle can serve as a click
    // position.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(import));
    import->searchButton()->click();
    ListBox* list = import->list();
    // indexOf wants the expression to match the whole line, hence the trailing ".*" after the
    // code. Escaping makes a code like "A.1" match literally. The first line that begins with the
    // code wins, so "A1" would also accept "A10" if that came first.
    const int row = list->lines().indexOf(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(code) + QStringLiteral(".*")));
    ASSERT_GE(row, 0) << code.toStdString();
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    import->quantity()->setText(quantity);
}

Told LowerStock(RecordingDialogs& dialogs, ArticleImportWindow* import, const std::function<bool()>& filled)
{
    const size_t from = dialogs.shown().size();
    dialogs.answer(Dialogs::Answer::Ok);
    import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    dialogs.dropAnswers();
    EXPECT_FALSE(import->isVisible()) << "the window closes after the import, done or failed";
    // Success has no message of its own here; whether the line was filled decides between Success
    // and Nothing once failure is ruled out.
    const bool written = filled();
    if (ToldBy(dialogs, from, {}, messages::ArchiveError) == Told::Failure) {
        // back() is valid because a Failure from ToldBy means at least one dialog was shown.
        EXPECT_EQ(dialogs.shown().back().what, RecordingDialogs::What::Message);
        EXPECT_FALSE(written) << "a failed import filled the line";
        return Told::Failure;
    }
    return written ? Told::Success : Told::Nothing;
}

Told PressExport(RecordingDialogs& dialogs, QWidget* exportWindow)
{
    const size_t from = dialogs.shown().size();
    dialogs.answer(Dialogs::Answer::Yes); // export now
    dialogs.answer(Dialogs::Answer::No);  // do not open it
    QAbstractButton* button = exportWindow->findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"));
    EXPECT_NE(button, nullptr) << "the export window has no cmdEsporta";
    if (button)
        button->click();
    // If the export stops before the second question, the unused No is discarded here.
    dialogs.dropAnswers();
    return ToldBy(dialogs, from, messages::Exported, messages::ExportFailed);
}

FolderState ReadFolder(const QString& folder)
{
    FolderState state;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A subfolder is recorded by name alone, without its contents. The slash keeps it
            // apart from a file of the same name.
            state.files[entry.fileName() + QLatin1Char('/')] = QByteArray();
            continue;
        }
        QFile file(entry.filePath());
        // The marker keeps a file that cannot be opened from comparing equal to an empty one.
        state.files[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return state;
}

// gtest finds this by argument-dependent lookup and uses it when a comparison of folder states
// fails. The size is given in full, the content only as its first 24 bytes in hex.
void PrintTo(const FolderState& state, std::ostream* out)
{
    *out << "{";
    for (const auto& [name, bytes] : state.files)
        *out << " " << name.toStdString() << " (" << bytes.size() << " bytes: "
             << bytes.left(24).toHex(' ').toStdString() << (bytes.size() > 24 ? " ..." : "") << ")";
    *out << " }";
}

FolderState WithWholePdfs(FolderState state)
{
    for (auto& [name, bytes] : state.files)
        if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && bytes.startsWith("%PDF-")
            && bytes.trimmed().endsWith("%%EOF"))
            bytes = "<a whole PDF>";
    return state;
}

namespace {

// Fills the filesystem of `disk` to the brim with one file, down to its last byte.
QString FillDisk(const QString& disk)
{
    const QString filler = disk + QStringLiteral("/filler");
    const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0) << "cannot make " << filler.toStdString();
    const std::vector<char> block(1 << 20, 'f');
    // Writes 1 MiB blocks until one fails or comes up short, then halves the size, down to single
    // bytes, so that smaller gaps are used up too. If the open failed, fd is -1 and the writes
    // fail at every size, so the loop still ends.
    for (size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == ssize_t(size)) {
        }
    ::fsync(fd);
    ::close(fd);
    return filler;
}

// Needs the right to remount; how is "ro" or "rw". A command that cannot be run or exits with an
// error gives false.
bool Remount(const QString& disk, const char* how)
{
    const std::string command = std::string("mount -o remount,") + how + " '" + disk.toStdString() + "'";
    return std::system(command.c_str()) == 0;
}

// The scenario on a real filesystem: once filled to the brim, where it may fail or (a record
// rewritten in place needs no new space) succeed, but never leave anything half done; once made
// read-only, where it must fail and leave the folder as it was.
void RunOnRealDisk(const QString& disk, const WriteScenario& scenario)
{
    // The normalizer is optional and serves comparisons with the new result. The old state is
    // compared byte for byte, so prepare() has to lay down identical bytes on each run.
    const auto normalized = [&](FolderState state) {
        return scenario.normalize ? scenario.normalize(std::move(state)) : state;
    };
    scenario.prepare();
    const FolderState before = ReadFolder(scenario.folder);
    EXPECT_EQ(scenario.run(), Told::Success) << "the run on a disk with room failed";
    const FolderState after = normalized(ReadFolder(scenario.folder));
    {
        SCOPED_TRACE("on a filesystem filled to the brim");
        scenario.prepare();
        // The filler lies at the top of disk and is still there when the folder is read, so
        // scenario.folder must be a subfolder of that disk.
        const QString filler = FillDisk(disk);
        const Told told = scenario.run();
        const FolderState now = ReadFolder(scenario.folder);
        // Frees the space that the next prepare() needs.
        QFile::remove(filler);
        if (now == before) {
            EXPECT_EQ(told, Told::Failure) << "the folder is as it was, and the clerk was told " << ToldName(told);
        } else {
            EXPECT_EQ(normalized(now), after) << "the folder is neither as it was nor the whole new result";
            EXPECT_EQ(told, Told::Success) << "the new result is whole, and the clerk was told " << ToldName(told);
        }
    }
    {
        SCOPED_TRACE("on a filesystem made read-only");
        scenario.prepare();
        ASSERT_TRUE(Remount(disk, "ro")) << "cannot make " << disk.toStdString() << " read-only";
        const Told told = scenario.run();
        const FolderState now = ReadFolder(scenario.folder);
        // Comes before the checks, and with no early return since the first remount, so the disk
        // is writable again for whatever runs next.
        EXPECT_TRUE(Remount(disk, "rw"));
        EXPECT_EQ(now, before) << "a read-only folder changed";
        EXPECT_EQ(told, Told::Failure) << "a read-only folder, and the clerk was told " << ToldName(told);
    }
}

} // namespace

// Fails file call 1, then 2, and so on until a run ends without the fault firing. If the clean run
// makes 7 calls, tries 1 to 7 each fail one, try 8 does not fire, and 8 is returned. limit must
// therefore exceed the number of calls, or the last check fails.
int RunWithEveryFault(Fault fault, const WriteScenario& scenario, int limit)
{
    // Under tests/fulldisk/on-full-disk.sh the same scenarios meet a real full and read-only disk.
    if (const QString disk = qEnvironmentVariable("TAVORIN_FULL_DISK"); !disk.isEmpty()) {
        RunOnRealDisk(disk, scenario);
        return 1;
    }
    const auto normalized = [&](FolderState state) {
        return scenario.normalize ? scenario.normalize(std::move(state)) : state;
    };

    scenario.prepare();
    const FolderState before = ReadFolder(scenario.folder);
    Told cleanTold = Told::Nothing;
    int calls = 0;
    {
        // Counts the calls, failing none: a writer that went round the file layer would be
        // untouched by the faults below and pass them all.
        InjectedFault counting(fault, 0);
        cleanTold = scenario.run();
        calls = counting.calls();
        EXPECT_GT(counting.writes(), 0) << "the scenario wrote nothing through the file layer";
    }
    const FolderState after = normalized(ReadFolder(scenario.folder));
    EXPECT_EQ(cleanTold, Told::Success) << "the run without a fault told " << ToldName(cleanTold);
    // If old and new state looked alike, the checks below could not tell an untouched folder from
    // a finished write.
    EXPECT_NE(after, normalized(before)) << "the run without a fault changed nothing";

    int tries = 0;
    for (int failAt = 1; failAt <= limit; ++failAt) {
        scenario.prepare();
        EXPECT_EQ(ReadFolder(scenario.folder), before) << "prepare must lay the folder out the same way each time";
        Told told = Told::Nothing;
        bool fired = false;
        bool writeFailed = false;
        std::string firedAs = "no call";
        {
            // The guard's scope ends before the folder is read, so the plan is no longer installed
            // during the inspection or the next prepare().
            InjectedFault injected(fault, failAt);
            told = scenario.run();
            fired = injected.fired();
            if (fired) {
                firedAs = CallName(injected.firedAs());
                const Call c = injected.firedAs();
                writeFailed = c == Call::Write || c == Call::Sync || c == Call::Rename;
            }
        }
        ++tries;
        SCOPED_TRACE(std::string(FaultName(fault)) + " at file call " + std::to_string(failAt) + " (" + firedAs + ")");
        const FolderState now = ReadFolder(scenario.folder);
        // A write, flush or rename that failed may have lost what it carried, even where the
        // bytes happen to be in the file: the clerk must never be told it succeeded.
        if (writeFailed) {
            EXPECT_EQ(now, before) << "a failed write changed the folder";
            EXPECT_EQ(told, Told::Failure) << "a failed write, and the clerk was told " << ToldName(told);
        } else if (now == before) {
            // For other failed calls, such as a read or close, the writer may give up or carry on;
            // either is accepted as long as folder and message agree. A run without a fault has no
            // excuse for leaving the folder unchanged.
            EXPECT_TRUE(fired) << "the run without a fault changed the folder, this one did not";
            EXPECT_EQ(told, Told::Failure) << "the folder is as it was, and the clerk was told "
                                                    << ToldName(told);
        } else {
            EXPECT_EQ(normalized(now), after) << "the folder is neither as it was nor the whole new result";
            EXPECT_EQ(told, Told::Success) << "the new result is whole, and the clerk was told " << ToldName(told);
        }
        // Not firing means failAt has passed the last call. HasFailure looks at the whole current
        // test, so the loop stops at the first failure instead of repeating it for later calls;
        // the count check below may then fail as well.
        if (!fired || ::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(tries, calls) << "every call of the run without a fault was made to fail once";
    return tries;
}

void RunWithEveryFault(const WriteScenario& scenario)
{
    // Checked here too, so that the real disk is used once and not once for each fault.
    if (!qEnvironmentVariableIsEmpty("TAVORIN_FULL_DISK")) {
        RunOnRealDisk(qEnvironmentVariable("TAVORIN_FULL_DISK"), scenario);
        return;
    }
    for (Fault fault : AllFaults)
        RunWithEveryFault(fault, scenario);
}

} // namespace tavorin::testing
