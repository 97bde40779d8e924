/*
 * Moves a window so that its whole frame is centred in the part of the screen that taskbars leave
 * free.
 */
#include "ui/app/Placement.h"

#include <QScreen>
#include <QWidget>

namespace tavorin {

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace tavorin
