#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/storage/Merge.h"

namespace tavorin {

class IniFile;

// The values a window keeps in a settings file section, as a table of keys: the invoice window's
// issuer, the transport document's seller. One reading, one checking and one writing for all of
// them, so that each window differs only in its table.

struct SettingKey {
    QString key{};     // in the file
    QString control{}; // the control that shows it
    // The characters its field takes; a stored value longer than that is not shown (0: any).
    int maxLength = 0;
    // A pair of radio buttons: `control` ticked is `ticked` in the file, else `unticked`, and
    // `other` is the second button of the pair. Empty for a text.
    QString ticked{};
    QString unticked{};
    QString other{};
    // What the window shows for a value the file holds, where that is not the value itself (a
    // blank VAT rate shows its default, a blank numbering start "1"); none: the value, trimmed.
    std::function<QString(const QString& stored)> shownAs{};
    // Why a value the file holds is not of its kind (a VAT rate no number from 0 to 100), in the
    // clerk's words; none: it is. None at all: any text is.
    std::function<std::optional<QString>(const QString& stored)> refused{};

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

// The table's values as the file holds them, into `form`; a radio pair ticks `control` only for
// `ticked` written exactly so. A text longer than its field, or not of its kind (`refused`), is not
// put there (the field shows nothing) and is told in `problems`.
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

// What a window's close weighs the clerk's settings values against (WriteChangedSettings): the
// values as the window showed them once it took them from the file (`opened`), the same values as
// the file held them (`read`: blank where the window showed a default of its own in place of none)
// and the controls whose value it could not take from the file (`unread`, UnreadSettings).
struct SettingsBaseline {
    FormTexts opened{};
    FormTexts read{};
    QStringList unread{};
    bool operator==(const SettingsBaseline&) const = default;
};

// "The values the clerk changed, written into the file as it is now", the one write of every
// settings window (the issuer, the seller, the VAT rates, the numbering start, the password).

struct SettingsWrite {
    bool ok = false;                      // written, or nothing to write; else ini.failure() says why
    std::vector<FieldConflict> conflicts; // changed by the clerk and in the file otherwise: nothing written
    bool refused = false;                 // the check refused the merged values: nothing written
    std::vector<MergedSetting> merged;    // the values under the lock, as the write left or would leave them
    explicit operator bool() const { return ok; }
};

// Under the file's lock (IniFile::write), each value the clerk changed is weighed against the file
// as it is now: one the file still holds as the window read it, or holds as the clerk's already,
// is the clerk's; one another workstation changed otherwise is the clerk's choice (ClerksChoice,
// the record save's rule), else it comes back in `conflicts` and nothing is written. A value the
// clerk left as it was is never written, so another workstation's stays. Then the merged values go
// to the check; only then are the clerk's written, all or none. Nothing changed writes nothing.
SettingsWrite WriteClerksSettings(IniFile& ini, const QString& section, const std::vector<SettingValue>& values,
                                  const SettingsMerge& merge = {});

// A write of a table's values (WriteChangedSettings): what the window weighs them against
// (`baseline`), what it shows (`shown`), what a loaded stored document put on screen (`stored`,
// none when none is loaded), and the clerk's answers and the window's check (`merge`).
struct SettingsWriteRequest {
    const SettingsTable& table;
    SettingsBaseline baseline{};
    FormTexts shown{};
    std::optional<FormTexts> stored{};
    SettingsMerge merge{};
};

// WriteClerksSettings for a table's values: a value is the clerk's by ClerksSettingsValue over the
// baseline's `opened`, written trimmed (a radio pair as its `ticked` or `unticked`). A control in
// the baseline's `unread` has nothing in the file to be weighed against; one its `read` holds is
// weighed against that, for a window that shows defaults of its own where the file holds none: a
// value the file held no more of at the close than at the opening was changed by no one, whatever
// the window showed in its place.
SettingsWrite WriteChangedSettings(IniFile& ini, const SettingsWriteRequest& request);

// The text that tells the clerk, once, every value of the file at `path` that is not used.
QString SettingProblemsMessage(const QString& path, const std::vector<SettingProblem>& problems);

// Why a text is not used as a field's value: longer than its `maxLength` characters.
QString TooLongReason(int maxLength);

} // namespace tavorin
