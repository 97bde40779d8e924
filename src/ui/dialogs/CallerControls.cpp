#include "ui/dialogs/CallerControls.h"

#include <stdexcept>

#include "ui/widgets/FormControls.h"
#include "ui/windows/Windows.h"

namespace tavorin {

QString ControlText(const QWidget* window, const QString& control)
{
    if (window == nullptr)
        return QString();
    try {
        return FormControls(const_cast<QWidget*>(window)).read({control}).get(control);
    } catch (const std::logic_error&) {
        return QString();
    }
}

bool WriteControlText(const QString& windowName, const QString& control, const QString& text)
{
    QWidget* window = WindowRegistry::find(windowName);
    if (window == nullptr)
        return false;
    try {
        FormControls(window).write({FormWrite{control, text}});
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

} // namespace tavorin
