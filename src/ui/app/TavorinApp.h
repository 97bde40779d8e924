#pragma once
#include "ui/windows/Windows.h"
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace tavorin {

// One line of the start-up table: the global name of a window class ("frmX" for the class TfrmX)
// and how its instance is made.
struct StartupWindow {
    const char* name;
    QWidget* (*create)();
};

// Every window class in the order the start-up creates them. The first is the login window, the
// program's main window.
std::span<const StartupWindow> StartupTable();

// The running program: one instance of each window class of the table, created in table order and
// filed under its global name in WindowRegistry. The instances live as long as the program; the
// login window is the only one the start-up shows. The login, the main menu, the password change,
// the areas' windows and the windows the invoice menu leads to are shown through their instance,
// and other windows find them by name; every other window (dialogs, searches, lists, exports,
// print windows) is made anew by the window that opens it, each time, and its instance here is
// never shown.
class TavorinApp {
public:
    TavorinApp();
    ~TavorinApp();
    TavorinApp(const TavorinApp&) = delete;
    TavorinApp& operator=(const TavorinApp&) = delete;

    QWidget* mainWindow() const;
    void showMainWindow();

private:
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> m_windows;
};

// Ends the program: the event loop stops once the handler that asks for it returns.
void Terminate();
// Tests watch the ending instead of ending: `action` runs in place of it (empty: the real ending).
void SetTerminateAction(std::function<void()> action);

} // namespace tavorin
