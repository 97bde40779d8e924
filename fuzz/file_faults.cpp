// The file layer under any sequence of failing file calls: the input decides, call by call, whether
// the call goes through, fails (no space, I/O error, read-only, interrupted) or, for a write, stores
// only part of its bytes; a whole file may have to be written over the old one, in a folder that
// refuses new files. Whatever happens, a record append or rewrite and a whole-file write that
// report success leave exactly the new content, and one that reports failure leaves the file byte
// for byte as it was and no temporary file behind; a rewrite may say instead that the old bytes
// could not be put back, and only then may the file differ; and a new file may stay behind only
// where its removal failed too.
#include "support/Fuzz.h"

#include "core/storage/AtomicFile.h"
#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/RecordFile.h"

#include <QDir>
#include <cerrno>

using namespace tavorin;

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    // 0 append, 1 rewrite in place, 2 whole file, 3 whole file in a folder that refuses new files
    const int operation = in.number(3);
    const int recordSize = 1 + int(in.number(63));
    const QByteArray old = in.bytes(in.number(400));
    const qint64 index = in.number(8);
    const QByteArray record = in.bytes(size_t(recordSize)).leftJustified(recordSize, 'N');
    const QByteArray plan = in.bytes(64); // one byte a call; past its end every call goes through

    fuzz::ScratchDataFolder folder;
    const char* name = "Archivio.dat";
    FUZZ_CHECK(folder.writeFile(name, old), QStringLiteral("scratch file"));
    const QStringList entriesBefore = Entries(DataFolder::path());

    size_t call = 0;
    bool removalFailed = false; // then a new file may stay behind, and nothing can help it
    filecalls::SetFaultPlan([&](const filecalls::CallSite& site) {
        const filecalls::Call kind = site.call;
        const size_t bytes = site.bytes;
        filecalls::Verdict verdict;
        if (operation == 3 && kind == filecalls::Call::Create)
            return filecalls::Verdict{EACCES};
        if (call >= size_t(plan.size()))
            return verdict;
        const uint8_t b = uint8_t(plan[qsizetype(call++)]);
        if (kind == filecalls::Call::Remove && b % 8 < 4)
            removalFailed = true;
        switch (b % 8) {
        case 0:
            verdict.error = ENOSPC;
            break;
        case 1:
            verdict.error = EIO;
            break;
        case 2:
            verdict.error = EROFS;
            break;
        case 3:
            verdict.error = EINTR;
            break;
        case 4:
            if (kind == filecalls::Call::Write)
                verdict.shortTo = bytes * (b >> 3) / 32;
            break;
        default:
            break;
        }
        return verdict;
    });

    bool ok = false;
    bool damaged = false; // a write that says it could not put the old bytes back
    bool unconfirmed = false; // renamed into place, but its folder could not be flushed: told, yet new
    QString error;
    QByteArray expected;
    const QString path = folder.file(name);
    if (operation >= 2) {
        expected = record.repeated(1 + int(index));
        WholeFileWriter writer(path);
        ok = writer.open() && writer.write(expected.constData(), expected.size()) && writer.commit();
        error = writer.failure().reason;
        damaged = writer.damaged();
        unconfirmed = writer.failure().unconfirmed;
    } else {
        RecordFile file(path, recordSize);
        // The records the file holds, known here rather than asked of a file whose calls may fail.
        const qint64 count = old.size() / recordSize;
        if (file.open()) {
            if (operation == 0) {
                qint64 at = -1;
                ok = file.append(record, &at);
                FUZZ_CHECK(!ok || at == count, QStringLiteral("appended at %1 of %2").arg(at).arg(count));
                expected = old.left(count * recordSize) + record;
            } else {
                const qint64 target = count > 0 ? index % count : 0;
                ok = count > 0 && file.write(target, record);
                expected = old;
                if (count > 0)
                    expected.replace(target * recordSize, recordSize, record);
            }
            // The close is part of the write: a delayed write error is told there.
            ok = file.close() && ok;
            error = file.failure().reason;
            damaged = file.damaged();
        }
    }
    filecalls::SetFaultPlan({});

    const QByteArray now = folder.readFile(name);
    // An append that meets a cut tail sets its bytes aside in a file of their own before it cuts the
    // archive back to its whole records: that file is the one new entry the folder may gain, and it
    // holds the tail whole. Whether the archive was cut after it or not, no byte is lost.
    QStringList entriesAfter = Entries(DataFolder::path());
    const QString asideName = QString::fromLatin1(name) + QStringLiteral(".scheda-tronca");
    QByteArray before = old;
    if (entriesAfter.removeOne(asideName)) {
        const qint64 whole = operation < 2 ? old.size() / recordSize * recordSize : old.size();
        FUZZ_CHECK(whole < old.size(), QStringLiteral("a tail set aside from an archive with no cut tail"));
        FUZZ_CHECK(folder.readFile(asideName.toLatin1().constData()) == old.mid(whole),
                   QStringLiteral("the set-aside file holds other bytes than the cut tail"));
        if (now.size() < old.size())
            before = old.left(whole);
    }
    if (ok) {
        FUZZ_CHECK(now == expected, QStringLiteral("a success left %1 bytes, not the %2 expected").arg(now.size()).arg(expected.size()));
    } else if (unconfirmed) {
        FUZZ_CHECK(now == expected, QStringLiteral("an unconfirmed write left %1 bytes, not the %2 written").arg(now.size()).arg(expected.size()));
    } else if (!damaged) {
        FUZZ_CHECK(now == before, QStringLiteral("a failure changed the file (%1 bytes, %2 before): %3").arg(now.size()).arg(before.size()).arg(error));
    }
    FUZZ_CHECK(removalFailed || entriesAfter == entriesBefore, QStringLiteral("a file was left behind"));
    return 0;
}
