#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace tavorin {

class FormTexts;
class IniFile;

// The values a window keeps in a settings file section, as a table of keys: the invoice window's
// issuer, the transport document's seller. One reading, one checking and one writing for all of
// them, so that each window differs only in its table.

struct SettingKey {
    QString key;     // in the file
    QString control; // the control that shows it
    // The characters its field takes; a stored value longer than that is not shown (0: any).
    int maxLength = 0;
    // A pair of radio buttons: `control` ticked is `ticked` in the file, else `unticked`, and
    // `other` is the second button of the pair. Empty for a text.
    QString ticked;
    QString unticked;
    QString other;

    bool choice() const { return !ticked.isEmpty(); }
};

struct SettingsTable {
    QString section;
    std::vector<SettingKey> keys;
};

// A value of a settings file that the program cannot use as its kind: where it is, what it holds,
// and why it is not used (in the clerk's words).
struct SettingProblem {
    QString key;
    QString value;
    QString reason;
    bool operator==(const SettingProblem&) const = default;
};

// Every section the program keeps in its settings files. A settings file that holds something but
// none of these is not one of the program's: nothing is read from it or written over it unasked.
const QStringList& KnownSettingsSections();

// Whether the file is told as not the program's (IniFile::holdsNoneOf on KnownSettingsSections),
// and its message, naming the file.
bool ForeignSettingsFile(const IniFile& ini);
QString ForeignSettingsMessage(const QString& path);

// The table's values as the file holds them, into `form`; a radio pair ticks `control` only for
// `ticked` written exactly so. A text longer than its field is not put there (the field shows
// nothing) and is told in `problems`.
void ReadSettingsValues(const IniFile& ini, const SettingsTable& table, FormTexts& form,
                        std::vector<SettingProblem>* problems);

// Whether a field of a settings window still holds no value of the clerk's where the window could
// not show the file's: it showed nothing at the opening (`opened` blank: the file could not be
// read, or its value was not of its kind) and shows nothing now. Such a field's exit rule leaves it
// blank, and no rule of the window puts a first-start value there, since that value would then be
// written over what the file holds.
bool StillUnread(const QString& opened, const QString& shown);

// Whether the value of `key` on screen (`shown`) is the clerk's: it differs from what the window
// showed when it opened (`opened`) and, with `stored` (the values a loaded stored document put on
// screen), it no longer holds what that document put there (StillAsLoaded).
bool ClerksSettingsValue(const SettingKey& key, const FormTexts& opened, const FormTexts& shown,
                         const FormTexts* stored);

// The settings values a new document starts from: each as the file holds it now (`current`), so
// that no document browsed before passes its issuer or seller on to the new one; but a value that
// is the clerk's (ClerksSettingsValue) stays as the clerk left it, both controls of a radio pair
// with it. Only the values of `table` are in the result.
FormTexts SettingsForNewDocument(const SettingsTable& table, const FormTexts& current, const FormTexts& opened,
                                 const FormTexts& shown, const FormTexts* stored);

// Writes, trimmed, only the values of `shown` that differ from `opened` (what the window showed
// when it opened), into the file as it is now (IniFile::write), so that a value another
// workstation wrote meanwhile and the clerk did not change stays. With `stored`, the values a
// loaded stored document put on screen, a value that still holds what that document put there is
// left out too (StillAsLoaded). Nothing changed writes nothing. False when the file could not be
// written.
bool WriteChangedSettings(IniFile& ini, const SettingsTable& table, const FormTexts& opened, const FormTexts& shown,
                          const FormTexts* stored = nullptr);

// The text that tells the clerk, once, every value of the file at `path` that is not used.
QString SettingProblemsMessage(const QString& path, const std::vector<SettingProblem>& problems);

// Why a text is not used as a field's value: longer than its `maxLength` characters.
QString TooLongReason(int maxLength);

} // namespace tavorin
