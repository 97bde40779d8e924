/*
 * Keeps track of which settings values on screen are the clerk's, so that a new document and the
 * closing write treat them apart from values of the file or of a stored document. SettingsOnScreen
 * holds the table, the baseline and the stored document's values, and hands them to the free
 * functions, which keep no state. open must come before forNewDocument, renew and write, as these
 * dereference the table pointer it sets. For a new document, forNewDocument has to run before
 * renew, which replaces the baseline and drops the stored values it tests by.
 */
#include "core/app/SettingsOnScreen.h"

#include "core/app/ProgramSettings.h"
#include "core/common/Text.h"
#include "core/storage/IniFile.h"

#include <algorithm>

namespace tavorin {

QStringList UnreadSettings(const IniFile& ini, const SettingsTable& table)
{
    QStringList unread;
    std::vector<SettingProblem> problems;
    const bool whole = ini.readable() && !ForeignSettingsFile(ini);
    if (whole) {
        // The values are thrown away: this reading is made for the problems it reports, matched
        // below to the controls by key.
        FormTexts ignored;
        ReadSettingsValues(ini, table, ignored, &problems);
    }
    for (const SettingKey& k : table.keys)
        if (!whole || std::any_of(problems.begin(), problems.end(), [&](const SettingProblem& p) { return p.key == k.key; }))
            unread << k.control;
    return unread;
}

SettingsBaseline ReadSettingsBaseline(const IniFile& ini, const SettingsTable& table, const FormTexts& shown)
{
    // `opened` is what the window shows and `read` what the file gives, filled in below; the two
    // are kept apart.
    SettingsBaseline baseline{shown, {}, UnreadSettings(ini, table)};
    ReadSettingsValues(ini, table, baseline.read, nullptr);
    return baseline;
}

SettingsBaseline NewDocumentSettingsBaseline(const SettingsTable& table, const SettingsBaseline& before,
                                             const SettingsBaseline& now, const FormTexts& shown,
                                             const FormTexts* stored)
{
    // `unread` starts empty because each mark must come from the same side as its value; the loop
    // refills it in the table's order.
    SettingsBaseline result{now.opened, now.read, {}};
    for (const SettingKey& k : table.keys) {
        const SettingsBaseline& from = ClerksSettingsValue(k, before.opened, shown, stored) ? before : now;
        for (const QString& control : k.choice() ? QStringList{k.control, k.other} : QStringList{k.control}) {
            result.opened.set(control, from.opened.get(control));
            result.read.set(control, from.read.get(control));
        }
        if (from.unread.contains(k.control))
            result.unread << k.control;
    }
    return result;
}

FormTexts SettingsForNewDocument(const SettingsTable& table, const FormTexts& current, const FormTexts& opened,
                                 const FormTexts& shown, const FormTexts* stored)
{
    FormTexts result;
    for (const SettingKey& k : table.keys) {
        // The same test as in NewDocumentSettingsBaseline, so a value kept on screen here also
        // keeps its old baseline there.
        const FormTexts& from = ClerksSettingsValue(k, opened, shown, stored) ? shown : current;
        result.set(k.control, from.get(k.control));
        if (k.choice())
            result.set(k.other, from.get(k.other));
    }
    return result;
}

FormTexts StoredSettingsAfterMerge(const FormTexts& before, const FormTexts& after, const FormTexts* stored)
{
    FormTexts result = stored ? *stored : FormTexts();
    // Only a change beyond surrounding blanks counts: "22" turned into "10" is recorded as 10, "22
    // " turned into "22" is not. Values the merge left alone keep what `stored` said, or stay
    // absent.
    for (auto value = after.values().cbegin(); value != after.values().cend(); ++value)
        if (Trim(before.get(value.key())) != Trim(value.value()))
            result.set(value.key(), value.value());
    return result;
}

void SettingsOnScreen::open(const SettingsTable& table, const IniFile& ini, const FormTexts& shown)
{
    m_table = &table;
    m_baseline = ReadSettingsBaseline(ini, table, shown);
    m_stored.reset();
}

FormTexts SettingsOnScreen::forNewDocument(const IniFile& ini, const FormTexts& shown) const
{
    FormTexts current; // a file that cannot be read gives no value
    ReadSettingsValues(ini, *m_table, current, nullptr);
    return SettingsForNewDocument(*m_table, current, m_baseline.opened, shown, m_stored ? &*m_stored : nullptr);
}

void SettingsOnScreen::renew(const IniFile& ini, const FormTexts& before, const FormTexts& now)
{
    // The old baseline and the stored values are both still needed to tell the clerk's changes, so
    // they are replaced and dropped only after the call.
    m_baseline = NewDocumentSettingsBaseline(*m_table, m_baseline, ReadSettingsBaseline(ini, *m_table, now), before,
                                             m_stored ? &*m_stored : nullptr);
    m_stored.reset();
}

void SettingsOnScreen::storedMerged(const FormTexts& before, const FormTexts& after)
{
    m_stored = StoredSettingsAfterMerge(before, after, m_stored ? &*m_stored : nullptr);
}

SettingsWrite SettingsOnScreen::write(IniFile& ini, const FormTexts& shown, const SettingsMerge& merge) const
{
    return WriteChangedSettings(ini, {*m_table, m_baseline, shown, m_stored, merge});
}

} // namespace tavorin
