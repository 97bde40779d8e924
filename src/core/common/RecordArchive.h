#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavorin {

// Saving and browsing the card on screen of a register window, whatever its record type: the
// window's position label (lblPosizione) names the record shown, 1-based, and is empty for a card
// not yet stored.

// Saving: the position names the record to overwrite; an empty position appends.
struct SaveResult {
    bool ok = false;
    bool appended = false; // which confirmation the window shows
    QString position;      // lblPosizione after a successful save: the record's 1-based number
    QString error;         // why it failed (the window shows its archive error)
};
SaveResult SaveRecord(const QString& path, int recordSize, const QByteArray& record, const QString& position);

// The four browse buttons.
enum class BrowseButton { First, Previous, Next, Last };

// Where a browse press goes, from the position shown and the record count.
struct BrowseStep {
    enum class Action {
        Read,         // read record `index` and show it; lblPosizione becomes `position`
        Stay,         // nothing to read (previous at the first record, next at the last)
        EmptyArchive, // the archive holds no record: tell the user; next also empties lblPosizione
        Invalid,      // the position is not a whole number, or names no stored record
    };
    Action action = Action::Stay;
    qint64 index = -1;
    std::optional<QString> position; // the new text of lblPosizione, when it changes
    bool operator==(const BrowseStep&) const = default;
};
BrowseStep PlanBrowse(BrowseButton button, const QString& position, qint64 count);

// A whole browse press on a record file: the record is read whole before the window is touched,
// so a failure leaves nothing to apply and the window and its position stay as they were.
struct RecordBrowse {
    enum class Outcome { Loaded, Stay, EmptyArchive, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray record;               // Loaded: the record's bytes
    std::optional<QString> position; // the new text of lblPosizione, when it changes
    QString error;
};
RecordBrowse BrowseRecord(const QString& path, int recordSize, BrowseButton button, const QString& position);

} // namespace tavorin
