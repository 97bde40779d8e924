/*
 * Moves settings between a section of an ini file and a window's controls, driven by a table of
 * keys. Values read at the opening fill the form, and the caller keeps them as `opened`; later
 * calls compare the screen with it to tell the clerk's changes from values merely loaded. That one
 * test decides both what is written back and what a new document starts from.
 */
#include "core/common/SettingsValues.h"

#include "core/common/FormTexts.h"
#include "core/common/IniFile.h"
#include "core/common/Text.h"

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
        // Blanks around the stored word are ignored but its case counts; anything else, an empty
        // value included, ticks `other`. Both buttons are set, so neither keeps an earlier state.
        if (k.choice()) {
            const bool ticked = Trim(value) == k.ticked;
            form.setChecked(k.control, ticked);
            form.setChecked(k.other, !ticked);
            continue;
        }
        // The length is measured before trimming. The field is blanked rather than given a cut
        // text: when `opened` holds that blank and the field stays blank, nothing counts as
        // changed and the file keeps its long value.
        if (k.maxLength > 0 && value.size() > k.maxLength) {
            if (problems)
                problems->push_back({k.key, value, TooLongReason(k.maxLength)});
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
    // Comes first because a loaded document also makes the screen differ from `opened`; without
    // this test its values would pass for the clerk's.
    if (StillAsLoaded(shown, stored, key.control))
        return false;
    if (key.choice())
        return shown.checked(key.control) != opened.checked(key.control);
    // Trimmed on both sides, so an added blank is no change, while emptying a filled field is one.
    return Trim(shown.get(key.control)) != Trim(opened.get(key.control));
}

FormTexts SettingsForNewDocument(const SettingsTable& table, const FormTexts& current, const FormTexts& opened,
                                 const FormTexts& shown, const FormTexts* stored)
{
    FormTexts result;
    for (const SettingKey& k : table.keys) {
        // Chosen key by key: one edited field can stay as shown while its neighbours are refreshed
        // from the file.
        const FormTexts& from = ClerksSettingsValue(k, opened, shown, stored) ? shown : current;
        result.set(k.control, from.get(k.control));
        if (k.choice())
            result.set(k.other, from.get(k.other));
    }
    return result;
}

bool WriteChangedSettings(IniFile& ini, const SettingsTable& table, const FormTexts& opened, const FormTexts& shown,
                          const FormTexts* stored)
{
    std::vector<std::pair<QString, QString>> entries;
    for (const SettingKey& k : table.keys) {
        if (!ClerksSettingsValue(k, opened, shown, stored))
            continue;
        if (k.choice())
            entries.emplace_back(k.key, shown.checked(k.control) ? k.ticked : k.unticked);
        else
            entries.emplace_back(k.key, Trim(shown.get(k.control)));
    }
    // An unchanged form counts as success and `write` is not called.
    if (entries.empty())
        return true;
    return ini.write(table.section, entries);
}

QString SettingProblemsMessage(const QString& path, const std::vector<SettingProblem>& problems)
{
    QString text = QStringLiteral("Attenzione: il file \"%1\" contiene valori che non possono essere usati:").arg(path);
    for (const SettingProblem& p : problems) {
        QString shown = p.value;
        if (shown.size() > 40)
            shown = shown.left(40) + QStringLiteral("...");
        // The three texts go in with one `arg` call, so a "%1" inside a stored value stays as it
        // is instead of being replaced.
        text += QStringLiteral("\n- \"%1\" = \"%2\": %3").arg(p.key, shown, p.reason);
    }
    text += QStringLiteral("\n\nQuesti valori non vengono proposti; correggerli dalla finestra che li imposta.");
    return text;
}

} // namespace tavorin
