#pragma once

class QWidget;

namespace tavorin {

// Places a window in the middle of the screen it is on (the dialogs that open centred on the
// screen rather than on the window that opened them).
void CentreOnScreen(QWidget* window);

} // namespace tavorin
