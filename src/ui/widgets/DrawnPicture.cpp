/*
 * Lets a stored paint function act as a widget: the role settles at construction whether the mouse
 * reaches it, and painting hands the function the widget's current area.
 */
#include "ui/widgets/DrawnPicture.h"

#include <QPainter>

namespace tavorin {

DrawnPicture::DrawnPicture(const QString& objectName, artwork::Paint paint, Role role, QWidget* parent)
    : QAbstractButton(parent)
    , m_paint(std::move(paint))
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    if (role == Role::Clickable)
        setCursor(Qt::PointingHandCursor);
    else
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

DrawnPicture::DrawnPicture(const QString& objectName, artwork::Paint paint, Role role, QWidget* parent,
                           const QRect& place)
    : DrawnPicture(objectName, std::move(paint), role, parent)
{
    setGeometry(place);
}

void DrawnPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pressed, the picture sinks by a pixel.
    const QRectF area = isDown() ? QRectF(rect()).translated(0, 1) : QRectF(rect());
    // The area moved down keeps its full height, so anything painted in its last pixel row is
    // clipped while pressed.
    m_paint(painter, area);
}

} // namespace tavorin
