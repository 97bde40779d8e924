#pragma once
// What a window test does while the program waits for another workstation's lock: a hook heard at
// each step of every wait, before the pass in place (the windows painting), put back whatever the
// test's outcome; and the close the desktop asks of a window.
#include "core/storage/FileCalls.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

namespace tavorin::testing {

class WaitHook {
public:
    explicit WaitHook(std::function<void(filecalls::Waiting)> heard)
        : m_before(filecalls::SetWaitingPass({}))
    {
        filecalls::SetWaitingPass([heard = std::move(heard), before = m_before](filecalls::Waiting step, int fd) {
            heard(step);
            if (before)
                before(step, fd);
        });
    }
    ~WaitHook() { filecalls::SetWaitingPass(m_before); }
    WaitHook(const WaitHook&) = delete;
    WaitHook& operator=(const WaitHook&) = delete;

private:
    filecalls::WaitingPass m_before;
};

// The close the desktop asks of a shown window (its close box, Alt+F4): sent to the system's window
// behind it, which hands it to the widget as the clerk's close. Whether the window let it close.
inline bool CloseAsTheDesktopAsks(QWidget* window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    return close.isAccepted();
}

} // namespace tavorin::testing
