/*
 * Runs a settings write and, while it comes back with conflicts, has the clerk answer them and
 * runs it again; the first run carries an empty list of answers.
 */
#include "ui/windows/SettingsWrite.h"

#include "core/storage/SettingsValues.h"
#include "ui/windows/SaveRoad.h"

namespace tavorin {

SettingsWrite WriteSettingsAsking(const QWidget* window,
                                  const std::function<SettingsWrite(const std::vector<FieldChoice>& choices)>& write)
{
    std::vector<FieldChoice> choices;
    SettingsWrite written = write(choices);
    while (!written.conflicts.empty()) {
        AskFieldConflicts(window, written.conflicts, choices, SettingsWindowOpen());
        written = write(choices);
    }
    return written;
}

} // namespace tavorin
