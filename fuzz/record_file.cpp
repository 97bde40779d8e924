// A record file of any size and record size: a file cut short, with stray bytes after the last
// whole record (told, and never appended to), or far larger than any real archive (made sparse, so it costs no disk).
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

    // A cut file (stray bytes after the last whole record) says where it is cut and takes no
    // append: the record would go over its cut tail. The file stays byte for byte.
    const std::optional<ArchiveCut> cut = file.cut();
    FUZZ_CHECK(cut.has_value() == (fileSize % recordSize != 0), QStringLiteral("cut of %1 bytes").arg(fileSize));
    qint64 at = -1;
    if (cut) {
        FUZZ_CHECK(cut->wholeRecords == count && cut->cutBytes == fileSize % recordSize, QStringLiteral("cut"));
        FUZZ_CHECK(!file.append(appended, &at) && at == -1, QStringLiteral("append to a cut file"));
        FUZZ_CHECK(file.cutRefused() == cut, QStringLiteral("refused cut"));
        FUZZ_CHECK(file.count() == count, QString::number(file.count()));
        file.close();
        if (sparseTail == 0) {
            FUZZ_CHECK(folder.readFile(name) == content, QStringLiteral("cut file kept"));
        }
        return 0;
    }

    // An append to a whole file lands at the count, and everything before it stays.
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
