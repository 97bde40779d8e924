/*
 * Merges a clerk's edits with what has been stored since they were shown, for fixed-layout records
 * and for settings values. MergeRecord starts from the stored bytes and lays over them the fields
 * and groups whose text the clerk changed; movements go through the area's own rule, the rest
 * through ClerksChoice, and what that leaves open is returned as conflicts. AddGoodsLineMerge
 * prepares a RecordMerge beforehand with groups for the goods lines and a rework step, which
 * MergeRecord runs last and only on a settled record. MergeSettingValues puts the same question to
 * ClerksChoice value by value.
 */
#include "core/storage/Merge.h"

#include "core/common/FixedText.h"
#include "core/common/FormTexts.h"
#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace tavorin {

std::optional<QString> MovedQuantity(const QString& stored, double by)
{
    double now = 0;
    if (!TryTextToNumber(Trim(stored), &now))
        return std::nullopt;
    return QuantityText(now + by);
}

std::optional<bool> ClerksChoice(const std::vector<FieldChoice>& choices, const QString& name, const QString& held,
                                 bool storedChanged, bool alike)
{
    // Searched from the back, so a later answer about the same name outweighs an earlier one.
    const auto choice =
        std::find_if(choices.rbegin(), choices.rend(), [&](const FieldChoice& c) { return c.field == name; });
    if (choice != choices.rend() && choice->theirs == held)
        return choice->keepMine;
    if (alike)
        return true;
    // An answer about another value forces a new question even with `storedChanged` false. Shown
    // 5, answered while the archive held 7, archive back at 5: the result is nothing, not the
    // clerk's value.
    if (choice != choices.rend() || storedChanged)
        return std::nullopt;
    return true;
}

MergedRecord MergeRecord(const RecordMerge& merge, const QByteArray& mine, const QByteArray& shown,
                         const QByteArray& current, const std::vector<FieldChoice>& choices)
{
    const RecordLayout& layout = *merge.layout;
    MergedRecord result;
    // The stored record is the ground: what lies outside every field stays as the archive holds it.
    QByteArray& merged = result.record;
    // The copy shares its bytes with `current` until the first `data()` call detaches it, so
    // `current` itself is never altered.
    merged = current;
    const auto take = [&](const FieldSpec& field) {
        // A field takes `width` + 1 bytes from its offset, and all of them are copied as the
        // screen's record has them. Both records must therefore be as long as the layout reaches.
        std::memcpy(merged.data() + field.offset, mine.constData() + field.offset, size_t(field.width) + 1);
    };
    // Compared as the texts the clerk sees: a field stored with other bytes after its text, or a
    // longer length byte, was not changed by being shown and saved again.
    const auto text = [](const QByteArray& record, const FieldSpec& field) {
        return FieldText(record.constData(), field);
    };
    QHash<QString, const MergeGroup*> grouped;
    for (const MergeGroup& group : merge.groups)
        for (const QString& name : group.fields)
            grouped.insert(name, &group);
    std::vector<const MergeGroup*> done;

    for (const FieldSpec& field : layout.fields()) {
        if (std::find(merge.derived.begin(), merge.derived.end(), field.name) != merge.derived.end())
            continue; // worked out again from the merged record
        if (const MergeGroup* group = grouped.value(field.name)) {
            // The whole group where its first field stands, so the clerk is asked in the layout's order.
            if (std::find(done.begin(), done.end(), group) != done.end())
                continue;
            done.push_back(group);
            // The flags are gathered over the whole group, so changes to different members still
            // meet. With a date shown as 1/3, the clerk's 2/3 and a stored 1/4 set both changed
            // flags and clear `alike`, and the clerk is asked.
            bool mineChanged = false, storedChanged = false, alike = true;
            QStringList held;
            for (const QString& name : group->fields) {
                const FieldSpec& member = layout.field(name);
                const QString onScreen = text(mine, member), wasShown = text(shown, member),
                              stored = text(current, member);
                mineChanged = mineChanged || onScreen != wasShown;
                storedChanged = storedChanged || stored != wasShown;
                alike = alike && onScreen == stored;
                held.append(stored);
            }
            if (!mineChanged)
                continue;
            // Joined with a null character so that neighbouring values cannot run together: "1"
            // and "23" must not equal "12" and "3" when an answer is matched against it. Blank
            // members stay in, unlike in the told texts.
            const QString whole = held.join(QChar(0));
            const std::optional<bool> keepMine = ClerksChoice(choices, group->name, whole, storedChanged, alike);
            if (!keepMine) {
                const auto told = [&](const QByteArray& record) {
                    QStringList values;
                    for (const QString& name : group->told.empty() ? group->fields : group->told)
                        if (const QString value = Trim(text(record, layout.field(name))); !value.isEmpty())
                            values.append(value);
                    return values.join(QStringLiteral(", "));
                };
                result.conflicts.push_back({group->name, told(mine), told(current), whole});
                continue;
            }
            // Every member is taken, also those the clerk left alone, so nothing of the stored
            // side remains in the group.
            if (*keepMine)
                for (const QString& name : group->fields)
                    take(layout.field(name));
            continue;
        }
        const QString onScreen = text(mine, field);
        const QString wasShown = text(shown, field);
        const QString stored = text(current, field);
        if (onScreen == wasShown)
            continue;
        // With 10 shown, 8 on the screen and 7 stored, the rule is given "7" and -2. If either of
        // the clerk's two texts is no number there is no difference to apply, and the field merges
        // like an ordinary one.
        double screen = 0, was = 0;
        if (merge.move && std::find(merge.movements.begin(), merge.movements.end(), field.name) != merge.movements.end()
            && TryTextToNumber(Trim(onScreen), &screen) && TryTextToNumber(Trim(wasShown), &was)) {
            const MovedField moved = merge.move(stored, screen - was);
            if (moved.text) {
                WriteFixedText(merged.data() + field.offset, field.width, *moved.text);
                continue;
            }
            if (moved.refused) {
                // The first refusal is kept and the loop goes on; later conflicts may still be
                // collected, but the record is no longer writable and the rework is skipped.
                if (!result.refusal)
                    result.refusal = moved.refused;
                continue;
            }
        }
        const std::optional<bool> keepMine = ClerksChoice(choices, field.name, stored, stored != wasShown, stored == onScreen);
        if (!keepMine) {
            result.conflicts.push_back({field.name, onScreen, stored, stored});
            continue;
        }
        if (*keepMine)
            take(field);
    }
    // `merged` refers to `result.record`, so the rework edits the very record that is returned. It
    // has to follow the loop, because it computes from the fields finally chosen.
    if (result.writable() && merge.rework)
        result.refusal = merge.rework(merged);
    return result;
}

// `merge.layout` must be set before this call and outlive the merge: the rework keeps the pointer
// as it is now. Groups and derived names are appended to those already there.
void AddGoodsLineMerge(RecordMerge& merge)
{
    // The columns the clerk fills, and the ones the totals work out from them.
    const auto workedOut = [](const GoodsColumn& column) {
        return QLatin1String(column.prefix) == QLatin1String("Imponibile") ||
               QLatin1String(column.prefix) == QLatin1String("PrezzoTot");
    };
    for (int line = 1; line <= GoodsLineCount; ++line) {
        MergeGroup group{GoodsLineName(line), {}, {}};
        for (const GoodsColumn& column : GoodsColumns) {
            const QString field = FormTexts::line(QLatin1String(column.prefix), line);
            if (workedOut(column))
                merge.derived.push_back(field);
            else
                group.fields.push_back(field);
        }
        // PrezzoTot is a derived column, so it is shown in the question as each side's record
        // holds it, yet takes no part in deciding whether the line conflicts.
        for (const char* told : {"Quant", "DescBene", "PrezzoTot"})
            group.told.push_back(FormTexts::line(QLatin1String(told), line));
        merge.groups.push_back(std::move(group));
    }
    for (const char* total : GoodsTotals)
        merge.derived.push_back(QLatin1String(total));

    const RecordLayout* layout = merge.layout;
    // The capture copies the earlier rework before the assignment replaces it, so reworks chain:
    // the older one runs first, and its refusal stops this one.
    merge.rework = [layout, before = merge.rework](QByteArray& record) -> std::optional<Refusal> {
        if (before)
            if (std::optional<Refusal> refused = before(record))
                return refused;
        // The totals read the texts by their controls' names: "txt" + field for a line's column,
        // the totals' own names.
        const auto control = [](const QString& field) {
            return field.startsWith(QLatin1String("lbl")) ? field : QStringLiteral("txt") + field;
        };
        // The block only supplies the names of the fields to handle; where they lie in the record
        // comes from `layout`, whose offsets may differ.
        RecordLayout block;
        AppendGoodsLineBlock(block);
        FormTexts texts;
        for (const FieldSpec& field : block.fields())
            texts.set(control(field.name), FieldText(record.constData(), layout->field(field.name)));
        // A cell the merged record holds that is no number is refused naming it, as the grid names it.
        if (std::optional<Refusal> refused = ComputeLineTotals(texts))
            return refused;
        // Reached only once the totals are computed, so a refusal there leaves the record without
        // any of these writes. All fields of the block are written back, the entered ones
        // included.
        for (const FieldSpec& field : block.fields()) {
            const FieldSpec& stored = layout->field(field.name);
            WriteFixedText(record.data() + stored.offset, stored.width, texts.get(control(field.name)));
        }
        return std::nullopt;
    };
}

SettingValuesMerge MergeSettingValues(const std::vector<SettingValue>& values,
                                      const std::function<QString(const QString& key)>& held,
                                      const SettingsMerge& merge)
{
    SettingValuesMerge result;
    const auto same = [](const SettingValue& v, const QString& a, const QString& b) {
        return v.same ? v.same(a, b) : Trim(a) == Trim(b);
    };
    for (const SettingValue& v : values) {
        const QString now = held(v.key);
        MergedSetting merged{now, false, now};
        if (v.changed) {
            // `read` goes before `opened` as the base. If the file held 0 while the window showed
            // its own default 5, a file still at 0 counts as unchanged; against `opened` it would
            // look like another workstation's change.
            const bool storedChanged = !v.unread && !same(v, now, v.read.value_or(v.opened));
            const std::optional<bool> keepMine =
                ClerksChoice(merge.choices, v.field, now, storedChanged, same(v, now, v.mine));
            if (!keepMine) {
                // A single value is its own whole, so `now` serves both as the text shown and as
                // the one an answer must name.
                result.conflicts.push_back({v.field, v.mine, now, now});
            } else if (*keepMine) {
                result.entries.emplace_back(v.key, v.mine);
                merged = {v.mine, true, now};
            }
        }
        // Pushed for every value, in conflict or untouched too, so `merged` keeps the same indexes
        // as `values`.
        result.merged.push_back(merged);
    }
    // The check sees the unchanged values along with the clerk's. `entries` is not emptied on a
    // conflict or a refusal, so a caller must look at both before writing it.
    if (result.conflicts.empty() && merge.check && !merge.check(result.merged))
        result.refused = true;
    return result;
}

// Lays the differences between `before` and `after` over `stored`, or over an empty set when it is
// null. With A=1, B=2 before, A=1, B=3 after and A=9, B=2 stored, the result is A=9, B=3. A key
// missing from `after` keeps its stored value.
FormTexts StoredSettingsAfterMerge(const FormTexts& before, const FormTexts& after, const FormTexts* stored)
{
    FormTexts result = stored ? *stored : FormTexts();
    for (auto value = after.values().cbegin(); value != after.values().cend(); ++value)
        if (Trim(before.get(value.key())) != Trim(value.value()))
            result.set(value.key(), value.value());
    return result;
}

} // namespace tavorin
