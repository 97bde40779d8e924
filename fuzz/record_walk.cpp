// The lists' walk over a record file: any record size, a file cut short or with stray bytes after
// the last whole record, and files that span several of the walk's large reads (a sparse tail,
// which costs no disk). Every record counted at the start is handed over once, in order, as it
// lies in the file; a range read succeeds exactly when the range lies within the file.
#include "support/Fuzz.h"

#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int recordSize = 1 + int(in.number(8191));
    // Up to 3 MB of zeros after the bytes, so that the walk makes several of its reads of about a
    // megabyte, and no more than some thousands of records, so that a run stays quick.
    const qint64 sparseTail =
        (in.byte() & 1) ? std::min<qint64>(in.number(3u << 20), qint64(recordSize) * 16384) : 0;
    const qint64 rangeFirst = qint64(in.number(UINT32_MAX)) - (qint64(1) << 31);
    const qint64 rangeCount = qint64(in.number(UINT32_MAX)) - (qint64(1) << 31);
    const QByteArray content = in.rest();

    fuzz::ScratchDataFolder folder;
    const char* name = "Archivio.dat";
    if (!folder.writeSparseFile(name, content, sparseTail))
        return 0;
    const qint64 fileSize = content.size() + sparseTail;
    const qint64 count = fileSize / recordSize;
    // Whether `record` holds record `index` as it lies in the file (the sparse tail reads as zeros).
    const auto asInFile = [&](const char* record, qint64 index) {
        const qint64 start = index * recordSize;
        const qint64 stored = std::clamp<qint64>(content.size() - start, 0, recordSize);
        if (stored > 0 && std::memcmp(record, content.constData() + start, size_t(stored)) != 0)
            return false;
        return std::all_of(record + stored, record + recordSize, [](char c) { return c == 0; });
    };

    qint64 next = 0;
    qint64 counted = -1;
    bool same = true;
    const bool walked = ForEachRecordData(
        folder.file(name), recordSize, CutTail::LeftUntold,
        [&](const char* record, qint64 index) {
            same = same && index == next && asInFile(record, index);
            ++next;
        },
        &counted).read();
    FUZZ_CHECK(walked, QStringLiteral("walk"));
    FUZZ_CHECK(counted == count, QStringLiteral("counted %1 of %2").arg(counted).arg(count));
    FUZZ_CHECK(next == count, QStringLiteral("visited %1 of %2").arg(next).arg(count));
    FUZZ_CHECK(same, QStringLiteral("a record out of order or not as in the file"));

    next = 0;
    same = true;
    FUZZ_CHECK(ForEachRecord(folder.file(name), recordSize, CutTail::LeftUntold,
                             [&](const QByteArray& record, qint64 index) {
                                 same = same && index == next && asInFile(record.constData(), index);
                                 ++next;
                             }),
               QStringLiteral("record walk"));
    FUZZ_CHECK(next == count && same, QStringLiteral("record walk visited %1 of %2").arg(next).arg(count));

    // A range read: whole within the file or refused, never a part.
    RecordFile file(folder.file(name), recordSize);
    FUZZ_CHECK(file.open(), file.failure().reason);
    const bool within = rangeFirst >= 0 && rangeCount > 0 && rangeFirst + rangeCount <= count;
    if (rangeCount * recordSize > (qint64(4) << 20))
        return 0; // a range the lists never ask for at once
    std::vector<char> out(size_t(std::max<qint64>(rangeCount, 1) * recordSize), 'k');
    const bool read = file.readRecords(rangeFirst, rangeCount, out.data());
    FUZZ_CHECK(read == within, QStringLiteral("range %1 + %2 of %3").arg(rangeFirst).arg(rangeCount).arg(count));
    for (qint64 i = 0; read && i < rangeCount; ++i)
        FUZZ_CHECK(asInFile(out.data() + i * recordSize, rangeFirst + i),
                   QStringLiteral("record %1 of the range").arg(rangeFirst + i));
    return 0;
}
