// The diary's lists read a year file as it was counted at their start: a card that another
// workstation appends meanwhile is not listed, and a card still being written is never read.
#include "core/common/DataFolder.h"
#include "core/storage/RecordFile.h"
#include "core/deadlines/DeadlineLists.h"
#include "support/core/DeadlineFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::MakeDeadline;
using tavorin::testing::WriteYearFile;

namespace {

TEST(DeadlineReading, ACardAppendedWhileTheListReadsIsNotInIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024.sca"));
    WriteYearFile(path, {MakeDeadline(QStringLiteral("05/03/2024")), MakeDeadline(QStringLiteral("06/03/2024"))});
    RecordFile other(path, DeadlineRecordSize); // the other workstation
    ASSERT_TRUE(other.open());
    QStringList dates;
    // The callback appends through the second handle while the first card is being handled, so the
    // file grows before the second card is read. The isEmpty test makes this happen once.
    EXPECT_TRUE(ForEachDeadline(path, true, CutTail::LeftUntold, [&](const Record& card, qint64) {
        if (dates.isEmpty()) {
            EXPECT_TRUE(other.append(MakeDeadline(QStringLiteral("07/03/2024")).bytes()));
        }
        dates.append(card.text(QStringLiteral("lblData")));
    }));
    EXPECT_EQ(dates, (QStringList{"05/03/2024", "06/03/2024"}));
    // Three records on disk show that the append did take place, so the two listed dates come from
    // the count fixed at the start.
    EXPECT_EQ(other.count(), 3);
}

TEST(DeadlineReading, ACardStillBeingWrittenIsInNoList)
{
    QTemporaryDir dir;
    DataFolder::set(dir.path());
    const QString path = dir.filePath(QStringLiteral("2024.sca"));
    // Due on the queried day and within its warning, so one card qualifies for all three date
    // lists.
    const Record card = MakeDeadline(QStringLiteral("05/03/2024"), QStringLiteral("09:30"), QStringLiteral("3"));
    WriteYearFile(path, {card, card});
    {
        // The inner scope closes the file, which flushes the half card before anything reads it.
        // The file then holds 2 × 1368 + 684 = 3420 bytes, two whole records and a remainder.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(card.bytes().left(DeadlineRecordSize / 2));
    }
    const ArchiveLines search = SearchDeadlines(path, QStringList(10), CutTail::LeftUntold);
    EXPECT_TRUE(search.read);
    EXPECT_EQ(search.lines.size(), 2);
    for (const DeadlineDateList list : {DeadlineDateList::Imminent, DeadlineDateList::Day, DeadlineDateList::Month}) {
        const DeadlineRows rows = DeadlineDateRows(list, QDate(2024, 3, 5), CutTail::LeftUntold);
        EXPECT_TRUE(rows.read);
        EXPECT_EQ(rows.rows.size(), 2u);
    }
    DataFolder::set(QString());
}

} // namespace
