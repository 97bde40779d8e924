#pragma once
#include "core/common/FileCalls.h"
#include "ui/platform/AlertSound.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Shell.h"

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
// thread: a busy cursor for the whole wait, and the windows painted at every pause; the keys and
// clicks that come meanwhile are taken once the wait is over.
void WaitWithWindowsPainting(filecalls::Waiting step, int fd);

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
