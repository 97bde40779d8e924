// Every public piece that reads or writes a file gives its failure as one value, mapped once from
// the file call that failed: a busy file (another workstation's real lock, kept past the patience)
// is busy with no error number and the busy reason alone; a full disk, an I/O error, a refused
// folder or a missing one carries the system's number and its words, never busy; a write whose old
// bytes could not go back says so.
#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"
#include "core/storage/IniFile.h"
#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"
#include "support/core/FaultInjection.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/SettingsFileValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

constexpr int kRecordSize = 8;
const QByteArray kRecord("\x03" "uno\0\0\0\0", kRecordSize);

// What one piece came to: its failure and, of a record write, whether the file is left damaged.
struct Came {
    FileFailure failure;
    bool damaged = false;
};

struct Piece {
    const char* name;
    std::function<Came(const QString& path)> run;
};

Came appendRecord(const QString& path)
{
    RecordFile file(path, kRecordSize);
    const bool done = file.open() && file.append(kRecord) && file.close();
    return {done ? FileFailure{} : file.failure(), file.damaged()};
}

Came readRecord(const QString& path)
{
    RecordFile file(path, kRecordSize);
    QByteArray record;
    const bool done = file.open() && file.read(0, &record);
    return {done ? FileFailure{} : file.failure()};
}

Came browse(const QString& path)
{
    return {BrowseRecords(BrowseButton::First, QString(), path, kRecordSize, CutTail::LeftUntold).failure};
}

Came writeWhole(const QString& path) { return {WriteFileAtomically(path, QByteArrayLiteral("nuovo"))}; }

Came readWhole(const QString& path) { return {ReadWholeFile(path).failure}; }

Came writeSetting(const QString& path)
{
    IniFile ini(path);
    const bool written = WriteSettingValue(ini, QStringLiteral("Ditta"), QStringLiteral("Nome"), QStringLiteral("Rossi"));
    return {written ? FileFailure{} : ini.failure()};
}

Came readSettings(const QString& path)
{
    IniFile ini(path);
    return {ini.readable() ? FileFailure{} : ini.failure()};
}

const Piece kAppend{"RecordFile append", appendRecord};
const Piece kRead{"RecordFile read", readRecord};
const Piece kBrowse{"BrowseRecords", browse};
const Piece kWriteWhole{"WriteFileAtomically", writeWhole};
const Piece kReadWhole{"ReadWholeFile", readWhole};
const Piece kWriteSetting{"IniFile write", writeSetting};
const Piece kReadSettings{"IniFile read", readSettings};

// The failure laid under a piece while it runs: what stands in the way of its file.
using Meets = std::function<std::shared_ptr<void>(const QString& path)>;

// Another workstation that keeps the lock past the patience, and ends once the piece has run.
struct AnothersLock {
    explicit AnothersLock(const QString& path)
        : lock(path, PastThePatience{})
    {
    }
    ~AnothersLock() { lock.letGo(); }
    LockHeldElsewhere lock;
};

std::shared_ptr<void> anothersLock(const QString& path)
{
    auto holder = std::make_shared<AnothersLock>(path);
    EXPECT_TRUE(holder->lock.held()) << "the other workstation could not lock " << path.toStdString();
    return holder;
}

// Every call `call` fails with `error`; a failed write stores nothing, which is what it means.
Meets failing(filecalls::Call call, int error)
{
    return [call, error](const QString&) {
        return std::make_shared<NestedPlan>([call, error](const filecalls::CallSite& site) {
            return site.call == call ? filecalls::Verdict{error} : filecalls::Verdict{};
        });
    };
}

std::shared_ptr<void> refusedFolder(const QString&) { return std::make_shared<DeniedFolder>(true); }

// The record's write fails on a full disk and the cut back of the file fails too: the file may
// hold part of the record.
std::shared_ptr<void> fullAndNoWayBack(const QString&)
{
    return std::make_shared<NestedPlan>([](const filecalls::CallSite& site) {
        if (site.call == filecalls::Call::Write)
            return filecalls::Verdict{ENOSPC};
        return site.call == filecalls::Call::Truncate ? filecalls::Verdict{EIO} : filecalls::Verdict{};
    });
}

struct FailureCase {
    const Piece* piece;
    const char* meets;
    Meets lay;
    bool inMissingFolder = false;
    // What the value must be: the verb and the reason after the file's name (none: no failure).
    QString verb;
    QString why;
    int errorNumber = 0;
    bool busy = false;
    bool damaged = false;
    // A busy read: only where another's lock stops a read (SMB's rules); elsewhere the read goes on.
    bool stopsReads = false;
};

const QString kBusyArchive = BusyArchiveReason();
const QString kBusyFile = BusyFileReason();
const QString kLeggere = QStringLiteral("leggere");
const QString kScrivere = QStringLiteral("scrivere");
const QString kAprire = QStringLiteral("aprire");
const QString kCreare = QStringLiteral("creare");

std::vector<FailureCase> cases()
{
    using C = filecalls::Call;
    const Meets none = [](const QString&) { return std::shared_ptr<void>(); };
    return {
        // busy: another workstation's lock kept past the patience
        {&kAppend, "busy", anothersLock, false, kScrivere, kBusyArchive, 0, true},
        {&kRead, "busy", anothersLock, false, kLeggere, kBusyArchive, 0, true, false, true},
        {&kBrowse, "busy", anothersLock, false, kLeggere, kBusyArchive, 0, true, false, true},
        {&kReadWhole, "busy", anothersLock, false, kLeggere, kBusyFile, 0, true, false, true},
        {&kWriteSetting, "busy", anothersLock, false, kScrivere, kBusyFile, 0, true},
        {&kReadSettings, "busy", anothersLock, false, kLeggere, kBusyFile, 0, true, false, true},
        // damaged: a failed record write that could not be taken back
        {&kAppend, "damaged", fullAndNoWayBack, false, kScrivere,
         FileErrorReason(ENOSPC) + QStringLiteral(" (e non è stato possibile riportarlo com'era)"), ENOSPC, false, true},
        // missing: the folder is not there
        {&kAppend, "missing", none, true, kAprire, FileErrorReason(ENOENT), ENOENT},
        {&kBrowse, "missing", none, true, kAprire, FileErrorReason(ENOENT), ENOENT},
        {&kWriteWhole, "missing", none, true, kCreare, FileErrorReason(ENOENT), ENOENT},
        {&kWriteSetting, "missing", none, true, kCreare, FileErrorReason(ENOENT), ENOENT},
        {&kReadWhole, "missing", none, true, QString(), QString()}, // a missing file reads empty
        {&kReadSettings, "missing", none, true, QString(), QString()},
        // full
        {&kAppend, "full", failing(C::Write, ENOSPC), false, kScrivere, FileErrorReason(ENOSPC), ENOSPC},
        {&kWriteWhole, "full", failing(C::Write, ENOSPC), false, kScrivere, FileErrorReason(ENOSPC), ENOSPC},
        {&kWriteSetting, "full", failing(C::Write, ENOSPC), false, kScrivere, FileErrorReason(ENOSPC), ENOSPC},
        // I/O
        {&kAppend, "I/O", failing(C::Write, EIO), false, kScrivere, FileErrorReason(EIO), EIO},
        {&kRead, "I/O", failing(C::Read, EIO), false, kLeggere, FileErrorReason(EIO), EIO},
        {&kBrowse, "I/O", failing(C::Read, EIO), false, kLeggere, FileErrorReason(EIO), EIO},
        {&kWriteWhole, "I/O", failing(C::Write, EIO), false, kScrivere, FileErrorReason(EIO), EIO},
        {&kReadWhole, "I/O", failing(C::Read, EIO), false, kLeggere, FileErrorReason(EIO), EIO},
        {&kWriteSetting, "I/O", failing(C::Read, EIO), false, kLeggere, FileErrorReason(EIO), EIO},
        {&kReadSettings, "I/O", failing(C::Read, EIO), false, kLeggere, FileErrorReason(EIO), EIO},
        // read-only or refused
        {&kAppend, "refused", refusedFolder, false, kAprire, FileErrorReason(EACCES), EACCES},
        {&kBrowse, "refused", refusedFolder, false, kAprire, FileErrorReason(EACCES), EACCES},
        {&kWriteWhole, "refused", refusedFolder, false, kCreare, FileErrorReason(EACCES), EACCES},
        {&kReadWhole, "refused", refusedFolder, false, kLeggere, FileErrorReason(EACCES), EACCES},
        {&kWriteSetting, "refused", refusedFolder, false, kLeggere, FileErrorReason(EACCES), EACCES},
        {&kReadSettings, "refused", refusedFolder, false, kLeggere, FileErrorReason(EACCES), EACCES},
        {&kWriteWhole, "read-only", failing(C::Create, EROFS), false, kCreare, FileErrorReason(EROFS), EROFS},
    };
}

} // namespace

TEST(FailureValues, EveryFileCallsErrorIsMappedOnceIntoTheOneValue)
{
    // The busy rows share one patience, as one command would: the first waits it out, the others
    // give up at once, and each must still tell busy.
    const filecalls::SharedPatience patience;
    for (const FailureCase& c : cases()) {
        SCOPED_TRACE(std::string(c.piece->name) + " meeting " + c.meets);
        if (c.stopsReads && !AnothersLockStopsReads())
            continue;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = c.inMissingFolder ? dir.filePath(QStringLiteral("assente")) : dir.path();
        const QString path = QDir(folder).filePath(QStringLiteral("Archivio.pro"));
        if (!c.inMissingFolder) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << "cannot lay " << path.toStdString() << ": "
                                                         << file.errorString().toStdString();
            ASSERT_EQ(file.write(kRecord), kRecord.size()) << file.errorString().toStdString();
        }
        Came came;
        {
            const std::shared_ptr<void> meeting = c.lay(path);
            came = c.piece->run(path);
        }
        const FileFailure& failure = came.failure;
        if (c.verb.isEmpty()) {
            EXPECT_FALSE(failure.failed()) << failure.reason.toStdString();
            continue;
        }
        EXPECT_TRUE(failure.failed());
        EXPECT_EQ(failure.reason, QStringLiteral("Impossibile %1 il file \"%2\": %3").arg(c.verb, path, c.why));
        EXPECT_EQ(failure.busy, c.busy);
        EXPECT_EQ(failure.errorNumber, c.errorNumber);
        EXPECT_FALSE(failure.unconfirmed);
        EXPECT_EQ(came.damaged, c.damaged);
    }
}
