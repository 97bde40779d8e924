/*
 * Paints two widgets: a button made of a picture with an optional caption, and a plain bordered
 * rectangle. Enter and leave events set the button's hover flag and ask for a repaint, and
 * paintEvent combines that flag with the pressed and enabled states. Picture sizes are divided by
 * the device pixel ratio, so high-density pictures keep their logical size.
 */
#include "ui/common/PictureButton.h"

#include <QPainter>

namespace tavorin {

PictureButton::PictureButton(const QString& objectName, const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent)
    , m_picture(picture)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

// The extra 12 pixels cover the gap of 6 that paintEvent leaves before the caption and 6 to spare.
QSize PictureButton::sizeHint() const
{
    QSize size = m_picture.size() / m_picture.devicePixelRatio();
    if (!text().isEmpty())
        size.rwidth() += fontMetrics().horizontalAdvance(text()) + 12;
    return size;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int sink = isDown() ? 1 : 0;
    if (!isEnabled())
        p.setOpacity(0.4);
    if (m_hovered && isEnabled() && !text().isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x42, 0x7A, 0xA8, 40));
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 5, 5);
    }
    const QSize picture = m_picture.size() / m_picture.devicePixelRatio();
    if (text().isEmpty()) {
        const QPoint at((width() - picture.width()) / 2 + sink, (height() - picture.height()) / 2 + sink);
        p.drawPixmap(at, m_picture);
        return;
    }
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Picture, gap and caption are centred as one block: at width 100, a 24-pixel picture and a
    // 50-pixel caption start at 10.
    const int left = (width() - picture.width() - 6 - textWidth) / 2;
    p.drawPixmap(QPoint(left + sink, (height() - picture.height()) / 2 + sink), m_picture);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(left + picture.width() + 6 + sink, sink, textWidth + 2, height()), Qt::AlignVCenter, text());
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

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
    // Half a pixel inwards, the 1-pixel border runs along pixel centres and stays inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_radius > 0)
        p.drawRoundedRect(r, m_radius, m_radius);
    else
        p.drawRect(r);
}

} // namespace tavorin
