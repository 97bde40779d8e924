// A list reads the records counted at its start: a record that another workstation appends while
// the list reads is not listed, and a record still being written at the end is never read.
#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"
#include "core/customers/CustomerLists.h"
#include "core/ddt/DdtExport.h"
#include "core/warehouse/ArticleLists.h"
#include "support/core/FaultInjection.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The fill byte tells records apart: a list of results shows by its letters which records were
// read and in what order.
QByteArray recordOf(int size, char fill) { return QByteArray(size, fill); }

TEST(ForEachRecord, ReadsTheRecordsCountedAtItsStartWhileAnotherWorkstationAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.pro"));
    constexpr int size = 100;
    {
        // The block ends this writer's life before a second RecordFile opens the same path.
        RecordFile file(path, size);
        ASSERT_TRUE(file.open());
        for (char fill : {'a', 'b', 'c'})
            ASSERT_TRUE(file.append(recordOf(size, fill)));
    }
    RecordFile other(path, size); // the other workstation
    ASSERT_TRUE(other.open());
    QList<QByteArray> seen;
    // A failed ASSERT inside the lambda returns from the lambda alone, so the read goes on; the
    // skipped append to seen then makes the comparison below fail too.
    ASSERT_TRUE(ForEachRecord(path, size, CutTail::LeftUntold, [&](const QByteArray& record, qint64 index) {
        // The file grows from 3 to 5 records while the first is being handled. A reader that
        // looked for the end of the file again at each step would go on to 'd' and 'e'.
        if (index == 0) {
            ASSERT_TRUE(other.append(recordOf(size, 'd')));
            ASSERT_TRUE(other.append(recordOf(size, 'e')));
        }
        seen.append(record);
    }));
    EXPECT_EQ(seen, (QList<QByteArray>{recordOf(size, 'a'), recordOf(size, 'b'), recordOf(size, 'c')}));
    // 3 + 2 = 5 shows that both appends reached the file, so their absence from seen comes from
    // the reader's count.
    EXPECT_EQ(other.count(), 5);
}

// Two whole records and the first bytes of a third, as a list finds the file while another
// workstation's append is under way: every list of customers and articles shows the two.
TEST(ForEachRecord, ARecordStillBeingWrittenIsInNoListOfCustomersOrArticles)
{
    QTemporaryDir dir;
    // Leaves a file of two and a half records: the given ones whole, then the first size / 2 bytes
    // of the first again. The list must not be empty, since first() needs an element. QFile's
    // destructor flushes and closes on return, before a list reads the path. EXPECT is used
    // because ASSERT cannot stand in a lambda that returns a value.
    const auto fileWith = [&](const QString& name, QList<QByteArray> records, int size) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray& record : records)
            f.write(record);
        f.write(records.first().left(size / 2));
        return path;
    };
    CustomerRecord customer;
    customer.setText(QStringLiteral("Cognome"), QStringLiteral("Rossi"));
    // Without this flag the list of customers to contact again would have no reason to show the
    // two records.
    customer.setFlag(QString::fromUtf16(CustomerRecontactFlag), true);
    const QString customers = fileWith(QStringLiteral("Clienti.pro"), {customer.bytes(), customer.bytes()},
                                       CustomerRecordSize);
    ArticleRecord article;
    article.setText(QStringLiteral("Codice"), QStringLiteral("A1"));
    article.setText(QStringLiteral("Giacenza"), QStringLiteral("1"));
    // A minimum of 2 against a stock of 1 puts both records in the below-minimum list.
    article.setText(QStringLiteral("Sottoscorta"), QStringLiteral("2"));
    article.setText(QStringLiteral("Valore"), QStringLiteral("10,5"));
    // The inventory by type is asked for "gom", so it must match the start of the word without
    // regard to case.
    article.setText(QStringLiteral("Tipologia"), QStringLiteral("Gomme"));
    const QString articles = fileWith(QStringLiteral("Magazzino.pro"), {article.bytes(), article.bytes()},
                                      ArticleRecordSize);

    // The lambdas capture by reference and read when called in the loop below, so one pair of
    // files serves all eight lists.
    const std::pair<const char*, std::function<qsizetype()>> lists[] = {
        {"customer search", [&] { return SearchCustomers(QStringList(10), CutTail::LeftUntold, customers).lines.size(); }},
        {"customers to contact again", [&] { return RecontactLines(CutTail::LeftUntold, customers).lines.size(); }},
        {"customer export", [&] { return qsizetype(CustomerExportRows(CutTail::LeftUntold, customers).rows.size()); }},
        {"article search", [&] { return SearchArticles(QStringList(10), CutTail::LeftUntold, articles).lines.size(); }},
        {"below minimum", [&] { return BelowMinimumLines(CutTail::LeftUntold, articles).lines.size(); }},
        {"value list", [&] { return InventoryValueList(CutTail::LeftUntold, articles).lines.size(); }},
        {"inventory by type", [&] { return InventoryOfType(QStringLiteral("gom"), CutTail::LeftUntold, articles).lines.size(); }},
        {"article export", [&] { return qsizetype(ArticleExportRows(CutTail::LeftUntold, articles).rows.size()); }},
    };
    for (const auto& [name, lines] : lists)
        EXPECT_EQ(lines(), 2) << name;
    // Two records of "10,5" give 10.5 + 10.5 = 21.0; these values are exact in binary, so a plain
    // equality is enough.
    EXPECT_EQ(InventoryValueList(CutTail::LeftUntold, articles).sum, 21.0);
}

// An export's read returns what it met: a file it could not read comes back with its rows as a
// failure, never as an empty archive, and so do the records it passed over.
TEST(ExportRows, ComeBackWithWhatTheirReadMet)
{
    QTemporaryDir dir;
    // The record size travels with its export because the loop builds the file from it.
    const std::pair<int, std::function<ArchiveRows(const QString&)>> exports[] = {
        {CustomerRecordSize, [](const QString& path) { return CustomerExportRows(CutTail::LeftUntold, path); }},
        {ArticleRecordSize, [](const QString& path) { return ArticleExportRows(CutTail::LeftUntold, path); }},
        {DdtRecordSize, [](const QString& path) { return DdtExportRows(CutTail::LeftUntold, path); }},
    };
    for (const auto& [size, rowsOf] : exports) {
        const QString name = QStringLiteral("archivio_%1.pro").arg(size);
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int n = 0; n < 3; ++n)
            file.write(recordOf(size, ' '));
        // Writes are buffered and this QFile lives until the end of the loop body, so the close
        // puts the bytes on disk before the reads.
        file.close();
        {
            // The refusal is set by file name and lasts for this block; the next block reads the
            // same path and expects rows.
            const tavorin::testing::UnreadableFile refused(name);
            const ArchiveRows read = rowsOf(path);
            EXPECT_TRUE(read.rows.empty()) << size;
            // An ASSERT, because the lines below index failures[0].
            ASSERT_EQ(read.read.failures.size(), 1u) << size;
            EXPECT_FALSE(read.read.read());
            EXPECT_EQ(read.read.failures[0].path, path);
            EXPECT_EQ(read.read.failures[0].failure.errorNumber, EACCES);
            EXPECT_TRUE(read.read.failures[0].failure.reason.contains(path)) << read.read.failures[0].failure.reason.toStdString();
        }
        {
            // Index 1 is the middle of three records: 2 rows can come back only if the read went
            // on past it.
            const tavorin::testing::UnreadableRecord bad(1, size);
            const ArchiveRows read = rowsOf(path);
            EXPECT_EQ(read.rows.size(), 2u) << size;
            // A record passed over does not make the read a failure; it is told by its index in
            // unreadable instead.
            EXPECT_TRUE(read.read.read()) << size;
            EXPECT_EQ(read.read.unreadable, (std::vector<UnreadableRecords>{{path, {1}}})) << size;
        }
    }
}

} // namespace
