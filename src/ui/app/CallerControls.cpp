/*
 * Reads and writes the text of a control in another window, found by object name. A line edit is
 * looked for first and a label second, so an edit wins where both bear the name.
 */
#include "ui/app/CallerControls.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/common/Windows.h"

namespace tavorin {

QString ControlText(const QWidget* window, const QString& control)
{
    if (window == nullptr)
        return QString();
    if (const auto* edit = window->findChild<QLineEdit*>(control))
        return edit->text();
    if (const auto* label = window->findChild<QLabel*>(control))
        return label->text();
    // An absent window or control gives the same empty text as an empty control.
    return QString();
}

bool WriteControlText(const QString& windowName, const QString& control, const QString& text)
{
    QWidget* window = WindowRegistry::find(windowName);
    if (window == nullptr)
        return false;
    if (auto* edit = window->findChild<QLineEdit*>(control)) {
        // Setting a different text emits textChanged, so the window's handlers run as they do for
        // typing.
        edit->setText(text);
        return true;
    }
    if (auto* label = window->findChild<QLabel*>(control)) {
        label->setText(text);
        return true;
    }
    return false;
}

} // namespace tavorin
