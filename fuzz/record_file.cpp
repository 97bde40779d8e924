// A record file of any size and record size: a file cut short, with stray bytes after the last
// whole record (set aside whole in a file of their own, by a read or by the append that finds
// them), or far larger than any real archive (made sparse, so it costs no disk).
#include "support/Fuzz.h"

#include "core/storage/RecordFile.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int recordSize = 1 + int(in.number(4095));
    const int flags = in.byte();
    const qint64 sparseTail = (flags & 1) ? qint64(in.number(UINT32_MAX)) << in.number(12) : 0;
    const bool setAsideByAppend = (flags & 2) != 0; // else by the read that puts the archive right
    const qint64 probe = qint64(in.number(UINT32_MAX)) << 32 | in.number(UINT32_MAX);
    const QByteArray appended = in.bytes(size_t(recordSize)).leftJustified(recordSize, 'A');
    const QByteArray content = in.rest();

    fuzz::ScratchDataFolder folder;
    const char* name = "Archivio.dat";
    if (!folder.writeSparseFile(name, content, sparseTail))
        return 0;
    const qint64 fileSize = content.size() + sparseTail;

    RecordFile file(folder.file(name), recordSize);
    FUZZ_CHECK(file.open(), file.failure().reason);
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
        FUZZ_CHECK(file.read(index, &record), file.failure().reason);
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

    // A cut file (stray bytes after the last whole record) says where it is cut. Its tail goes
    // whole into a file of its own and the archive keeps its whole records: the two together are
    // the file as it was, byte for byte. An append that finds the tail sets it aside first and
    // lands after the whole records.
    const std::optional<ArchiveCut> cut = file.cut();
    FUZZ_CHECK(cut.has_value() == (fileSize % recordSize != 0), QStringLiteral("cut of %1 bytes").arg(fileSize));
    qint64 at = -1;
    if (cut) {
        FUZZ_CHECK(cut->wholeRecords == count && cut->cutBytes == fileSize % recordSize, QStringLiteral("cut"));
        const QString aside = file.path() + QStringLiteral(".scheda-tronca");
        const ArchiveCut setAside{cut->path, cut->wholeRecords, cut->cutBytes, aside, {}};
        bool appendedWhole = false;
        if (setAsideByAppend) {
            appendedWhole = file.append(appended, &at);
            // Past a terabyte the file system may refuse to grow the file: the tail is set aside
            // all the same, and the archive keeps its whole records.
            FUZZ_CHECK(appendedWhole || fileSize + recordSize > (qint64(1) << 40), file.failure().reason);
            FUZZ_CHECK(!appendedWhole || at == count, QStringLiteral("appended at %1, count %2").arg(at).arg(count));
            FUZZ_CHECK(file.tailSetAside() == setAside, file.tailSetAside() ? file.tailSetAside()->failure.reason : QString());
            FUZZ_CHECK(file.count() == count + (appendedWhole ? 1 : 0), QString::number(file.count()));
        } else {
            const std::optional<ArchiveCut> done = file.setAsideCut();
            FUZZ_CHECK(done == setAside, done ? done->failure.reason : QStringLiteral("no cut"));
            FUZZ_CHECK(!file.cut(), QStringLiteral("still cut"));
            FUZZ_CHECK(file.count() == count, QString::number(file.count()));
        }
        FUZZ_CHECK(file.close(), file.failure().reason);
        const qint64 wholeBytes = count * recordSize;
        QFile asideFile(aside);
        const QByteArray tail = asideFile.open(QIODevice::ReadOnly) ? asideFile.readAll() : QByteArray();
        FUZZ_CHECK(tail.size() == cut->cutBytes, QStringLiteral("%1 bytes set aside of %2").arg(tail.size()).arg(cut->cutBytes));
        const QByteArray expectedRecords = appendedWhole ? appended : QByteArray();
        const qint64 archiveSize = QFileInfo(file.path()).size();
        FUZZ_CHECK(archiveSize == wholeBytes + expectedRecords.size(), QStringLiteral("archive of %1 bytes").arg(archiveSize));
        if (sparseTail == 0) {
            const QByteArray after = folder.readFile(name);
            FUZZ_CHECK(after.left(wholeBytes) + tail == content, QStringLiteral("archive and set-aside file are not the file"));
            FUZZ_CHECK(after.mid(wholeBytes) == expectedRecords, QStringLiteral("bytes after the whole records"));
        } else {
            // The tail lies in the hole, or straddles the written bytes and the hole.
            const QByteArray expectedTail = (content.size() > wholeBytes ? content.mid(wholeBytes) : QByteArray())
                                                .leftJustified(int(cut->cutBytes), '\0');
            FUZZ_CHECK(tail == expectedTail, QStringLiteral("set-aside bytes"));
        }
        return 0;
    }

    // An append to a whole file lands at the count, and everything before it stays.
    if (!file.append(appended, &at)) {
        // Past a terabyte a file system may refuse to grow the file (ext4 stops at 16 TiB): the
        // append then fails, and the file keeps its records. Below that it must succeed.
        FUZZ_CHECK(fileSize + recordSize > (qint64(1) << 40), file.failure().reason);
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
