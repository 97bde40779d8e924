#pragma once
#include <QString>

namespace tavorin {

// What a check dialog shows when "Controlla" is pressed: one message box (always with the OK and
// Cancel buttons; the answer is ignored) and whether the dialog then stays open with the focus back
// in its entry. When it does not stay, the dialog closes.
struct CheckResult {
    enum class Box { Warning, Information };

    Box box = Box::Warning;
    QString message;
    bool staysOpen = false;

    bool operator==(const CheckResult&) const = default;
};

// The text an identifier entry shows after each change the user types: trimmed, with a..z upper-cased.
QString TypedCheckEntry(const QString& text);

} // namespace tavorin
