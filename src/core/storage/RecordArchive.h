#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/storage/Merge.h"
#include "core/storage/RecordFile.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

// What the register windows do with their record file: save the card on screen over its record or
// after the last one, step through the records with the four browse buttons, and read every record
// for a list. Each call opens the file (creating it only when missing), works and closes it.

// What a read does with a record file cut inside its last record. The reads of a window that tells
// the clerk what they met set the cut tail aside (RecordFile::setAsideCut) and return the cut, so it
// is told once where it is first met; every other read reads the whole records only and says
// nothing, without the shared lock of a second look.
enum class CutTail { SetAside, LeftUntold };

// What a read of record files met beside what it read: the files it could not read at all
// (ArchiveReadFailure: what it read is not the archive), the cut files (ArchiveCut) and the records
// it passed over (UnreadableRecords). Every read that can fail returns it with its rows, record or
// count, so no caller takes an archive it could not read for an empty one; a window gathers those
// of its reads and tells them once (ReadArchiveForWindow). Each file is in each list once, in the
// order met.
struct ArchiveReadOutcome {
    std::vector<ArchiveReadFailure> failures; // each with the first reason met
    std::vector<ArchiveCut> cuts;
    std::vector<UnreadableRecords> unreadable; // a record met twice is there once
    bool read() const { return failures.empty(); }
    explicit operator bool() const { return read(); }
    void addFailure(const ArchiveReadFailure& failure);
    // A read of `file` that failed (its failure says why).
    void addFailure(const RecordFile& file);
    void addCut(const ArchiveCut& cut);
    void addCut(const std::optional<ArchiveCut>& cut);
    void addUnreadable(const QString& path, qint64 index);
    void add(const ArchiveReadOutcome& other);
};

// Rows read from a record file, with what the read met.
struct ArchiveRows {
    std::vector<QStringList> rows;
    ArchiveReadOutcome read;
};

// What a read made of a record file, none when it could not read it (or found nothing to make
// anything of, as the read says), with what the read met.
template <typename T>
struct ArchiveResult {
    std::optional<T> value;
    ArchiveReadOutcome read;
};

// The cut of an open file as `choice` meets it: with CutTail::SetAside, when the file is cut, its
// tail set aside, or why it could not be (the cut returned); nothing otherwise.
std::optional<ArchiveCut> MeetCut(RecordFile& file, CutTail choice);

// Saving the card on screen: the position the window shows names the record to overwrite,
// 1-based; an empty position appends.

// What a save came to: one outcome, and beside it the details that outcome has.
struct SaveResult {
    enum class Outcome {
        Saved,      // written over the record at `position`
        Appended,   // written after the last record, which `position` now is
        Conflicts,  // fields both changed (`conflicts`): nothing written; save again with the clerk's choices
        Refused,    // a rule refused the record (`refusal` says why, as the clerk reads it): a
                    // movement or a worked-out value of the merge that would not fit; nothing written
        Clash,      // a stored record stood against the new one (StoredRecordConflict: another
                    // document holds its number): nothing written
        Unreadable, // stored records the check could not read (`unreadable`): nothing written
        Replaced,   // the file no longer holds the position shown (records are never deleted, so only
                    // a file cut or replaced by hand does this): nothing written
        Cut,        // an append found the file cut and could not set its tail aside (`cut`): nothing
                    // was written over it, and the window tells the clerk this instead of its error
        Failed,     // `failure` (and `damaged`) says why; busy when another workstation kept the file
                    // locked longer than a writer waits: nothing written
    };
    Outcome outcome = Outcome::Failed;
    // Saved or Appended: the record is on the disk.
    bool written() const { return outcome == Outcome::Saved || outcome == Outcome::Appended; }

    QString position;      // the position shown once the record was written: its 1-based number
    FileFailure failure;   // Failed, Cut: why (the window shows it under its archive box)
    Refusal refusal;       // Refused: why, told to the clerk as a plain warning
    bool damaged = false;  // the failed write could not be undone: the file is neither old nor new
    std::optional<ArchiveCut> cut;          // Cut: the file and its whole records
    // Appended: the file was cut and its tail was set aside first (the window tells where).
    std::optional<ArchiveCut> tailSetAside;
    QByteArray stored;     // written: the record as it now stands in the archive
    // Saved: another workstation had changed the record since it was shown, and `stored` holds its
    // changes beside the clerk's: the window shows `stored`.
    bool merged = false;
    std::vector<FieldConflict> conflicts; // Conflicts: the fields both changed
    // Unreadable: the stored records the check could not read (0-based); a save that passes over
    // them is not stopped by them.
    std::vector<qint64> unreadable;
};

// Whether a stored record stands against the record about to be written (`candidate`): handed
// each other stored record in turn, with its 0-based index; the record a save overwrites is not
// handed over. Every record is handed over, also after one stood against it, so the caller can
// gather what it needs to tell the clerk. Last, once all were, it is handed no record (`stored`
// null) and the record count as `index`: whatever stands against the candidate outside the
// archive, or at a position the walk did not meet, stands there too, also in an empty archive.
using StoredRecordConflict = std::function<bool(const char* candidate, const char* stored, qint64 index)>;

// One save of the card on screen.
struct SaveRequest {
    QByteArray record{};   // the card as the screen makes it
    QString position{};    // the position the window shows
    // The record as the window showed it (loaded, or stored by its last save); empty when not
    // known. An append does not look at it. An overwrite with a `merge` layout and a known `shown`
    // re-reads the stored record under the lock and writes `record` as it is only while the stored
    // record still is `shown` and `choices` is empty. Otherwise the two are merged (MergeRecord)
    // and the result comes back `merged`: each field the clerk left as shown keeps the stored
    // value, each field the clerk changed takes the screen's (RecordMerge names the fields worked
    // out or moved instead), and a field both changed to other values takes the clerk's choice
    // while the archive holds the value it was about, or refuses the save with `conflicts`. A
    // known `shown` whose position the file no longer holds is `Replaced`. Not known, or with no
    // layout, `record` is written as it is over whatever is stored.
    QByteArray shown{};
    RecordMerge merge{}; // which fields merge, and how; no layout: nothing is merged
    // The clerk's answers to an earlier save's `conflicts`. With any answer the record is merged
    // even when the archive holds `shown` again: a value that went to another and back was changed
    // twice, and the answer, which was about the other value, no longer holds (asked again).
    std::vector<FieldChoice> choices{};
    bool passUnreadable = false; // a stored record the check cannot read does not stop the save
};

// The save of `request` over its record, or after the last one. Where given, `conflicts` runs over
// the other stored records under the lock the record is written under, so two workstations saving
// at once cannot both pass it; a record that stands against it stops the save (`Clash`), and
// one the check cannot read stops it (`Unreadable`) unless the request passes over those.
SaveResult SaveRecord(const QString& path, const SaveRequest& request,
                      const StoredRecordConflict& conflicts = StoredRecordConflict());

// The four browse buttons.
enum class BrowseButton { First, Previous, Next, Last };

// Where a browse press goes, from the position shown and the record count.
struct BrowseStep {
    enum class Action {
        Read,         // read record `index` and show it; the position shown becomes `position`
        Stay,         // nothing to read (previous at the first record, next at the last)
        EmptyArchive, // the file holds no record: tell the user; next also empties the position shown
        Invalid,      // the position is not a whole number, or names no stored record
    };
    Action action = Action::Stay;
    qint64 index = -1;
    std::optional<QString> position; // the new position shown, when it changes
    bool operator==(const BrowseStep&) const = default;
};
BrowseStep PlanBrowse(BrowseButton button, const QString& position, qint64 count);

// A whole browse press on a record file: the record is read whole before the window touches
// anything, so a failure leaves the window and its position exactly as they were.
struct BrowseRead {
    enum class Outcome { Loaded, Stay, EmptyArchive, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray record;               // Loaded: the record's bytes
    std::optional<QString> position; // the new position shown, when it changes
    FileFailure failure;             // Failed: why
    std::optional<ArchiveCut> cut; // the cut the press met (CutTail::SetAside), told once the record is shown
};
BrowseRead BrowseRecords(BrowseButton button, const QString& position, const QString& path, int recordSize,
                         CutTail cut);

// Opens the file (creating it when missing) and closes it again; gives why it could not be opened.
[[nodiscard]] FileFailure TouchRecordFile(const QString& path, int recordSize);

// Hands every record of the file, from the first to the last, to `visit` with its 0-based index.
// A record that cannot be read is passed over. What the walk met is returned: a failure when the
// file cannot be opened, counted or read to its end, the cut as `cut` chose, and the records passed
// over; a missing file is created empty.
ArchiveReadOutcome ForEachRecord(const QString& path, int recordSize, CutTail cut,
                                 const std::function<void(const QByteArray& record, qint64 index)>& visit);

// The same walk for the lists of large records, which read a few fields of each: the records come
// in large reads and are handed over as their bytes (recordSize of them), valid only during the
// call. Only the records counted at the start are read, so a record that another workstation
// appends meanwhile is not listed and no record is ever handed over half written.
// `counted` receives the number of records counted at the start, `unreadable` the 0-based index of
// each record passed over because it could not be read, for a reader that must not take what it
// could not see for nothing; the outcome names each such record either way.
ArchiveReadOutcome ForEachRecordData(const QString& path, int recordSize, CutTail cut,
                                     const std::function<void(const char* record, qint64 index)>& visit,
                                     qint64* counted = nullptr, std::vector<qint64>* unreadable = nullptr);
// The bytes of one read of that walk, which takes a whole number of records, at least one, a time.
qint64 ReadBlockBytes();

} // namespace tavorin
