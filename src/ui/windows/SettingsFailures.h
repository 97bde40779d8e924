#pragma once
#include "ui/widgets/FocusRules.h"

#include "core/storage/FileErrors.h"
#include "core/app/VatRates.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>


namespace tavorin {

class IniFile;
class LineEdit;
struct SettingProblem;

// How a window tells the clerk about a settings file it could not read or write, and keeps what
// it could not read from being written over.

// Whether `ini` can be read (IniFile::readable); when not, the clerk is told in a box. A file that
// is there but cannot be read is told at once (FileFailureMessage: the file and why, a busy one
// under the busy head) and false comes back. The window then shows no value of its own guessing
// in place of what the file holds (no first-start default, no number). A missing file is no error:
// its first-start defaults stand. A file that holds something but no section of the program's
// (ForeignSettingsFile) is told and refused the same way: nothing is read or guessed from it.
bool SettingsReadableOrTold(const IniFile& ini);
// Why `ini` cannot be read, as SettingsReadableOrTold would tell it, without a box: nothing failed
// when the file can be read.
FileFailure SettingsFailure(const IniFile& ini);

// Binds the exit rule of a field that shows a settings value: once left, the field shows what
// `rule` makes of its text; but a field that showed nothing at the opening (`opened`, what it
// showed then) because the file's value could not be read or used, and that the clerk left blank,
// stays blank (StillUnread): the rule's first-start value would be written over the file's. A text
// the rule cannot read is told (OnNumberFieldExit).
void OnSettingFieldExit(LineEdit* field, NumberExitRule rule, std::function<QString()> opened);

// Tells the clerk, in one box, the values of `ini` a window that opens does not use because they
// are not of their kind (SettingProblemsMessage); nothing when there are none.
void TellSettingProblems(const IniFile& ini, const std::vector<SettingProblem>& problems);

// The settings a window takes from the file each time it reads them: at its opening and again at
// each "Nuovo", so that an opening that could not read the file is mended by the next reading, and
// a change made in another window holds from then on. The document windows and the article card
// take their VAT rates through it.
class SettingsTaking {
public:
    // The window opens: the values not of their kind are told again, once.
    void opening() { m_told = false; }
    // The VAT rates of `ini` (ReadConfiguredVatRates) where the window could read it (`readable`;
    // otherwise told already, by SettingsReadableOrTold or the window). None where it could not:
    // the window keeps what it shows, no default in place of the file's. The values not of their
    // kind, the rates' and the window's own of this reading (`problems`), are told in one box, at
    // the first readable reading after each opening.
    std::optional<VatRates> rates(const IniFile& ini, bool readable, std::vector<SettingProblem> problems = {});

private:
    bool m_told = false;
};

// Asked when the settings a window keeps on its way out could not be written (`failure` names the
// file and why): the clerk reads the failure (FileFailureMessage) and chooses whether to close
// without saving them.
// True on "Sì" (close, the file stays as it was); false on "No" (the window stays open with what
// it shows, so that the close can be tried again). A window is never kept open against the clerk.
bool CloseWithoutSavingSettings(const FileFailure& failure);

// After a settings write of a window on its way out that did not succeed (`failure` names the
// file and why): whether the window may close. A write that did go in but whose folder could not
// be flushed (FileFailure::unconfirmed) is told once, as written but not confirmed, and lets the
// window close:
// it is never written again, and never asked about as not saved. Any other failure asks
// CloseWithoutSavingSettings.
bool SettingsWriteLetsClose(const FileFailure& failure);

// The question of CloseWithoutSavingSettings, after the failure.
QString CloseWithoutSavingQuestion();

} // namespace tavorin
