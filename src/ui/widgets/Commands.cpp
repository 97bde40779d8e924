#include "ui/widgets/Commands.h"

#include "ui/widgets/FocusRules.h"

namespace tavorin {

namespace {

// Set on a window whose commands keep the focused field as typed.
constexpr char kKeptAsTyped[] = "tavorinFocusedFieldKeptAsTyped";

} // namespace

void KeepFocusedFieldAsTyped(QWidget* window) { window->setProperty(kKeptAsTyped, true); }

bool LeaveFocusedFieldForCommand(const QObject* anchor, FocusedField field)
{
    const auto* widget = qobject_cast<const QWidget*>(anchor);
    if (!widget)
        return true;
    QWidget* window = widget->window();
    if (window->property(kKeptAsTyped).toBool())
        return true;
    QWidget* focused = window->focusWidget();
    // The field stays where the clerk was: a command's button may take no focus. Left for the
    // window, the focus goes to the window itself, which a hidden control could not take.
    if (!focused)
        return true;
    return LeaveFocusedField(field == FocusedField::ExitRuleThenWindow ? window : focused);
}

} // namespace tavorin
