#include "ui/widgets/Commands.h"

#include "ui/widgets/FocusRules.h"

namespace tavorin {

namespace {

// Set on a window whose commands keep the focused field as typed.
constexpr char kKeptAsTyped[] = "tavorinFocusedFieldKeptAsTyped";

} // namespace

void KeepFocusedFieldAsTyped(QWidget* window) { window->setProperty(kKeptAsTyped, true); }

bool LeaveFocusedFieldForCommand(const QObject* anchor)
{
    const auto* widget = qobject_cast<const QWidget*>(anchor);
    if (!widget)
        return true;
    QWidget* window = widget->window();
    if (window->property(kKeptAsTyped).toBool())
        return true;
    QWidget* focused = window->focusWidget();
    // The field stays where the clerk was: a command's button may take no focus.
    return !focused || LeaveFocusedField(focused);
}

} // namespace tavorin
