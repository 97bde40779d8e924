#include "core/storage/RecordArchive.h"

#include "core/common/FixedText.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/storage/RecordFile.h"
#include "core/common/Text.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace tavorin {

namespace {

QString positionText(qint64 index) { return QString::number(index + 1); }

// A save or browse the file failed: its reason, the system's error number behind it (which alone
// says whether the clerk is sent to the privileges of writing) and, of a save, whether the file
// could be put back as it was.
void failWith(SaveResult& result, const RecordFile& file)
{
    result.outcome = SaveResult::Outcome::Failed;
    result.failure = file.failure();
    result.damaged = file.damaged();
}
void failWith(BrowseRead& result, const RecordFile& file) { result.failure = file.failure(); }

BrowseStep step(BrowseStep::Action action, qint64 index = -1, std::optional<QString> position = std::nullopt)
{
    BrowseStep s;
    s.action = action;
    s.index = index;
    s.position = std::move(position);
    return s;
}

// The stored records of an open file, counted by the caller, in large reads; a block that cannot
// be read is read again record by record, passing over those that cannot be read. False, the walk
// stopped, when the file stayed locked by another workstation longer than a reader waits: its
// records are not unreadable, and none is passed over for it.
bool walkRecordData(RecordFile& file, qint64 count, const std::function<void(const char* record, qint64 index)>& visit,
                    const std::function<void(qint64 index)>& unreadable = {})
{
    const int recordSize = file.recordSize();
    const qint64 perBlock = std::max<qint64>(1, ReadBlockBytes() / recordSize);
    std::vector<char> block(size_t(std::min(perBlock, std::max<qint64>(count, 1)) * recordSize));
    for (qint64 first = 0; first < count; first += perBlock) {
        const qint64 records = std::min(perBlock, count - first);
        if (file.readRecords(first, records, block.data())) {
            for (qint64 i = 0; i < records; ++i)
                visit(block.data() + i * recordSize, first + i);
            continue;
        }
        if (file.failure().busy)
            return false;
        for (qint64 i = 0; i < records; ++i) {
            if (file.readRecords(first + i, 1, block.data()))
                visit(block.data(), first + i);
            else if (file.failure().busy)
                return false;
            else if (unreadable)
                unreadable(first + i);
        }
    }
    return true;
}

ArchiveReadFailure failureOf(const RecordFile& file)
{
    return {file.path(), file.failure()};
}

} // namespace

void ArchiveReadOutcome::addFailure(const ArchiveReadFailure& failure)
{
    if (std::none_of(failures.begin(), failures.end(), [&](const ArchiveReadFailure& f) { return f.path == failure.path; }))
        failures.push_back(failure);
}

void ArchiveReadOutcome::addCut(const ArchiveCut& cut)
{
    if (std::none_of(cuts.begin(), cuts.end(), [&](const ArchiveCut& c) { return c.path == cut.path; }))
        cuts.push_back(cut);
}

void ArchiveReadOutcome::addUnreadable(const QString& path, qint64 index)
{
    auto same = std::find_if(unreadable.begin(), unreadable.end(), [&](const UnreadableRecords& f) { return f.path == path; });
    if (same == unreadable.end())
        same = unreadable.insert(unreadable.end(), UnreadableRecords{path, {}});
    std::vector<qint64>& indexes = same->indexes;
    const auto at = std::lower_bound(indexes.begin(), indexes.end(), index);
    if (at == indexes.end() || *at != index)
        indexes.insert(at, index);
}

void ArchiveReadOutcome::addFailure(const RecordFile& file) { addFailure(failureOf(file)); }

void ArchiveReadOutcome::addCut(const std::optional<ArchiveCut>& cut)
{
    if (cut)
        addCut(*cut);
}

void ArchiveReadOutcome::add(const ArchiveReadOutcome& other)
{
    for (const ArchiveReadFailure& failure : other.failures)
        addFailure(failure);
    for (const ArchiveCut& cut : other.cuts)
        addCut(cut);
    for (const UnreadableRecords& file : other.unreadable)
        for (const qint64 index : file.indexes)
            addUnreadable(file.path, index);
}

std::optional<ArchiveCut> MeetCut(RecordFile& file, CutTail choice)
{
    if (choice == CutTail::LeftUntold)
        return std::nullopt; // no one to tell: the shared lock of a second look is not taken for nothing
    // Met by a window's read, the cut is put right at once: told once, and the archive goes on.
    return file.setAsideCut();
}

SaveResult SaveRecord(const QString& path, const SaveRequest& request, const StoredRecordConflict& conflicts)
{
    SaveResult result;
    const QByteArray& record = request.record;
    RecordFile file(path, int(record.size()));
    if (!file.open()) {
        failWith(result, file);
        return result;
    }
    // The check runs over the other stored records under the lock the record is then written
    // under: another workstation's save cannot come in between.
    QByteArray candidate = record;
    const auto noneStandsAgainst = [&](RecordFile& locked, qint64 count, qint64 self) {
        if (!conflicts)
            return true;
        bool refused = false;
        const bool walked = walkRecordData(
            locked, count,
            [&](const char* stored, qint64 at) {
                if (at != self && conflicts(candidate.constData(), stored, at))
                    refused = true;
            },
            [&](qint64 at) {
                if (at != self)
                    result.unreadable.push_back(at);
            });
        if (walked && conflicts(candidate.constData(), nullptr, count))
            refused = true;
        if (refused) {
            result.outcome = SaveResult::Outcome::Clash;
            return false;
        }
        if (!walked) { // only the lock of another workstation stops a walk
            failWith(result, locked);
            return false;
        }
        if (!result.unreadable.empty() && !request.passUnreadable) {
            result.outcome = SaveResult::Outcome::Unreadable;
            return false;
        }
        result.unreadable.clear();
        return true;
    };
    const QString shown = Trim(request.position);
    qint64 index = -1;
    if (shown.isEmpty()) {
        const auto check = [&](RecordFile& locked, qint64 count) { return noneStandsAgainst(locked, count, -1); };
        if (!(conflicts ? file.appendChecked(record, check, &index) : file.append(record, &index))) {
            if (const std::optional<ArchiveCut> cut = file.cutRefused()) {
                result.outcome = SaveResult::Outcome::Cut;
                result.cut = cut;
                result.failure = file.failure();
            } else if (result.outcome == SaveResult::Outcome::Failed) {
                failWith(result, file);
            }
            return result;
        }
        result.outcome = SaveResult::Outcome::Appended;
        result.tailSetAside = file.tailSetAside();
    } else {
        qint64 number = 0;
        if (!TryTextToInteger(shown, &number)) {
            result.failure.reason = QStringLiteral("La posizione \"%1\" non è un numero intero").arg(shown);
            return result;
        }
        // The same lock as an append's and an article import's: the record read here is the one
        // overwritten, with no other workstation's write in between.
        if (!file.lock()) {
            failWith(result, file);
            return result;
        }
        const qint64 count = file.count();
        if (count < 0) {
            failWith(result, file);
            return result;
        }
        // Records are never deleted, so a position shown always names a stored record; anything
        // else would write a record into a hole past the end of the file.
        if (number < 1 || number > count) {
            if (number >= 1 && request.shown.size() == record.size()) {
                result.outcome = SaveResult::Outcome::Replaced; // the record shown is no longer there
                return result;
            }
            result.failure.reason = QStringLiteral("La posizione %1 non corrisponde a nessuna scheda in archivio (%2 schede)").arg(number).arg(count);
            return result;
        }
        index = number - 1;
        if (request.merge.layout && request.shown.size() == record.size()) {
            QByteArray current;
            if (!file.read(index, &current)) {
                failWith(result, file);
                return result;
            }
            // Another workstation wrote this record since the window showed it (the same card or
            // document still, whatever it changed, since records never move); or the clerk
            // answered a question about it, and an answer holds only while the archive keeps the
            // value it was about: a value that went from the one shown to another and back was
            // changed twice, and the record, equal to the one shown, is merged all the same.
            if (current != request.shown || !request.choices.empty()) {
                MergedRecord merged = MergeRecord(request.merge, record, request.shown, current, request.choices);
                if (merged.refusal) { // asking about the rest would not lift it
                    result.outcome = SaveResult::Outcome::Refused;
                    result.refusal = std::move(*merged.refusal);
                    return result;
                }
                if (!merged.conflicts.empty()) {
                    result.outcome = SaveResult::Outcome::Conflicts;
                    result.conflicts = std::move(merged.conflicts);
                    return result;
                }
                candidate = std::move(merged.record);
                result.merged = true;
            }
        }
        if (!noneStandsAgainst(file, count, index))
            return result;
        if (!file.write(index, candidate)) {
            failWith(result, file);
            return result;
        }
        result.outcome = SaveResult::Outcome::Saved;
    }
    // Only now is the record surely on the disk: a network folder tells a delayed write error at
    // the close, and the file is then put back as it was.
    if (!file.close()) {
        failWith(result, file);
        return result;
    }
    result.position = positionText(index);
    result.stored = candidate;
    return result;
}

BrowseStep PlanBrowse(BrowseButton button, const QString& position, qint64 count)
{
    using Action = BrowseStep::Action;
    const QString shown = Trim(position);
    const auto read = [](qint64 index) { return step(Action::Read, index, positionText(index)); };
    const auto readIfStored = [&](qint64 index) {
        return index >= 0 && index < count ? read(index) : step(Action::Invalid);
    };

    switch (button) {
    case BrowseButton::First:
        return count == 0 ? step(Action::EmptyArchive) : read(0);
    case BrowseButton::Last:
        return count == 0 ? step(Action::EmptyArchive) : read(count - 1);
    case BrowseButton::Previous: {
        if (shown == QStringLiteral("1"))
            return step(Action::Stay);
        if (count == 0)
            return step(Action::EmptyArchive);
        if (shown.isEmpty())
            return read(0);
        qint64 p = 0;
        if (!TryTextToInteger(shown, &p))
            return step(Action::Invalid);
        return readIfStored(p - 2);
    }
    case BrowseButton::Next: {
        qint64 p = 0; // a card not yet stored counts as position 0
        if (!shown.isEmpty() && !TryTextToInteger(shown, &p))
            return step(Action::Invalid);
        if (count == 0)
            return step(Action::EmptyArchive, -1, QString());
        if (p >= count)
            return step(Action::Stay);
        return readIfStored(p);
    }
    }
    return step(Action::Invalid);
}

BrowseRead BrowseRecords(BrowseButton button, const QString& position, const QString& path, int recordSize,
                         CutTail cut)
{
    BrowseRead result;
    RecordFile file(path, recordSize);
    if (!file.open()) {
        failWith(result, file);
        return result;
    }
    const qint64 count = file.count();
    if (count < 0) {
        failWith(result, file);
        return result;
    }
    result.cut = MeetCut(file, cut);
    const BrowseStep step = PlanBrowse(button, position, count);
    switch (step.action) {
    case BrowseStep::Action::Stay:
        result.outcome = BrowseRead::Outcome::Stay;
        return result;
    case BrowseStep::Action::EmptyArchive:
        result.outcome = BrowseRead::Outcome::EmptyArchive;
        result.position = step.position;
        return result;
    case BrowseStep::Action::Invalid:
        result.failure.reason = QStringLiteral("La posizione \"%1\" non corrisponde a nessuna scheda in archivio").arg(Trim(position));
        return result;
    case BrowseStep::Action::Read:
        break;
    }
    if (!file.read(step.index, &result.record)) {
        failWith(result, file);
        result.record.clear();
        return result;
    }
    file.close();
    result.position = step.position;
    result.outcome = BrowseRead::Outcome::Loaded;
    return result;
}

FileFailure TouchRecordFile(const QString& path, int recordSize)
{
    RecordFile file(path, recordSize);
    if (!file.open())
        return file.failure();
    file.close();
    return {};
}

ArchiveReadOutcome ForEachRecord(const QString& path, int recordSize, CutTail cut,
                                 const std::function<void(const QByteArray& record, qint64 index)>& visit)
{
    // One buffer for every record; it is copied only when a visitor kept the last one.
    QByteArray bytes(recordSize, '\0');
    return ForEachRecordData(
        path, recordSize, cut,
        [&](const char* record, qint64 index) {
            std::memcpy(bytes.data(), record, size_t(recordSize));
            visit(bytes, index);
        });
}

qint64 ReadBlockBytes()
{
    // A quarter of a core's second-level cache: the block, and the system's pages it is copied
    // from, stay in that cache from one read to the next, so the copy writes into lines the cache
    // already holds and the walk then reads the records from it. A block larger than the cache
    // costs, on some machines, as much as reading record by record.
    static const qint64 bytes = [] {
        const long level2 = ::sysconf(_SC_LEVEL2_CACHE_SIZE);
        const qint64 quarter = level2 > 0 ? qint64(level2) / 4 : qint64(256) << 10;
        return std::clamp<qint64>(quarter, qint64(64) << 10, qint64(1) << 20);
    }();
    return bytes;
}

ArchiveReadOutcome ForEachRecordData(const QString& path, int recordSize, CutTail cut,
                                     const std::function<void(const char* record, qint64 index)>& visit,
                                     qint64* counted, std::vector<qint64>* unreadable)
{
    ArchiveReadOutcome met;
    RecordFile file(path, recordSize);
    const auto fail = [&] {
        met.addFailure(file);
        return met;
    };
    if (!file.open())
        return fail();
    const qint64 count = file.count();
    if (count < 0)
        return fail();
    if (counted)
        *counted = count;
    met.addCut(MeetCut(file, cut));
    const bool walked = walkRecordData(file, count, visit, [&](qint64 at) {
        met.addUnreadable(path, at);
        if (unreadable)
            unreadable->push_back(at);
    });
    file.close();
    if (!walked)
        return fail();
    return met;
}

} // namespace tavorin
