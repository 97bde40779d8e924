/*
 * Draws the default logo and a set of small icons in code, with colours taken from the theme. The
 * icons share one helper that prepares a transparent square and hands its side to a drawing
 * function. Nearly all measures are fractions of that side, so a picture keeps its proportions at
 * any size, while minimum pen widths keep lines visible on small ones. Within a picture the order
 * of drawing matters, as later shapes cover earlier ones.
 */
#include "ui/widgets/DialogPictures.h"

#include "ui/widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace tavorin {

namespace {


// A euro sign centred on `centre`, `height` tall: an open ring with two bars across its left side.
void drawEuro(QPainter& p, QPointF centre, qreal height, const QColor& colour)
{
    // For a height of 120 the radius is 50.4 and the stroke 13.2, so the ring with its stroke is
    // 114 tall.
    const qreal radius = height * 0.42;
    const qreal stroke = height * 0.11;
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - radius + stroke * 0.6, centre.y() - radius, radius * 2, radius * 2);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 45 to 315 degrees, which leaves a quarter open on the right.
    p.drawArc(ring, 45 * 16, 270 * 16);

    const qreal barLeft = centre.x() - radius * 1.25;
    const qreal barRight = centre.x() + radius * 0.45;
    const qreal gap = radius * 0.36;
    p.setPen(QPen(colour, stroke * 0.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(barLeft, centre.y() - gap * 0.5), QPointF(barRight, centre.y() - gap * 0.5));
    // The lower bar is moved a little left, and its right end is pulled in further than its left
    // end goes out. The painter keeps this pen and the empty brush afterwards, so a caller drawing
    // more must set its own.
    p.drawLine(QPointF(barLeft - stroke * 0.3, centre.y() + gap * 0.5),
               QPointF(barRight - stroke * 0.5, centre.y() + gap * 0.5));
}

// A transparent square of `size` pixels with `paint` drawn on it with smooth edges; `paint` is
// given the painter and the side.
QPixmap drawnIcon(int size, const std::function<void(QPainter&, qreal)>& paint)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, size);
    // Painting ends before the pixmap is handed out, so no painter is still active on it.
    p.end();
    return pixmap;
}

} // namespace

QImage DefaultLogoPicture()
{
    QImage image(297, 184, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::picture::EuroGround);
    // The disc is 156 across in a picture 184 high, which leaves 14 pixels above and below it.
    p.drawEllipse(QPointF(148.5, 92), 78, 78);
    drawEuro(p, QPointF(148.5, 92), 120, theme::picture::EuroSign);
    return image;
}

QImage BlankLogoPicture()
{
    // A real image with pixels, so isNull() is false for it, unlike an empty QImage.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QPixmap EuroIcon(int size)
{
    return drawnIcon(size, [](QPainter& p, qreal s) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::picture::EuroGround);
        // Half a pixel is left free on each side, so the smoothed edge is not cut off by the
        // pixmap's border.
        p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        drawEuro(p, QPointF(s / 2.0, s / 2.0), s * 0.72, theme::picture::EuroSign);
    });
}

QPixmap EraserIcon(int size)
{
    return drawnIcon(size, [](QPainter& p, qreal s) {
        // The origin goes to the middle first, so the rotation turns the eraser about its own
        // centre. The negative angle turns it anticlockwise, which brings its left end down.
        p.translate(s / 2, s / 2);
        p.rotate(-35);
        const QRectF body(-s * 0.42, -s * 0.2, s * 0.84, s * 0.4);
        // The edge is a twentieth of the side but at least one pixel: 2 at size 40, and 1 instead
        // of 0.8 at size 16.
        p.setPen(QPen(theme::picture::EraserEdge, qMax(1.0, s / 20)));
        p.setBrush(theme::picture::EraserRubber);
        p.drawRoundedRect(body, s * 0.06, s * 0.06);
        // The worn end, the part that rubs out.
        p.setBrush(theme::picture::EraserSleeve);
        p.drawRoundedRect(QRectF(body.left(), body.top(), body.width() * 0.38, body.height()), s * 0.06, s * 0.06);
    });
}

QPixmap ClearIcon(int size)
{
    return drawnIcon(size, [](QPainter& p, qreal s) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::picture::ClearDisc);
        p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        p.setPen(QPen(Qt::white, qMax(1.5, s / 8), Qt::SolidLine, Qt::RoundCap));
        // The cross runs from 0.31 to 0.69 of the side, so its round ends stay inside the disc.
        const qreal m = s * 0.31;
        p.drawLine(QPointF(m, m), QPointF(s - m, s - m));
        p.drawLine(QPointF(s - m, m), QPointF(m, s - m));
    });
}

QPixmap CheckBadge(int size)
{
    return drawnIcon(size, [](QPainter& p, qreal s) {
        // A card with lines of text and a green tick over its corner.
        p.setPen(QPen(theme::picture::BadgeEdge, qMax(1.0, s / 32)));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(s * 0.06, s * 0.16, s * 0.74, s * 0.56), s * 0.06, s * 0.06);
        p.setPen(QPen(theme::picture::EuroSign, qMax(1.0, s / 16), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const qreal y = s * (0.3 + i * 0.12);
            // The last line stops at 0.42 of the side, so that even with its round cap it stays
            // clear of the disc, which begins at 0.5.
            p.drawLine(QPointF(s * 0.16, y), QPointF(s * (i == 2 ? 0.42 : 0.68), y));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(theme::picture::BadgeTick);
        const QRectF disc(s * 0.5, s * 0.5, s * 0.46, s * 0.46);
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, qMax(1.5, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(disc.left() + disc.width() * 0.25, disc.top() + disc.height() * 0.52);
        tick.lineTo(disc.left() + disc.width() * 0.43, disc.top() + disc.height() * 0.7);
        tick.lineTo(disc.left() + disc.width() * 0.76, disc.top() + disc.height() * 0.32);
        // drawPath fills open paths as well, so the brush is removed to leave only the stroke of
        // the tick.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
}

QPixmap PictureIcon(int size)
{
    return drawnIcon(size, [](QPainter& p, qreal s) {
        const QRectF frame(s * 0.06, s * 0.14, s * 0.88, s * 0.72);
        p.setPen(QPen(theme::picture::BadgeEdge, qMax(1.0, s / 24)));
        p.setBrush(theme::picture::EuroGround);
        p.drawRoundedRect(frame, s * 0.05, s * 0.05);
        // Hills and a sun.
        p.setPen(Qt::NoPen);
        p.setBrush(theme::picture::PictureSun);
        p.drawEllipse(QPointF(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.3), s * 0.08, s * 0.08);
        QPainterPath hills;
        hills.moveTo(frame.left() + 1, frame.bottom() - 1);
        // Heights are measured down from the top of the frame, so a smaller factor is a higher
        // point. At size 100 the peaks are at (36.8, 44.24) and (72, 53.6), with the valley
        // between them at (57.04, 64.4).
        hills.lineTo(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.42);
        hills.lineTo(frame.left() + frame.width() * 0.58, frame.top() + frame.height() * 0.7);
        hills.lineTo(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.55);
        hills.lineTo(frame.right() - 1, frame.bottom() - 1);
        hills.closeSubpath();
        p.setBrush(theme::picture::EuroSign);
        p.drawPath(hills);
    });
}

} // namespace tavorin
