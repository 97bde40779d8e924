#pragma once
#include <functional>
#include <vector>

class QWidget;

namespace tavorin {

struct FieldChoice;
struct SettingsWrite;

// The road of a settings write as the clerk meets it: the write of the values the clerk changed
// (`write`, WriteClerksSettings with the answers given so far); where another workstation changed a
// value the clerk changed too, the clerk is asked as a record save asks (AskFieldConflicts, naming
// the value as `window` shows it, with both values), with no lock held, and the write runs again
// with the answers; a value changed once more meanwhile is asked again. "No" keeps the file's value.
SettingsWrite WriteSettingsAsking(const QWidget* window,
                                  const std::function<SettingsWrite(const std::vector<FieldChoice>& choices)>& write);

} // namespace tavorin
