#include "ui/common/Navigation.h"

#include "ui/common/Windows.h"

#include <QWidget>

namespace tavorin {

bool ShowNavigationWindow(const QString& name)
{
    QWidget* window = WindowRegistry::find(name);
    if (!window)
        return false;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace tavorin
