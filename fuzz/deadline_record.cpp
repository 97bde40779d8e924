// A diary card as any copy of a year file may hold it: cut short, padded, any byte anywhere. The
// search, the lists and the exports read every card of the year, so none of them may trip on one.
#include "support/Fuzz.h"

#include "core/deadlines/DeadlineLists.h"
#include "core/deadlines/DeadlineRecord.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FUZZ_CHECK(DeadlineLayout().size() == DeadlineRecordSize, QString::number(DeadlineLayout().size()));
    fuzz::CheckRecordLayout(DeadlineLayout(), bytes);

    const Record record(DeadlineLayout(),
                        bytes.left(DeadlineRecordSize).leftJustified(DeadlineRecordSize, '\0'));
    // The list line's columns stand where the list's fixed-width font shows them, whatever the card.
    const QString line = DeadlineListLine(record);
    FUZZ_CHECK(line.mid(35, 8) == QStringLiteral("  Data: "), line);
    FUZZ_CHECK(DeadlineGridCells(record).size() == 19, QString::number(DeadlineGridCells(record).size()));
    // With every filter blank the search lists every card once.
    const QStringList listed = SearchDeadlineLines({record}, QStringList(10, QString()));
    FUZZ_CHECK(listed == QStringList{line}, listed.join(QLatin1Char('|')));
    return 0;
}
