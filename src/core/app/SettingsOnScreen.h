#pragma once
#include <QStringList>
#include <optional>

#include "core/common/FormTexts.h"
#include "core/storage/SettingsValues.h"

namespace tavorin {

class IniFile;

// What a settings window takes from its file and keeps on screen until its close: the values it
// could not take, the baseline its close weighs the clerk's values against and, on a document
// window, what a new document starts from and what a stored document put on screen.

// The controls of `table` whose value the window could not take from `ini` (all of them when the
// file could not be read or is not the program's, else those not of their kind): a clerk's value
// there has nothing in the file to be weighed against.
QStringList UnreadSettings(const IniFile& ini, const SettingsTable& table);

// The baseline of a window that took the table's values from `ini` and shows them as `shown`.
SettingsBaseline ReadSettingsBaseline(const IniFile& ini, const SettingsTable& table, const FormTexts& shown);

// The baseline once "Nuovo" took the settings file's values as they are now (`now`, read as
// ReadSettingsBaseline reads it, over the values shown after the reset): the close writes what the
// clerk changes from then on, so each value counts from `now`; but one the clerk had changed before
// (ClerksSettingsValue over `before`, with `shown` the values on screen before "Nuovo" and `stored`
// what a loaded stored document put there), which stays on screen, stays due against `before`, the
// baseline it was changed from, both controls of a radio pair with it.
SettingsBaseline NewDocumentSettingsBaseline(const SettingsTable& table, const SettingsBaseline& before,
                                             const SettingsBaseline& now, const FormTexts& shown,
                                             const FormTexts* stored);

// The settings values a new document starts from: each as the file holds it now (`current`), so
// that no document browsed before passes its issuer or seller on to the new one; but a value that
// is the clerk's (ClerksSettingsValue) stays as the clerk left it, both controls of a radio pair
// with it. Only the values of `table` are in the result.
FormTexts SettingsForNewDocument(const SettingsTable& table, const FormTexts& current, const FormTexts& opened,
                                 const FormTexts& shown, const FormTexts* stored);

// The settings values a stored document put on screen (`stored`, none when none was loaded) once a
// merged save shows what was stored: a settings value the merge brought (`before` the merged record
// was shown, `after`) is the stored document's, as if loaded, so that no close writes another
// workstation's value into the settings; one the clerk typed stays the clerk's.
FormTexts StoredSettingsAfterMerge(const FormTexts& before, const FormTexts& after, const FormTexts* stored);

// The settings values a window shows, from its opening to its close: what the close weighs the
// clerk's values against (SettingsBaseline) and, on a document window, what a loaded stored document
// put on screen. Every settings window keeps one, taken when it opens and renewed where it takes
// the file's values again.
class SettingsOnScreen {
public:
    // The window took the values of `table` (which outlives this) from `ini` and shows them as
    // `shown`; no stored document's values are on screen.
    void open(const SettingsTable& table, const IniFile& ini, const FormTexts& shown);
    // The values a new document starts from (SettingsForNewDocument): the file's as `ini` holds
    // them now, where the window shows `shown`.
    FormTexts forNewDocument(const IniFile& ini, const FormTexts& shown) const;
    // The window took the file's values again from `ini` and shows `now`, where it showed `before`:
    // each value counts from `ini`, one the clerk had changed from `before` against the baseline it
    // was changed from (NewDocumentSettingsBaseline); no stored document's values are on screen.
    void renew(const IniFile& ini, const FormTexts& before, const FormTexts& now);
    // A stored document put `shown` on screen; or a merged save turned `before` into `after`
    // (StoredSettingsAfterMerge).
    void storedShown(const FormTexts& shown) { m_stored = shown; }
    void storedMerged(const FormTexts& before, const FormTexts& after);
    // The values the clerk changed, from `shown`, into the file as it is now (WriteChangedSettings).
    SettingsWrite write(IniFile& ini, const FormTexts& shown, const SettingsMerge& merge) const;
    const SettingsBaseline& baseline() const { return m_baseline; }

private:
    const SettingsTable* m_table = nullptr;
    SettingsBaseline m_baseline;
    std::optional<FormTexts> m_stored;
};

} // namespace tavorin
