/*
 * Makes a label behave as a link by filtering mouse events, its own and those of the pictures
 * added to it, through one handler. The state shown is the palette's text colour: a left press
 * sets it to Pressed, the left release sets it back to Idle and may emit clicked.
 */
#include "ui/widgets/LinkText.h"

#include "ui/widgets/Theme.h"

#include <QMouseEvent>

namespace tavorin {

const QColor LinkText::Idle = theme::LinkIdle;
const QColor LinkText::Pressed = theme::LinkPressed;

LinkText::LinkText(const QString& objectName, const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    setFont(theme::LinkFont());
    setCursor(Qt::PointingHandCursor);
    setColour(Idle);
    installEventFilter(this);
}

void LinkText::addPicture(QWidget* picture)
{
    picture->setCursor(Qt::PointingHandCursor);
    picture->installEventFilter(this);
}

QColor LinkText::colour() const { return palette().color(QPalette::WindowText); }

void LinkText::setColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

bool LinkText::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setColour(Pressed);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        setColour(Idle);
        // The position is relative to the widget that got the press, link or picture, so letting
        // go outside it cancels the click.
        if (widget->rect().contains(mouse->position().toPoint()))
            emit clicked();
    }
    return false;
}

} // namespace tavorin
