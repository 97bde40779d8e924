/*
 * Draws icons, captioned icons and section tabs as vector shapes with QPainter instead of loading
 * image files. PaintPicture fits a 32 x 32 grid into the given rectangle and lets draw paint one
 * Picture on it, so the coordinates in the cases are grid units, with y growing downwards. The
 * functions returning artwork::Paint wrap such painting in a callable with its own copies of the
 * arguments, to be run later with a painter and a rectangle. DrawPicture and MarkImage paint at
 * once into a transparent pixmap or image.
 */
#include "ui/common/Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace tavorin {

namespace {

const QColor kInk(0x24, 0x3B, 0x5A);
const QColor kBlue(0x2F, 0x6D, 0xB5);
const QColor kLightBlue(0xD6, 0xE6, 0xF5);
const QColor kGreen(0x2E, 0x8B, 0x57);
const QColor kRed(0xC0, 0x39, 0x2B);
const QColor kGold(0xE0, 0xA8, 0x20);
const QColor kPaper(0xFF, 0xFF, 0xFF);

QPen pen(const QColor& colour, qreal width = 2.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void sheet(QPainter& p, const QRectF& r)
{
    // A sheet of paper with a folded corner.
    const qreal fold = r.width() * 0.3;
    p.setPen(pen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(artwork::SheetPath(r, fold));
    // These two strokes are the inner sides of the fold: on a sheet from x 6 to 24 the fold is 5.4
    // units, so the first one runs down from the top edge at x 18.6.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void textLines(QPainter& p, const QRectF& r, int count)
{
    p.setPen(pen(QColor(0x9A, 0xAC, 0xC0), 1.5));
    for (int i = 0; i < count; ++i) {
        // Dividing by count + 1 leaves equal gaps above the first line and below the last: 3 lines
        // in a room from y 10 to 24 fall at 13.5, 17 and 20.5.
        const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// The angle is the direction in which the tip points; as y grows downwards, 0 is right, 90 down
// and -45 up to the right. The head is size long and 1.2 times as wide: tip (30, 16), angle 0 and
// size 7 give the base corners (23, 20.2) and (23, 11.8). Pen and brush stay changed, so a caller
// that goes on drawing must set its own.
void arrowHead(QPainter& p, QPointF tip, qreal angleDegrees, qreal size, const QColor& colour)
{
    const qreal a = qDegreesToRadians(angleDegrees);
    const QPointF back(tip.x() - size * qCos(a), tip.y() - size * qSin(a));
    const QPointF side(-size * 0.6 * qSin(a), size * 0.6 * qCos(a));
    QPolygonF head;
    head << tip << back + side << back - side;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

// Only the sign of pointingRight counts. The triangle fills x to x + 12 either way, so x is its
// left edge, whether that is the base or the tip.
void triangle(QPainter& p, qreal x, qreal pointingRight, const QColor& colour)
{
    QPolygonF t;
    if (pointingRight > 0)
        t << QPointF(x, 8) << QPointF(x + 12, 16) << QPointF(x, 24);
    else
        t << QPointF(x + 12, 8) << QPointF(x, 16) << QPointF(x + 12, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(t);
}

// Shapes are layered in painting order, later ones covering earlier ones. Each case sets its pen
// and brush itself or through a helper, since sheet, textLines, triangle and arrowHead leave
// theirs behind; a value without a case paints nothing.
void draw(QPainter& p, Picture picture)
{
    switch (picture) {
    case Picture::New:
        sheet(p, QRectF(6, 3, 18, 25));
        textLines(p, QRectF(9, 10, 10, 14), 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(23, 23), 7, 7);
        p.setPen(pen(Qt::white, 2.5));
        p.drawLine(QPointF(23, 19), QPointF(23, 27));
        p.drawLine(QPointF(19, 23), QPointF(27, 23));
        break;
    case Picture::Save:
        p.setPen(pen(kInk, 1.5));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(kLightBlue);
        p.drawRect(QRectF(8, 17, 16, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(18, 6, 3, 5));
        break;
    case Picture::Find:
        p.setPen(pen(kInk, 3));
        p.setBrush(kLightBlue);
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.setPen(pen(kInk, 5));
        p.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    case Picture::Unpaid:
        p.setPen(pen(QColor(0x9A, 0x6E, 0x10), 1.5));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.setPen(pen(QColor(0x7A, 0x50, 0x00), 2.5));
        p.drawLine(QPointF(16, 16), QPointF(16, 8));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
        break;
    case Picture::Attach: {
        // One open line bent into a paper clip. Each arc starts exactly where the line before it
        // ends, so arcTo adds no joining stroke: the first goes from (20, 23) round the bottom to
        // (12, 23), the second from (12, 7) over the top to (24, 7). Negative sweeps run
        // clockwise.
        QPainterPath clip;
        clip.moveTo(20, 10);
        clip.lineTo(20, 23);
        clip.arcTo(QRectF(12, 19, 8, 8), 0, -180);
        clip.lineTo(12, 7);
        clip.arcTo(QRectF(12, 3, 12, 8), 180, -180);
        clip.lineTo(24, 24);
        p.setPen(pen(kInk, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        break;
    }
    case Picture::ImportDdt:
        sheet(p, QRectF(11, 5, 17, 23));
        textLines(p, QRectF(14, 12, 10, 12), 3);
        p.setPen(pen(kGreen, 3));
        // The shaft stops at (13, 17), short of the tip at (17, 13), so its round end lies under
        // the head instead of blunting the point.
        p.drawLine(QPointF(3, 27), QPointF(13, 17));
        arrowHead(p, QPointF(17, 13), -45, 8, kGreen);
        break;
    case Picture::Print:
        p.setPen(pen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(0x8C, 0x9B, 0xAD));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 19, 14, 10));
        textLines(p, QRectF(11, 19, 10, 10), 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(25, 16), 1.6, 1.6);
        break;
    case Picture::First:
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // Bar and triangle mirror those of Last about the middle at x 16: here the bar spans 7 to
        // 10 and the tip is at 11, there the tip is at 21 and the bar spans 22 to 25.
        p.drawRect(QRectF(7, 8, 3, 16));
        triangle(p, 11, -1, kBlue);
        break;
    case Picture::Previous:
        triangle(p, 10, -1, kBlue);
        break;
    case Picture::Next:
        triangle(p, 10, 1, kBlue);
        break;
    case Picture::Last:
        triangle(p, 9, 1, kBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(22, 8, 3, 16));
        break;
    case Picture::Export:
        p.setPen(pen(QColor(0x1E, 0x6B, 0x3A), 1.5));
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setBrush(QColor(0x1E, 0x6B, 0x3A));
        p.drawRect(QRectF(5, 5, 22, 6));
        p.setPen(pen(QColor(0x1E, 0x6B, 0x3A), 1));
        for (qreal y : {16.0, 21.0})
            p.drawLine(QPointF(5, y), QPointF(27, y));
        for (qreal x : {12.0, 19.0})
            p.drawLine(QPointF(x, 11), QPointF(x, 27));
        break;
    case Picture::Numbering: {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(kLightBlue);
        p.drawRoundedRect(QRectF(3, 4, 26, 24), 4, 4);
        QFont f(QStringLiteral("Verdana"));
        f.setBold(true);
        // The pixel size counts in grid units here, so the letters grow with the rest of the
        // picture; a point size would also depend on the device's resolution.
        f.setPixelSize(15);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(3, 4, 26, 24), Qt::AlignCenter, QStringLiteral("N."));
        break;
    }
    case Picture::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        QFont f(QStringLiteral("Verdana"));
        f.setBold(true);
        f.setPixelSize(19);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Picture::Exit: {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(QColor(0xA0, 0x6A, 0x3C));
        p.drawRect(QRectF(5, 4, 14, 24));
        p.setBrush(QColor(0x6B, 0x42, 0x22));
        QPolygonF door;
        // The door leaf is hinged at x 5; its free edge at x 13 sits 3 units lower at the top and
        // 2 at the bottom, which makes it look swung open.
        door << QPointF(5, 4) << QPointF(13, 7) << QPointF(13, 30) << QPointF(5, 28);
        p.drawPolygon(door);
        p.setPen(pen(kRed, 3));
        p.drawLine(QPointF(16, 16), QPointF(25, 16));
        arrowHead(p, QPointF(30, 16), 0, 7, kRed);
        break;
    }
    case Picture::Pick:
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kLightBlue);
        p.drawRoundedRect(QRectF(2, 6, 28, 20), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (qreal x : {9.0, 16.0, 23.0})
            p.drawEllipse(QPointF(x, 16), 2.4, 2.4);
        break;
    case Picture::Calendar: {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(4, 6, 24, 22), 2, 2);
        p.setBrush(kRed);
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(pen(kInk, 2));
        p.drawLine(QPointF(10, 3), QPointF(10, 8));
        p.drawLine(QPointF(22, 3), QPointF(22, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // The squares must stay inside the page, which ends at 28 both ways: the last column ends
        // at 7 + 15 + 3 = 25 and the last row at 14 + 9 + 3 = 26.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(7 + col * 5, 14 + row * 4.5, 3, 3));
        break;
    }
    case Picture::Check:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(pen(Qt::white, 3.5));
        p.drawLine(QPointF(9, 16), QPointF(14, 22));
        p.drawLine(QPointF(14, 22), QPointF(23, 10));
        break;
    case Picture::Logo: {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(QPointF(22, 11), 3, 3);
        p.setBrush(kGreen);
        QPolygonF hills;
        hills << QPointF(4, 26) << QPointF(12, 14) << QPointF(18, 21) << QPointF(22, 17) << QPointF(28, 26);
        p.drawPolygon(hills);
        break;
    }
    case Picture::Info: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1F, 0x8F, 0xC8));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
        p.drawRoundedRect(QRectF(14, 14, 4, 11), 1.5, 1.5);
        break;
    }
    case Picture::Hand: {
        // A hand pointing right: the forefinger stretched out, the other fingers folded.
        QPainterPath hand;
        hand.moveTo(3, 12);
        hand.lineTo(9, 12);
        hand.lineTo(14, 8);
        hand.lineTo(28, 8);
        hand.quadTo(31, 10, 28, 12);
        hand.lineTo(18, 12);
        hand.lineTo(19, 14);
        // Three curves bulge to the right as folded fingers; they meet at (19, 18) and (19, 22),
        // where the two strokes drawn later end.
        hand.quadTo(21, 16, 19, 18);
        hand.quadTo(21, 20, 19, 22);
        hand.quadTo(21, 24, 18, 26);
        hand.lineTo(10, 26);
        hand.lineTo(9, 24);
        hand.lineTo(3, 24);
        hand.closeSubpath();
        p.setPen(pen(QColor(0x8A, 0x55, 0x2A), 1.5));
        p.setBrush(QColor(0xF6, 0xC8, 0x9A));
        p.drawPath(hand);
        p.setPen(pen(QColor(0x8A, 0x55, 0x2A), 1.2));
        p.drawLine(QPointF(13, 18), QPointF(19, 18));
        p.drawLine(QPointF(13, 22), QPointF(19, 22));
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(1, 11, 4, 14));
        break;
    }
    case Picture::ImportLine:
        p.setPen(pen(QColor(0x8A, 0x5A, 0x20), 1.5));
        p.setBrush(QColor(0xE3, 0xB8, 0x73));
        p.drawRect(QRectF(6, 14, 20, 14));
        p.drawLine(QPointF(6, 19), QPointF(26, 19));
        p.setPen(pen(kGreen, 3));
        p.drawLine(QPointF(16, 3), QPointF(16, 10));
        arrowHead(p, QPointF(16, 15), 90, 7, kGreen);
        break;
    case Picture::Chart:
        p.setPen(pen(kInk, 1.5));
        p.drawLine(QPointF(4, 28), QPointF(28, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // Top plus height is 28 for every bar (16 + 12, 8 + 20, 12 + 16), so they stand on the
        // baseline.
        p.drawRect(QRectF(6, 16, 5, 12));
        p.setBrush(kGreen);
        p.drawRect(QRectF(13, 8, 5, 20));
        p.setBrush(kRed);
        p.drawRect(QRectF(20, 12, 5, 16));
        break;
    case Picture::Duplicate:
        sheet(p, QRectF(4, 2, 16, 21));
        sheet(p, QRectF(11, 9, 16, 21));
        textLines(p, QRectF(14, 15, 9, 12), 3);
        break;
    case Picture::Pdf: {
        sheet(p, QRectF(6, 2, 20, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(3, 14, 22, 10));
        QFont f(QStringLiteral("Verdana"));
        f.setBold(true);
        f.setPixelSize(8);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 14, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
        break;
    }
    case Picture::Stock:
        p.setPen(pen(QColor(0x7A, 0x50, 0x00), 1.3));
        p.setBrush(QColor(0xD8, 0xA8, 0x60));
        p.drawRect(QRectF(3, 17, 12, 11));
        p.drawRect(QRectF(17, 17, 12, 11));
        p.drawRect(QRectF(10, 5, 12, 11));
        break;
    case Picture::LowStock:
        p.setPen(pen(QColor(0x7A, 0x50, 0x00), 1.3));
        p.setBrush(QColor(0xD8, 0xA8, 0x60));
        p.drawRect(QRectF(3, 14, 15, 14));
        p.setPen(pen(kRed, 3));
        p.drawLine(QPointF(24, 3), QPointF(24, 20));
        arrowHead(p, QPointF(24, 28), 90, 8, kRed);
        break;
    case Picture::Percent: {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
        QFont f(QStringLiteral("Verdana"));
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("%"));
        break;
    }
    case Picture::Preview:
        sheet(p, QRectF(4, 3, 18, 25));
        textLines(p, QRectF(7, 9, 11, 14), 3);
        p.setPen(pen(kInk, 2.5));
        p.setBrush(QColor(0xD6, 0xE6, 0xF5, 200));
        p.drawEllipse(QPointF(19, 18), 6, 6);
        p.setPen(pen(kInk, 4));
        p.drawLine(QPointF(23.5, 22.5), QPointF(28, 27));
        break;
    case Picture::Phone: {
        QPainterPath handset;
        handset.moveTo(7, 4);
        handset.cubicTo(2, 8, 6, 20, 16, 26);
        handset.lineTo(20, 28);
        handset.cubicTo(23, 29, 26, 27, 27, 24);
        handset.lineTo(21, 19);
        handset.lineTo(17, 21);
        handset.cubicTo(13, 18, 11, 15, 10, 12);
        handset.lineTo(13, 9);
        handset.lineTo(9, 3);
        handset.closeSubpath();
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kGreen);
        p.drawPath(handset);
        p.setPen(pen(kGreen, 1.8));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, so 90 * 16 is the quarter circle from three
        // o'clock to twelve. Both rectangles are centred on (22, 9), which makes the arcs
        // concentric with radii 6 and 3.
        p.drawArc(QRectF(16, 3, 12, 12), 0, 90 * 16);
        p.drawArc(QRectF(19, 6, 6, 6), 0, 90 * 16);
        break;
    }
    }
}

} // namespace

void PaintPicture(QPainter& painter, const QRectF& r, Picture picture, qreal margin)
{
    // Drawn on a grid of 32 x 32, centred in the room it is given.
    const artwork::Design design(painter, r.adjusted(margin, margin, -margin, -margin), QSizeF(32, 32));
    // The named Design has to live until draw is done; as a temporary it would be destroyed before
    // the first shape.
    draw(painter, picture);
}

// Captured by value, so the callable stays usable after the caller's variables are gone.
artwork::Paint PicturePaint(Picture picture, qreal margin)
{
    return [picture, margin](QPainter& p, const QRectF& r) { PaintPicture(p, r, picture, margin); };
}

// Picture and caption are centred as one block, the picture square and 6 units from top and
// bottom. In a 150 x 36 room a caption 60 wide gives side 24 and width 90, so the picture starts
// at 30 and the text at 60. A block wider than the room starts at the left edge, and the shortage
// falls on the caption.
artwork::Paint CaptionedPicturePaint(Picture picture, const QString& caption, const QFont& font)
{
    return [picture, caption, font](QPainter& p, const QRectF& r) {
        const qreal side = r.height() - 12;
        const QFontMetricsF metrics(font);
        const qreal width = side + 6 + metrics.horizontalAdvance(caption);
        const qreal left = r.left() + qMax<qreal>(0, (r.width() - width) / 2.0);
        PaintPicture(p, QRectF(left, r.top() + 6, side, side), picture);
        p.save();
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(left + side + 6, r.top(), r.right() - left - side - 6, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.restore();
    };
}

QPixmap DrawPicture(Picture picture, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined contents, so it is cleared before painting; the picture's empty
    // parts stay see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintPicture(p, QRectF(QPointF(0, 0), QSizeF(size)), picture);
    return pixmap;
}

namespace {

// The room of a tab's title, right of its number.
QRectF sectionTitleRoom(const QRectF& area)
{
    // The same share of the height as the disc in PaintSectionTab; both must change together, or
    // the title runs into the disc. A 150 x 40 area has a disc of 24.8 and a room starting at x
    // 35.8, 109.2 wide and 36 high.
    const qreal disc = area.height() * 0.62;
    const qreal left = area.left() + 6 + disc + 5;
    return QRectF(left, area.top() + 2, area.right() - 5 - left, area.height() - 4);
}

// The largest size of the titles' font at which every title of a row of tabs fits its room, on one
// line or on two broken at a blank, so that the whole row reads in one size.
int sectionTitlePixels(const QStringList& titles, const QSizeF& room)
{
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    // Starts at two fifths of the room's height and goes down pixel by pixel: for a height of 36,
    // from 14 to 8.
    for (int pixels = qRound(room.height() * 0.4); pixels > 7; --pixels) {
        f.setPixelSize(pixels);
        const QFontMetricsF metrics(f);
        const bool fits = std::all_of(titles.cbegin(), titles.cend(), [&](const QString& title) {
            // Wrapping breaks between words, so a single word too long for the room comes out
            // wider than it and fails the width test.
            const QRectF needed =
                metrics.boundingRect(QRectF(QPointF(), room), Qt::AlignCenter | Qt::TextWordWrap, title);
            return needed.width() <= room.width() && needed.height() <= room.height();
        });
        if (fits)
            return pixels;
    }
    // The floor size, returned whether or not the titles fit at it.
    return 7;
}

} // namespace

// An open tab is red, a closed one blue. The title size comes from rowTitles, so the tabs of a row
// match only when each is painted with the same list and an area of the same size. The painter's
// state is saved and restored, since hints, pen, brush and font all change.
void PaintSectionTab(QPainter& p, const QRectF& area, const QString& number, const QString& title, bool open,
                     const QStringList& rowTitles)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF r = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    if (open) {
        fill.setColorAt(0, QColor(0xE8, 0x4C, 0x3D));
        fill.setColorAt(1, QColor(0xA9, 0x20, 0x16));
    } else {
        fill.setColorAt(0, QColor(0x4A, 0x8B, 0xD0));
        fill.setColorAt(1, QColor(0x1F, 0x4E, 0x8C));
    }
    QPainterPath shape;
    const qreal radius = 7;
    // The bottom corners stay square; only the top ones are rounded, each curve with the corner
    // itself as its control point.
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + radius);
    shape.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    shape.lineTo(r.right() - radius, r.top());
    shape.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
    shape.lineTo(r.right(), r.bottom());
    shape.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(fill);
    p.drawPath(shape);

    // The number in a white disc, then the title in white capitals.
    const qreal disc = area.height() * 0.62;
    const QRectF discRect(area.left() + 6, area.top() + (area.height() - disc) / 2.0, disc, disc);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(discRect);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(qRound(disc * 0.55));
    p.setFont(f);
    // The same colour as the lower end of the tab's gradient, so the number looks cut out of the
    // disc.
    p.setPen(open ? QColor(0xA9, 0x20, 0x16) : QColor(0x1F, 0x4E, 0x8C));
    p.drawText(discRect, Qt::AlignCenter, number);

    const QRectF room = sectionTitleRoom(area);
    // Without a row list the title is measured alone.
    f.setPixelSize(sectionTitlePixels(rowTitles.isEmpty() ? QStringList{title} : rowTitles, room.size()));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, title);
    p.restore();
}

artwork::Paint SectionTabPaint(const QString& number, const QString& title, bool open, const QStringList& rowTitles)
{
    return [number, title, open, rowTitles](QPainter& p, const QRectF& r) {
        PaintSectionTab(p, r, number, title, open, rowTitles);
    };
}

QImage MarkImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing makes whatever the mark leaves unpainted
    // transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    artwork::PaintMark(p, QRectF(image.rect()));
    return image;
}

} // namespace tavorin
