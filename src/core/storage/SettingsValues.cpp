/*
 * Carries a settings section between the file and a window's controls, both ways, driven by a
 * table of keys. Reading fills the form and gathers the values that cannot be used; writing turns
 * the form back into one SettingValue per key, with its texts and its own comparison. These go to
 * a merge that runs inside the callback of IniFile::write, and its findings come out through the
 * SettingsWrite captured by reference.
 */
#include "core/storage/SettingsValues.h"

#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/common/Text.h"

#include <algorithm>
#include <utility>

namespace tavorin {

QString TooLongReason(int maxLength)
{
    return QStringLiteral("è più lungo dei %1 caratteri del suo campo").arg(maxLength);
}

void ReadSettingsValues(const IniFile& ini, const SettingsTable& table, FormTexts& form,
                        std::vector<SettingProblem>* problems)
{
    for (const SettingKey& k : table.keys) {
        const QString value = ini.read(table.section, k.key);
        // A radio pair skips the length and refusal tests below: any text but `ticked`, a blank
        // included, ticks the other button, so one of the two is always set.
        if (k.choice()) {
            const bool ticked = Trim(value) == k.ticked;
            form.setChecked(k.control, ticked);
            form.setChecked(k.other, !ticked);
            continue;
        }
        // The length is that of the text as read, not trimmed: with a maxLength of 5, five letters
        // and a trailing blank are refused.
        if (k.maxLength > 0 && value.size() > k.maxLength) {
            if (problems)
                problems->push_back({k.key, value, TooLongReason(k.maxLength)});
            form.set(k.control, QString());
            continue;
        }
        // Calling an empty std::function throws, so `refused` is tested first. A value already too
        // long never gets here, which keeps it to one problem for each key.
        if (const std::optional<QString> reason = k.refused ? k.refused(value) : std::nullopt) {
            if (problems)
                problems->push_back({k.key, value, *reason});
            form.set(k.control, QString());
            continue;
        }
        form.set(k.control, value);
    }
}

bool StillUnread(const QString& opened, const QString& shown) { return Trim(opened).isEmpty() && Trim(shown).isEmpty(); }

bool ClerksSettingsValue(const SettingKey& key, const FormTexts& opened, const FormTexts& shown,
                         const FormTexts* stored)
{
    // This test must come before the comparison with `opened`: a value a loaded document put on
    // screen may well differ from the opening one without the clerk having touched it.
    if (StillAsLoaded(shown, stored, key.control))
        return false;
    if (key.choice())
        return shown.checked(key.control) != opened.checked(key.control);
    return Trim(shown.get(key.control)) != Trim(opened.get(key.control));
}

SettingsWrite WriteClerksSettings(IniFile& ini, const QString& section, const std::vector<SettingValue>& values,
                                  const SettingsMerge& merge)
{
    SettingsWrite result;
    if (std::none_of(values.begin(), values.end(), [](const SettingValue& v) { return v.changed; })) {
        result.ok = true;
        return result;
    }
    // The write is the left operand of the &&, so the callback has already filled `result` when
    // its conflicts and refusal are looked at.
    result.ok = ini.write(section, [&](const IniFile::Now& now) -> std::optional<IniFile::Values> {
        SettingValuesMerge merged = MergeSettingValues(values, now, merge);
        // Handed over before the decision to write, so the caller gets the conflicts and merged
        // values even when nothing is written.
        result.conflicts = std::move(merged.conflicts);
        result.merged = std::move(merged.merged);
        result.refused = merged.refused;
        if (!result.conflicts.empty() || result.refused || merged.entries.empty())
            return std::nullopt;
        return std::move(merged.entries);
    }) && result.conflicts.empty() && !result.refused;
    return result;
}

SettingsWrite WriteChangedSettings(IniFile& ini, const SettingsWriteRequest& request)
{
    const FormTexts& opened = request.baseline.opened;
    const FormTexts& shown = request.shown;
    const FormTexts* stored = request.stored ? &*request.stored : nullptr;
    std::vector<SettingValue> values;
    for (const SettingKey& k : request.table.keys) {
        SettingValue v{k.key, k.control, {}, {}, ClerksSettingsValue(k, opened, shown, stored),
                       request.baseline.unread.contains(k.control), {}, {}};
        if (k.choice()) {
            // A radio pair reads `ticked` as ticked and anything else as not.
            v.opened = opened.checked(k.control) ? k.ticked : k.unticked;
            v.mine = shown.checked(k.control) ? k.ticked : k.unticked;
            // With `ticked` as "1", a blank and "0" compare equal, and so do "1" and " 1 "; "0"
            // and "1" do not.
            v.same = [ticked = k.ticked](const QString& a, const QString& b) {
                return (Trim(a) == ticked) == (Trim(b) == ticked);
            };
        } else {
            v.opened = Trim(opened.get(k.control));
            v.mine = Trim(shown.get(k.control));
            // Set only when the baseline holds the control; otherwise `read` keeps its empty
            // initial value.
            if (request.baseline.read.contains(k.control))
                v.read = Trim(request.baseline.read.get(k.control));
            if (k.shownAs)
                v.same = [shownAs = k.shownAs](const QString& a, const QString& b) { return shownAs(a) == shownAs(b); };
        }
        values.push_back(std::move(v));
    }
    return WriteClerksSettings(ini, request.table.section, values, request.merge);
}

QString SettingProblemsMessage(const QString& path, const std::vector<SettingProblem>& problems)
{
    QString text = QStringLiteral("Attenzione: il file \"%1\" contiene valori che non possono essere usati:").arg(path);
    for (const SettingProblem& p : problems) {
        QString shown = p.value;
        // Only the copy for the message is cut: 45 characters show as the first 40 and three dots.
        if (shown.size() > 40)
            shown = shown.left(40) + QStringLiteral("...");
        // The three texts go in with one arg call, so a "%1" inside a stored value is shown as it
        // is and not taken for a place to fill.
        text += QStringLiteral("\n- \"%1\" = \"%2\": %3").arg(p.key, shown, p.reason);
    }
    text += QStringLiteral("\n\nQuesti valori non vengono proposti; correggerli dalla finestra che li imposta.");
    return text;
}

} // namespace tavorin
