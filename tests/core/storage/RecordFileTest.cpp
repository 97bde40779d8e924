#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"
#include "support/core/TestFiles.h"
#include "core/common/FixedText.h"
#include "core/storage/RecordArchive.h"
#include "core/storage/FileErrors.h"
#include "core/storage/RecordFile.h"
#include "support/core/LockPatience.h"
#include "core/storage/RecordFileMessages.h"
#include "core/common/RecordLayout.h"
#include "support/core/FaultInjection.h"
#include "support/core/LockHeldElsewhere.h"

#include <QDir>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <functional>
#include <limits>

using namespace tavorin;

namespace {

RecordLayout smallLayout()
{
    RecordLayout layout;
    layout.text(QStringLiteral("Nome"), 10).numberedTexts(QStringLiteral("Quant"), 3, 4).flag(QStringLiteral("chkSaldata"));
    return layout;
}

} // namespace

TEST(FixedText, StoresTrimmedWindows1252AndZeroFills)
{
    char field[11];
    std::memset(field, 'x', sizeof field);
    WriteFixedText(field, 10, QStringLiteral("  città €5  "));
    const QByteArray expected("\x08" "citt\xE0 \x80" "5" "\0\0", 11);
    EXPECT_EQ(QByteArray(field, 11), expected);
    EXPECT_EQ(ReadFixedText(field, 10), QStringLiteral("città €5"));
}

TEST(FixedText, CutsLongTextsAndClampsDamagedLengths)
{
    char field[5];
    WriteFixedText(field, 4, QStringLiteral("abcdefgh"));
    EXPECT_EQ(QByteArray(field, 5), QByteArray("\x04" "abcd"));
    field[0] = char(200); // a damaged length byte never reads past the field
    EXPECT_EQ(ReadFixedText(field, 4), QStringLiteral("abcd"));
    WriteFixedText(field, 4, QStringLiteral("ab cd")); // cut to width, trimmed again when read
    EXPECT_EQ(ReadFixedText(field, 4), QStringLiteral("ab c"));
}

TEST(YesNoFlag, ExactBytes)
{
    char f[3];
    WriteYesNoFlag(f, true);
    EXPECT_EQ(QByteArray(f, 3), QByteArray("\x02\x53\xEC"));
    EXPECT_EQ(ReadYesNoFlag(f), true);
    WriteYesNoFlag(f, false);
    EXPECT_EQ(QByteArray(f, 3), QByteArray("\x02\x4E\x6F"));
    EXPECT_EQ(ReadYesNoFlag(f), false);
    std::memcpy(f, "\x02" "Xy", 3);
    EXPECT_EQ(ReadYesNoFlag(f), std::nullopt);
}

TEST(RecordLayout, PacksFieldsInOrder)
{
    const RecordLayout layout = smallLayout();
    EXPECT_EQ(layout.size(), 11 + 3 * 5 + 3);
    EXPECT_EQ(layout.field(QStringLiteral("Quant01")).offset, 11);
    EXPECT_EQ(layout.field(QStringLiteral("Quant03")).offset, 21);
    EXPECT_EQ(layout.field(QStringLiteral("chkSaldata")).offset, 26);
    EXPECT_EQ(layout.find(QStringLiteral("Quant04")), nullptr);
}

TEST(RecordFile, MissingFileIsCreatedEmptyByAReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    RecordFile file(path, 29);
    ASSERT_TRUE(file.open()) << file.failure().reason.toStdString();
    EXPECT_EQ(file.count(), 0);
    file.close();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

// A file cut inside its last record: the whole records count and read; an append sets the cut
// tail aside whole in a file of its own beside the archive, names it, and goes after the whole
// records at once. A tail found again later goes into a file of its own too: none set aside before
// is written over. A whole record is written over in its place with the tail left where it is.
TEST(RecordFile, ACutTailIsSetAsideAndTheAppendGoesAfterTheWholeRecords)
{
    QTemporaryDir dir;
    const RecordLayout layout = smallLayout();
    const QString path = dir.filePath(QStringLiteral("a.sdi"));
    const auto bytesOf = [](const QString& name) {
        return tavorin::testing::ReadTestFileIfThere(name, "<missing>");
    };
    const auto lay = [](const QString& name, const QByteArray& bytes) { tavorin::testing::WriteTestFile(name, bytes); };
    Record first(layout), second(layout), third(layout);
    first.setText(QStringLiteral("Nome"), QStringLiteral("Primo"));
    second.setText(QStringLiteral("Nome"), QStringLiteral("Secondo"));
    third.setText(QStringLiteral("Nome"), QStringLiteral("Terzo"));

    lay(path, first.bytes() + "stray");
    const SaveResult overwritten = SaveRecord(path, {.record = second.bytes(), .position = QStringLiteral("1")});
    EXPECT_TRUE(overwritten.written());
    EXPECT_FALSE(overwritten.tailSetAside);
    EXPECT_EQ(bytesOf(path), second.bytes() + "stray");

    lay(path, first.bytes() + "stray");
    RecordFile file(path, layout.size());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(file.cut(), (ArchiveCut{.path = path, .wholeRecords = 1, .cutBytes = 5}));
    qint64 at = -1;
    ASSERT_TRUE(file.append(second.bytes(), &at)) << file.failure().reason.toStdString();
    EXPECT_EQ(at, 1);
    const QString aside = path + QStringLiteral(".scheda-tronca");
    EXPECT_EQ(file.tailSetAside(), (ArchiveCut{path, 1, 5, aside, {}}));
    EXPECT_FALSE(file.cutRefused());
    ASSERT_TRUE(file.close());
    EXPECT_EQ(bytesOf(path), first.bytes() + second.bytes());
    EXPECT_EQ(bytesOf(aside), QByteArray("stray"));

    // Cut again: the numbered save of a document sets it aside beside the first.
    lay(path, first.bytes() + second.bytes() + "cut again");
    qint64 checked = -1;
    RecordFile again(path, layout.size());
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.appendChecked(third.bytes(), [&](RecordFile&, qint64 count) { checked = count; return true; }, &at));
    EXPECT_EQ(checked, 2) << "the check looks at the whole records only";
    EXPECT_EQ(at, 2);
    EXPECT_EQ(again.tailSetAside(), (ArchiveCut{path, 2, 9, aside + QStringLiteral("-2"), {}}));
    ASSERT_TRUE(again.close());
    EXPECT_EQ(bytesOf(path), first.bytes() + second.bytes() + third.bytes());
    EXPECT_EQ(bytesOf(aside), QByteArray("stray"));
    EXPECT_EQ(bytesOf(aside + QStringLiteral("-2")), QByteArray("cut again"));

    // The save road carries it to the window.
    lay(path, first.bytes() + "x");
    const SaveResult appended = SaveRecord(path, {.record = second.bytes()});
    EXPECT_TRUE(appended.written());
    EXPECT_EQ(appended.position, QStringLiteral("2"));
    EXPECT_EQ(appended.tailSetAside, (ArchiveCut{path, 1, 1, aside + QStringLiteral("-3"), {}}));
    EXPECT_EQ(bytesOf(path), first.bytes() + second.bytes());

    // A whole file takes its append as ever.
    const QString whole = dir.filePath(QStringLiteral("b.sdi"));
    const SaveResult appendedWhole = SaveRecord(whole, {.record = second.bytes()});
    EXPECT_TRUE(appendedWhole.written());
    EXPECT_FALSE(appendedWhole.tailSetAside);
    EXPECT_FALSE(QFileInfo::exists(whole + QStringLiteral(".scheda-tronca")));
}

TEST(RecordFile, ShortLastRecordIsNeverRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.sdi"));
    {
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(QByteArray(10, 'a'));
    }
    RecordFile file(path, 29);
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.count(), 0);
    QByteArray bytes;
    EXPECT_FALSE(file.read(0, &bytes));
}

// A cut tail met while another workstation reads the archive: its shared lock lets the look at the
// tail in but keeps the setting aside out past the patience. The archive stays as it was, and the
// cut is told under the busy head, never as a file the system refused.
TEST(RecordFile, ACutTailAnotherWorkstationKeepsLockedIsToldAsBusyAndLeftAsItWas)
{
    const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs); // held for good
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.sdi"));
    const QByteArray bytes = QByteArray(10, 'r') + "cut";
    tavorin::testing::WriteTestFile(path, bytes);
    const QByteArray native = QFile::encodeName(path);
    const int reader = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    std::optional<ArchiveCut> cut;
    {
        RecordFile file(path, 10);
        ASSERT_TRUE(file.open());
        cut = file.setAsideCut();
    }
    ::close(reader);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->failure.busy);
    EXPECT_EQ(cut->failure.errorNumber, 0);
    EXPECT_TRUE(cut->setAside.isEmpty());
    EXPECT_EQ(tavorin::testing::ReadTestFileIfThere(path, "<missing>"), bytes);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".scheda-tronca")));
    EXPECT_EQ(CutArchiveMessage(*cut),
              BusyArchiveHeadText() + QStringLiteral("\n\r\n\r") + CutArchiveFoundText(*cut)
                  + QStringLiteral("\n\r\n\rNon è stato possibile mettere da parte la scheda tronca in un file a sé: "
                                   "Impossibile scrivere il file \"%1\": %2.")
                        .arg(path, BusyArchiveReason()));
}

// A data folder or a file whose name holds a percent sign followed by a digit is named as it is:
// the message fills its places in one go, and never reads the name's "%4" as one of them.
TEST(RecordFile, AMessageNamesAFileWhoseNameHoldsAPercentSignAsItIs)
{
    const QString path = QStringLiteral("/dati/sconti 100%4/Clienti%1.pro");
    EXPECT_EQ(CutArchiveMessage({.path = path, .wholeRecords = 3, .cutBytes = 17}),
              QStringLiteral("Attenzione: l'archivio \"/dati/sconti 100%4/Clienti%1.pro\" è incompleto: contiene 3 "
                             "schede intere, seguite da 17 byte di una scheda tronca che non si può leggere."));
}

// Found by fuzzing: a record number whose offset does not fit a file offset overflowed the
// multiplication (undefined behaviour) instead of being refused.
TEST(RecordFile, ARecordNumberBeyondAnyFileOffsetIsRefused)
{
    QTemporaryDir dir;
    RecordFile file(dir.filePath(QStringLiteral("far.sdi")), 5);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.append(QByteArray("12345")));
    for (const qint64 index : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() / 5,
                               std::numeric_limits<qint64>::min(), qint64(-1)}) {
        QByteArray bytes("kept");
        EXPECT_FALSE(file.read(index, &bytes)) << index;
        EXPECT_EQ(bytes, QByteArray("kept")) << index;
        EXPECT_FALSE(file.write(index, QByteArray("abcde"))) << index;
    }
    EXPECT_EQ(file.count(), 1);
}

// The error number names the system's refusal only for the failure it came with: a later failure
// of the program's own (a record beyond the file or any offset, one of another size) carries none, so
// that a window never sends the clerk to the privileges of writing for it.
TEST(RecordFile, AFailureOfTheProgramsOwnCarriesNoEarlierErrorNumber)
{
    QTemporaryDir dir;
    RecordFile file(dir.filePath(QStringLiteral("Archivio.sdi")), 5);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.append(QByteArray("12345")));
    const struct {
        const char* name;
        std::function<bool()> fails;
    } owns[] = {
        {"a read past the file's end", [&] { QByteArray bytes; return file.read(7, &bytes); }},
        {"a read beyond any offset", [&] { QByteArray bytes; return file.read(std::numeric_limits<qint64>::max(), &bytes); }},
        {"a write beyond any offset", [&] { return file.write(std::numeric_limits<qint64>::max(), QByteArray("abcde")); }},
        {"a record of another size", [&] { return file.write(0, QByteArray("abc")); }},
    };
    for (const auto& own : owns) {
        SCOPED_TRACE(own.name);
        tavorin::testing::NestedPlan faultPlan([](const filecalls::CallSite& site) {
            return site.call == filecalls::Call::Read ? filecalls::Verdict{EACCES} : filecalls::Verdict{};
        });
        QByteArray bytes;
        EXPECT_FALSE(file.read(0, &bytes));
        faultPlan.remove();
        ASSERT_EQ(file.failure().errorNumber, EACCES);
        EXPECT_FALSE(own.fails());
        EXPECT_FALSE(file.failure().reason.isEmpty());
        EXPECT_EQ(file.failure().errorNumber, 0);
    }
}

// A record file of five-byte records holding one, written and closed.
static void LayOneRecord(const QString& path)
{
    RecordFile laying(path, 5);
    ASSERT_TRUE(laying.open());
    ASSERT_TRUE(laying.append(QByteArray("12345")));
    ASSERT_TRUE(laying.close());
}

// A file another workstation keeps locked longer than this one waits is busy, which is no failure
// of the system's: after a read the disk failed (EIO), a busy read or a busy lock carries no error
// number, so the clerk is never sent to the privileges of writing for a busy archive.
TEST(RecordFile, ABusyFileCarriesNoEarlierErrorNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio.sdi"));
    ASSERT_NO_FATAL_FAILURE(LayOneRecord(path));
    const struct {
        const char* name;
        std::function<bool(RecordFile&)> fails;
    } busy[] = {
        {"a read", [](RecordFile& file) { QByteArray bytes; return file.read(0, &bytes); }},
        {"a lock", [](RecordFile& file) { return file.lock(); }},
    };
    const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
    for (const auto& road : busy) {
        SCOPED_TRACE(road.name);
        RecordFile file(path, 5);
        ASSERT_TRUE(file.open());
        std::optional<tavorin::testing::NestedPlan> faultPlan(std::in_place, [](const filecalls::CallSite& site) {
            return site.call == filecalls::Call::Read ? filecalls::Verdict{EIO} : filecalls::Verdict{};
        });
        QByteArray bytes;
        EXPECT_FALSE(file.read(0, &bytes));
        ASSERT_EQ(file.failure().errorNumber, EIO);
        // Another workstation's lock, as a share with mandatory locks shows it.
        faultPlan.reset();
        faultPlan.emplace([](const filecalls::CallSite& site) {
            if (site.call == filecalls::Call::Read)
                return filecalls::Verdict{EACCES};
            if (site.call == filecalls::Call::Lock && (site.operation & LOCK_UN) == 0)
                return filecalls::Verdict{EWOULDBLOCK};
            return filecalls::Verdict{};
        });
        EXPECT_FALSE(road.fails(file));
        faultPlan.reset();
        EXPECT_TRUE(file.failure().busy);
        EXPECT_EQ(file.failure().errorNumber, 0);
        EXPECT_TRUE(file.failure().reason.endsWith(BusyArchiveReason())) << file.failure().reason.toStdString();
    }
}

// The other way round: once another workstation's lock let go, a read the disk fails is that
// failure alone, never still busy, so the clerk is not told to try again a moment later.
TEST(RecordFile, AFailureAfterABusyOneIsNoLongerBusy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio.sdi"));
    ASSERT_NO_FATAL_FAILURE(LayOneRecord(path));
    RecordFile file(path, 5);
    ASSERT_TRUE(file.open());
    QByteArray bytes;
    {
        tavorin::testing::LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(file.lock());
        other.letGo();
    }
    ASSERT_TRUE(file.failure().busy);
    {
        tavorin::testing::NestedPlan disk([](const filecalls::CallSite& site) {
            return site.call == filecalls::Call::Read ? filecalls::Verdict{EIO} : filecalls::Verdict{};
        });
        EXPECT_FALSE(file.read(0, &bytes));
    }
    EXPECT_FALSE(file.failure().busy);
    EXPECT_EQ(file.failure().errorNumber, EIO);
    EXPECT_EQ(file.failure().reason, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, FileErrorReason(EIO)));
}

TEST(RecordFile, AnExistingPathThatCannotBeOpenedIsReportedAndNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio.sdi"));
    ASSERT_TRUE(QDir().mkdir(path)); // exists, but cannot be opened for reading and writing
    RecordFile file(path, 29);
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.failure().reason.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A list or a proposal that reads an archive not there yet makes it empty; should the flush of its
// folder fail then, the file's entry may not survive a power cut. The first record written into it
// later, by another opening, flushes the folder itself, or that record could vanish with the file.
TEST(RecordFile, TheFirstRecordOfAFileAReaderMadeFlushesItsFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nomi.sdi"));
    const auto folderFlush = [](const filecalls::CallSite& site) {
        return site.call == filecalls::Call::OpenToRead && site.path && QFileInfo(QFile::decodeName(site.path)).isDir();
    };
    {
        tavorin::testing::NestedPlan failing([&](const filecalls::CallSite& site) {
            return folderFlush(site) ? filecalls::Verdict{EIO} : filecalls::Verdict{};
        });
        RecordFile reader(path, 5);
        ASSERT_TRUE(reader.open());
        ASSERT_TRUE(reader.close());
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    int folderFlushes = 0;
    tavorin::testing::NestedPlan counting([&](const filecalls::CallSite& site) {
        folderFlushes += folderFlush(site) ? 1 : 0;
        return filecalls::Verdict{};
    });
    RecordFile writer(path, 5);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.append(QByteArray("12345")));
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(folderFlushes, 1) << "the first record of a file a reader made did not flush its folder";
    // A second record finds the file holding one: its entry is on the disk since the first.
    folderFlushes = 0;
    RecordFile again(path, 5);
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.append(QByteArray("67890")));
    ASSERT_TRUE(again.close());
    EXPECT_EQ(folderFlushes, 0);
}
