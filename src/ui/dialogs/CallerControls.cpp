/*
 * Reads and writes controls of other windows by name, for dialogs that know their caller only
 * through a tag.
 */
#include "ui/dialogs/CallerControls.h"

#include <stdexcept>

#include "ui/widgets/FormControls.h"
#include "ui/windows/Windows.h"

namespace tavorin {

QString ControlText(const QWidget& window, const QString& control)
{
    // The cast is there because FormControls takes a non-const widget; only read is called on it.
    return FormControls(const_cast<QWidget*>(&window)).read({control}).get(control);
}

void WriteCallerControls(const QString& windowName, const std::vector<FormWrite>& writes)
{
    WriteCallerControls({CallerWrites{.window = windowName, .writes = writes}});
}

void WriteCallerControls(const std::vector<CallerWrites>& windows)
{
    // First pass: find every window and control, throwing before anything changes. Entry i belongs
    // to windows[i], which the write pass relies on.
    std::vector<FormControls> controls;
    controls.reserve(windows.size());
    for (const CallerWrites& w : windows) {
        QWidget* window = WindowRegistry::find(w.window);
        if (window == nullptr)
            throw std::logic_error(QStringLiteral("no window named %1").arg(w.window).toStdString());
        controls.emplace_back(window).targets(w.writes);
    }
    for (size_t i = 0; i < windows.size(); ++i)
        controls[i].write(windows[i].writes);
}

} // namespace tavorin
