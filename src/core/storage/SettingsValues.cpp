#include "core/storage/SettingsValues.h"

#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/common/Text.h"

#include <algorithm>
#include <utility>

namespace tavorin {

const QStringList& KnownSettingsSections()
{
    // The issuer, the VAT rates, the invoice numbering and the seller, in the main settings file;
    // the transport documents' numbering in Impostazioni.ini.
    static const QStringList sections{QStringLiteral("Ditta Emittente"), QStringLiteral("Aliquote IVA"),
                                      QStringLiteral("Numerazione Fatture"), QStringLiteral("Dati Venditore"),
                                      QStringLiteral("Numerazione DDT")};
    return sections;
}

bool ForeignSettingsFile(const IniFile& ini) { return ini.holdsNoneOf(KnownSettingsSections()); }

QString ForeignSettingsMessage(const QString& path)
{
    return QStringLiteral("Impossibile leggere il file \"%1\": non contiene impostazioni di questo programma. "
                          "Il file non viene usato né modificato")
        .arg(path);
}

QString TooLongReason(int maxLength)
{
    return QStringLiteral("è più lungo dei %1 caratteri del suo campo").arg(maxLength);
}

void ReadSettingsValues(const IniFile& ini, const SettingsTable& table, FormTexts& form,
                        std::vector<SettingProblem>* problems)
{
    for (const SettingKey& k : table.keys) {
        const QString value = ini.read(table.section, k.key);
        if (k.choice()) {
            const bool ticked = Trim(value) == k.ticked;
            form.setChecked(k.control, ticked);
            form.setChecked(k.other, !ticked);
            continue;
        }
        if (k.maxLength > 0 && value.size() > k.maxLength) {
            if (problems)
                problems->push_back({k.key, value, TooLongReason(k.maxLength)});
            form.set(k.control, QString());
            continue;
        }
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
    if (StillAsLoaded(shown, stored, key.control))
        return false;
    if (key.choice())
        return shown.checked(key.control) != opened.checked(key.control);
    return Trim(shown.get(key.control)) != Trim(opened.get(key.control));
}

FormTexts SettingsForNewDocument(const SettingsTable& table, const FormTexts& current, const FormTexts& opened,
                                 const FormTexts& shown, const FormTexts* stored)
{
    FormTexts result;
    for (const SettingKey& k : table.keys) {
        const FormTexts& from = ClerksSettingsValue(k, opened, shown, stored) ? shown : current;
        result.set(k.control, from.get(k.control));
        if (k.choice())
            result.set(k.other, from.get(k.other));
    }
    return result;
}

SettingsBaseline ReadSettingsBaseline(const IniFile& ini, const SettingsTable& table, const FormTexts& shown)
{
    SettingsBaseline baseline{shown, {}, UnreadSettings(ini, table)};
    ReadSettingsValues(ini, table, baseline.read, nullptr);
    return baseline;
}

SettingsBaseline NewDocumentSettingsBaseline(const SettingsTable& table, const SettingsBaseline& before,
                                             const SettingsBaseline& now, const FormTexts& shown,
                                             const FormTexts* stored)
{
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

SettingsWrite WriteClerksSettings(IniFile& ini, const QString& section, const std::vector<SettingValue>& values,
                                  const SettingsMerge& merge)
{
    SettingsWrite result;
    if (std::none_of(values.begin(), values.end(), [](const SettingValue& v) { return v.changed; })) {
        result.ok = true;
        return result;
    }
    result.ok = ini.write(section, [&](const IniFile::Now& now) -> std::optional<IniFile::Values> {
        SettingValuesMerge merged = MergeSettingValues(values, now, merge);
        result.conflicts = std::move(merged.conflicts);
        result.merged = std::move(merged.merged);
        result.refused = merged.refused;
        if (!result.conflicts.empty() || result.refused || merged.entries.empty())
            return std::nullopt;
        return std::move(merged.entries);
    }) && result.conflicts.empty() && !result.refused;
    return result;
}

QStringList UnreadSettings(const IniFile& ini, const SettingsTable& table)
{
    QStringList unread;
    std::vector<SettingProblem> problems;
    const bool whole = ini.readable() && !ForeignSettingsFile(ini);
    if (whole) {
        FormTexts ignored;
        ReadSettingsValues(ini, table, ignored, &problems);
    }
    for (const SettingKey& k : table.keys)
        if (!whole || std::any_of(problems.begin(), problems.end(), [&](const SettingProblem& p) { return p.key == k.key; }))
            unread << k.control;
    return unread;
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
            v.same = [ticked = k.ticked](const QString& a, const QString& b) {
                return (Trim(a) == ticked) == (Trim(b) == ticked);
            };
        } else {
            v.opened = Trim(opened.get(k.control));
            v.mine = Trim(shown.get(k.control));
            if (request.baseline.read.contains(k.control))
                v.read = Trim(request.baseline.read.get(k.control));
            if (k.shownAs)
                v.same = [shownAs = k.shownAs](const QString& a, const QString& b) { return shownAs(a) == shownAs(b); };
        }
        values.push_back(std::move(v));
    }
    return WriteClerksSettings(ini, request.table.section, values, request.merge);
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

QString SettingProblemsMessage(const QString& path, const std::vector<SettingProblem>& problems)
{
    QString text = QStringLiteral("Attenzione: il file \"%1\" contiene valori che non possono essere usati:").arg(path);
    for (const SettingProblem& p : problems) {
        QString shown = p.value;
        if (shown.size() > 40)
            shown = shown.left(40) + QStringLiteral("...");
        text += QStringLiteral("\n- \"%1\" = \"%2\": %3").arg(p.key, shown, p.reason);
    }
    text += QStringLiteral("\n\nQuesti valori non vengono proposti; correggerli dalla finestra che li imposta.");
    return text;
}

} // namespace tavorin
