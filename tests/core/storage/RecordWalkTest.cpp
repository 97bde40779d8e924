// The walk of the lists over a whole record file: large reads that still hand over every record
// whole, in order, and only the records counted at the start while another workstation appends.
#include "core/storage/RecordArchive.h"
#include "support/core/TestFiles.h"
#include "core/storage/RecordFile.h"
#include "core/storage/RecordFileMessages.h"
#include "core/ddt/DdtLists.h"
#include "core/invoice/InvoiceLists.h"
#include "support/core/FaultInjection.h"
#include "support/core/LockPatience.h"
#include "support/core/InvoiceFixtures.h"

#include <QFile>
#include <cerrno>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::StoredInvoice;

namespace {

QByteArray numbered(int recordSize, int n)
{
    QByteArray record(recordSize, char('a' + n % 26));
    record[0] = char(n);
    record[recordSize - 1] = char(n + 1);
    return record;
}

void writeRecords(const QString& path, int recordSize, int count, const QByteArray& tail = {})
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += numbered(recordSize, n);
    tavorin::testing::WriteTestFile(path, bytes + tail);
}


// A walk that cannot open its file returns which file and why, and so does every list and lookup
// read over it, with no lines, so that no window shows an archive it could not read as an empty one.
TEST(RecordWalk, AFileTheWalkCannotOpenComesBackWithEveryReadOverIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    tavorin::testing::WriteInvoiceArchive(path, {{"00001", "10/01/2024", "100,00"}});
    const tavorin::testing::UnreadableFile refused(QStringLiteral("Archivio_Fatture.sdi"));
    const ArchiveReadOutcome met = ForEachRecordData(path, InvoiceRecordSize, CutTail::LeftUntold, [](const char*, qint64) {});
    ASSERT_EQ(met.failures.size(), 1u);
    const QString error = met.failures.front().failure.reason;
    const std::vector<ArchiveReadFailure> failed{{path, {.reason = error, .errorNumber = EACCES}}};
    EXPECT_EQ(met.failures, failed);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    const std::pair<const char*, std::function<ArchiveLines()>> lists[] = {
        {"search", [&] { return SearchInvoices(QStringList(InvoiceSearchFilters().size()), CutTail::SetAside, path); }},
        {"unpaid", [&] { return UnpaidInvoiceLines(CutTail::SetAside, path); }},
    };
    for (const auto& [name, list] : lists) {
        const ArchiveLines read = list();
        EXPECT_EQ(read.read.failures, failed) << name;
        EXPECT_TRUE(read.lines.isEmpty()) << name;
    }
    const InvoiceLookup picked = ReadInvoiceAt(1, CutTail::LeftUntold, path);
    EXPECT_EQ(picked.read.failures, failed);
    EXPECT_FALSE(picked.invoice);
}

} // namespace

TEST(RecordWalk, HandsOverEveryRecordWholeAndInOrderAcrossTheReads)
{
    QTemporaryDir dir;
    // Sizes around one read: a record larger than it, some such records, records that fill a few
    // reads with one left over, and many small ones.
    const int block = int(ReadBlockBytes());
    for (const auto& [size, count] : {std::pair{block + 4, 1}, std::pair{block + 4, 7},
                                      std::pair{21676, 3 * (block / 21676) + 1}, std::pair{64, 5 * block / 64 + 3}}) {
        const int recordSize = size; // a lambda below captures it, which clang 14 refuses for a binding
        const QString path = dir.filePath(QStringLiteral("file_%1_%2").arg(recordSize).arg(count));
        writeRecords(path, recordSize, count, QByteArray(recordSize / 2, 'z'));
        std::vector<qint64> seen;
        qint64 counted = -1;
        ASSERT_TRUE(ForEachRecordData(
            path, recordSize, CutTail::LeftUntold,
            [&](const char* record, qint64 index) {
                EXPECT_EQ(QByteArray(record, recordSize), numbered(recordSize, int(index))) << recordSize;
                seen.push_back(index);
            },
            &counted));
        EXPECT_EQ(counted, count);
        ASSERT_EQ(seen.size(), size_t(count));
        for (int n = 0; n < count; ++n)
            EXPECT_EQ(seen[size_t(n)], n);
    }
}

TEST(RecordWalk, ARecordAppendedWhileTheListReadsIsNotListed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    tavorin::testing::WriteInvoiceArchive(path, {{"00001", "10/01/2024", "100,00"}, {"00002", "11/01/2024", "200,00"}});
    RecordFile other(path, InvoiceRecordSize);
    ASSERT_TRUE(other.open());
    qint64 visited = 0;
    ASSERT_TRUE(ForEachRecordData(path, InvoiceRecordSize, CutTail::LeftUntold, [&](const char*, qint64) {
        if (visited++ == 0) { // another workstation appends meanwhile
            ASSERT_TRUE(other.append(StoredInvoice{"00003", "12/01/2024", "300,00"}.record().bytes()));
        }
    }));
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(other.count(), 3);
}

TEST(RecordWalk, AHalfWrittenRecordGivesNoLine)
{
    // What another workstation's append looks like to a list that reads in the middle of it.
    QTemporaryDir dir;
    const QString invoices = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    const InvoiceRecord first = StoredInvoice{"00001", "10/01/2024", "100,00"}.record();
    const InvoiceRecord half =
        StoredInvoice{"00002", "11/01/2024", "200,00", "Verdi", "VRDMRA60C01L219Y", "Riparazione", false}.record();
    {
        QFile file(invoices);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(first.bytes());
        file.write(half.bytes().left(InvoiceRecordSize / 2));
    }
    const ArchiveLines lines = SearchInvoices(QStringList(InvoiceSearchFilters().size()), CutTail::LeftUntold, invoices);
    ASSERT_TRUE(lines.read);
    EXPECT_EQ(lines.lines, (ListLines{{InvoiceListLine(first.decode()), 1}}));
    const ArchiveLines unpaid = UnpaidInvoiceLines(CutTail::LeftUntold, invoices);
    ASSERT_TRUE(unpaid.read);
    EXPECT_TRUE(unpaid.lines.isEmpty());

    const QString ddts = dir.filePath(QStringLiteral("Archivio_DDT.pro"));
    DdtRecord ddt;
    ddt.setText(QStringLiteral("Numero"), QStringLiteral("7"));
    ddt.setText(QStringLiteral("Cognome"), QStringLiteral("Rossi"));
    {
        QFile file(ddts);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ddt.bytes());
        file.write(ddt.bytes().left(100));
    }
    const ArchiveLines found = SearchDdts(QStringList(DdtSearchFilters().size()), CutTail::LeftUntold, ddts);
    ASSERT_TRUE(found.read);
    EXPECT_EQ(found.lines, (ListLines{{DdtListLine(ddt), 1}}));
}

// A cut archive: a read that sets the cut aside (a window's) shows the whole records and returns
// the cut, with the file, how many whole records it holds and the file its tail was set aside in;
// the archive then holds its whole records, and a read after it meets no cut. A read that leaves
// the cut untold says nothing and leaves the tail where it is (its caller tells nothing).
TEST(RecordWalk, ACutArchiveIsReturnedWithTheReadAndItsTailSetAside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    const QString aside = path + QStringLiteral(".scheda-tronca");
    const int size = InvoiceRecordSize;
    const QByteArray records = numbered(size, 0) + numbered(size, 1) + numbered(size, 2);
    const QByteArray tail = numbered(size, 3).left(size / 3);
    writeRecords(path, size, 3, tail);
    const ArchiveReadOutcome untold = ForEachRecordData(path, size, CutTail::LeftUntold, [&](const char*, qint64) {});
    ASSERT_TRUE(untold);
    EXPECT_TRUE(untold.cuts.empty());
    EXPECT_EQ(QFileInfo(path).size(), 3 * size + size / 3) << "left untold: the tail stays";
    qint64 visited = 0;
    const ArchiveReadOutcome met =
        ForEachRecordData(path, size, CutTail::SetAside, [&](const char*, qint64) { ++visited; });
    ASSERT_TRUE(met);
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(met.cuts, (std::vector<ArchiveCut>{{path, 3, size / 3, aside, {}}}));
    const ArchiveReadOutcome again = ForEachRecordData(path, size, CutTail::SetAside, [&](const char*, qint64) {});
    EXPECT_TRUE(again.cuts.empty()) << "the same file again: its cut was put right";
    QFile archive(path), setAside(aside);
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
    EXPECT_EQ(archive.readAll(), records);
    EXPECT_EQ(setAside.readAll(), tail);

    // A browse, a picked record and the count of "Nuovo" return their cut the same way, and meet
    // it in silence when left untold.
    const auto cut = [&](int nth) {
        return std::vector<ArchiveCut>{{path, 3, size / 3, aside + QStringLiteral("-%1").arg(nth), {}}};
    };
    writeRecords(path, size, 3, tail);
    EXPECT_FALSE(BrowseRecords(BrowseButton::Last, QString(), path, size, CutTail::LeftUntold).cut);
    const BrowseRead last = BrowseRecords(BrowseButton::Last, QString(), path, size, CutTail::SetAside);
    EXPECT_EQ(last.outcome, BrowseRead::Outcome::Loaded);
    EXPECT_EQ(last.position, QStringLiteral("3"));
    EXPECT_EQ(last.cut, cut(2).front());
    writeRecords(path, size, 3, tail);
    EXPECT_TRUE(ReadListedRecord(path, size, 2, CutTail::LeftUntold).read.cuts.empty());
    const ListedRecord listed = ReadListedRecord(path, size, 2, CutTail::SetAside);
    EXPECT_EQ(listed.record, numbered(size, 1));
    EXPECT_EQ(listed.read.cuts, cut(3));
    EXPECT_EQ(QFileInfo(path).size(), 3 * size);
}

// Another workstation's append holds the exclusive lock through its write: the half record a list
// sees meanwhile is its record on its way, not a cut, and is not told as one. Once the lock is let
// go with the tail still there, it is a cut.
TEST(RecordWalk, AHalfRecordUnderAnotherWorkstationsLockIsNotToldAsACut)
{
    // There a reader waits for the lock, so it never meets a record on its way; and the lock held
    // by this one process stands for another workstation's.
    if (qEnvironmentVariable("TAVORIN_SHARE_RULES").contains(QStringLiteral("smb")))
        GTEST_SKIP() << "on an SMB share no list reads a file while another holds its lock";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    const int size = 64;
    writeRecords(path, size, 2, numbered(size, 2).left(10));
    RecordFile appending(path, size);
    ASSERT_TRUE(appending.open());
    ASSERT_TRUE(appending.lock());
    // The lock is held until the test lets it go: the look for a cut waits only to give up.
    const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
    qint64 visited = 0;
    const ArchiveReadOutcome meanwhile =
        ForEachRecordData(path, size, CutTail::SetAside, [&](const char*, qint64) { ++visited; });
    ASSERT_TRUE(meanwhile);
    EXPECT_EQ(visited, 2);
    EXPECT_TRUE(meanwhile.cuts.empty());
    appending.unlock();
    const ArchiveReadOutcome after = ForEachRecordData(path, size, CutTail::SetAside, [&](const char*, qint64) {});
    ASSERT_TRUE(after);
    EXPECT_EQ(after.cuts, (std::vector<ArchiveCut>{{path, 2, 10, path + QStringLiteral(".scheda-tronca"), {}}}));
}

// A record a walk cannot read (a bad sector) is passed over and returned with what the walk met;
// what a window gathers of its reads names each file once in the order met and each record once in
// file order, whichever walk met it and however often; the walk's own list of them is filled as before.
TEST(RecordWalk, RecordsThatCannotBeReadAreGatheredOnceEach)
{
    QTemporaryDir dir;
    const int size = 64;
    const QString first = dir.filePath(QStringLiteral("Clienti.pro"));
    const QString second = dir.filePath(QStringLiteral("Magazzino.pro"));
    writeRecords(first, size, 4);
    writeRecords(second, size, 4);
    ArchiveReadOutcome gathered;
    const auto walk = [&](const QString& path, qint64 bad) {
        tavorin::testing::UnreadableRecord fault(bad, size);
        std::vector<qint64> seen, unreadable;
        const ArchiveReadOutcome met = ForEachRecordData(
            path, size, CutTail::SetAside, [&](const char*, qint64 index) { seen.push_back(index); }, nullptr,
            &unreadable);
        EXPECT_EQ(met.unreadable, (std::vector<UnreadableRecords>{{path, {bad}}}));
        EXPECT_TRUE(met.read());
        EXPECT_EQ(unreadable, std::vector<qint64>{bad});
        EXPECT_EQ(seen.size(), 3u);
        gathered.add(met);
        const ArchiveReadOutcome again = ForEachRecord(path, size, CutTail::SetAside, [](const QByteArray&, qint64) {});
        EXPECT_TRUE(again.read());
        gathered.add(again);
    };
    walk(first, 2);
    walk(second, 3);
    walk(first, 0);
    walk(first, 2);
    EXPECT_EQ(gathered.unreadable, (std::vector<UnreadableRecords>{{first, {0, 2}}, {second, {3}}}));
    EXPECT_TRUE(gathered.cuts.empty());
    EXPECT_TRUE(gathered.read());
}

// What the clerk reads of the records passed over: how many, and each file with the positions the
// windows show (from 1); a file with many names the first ten and counts the rest.
TEST(RecordWalk, TheRecordsPassedOverAreToldWithTheirFilesAndPositions)
{
    std::vector<qint64> many, eleven;
    for (qint64 i = 4; i < 29; ++i)
        many.push_back(i);
    for (qint64 i = 0; i < 11; ++i)
        eleven.push_back(i);
    const struct {
        std::vector<UnreadableRecords> files;
        const char* told;
    } cases[] = {
        {{{"/dati/Clienti.pro", {0}}},
         "Attenzione: non è stato possibile leggere una scheda, che è stata tralasciata:\n\r"
         "- la scheda 1 del file \"/dati/Clienti.pro\""},
        {{{"/dati/Clienti.pro", {2, 6}}},
         "Attenzione: non è stato possibile leggere 2 schede, che sono state tralasciate:\n\r"
         "- le schede 3 e 7 del file \"/dati/Clienti.pro\""},
        {{{"/dati/2024.sca", {1, 2, 9}}, {"/dati/2025.sca", {40}}},
         "Attenzione: non è stato possibile leggere 4 schede, che sono state tralasciate:\n\r"
         "- le schede 2, 3 e 10 del file \"/dati/2024.sca\"\n\r- la scheda 41 del file \"/dati/2025.sca\""},
        {{{"/dati/Magazzino.pro", many}},
         "Attenzione: non è stato possibile leggere 25 schede, che sono state tralasciate:\n\r"
         "- le schede 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 e altre 15 del file \"/dati/Magazzino.pro\""},
        {{{"/dati/Magazzino.pro", eleven}},
         "Attenzione: non è stato possibile leggere 11 schede, che sono state tralasciate:\n\r"
         "- le schede 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e un'altra del file \"/dati/Magazzino.pro\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnreadableRecordsMessage(c.files), QString::fromUtf8(c.told));
}
