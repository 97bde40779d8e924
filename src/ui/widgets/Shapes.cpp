/*
 * Paints a widget's whole area as one filled rectangle, with an optional border and rounded
 * corners.
 */
#include "ui/widgets/Shapes.h"

#include <QPainter>

namespace tavorin {

ShapeRect::ShapeRect(const QString& objectName, const QColor& fill, const QColor& border, QWidget* parent,
                     qreal radius)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
    , m_radius(radius)
{
    setObjectName(objectName);
}

void ShapeRect::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_radius > 0);
    p.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    p.setBrush(m_fill);
    // Half a pixel in on each side keeps the one-pixel border inside the widget and, with
    // antialiasing, sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_radius > 0)
        p.drawRoundedRect(r, m_radius, m_radius);
    else
        p.drawRect(r);
}

} // namespace tavorin
