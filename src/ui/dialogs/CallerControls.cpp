#include "ui/dialogs/CallerControls.h"

#include <stdexcept>

#include "ui/widgets/FormControls.h"
#include "ui/windows/Windows.h"

namespace tavorin {

QString ControlText(const QWidget& window, const QString& control)
{
    return FormControls(const_cast<QWidget*>(&window)).read({control}).get(control);
}

void WriteCallerControls(const QString& windowName, const std::vector<FormWrite>& writes)
{
    QWidget* window = WindowRegistry::find(windowName);
    if (window == nullptr)
        throw std::logic_error(QStringLiteral("no window named %1").arg(windowName).toStdString());
    FormControls(window).write(writes);
}

} // namespace tavorin
