#pragma once
#include "core/storage/FileCalls.h"
#include "ui/platform/AlertSound.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Shell.h"

#include <memory>

class QWidget;

// The services every window reaches without passing them around. The Qt implementations are in
// place by default; tests install recording doubles (tests/support/ui/PlatformDoubles.h).
namespace tavorin::platform {

Dialogs& dialogs();
Shell& shell();
AlertSound& sound();

// Install another implementation (not owned) and return the one in place before; nullptr brings
// back the Qt implementation.
Dialogs* setDialogs(Dialogs* dialogs);
Shell* setShell(Shell* shell);
AlertSound* setSound(AlertSound* sound);

// Once per process, after the QApplication exists (the program and the test main both call it):
// maps the layout fonts (Verdana, Tahoma, Arial, Courier New) to the installed families, loads
// the Italian texts of Qt's own dialogs, lets Enter press the push button that has the focus, and
// keeps the windows painting, with a busy cursor, while a file waits for another workstation's
// lock (WaitWithWindowsPainting).
void initialize();

// The pass of a wait for another workstation's lock (filecalls::SetWaitingPass) in the windows'
// thread: a busy cursor for the whole wait, and the windows painted at every pause; the keys,
// clicks and closes of a window that come meanwhile are taken once the press that waited is over
// (Press), or once the wait is over outside a press. A wait may begin inside another.
void WaitWithWindowsPainting(filecalls::Waiting step, int fd);

// One press of the clerk's: the work of an event handler with everything it calls (guarded() opens
// one). Its lock waits share one patience (filecalls::SharedPatience), so it tells a busy file once,
// after one patience however many files it meets; and the keys, clicks and closes of a window held
// during its waits are handed on, in their order, only once it is over: after its save has ended
// and its boxes were answered, never behind a box. A window's close that comes while one of its
// boxes or modal windows is up waits for it too, so the close's own questions never come in the
// middle of a save. A close is handed on as it came: the window manager's (the close box, Alt+F4,
// the desktop) as the window manager's, which a window's own close rule may refuse (a fixed window
// stays, ModalWindow), a call of the program's as a call. A handler run by the event loop of a box
// or a modal window is a press of its own; a handler called directly inside a press belongs to it.
class Press {
public:
    Press();
    ~Press();
    Press(const Press&) = delete;
    Press& operator=(const Press&) = delete;

    // The press's command stored nothing of what `window` shows (the door of commands says so for
    // a command that returns StoreOutcome::Nothing, ErrorBoundary.h): the window stays as the clerk
    // left it. A close of it asked during the press, held until the press is over, is dropped then
    // rather than acted on: the box that told why nothing was stored is the last the clerk meets,
    // and the window closes at the next close asked, its own questions asked then. Said of a press
    // inside another, it is said of the outer one, which holds the closes.
    void storedNothing(const QWidget* window);

private:
    struct Open;
    std::unique_ptr<Open> m_open; // none for a press inside another
};

// The installed families that stand in for the fonts the layouts name.
struct FontSubstitution {
    const char* family;
    const char* installed;
};
inline constexpr FontSubstitution FontSubstitutions[] = {
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

} // namespace tavorin::platform
