// A record file of any size and record size: a file cut short, with stray bytes after the last
// whole record, or far larger than any real archive (made sparse, so it costs no disk).
#include "support/Fuzz.h"

#include "core/common/RecordFile.h"

#include <limits>

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int recordSize = 1 + int(in.number(4095));
    const qint64 sparseTail = (in.byte() & 1) ? qint64(in.number(UINT32_MAX)) << in.number(12) : 0;
    const qint64 probe = qint64(in.number(UINT32_MAX)) << 32 | in.number(UINT32_MAX);
    const QByteArray appended = in.bytes(size_t(recordSize)).leftJustified(recordSize, 'A');
    const QByteArray content = in.rest();

    fuzz::ScratchDataFolder folder;
    const char* name = "Archivio.dat";
    if (!folder.writeSparseFile(name, content, sparseTail))
        return 0;
    const qint64 fileSize = content.size() + sparseTail;

    RecordFile file(folder.file(name), recordSize);
    FUZZ_CHECK(file.open(), file.errorString());
    const qint64 count = file.count();
    FUZZ_CHECK(count == fileSize / recordSize, QStringLiteral("count %1 of %2 bytes").arg(count).arg(fileSize));

    // Whole records read back as they lie in the file; the sparse tail reads as zeros.
    QByteArray record;
    auto expected = [&](qint64 index) {
        const qint64 start = index * recordSize;
        QByteArray bytes = start < content.size() ? content.mid(start, recordSize) : QByteArray();
        return bytes.leftJustified(recordSize, '\0');
    };
    for (qint64 index : {qint64(0), count / 2, count - 1}) {
        if (index < 0 || index >= count)
            continue;
        FUZZ_CHECK(file.read(index, &record), file.errorString());
        FUZZ_CHECK(record == expected(index), QStringLiteral("record %1").arg(index));
    }

    // No record at or beyond the count, nor before the first, and a failed read keeps the buffer.
    const QByteArray kept = QByteArray("kept");
    for (qint64 index : {count, qint64(-1), probe, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        if (index >= 0 && index < count)
            continue;
        record = kept;
        FUZZ_CHECK(!file.read(index, &record), QStringLiteral("read of record %1 of %2").arg(index).arg(count));
        FUZZ_CHECK(record == kept, QStringLiteral("record %1").arg(index));
        FUZZ_CHECK(!file.write(index < 0 ? index : -1, appended), QStringLiteral("write %1").arg(index));
    }

    // An append lands at the count, and everything before it stays.
    qint64 at = -1;
    if (!file.append(appended, &at)) {
        // Past a terabyte a file system may refuse to grow the file (ext4 stops at 16 TiB): the
        // append then fails, and the file keeps its records. Below that it must succeed.
        FUZZ_CHECK(fileSize + recordSize > (qint64(1) << 40), file.errorString());
        FUZZ_CHECK(file.count() == count, QString::number(file.count()));
        return 0;
    }
    FUZZ_CHECK(at == count, QStringLiteral("appended at %1, count %2").arg(at).arg(count));
    FUZZ_CHECK(file.count() == count + 1, QString::number(file.count()));
    FUZZ_CHECK(file.read(at, &record) && record == appended, QStringLiteral("appended record"));
    if (count > 0) {
        FUZZ_CHECK(file.read(0, &record) && record == expected(0), QStringLiteral("first record"));
    }
    FUZZ_CHECK(!file.append(appended.left(recordSize - 1) , &at), QStringLiteral("short append"));
    file.close();
    if (sparseTail == 0) {
        const QByteArray after = folder.readFile(name);
        FUZZ_CHECK(after.left(count * recordSize) == content.left(count * recordSize), QStringLiteral("records kept"));
        FUZZ_CHECK(after.mid(count * recordSize, recordSize) == appended, QStringLiteral("appended bytes"));
    }
    return 0;
}
