#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavorin {

// What the register windows share about the record shown on their card: its position
// (lblPosizione, 1-based, empty for a card not yet saved), saving it, and the four browse buttons.

// Saving the card on screen: the position names the record to overwrite; an empty position
// appends (under the file's lock).
struct SaveResult {
    bool ok = false;
    bool appended = false; // which confirmation the window shows
    QString position;      // lblPosizione after a successful save: the record's 1-based number
    QString error;         // why it failed (the window shows its archive error)
};
// Opens the file at `path` (created when missing) with records of record.size() bytes and writes
// `record` at `position`, or appends it.
SaveResult SaveRecordAt(const QString& path, const QByteArray& record, const QString& position);

// The four browse buttons.
enum class BrowseButton { First, Previous, Next, Last };

// Where a browse press goes, from the position shown and the record count.
struct BrowseStep {
    enum class Action {
        Read,         // read record `index` and show it; lblPosizione becomes `position`
        Stay,         // nothing to read (previous at the first record, next at the last)
        EmptyArchive, // the file holds no record: tell the user; next also empties lblPosizione
        Invalid,      // the position is not a whole number, or names no stored record
    };
    Action action = Action::Stay;
    qint64 index = -1;
    std::optional<QString> position; // the new text of lblPosizione, when it changes
    bool operator==(const BrowseStep&) const = default;
};
BrowseStep PlanBrowse(BrowseButton button, const QString& position, qint64 count);

// A whole browse press on a record file: the record is read whole before anything is applied, so
// a failure leaves the window and its position exactly as they were.
struct BrowseRead {
    enum class Outcome { Loaded, Stay, EmptyArchive, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray record;               // Loaded: the record's bytes
    std::optional<QString> position; // the new text of lblPosizione, when it changes
    QString error;
};
BrowseRead BrowseRecordFile(BrowseButton button, const QString& position, const QString& path, int recordSize);

} // namespace tavorin
