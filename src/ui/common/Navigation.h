#pragma once
#include <QString>

namespace tavorin {

// Shows a navigation window through its global instance, maximised; false when there is none.
bool ShowNavigationWindow(const QString& name);

} // namespace tavorin
