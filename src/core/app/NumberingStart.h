#pragma once
#include "core/app/SettingsOnScreen.h"
#include "core/common/Refusal.h"

#include <QString>
#include <optional>
#include <vector>

namespace tavorin {

class IniFile;
struct SettingProblem;

// A numbering start kept in a settings file: the first number of the invoices or of the transport
// documents, set in its numbering window, which works on it only under its caller tag.
struct NumberingStart {
    const char16_t* tag;   // "fatture", "ddt"
    const char* file;      // the settings file beside the executable
    const char* section;   // "Numerazione Fatture", "Numerazione DDT"
    const char* key;       // "Inizio"
    int numberWidth;       // the document number's field in the record
    QString (*numberText)(qint64 number); // how the archive writes its numbers
};

// The refusal of a start whose first number would be longer than the number field, which would
// store it cut, the start txtInizio to mend; none when the start fits (or is no whole number, which
// the field's exit rule mends).
std::optional<Refusal> NumberingStartTooLarge(const NumberingStart& setting, const QString& start);
// The warning for a number, worked out from a start, that is longer than its field of `width`.
QString NumberTooLongMessage(const QString& number, int width);

// The rule of a numbering-start field when it is left: a whole number without leading zeros;
// blank gives "1", a text that cannot be read nothing (WholeNumberFieldExit).
std::optional<QString> NumberingStartFieldExit(const QString& text);

// What the numbering window shows for a caller tag: the stored start for the setting's tag (exact
// case, trimmed), "1" when it is blank or when the tag is any other.
QString NumberingStartToShow(const NumberingStart& setting, const IniFile& ini, const QString& tag);
// A stored start that is neither blank nor a whole number: not shown, not used to number, told.
std::optional<SettingProblem> NumberingStartProblem(const NumberingStart& setting, const IniFile& ini,
                                                    const QString& tag);
// The same for a start text read from the setting's key.
bool NumberingStartUsable(const QString& start);
QString NotWholeNumberReason();
// The start as a table of settings keys, shown in the field txtInizio (a blank start shows "1").
SettingsTable NumberingStartSettings(const NumberingStart& setting);
// Stores the clerk's start (`start`, trimmed) for the setting's tag, where the clerk changed it
// since the window took it from the file (`opened`, opened on NumberingStartSettings):
// SettingsOnScreen::write, so that a start another workstation changed too is asked about
// (`choices`). Writes nothing for any other tag.
SettingsWrite StoreNumberingStart(const NumberingStart& setting, IniFile& ini, const QString& tag,
                                  const SettingsOnScreen& opened, const QString& start,
                                  const std::vector<FieldChoice>& choices = {});

} // namespace tavorin
