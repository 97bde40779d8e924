#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/Refusal.h"

namespace tavorin {

class RecordLayout;

// How the clerk's changes meet another workstation's: a save over a stored record that was changed
// since it was shown, and a settings write over a file changed since the window read it. One rule
// for both (ClerksChoice); the areas give only their tables (which fields, which groups, which are
// worked out), and the windows only ask the clerk.

// A field that the clerk and another workstation both changed, each to another value, since the
// record was shown: the clerk chooses which to keep.
// A group of fields that merge as one (MergeGroup) is one such field, named by the group's name.
struct FieldConflict {
    QString field;  // its name in the record's layout, or the group's name
    QString mine;   // what the screen holds (of a group: its `told` fields, the blank ones left out)
    QString theirs; // what the archive holds now (likewise)
    // What the archive holds now, whole (of a group: every field of it), which the clerk's choice
    // names back (`FieldChoice::theirs`).
    QString held;
    bool operator==(const FieldConflict&) const = default;
};
// The clerk's choice for such a field, valid only while the archive still holds `theirs` there
// (the conflict's `held`): once it holds anything else, the clerk is asked again.
struct FieldChoice {
    QString field;
    QString theirs;
    bool keepMine = true;
};

// Whether the clerk's value of `name`, which the clerk changed, is written over what the archive
// holds there now (`held`): the clerk's latest answer about it, while it was about that very value;
// the clerk's value where the archive holds it too (`alike`) or kept the value shown
// (`storedChanged` false); otherwise nothing, and the clerk is asked: the archive changed it
// otherwise, or changed it again since the answer, to whatever value, the one first shown
// included. One rule for a record's fields and a settings file's values alike.
std::optional<bool> ClerksChoice(const std::vector<FieldChoice>& choices, const QString& name, const QString& held,
                                 bool storedChanged, bool alike);

// Fields that are one thing to the clerk and merge as one, such as a document's customer (every
// field its picker writes) or a card's date (day, month, year): a record mixed from two saves
// would hold a customer or a date that neither side entered. When only one side changed any of
// them, that side's are all taken; when both changed them otherwise, the clerk chooses one side's
// for the whole group, asked once, each side shown by the group's `told` fields.
struct MergeGroup {
    QString name;                // the group as the clerk knows it (or a control whose caption names it)
    std::vector<QString> fields; // in the record's layout: the ones the clerk enters
    std::vector<QString> told;   // what the question shows of each side; empty: `fields`
};

// How a save over a stored record meets another workstation's change to it. The record at a
// position is always the same card or document (records are never deleted or moved): its name,
// code or number merge as any other field. Only what a clerk enters is merged: the fields worked
// out from others (`derived`) are neither merged nor asked about, but worked out again from the
// merged record (`rework`), as the window's own save works them out. A quantity that every save
// moves (`movements`: an article's stock, which imports lower elsewhere) takes the clerk's
// movement (the screen's value less the one shown) over the value stored now, by the area's one
// rule for it (`move`), and is never asked about unless the stored one is no number.
// What a quantity a save moves comes to (RecordMerge::move): its new text; or the rule's refusal,
// nothing written (`refused`); or neither, where the stored quantity is no number and the field is
// asked about as one both changed.
struct MovedField {
    std::optional<QString> text;
    std::optional<Refusal> refused;
};

struct RecordMerge {
    const RecordLayout* layout = nullptr;
    std::vector<MergeGroup> groups{};
    std::vector<QString> derived{};
    std::vector<QString> movements{};
    // A quantity of `movements` moved from its stored text by `by`.
    std::function<MovedField(const QString& stored, double by)> move{};
    // Works the derived fields out again in a merged record; its refusal when they cannot be (a
    // value that would not fit, a number that cannot be read): nothing is then written.
    std::function<std::optional<Refusal>(QByteArray& record)> rework{};
};

// A quantity that saves move (`RecordMerge::movements`): `stored` moved by `by`, rounded as every
// quantity is (QuantityText); nothing when `stored` is no number. An article's stock moves by it
// through MoveStock, which adds the one rule for a stock its record cannot hold.
std::optional<QString> MovedQuantity(const QString& stored, double by);

// What a merge comes to (MergeRecord): the record to write, or the fields both changed that the
// clerk must choose (`conflicts`), or the refusal of a rule: of a movement or of the rework. The
// record is to be written only when there is neither.
struct MergedRecord {
    QByteArray record;
    std::vector<FieldConflict> conflicts;
    std::optional<Refusal> refusal;
    bool writable() const { return conflicts.empty() && !refusal; }
};

// The record a save over `current` (the stored record now) writes, from what the screen makes
// (`mine`) and what it showed (`shown`). It is merged field by field over the merge's layout,
// group by group over its groups and movement by movement. The fields and groups both changed
// that no choice settles are its `conflicts`. A movement its rule refuses refuses the merge; else,
// with no conflict, the derived fields are worked out again on the merged record (`rework`), which
// may refuse it too.
MergedRecord MergeRecord(const RecordMerge& merge, const QByteArray& mine, const QByteArray& shown,
                         const QByteArray& current, const std::vector<FieldChoice>& choices);

// One value of a section as a window holds it: its `key` in the file, the `field` that shows it
// (what a conflict names), the value the window's change rests on (`opened`: what the file held
// when the window read it) and the clerk's value (`mine`), written only where `changed`. A value
// the window could not read (`unread`: the file unreadable at the opening, or the value not of its
// kind) has nothing to stand against the clerk's. `same` compares two values as the window reads
// them (by default as trimmed texts). Another workstation changed the value only where the file
// holds another than it held at the opening: `read`, where the window showed a value of its own in
// place of the file's (a first start's default, shown where the file held none); else `opened`.
struct SettingValue {
    QString key{};
    QString field{};
    QString opened{};
    QString mine{};
    bool changed = false;
    bool unread = false;
    std::function<bool(const QString& a, const QString& b)> same{};
    std::optional<QString> read{};
};

// A value as the write would leave the file: the clerk's (`clerks`) or the file's as it was; and
// what the file held under the lock (`held`).
struct MergedSetting {
    QString value;
    bool clerks = false;
    QString held;
    bool operator==(const MergedSetting&) const = default;
};

// What a write goes by besides the values: the clerk's answers about values another workstation
// changed too (each holds only while the file keeps the value asked about), and the window's own
// rule over the values as the write would leave them (in the order given), which refuses the write
// when false (the VAT rates: never two equal).
struct SettingsMerge {
    std::vector<FieldChoice> choices{};
    std::function<bool(const std::vector<MergedSetting>& merged)> check{};
};

// What the values of a settings write come to against the file as it is now (`held`, a key's value
// under the lock): each value the clerk changed, one the file still holds as the window read it,
// or holds as the clerk's already, is the clerk's; one another workstation changed otherwise is the
// clerk's choice (ClerksChoice), else it goes to `conflicts`. Only with no conflict do the merged
// values go to the merge's check, which may refuse them. `entries` are the clerk's values to write
// (key, value), all of them or none.
struct SettingValuesMerge {
    std::vector<FieldConflict> conflicts;
    bool refused = false;
    std::vector<MergedSetting> merged; // in the order of the values
    std::vector<std::pair<QString, QString>> entries;
};
SettingValuesMerge MergeSettingValues(const std::vector<SettingValue>& values,
                                      const std::function<QString(const QString& key)>& held,
                                      const SettingsMerge& merge);

} // namespace tavorin
