/*
 * Draws small pictures and section tabs as vector shapes with QPainter. Each picture has a
 * function that draws on a grid of 32 by 32, y growing downwards; PaintPicture sets up that grid
 * and draw picks the function. The shared helpers leave their pen and brush on the painter, so
 * code that goes on drawing after them sets its own. The same painting is also offered as closures
 * to be run later, with a caption, and as a pixmap. Tabs are painted in the caller's coordinates
 * instead, with one title size for a whole row.
 */
#include "ui/widgets/Pictures.h"

#include "ui/platform/TextFit.h"
#include "ui/widgets/Theme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace tavorin {

namespace {

namespace picture = theme::picture;


// Widths are in the painter's units, so strokes thicken with a scaled picture. A round cap reaches
// half the width past the end point: a stroke of width 3 ending at x 25 paints as far as 26.5.
QPen pen(const QColor& colour, qreal width = 2.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void sheet(QPainter& p, const QRectF& r)
{
    // A sheet of paper with a folded corner.
    const qreal fold = r.width() * 0.3;
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::Paper);
    p.drawPath(artwork::SheetPath(r, fold));
    // These two lines draw the turned corner inside the outline. For a sheet at (6, 3) and 18 wide
    // the fold is 5.4, so they meet at (18.6, 8.4).
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void textLines(QPainter& p, const QRectF& r, int count)
{
    p.setPen(pen(picture::IconTextLines, 1.5));
    for (int i = 0; i < count; ++i) {
        // The lines part the height into count + 1 equal gaps, so none falls on the top or bottom
        // edge: 3 lines in a height of 14 from y 10 stand at 13.5, 17 and 20.5.
        const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// The angle is measured on a y axis that points down: 0 points right, 90 down, -45 up and to the
// right. The head reaches back from its tip by `size`, and its base is 1.2 times that wide. With
// the tip at (24, 28), angle 90 and size 8, the base runs from (19.2, 20) to (28.8, 20).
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

// Only the sign of pointingRight counts, and 0 points left. The triangle takes the 12 units right
// of x and is centred on y 16 either way.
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

// The bold lettering of the pictures that carry a word or a sign.
QFont lettering(int pixels)
{
    QFont f(QString::fromLatin1(picture::IconLettering));
    f.setBold(true);
    // A size in pixels follows the painter's scale, as the shapes do; a size in points would also
    // depend on the resolution of the device.
    f.setPixelSize(pixels);
    return f;
}

void drawNew(QPainter& p)
{
    sheet(p, QRectF(6, 3, 18, 25));
    textLines(p, QRectF(9, 10, 10, 14), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconGreen);
    // Painted after the sheet, so that the disc covers its lower right corner. With radius 7 it
    // ends at 30, inside the grid.
    p.drawEllipse(QPointF(23, 23), 7, 7);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(QPointF(23, 19), QPointF(23, 27));
    p.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void drawSave(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::IconBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
    // Only the brush changes here: the ink pen stays, so both plates get the same outline as the
    // body.
    p.setBrush(picture::Paper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(picture::IconPale);
    p.drawRect(QRectF(8, 17, 16, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconInk);
    p.drawRect(QRectF(18, 6, 3, 5));
}

void drawFind(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 3));
    p.setBrush(picture::IconPale);
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(pen(picture::IconInk, 5));
    // The handle starts about 8.5 from the centre of the lens, within the ring's stroke (6.5 to
    // 9.5), so no gap shows between them.
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
}

void drawUnpaid(QPainter& p)
{
    p.setPen(pen(picture::CoinEdge, 1.5));
    p.setBrush(picture::IconGold);
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setPen(pen(picture::CoinHand, 2.5));
    // Both hands start at the coin's centre, so the coin reads as a clock face too.
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
}

void drawAttach(QPainter& p)
{
    QPainterPath clip;
    clip.moveTo(20, 10);
    clip.lineTo(20, 23);
    // A negative sweep runs clockwise. Each arc begins where the line before it ends, here at (20,
    // 23), the right-hand point of the arc's box; otherwise arcTo would add a joining line. This
    // half turn ends at (12, 23), and the one at the top leads from (12, 7) to (24, 7).
    clip.arcTo(QRectF(12, 19, 8, 8), 0, -180);
    clip.lineTo(12, 7);
    clip.arcTo(QRectF(12, 3, 12, 8), 180, -180);
    clip.lineTo(24, 24);
    p.setPen(pen(picture::IconInk, 2.2));
    // A brush would fill the open path as if it were closed; without one only the wire is drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

void drawImportDdt(QPainter& p)
{
    sheet(p, QRectF(11, 5, 17, 23));
    textLines(p, QRectF(14, 12, 10, 12), 3);
    p.setPen(pen(picture::IconGreen, 3));
    p.drawLine(QPointF(3, 27), QPointF(13, 17));
    // The base of the head lies near (11.3, 18.7), behind the end of the shaft at (13, 17), so the
    // two overlap without a gap.
    arrowHead(p, QPointF(17, 13), -45, 8, picture::IconGreen);
}

void drawPrint(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::Paper);
    p.drawRect(QRectF(9, 3, 14, 10));
    // The order makes the depth: the body hides the foot of the sheet going in, and the sheet
    // coming out is then laid over the body.
    p.setBrush(picture::PrinterBody);
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(picture::Paper);
    p.drawRect(QRectF(9, 19, 14, 10));
    textLines(p, QRectF(11, 19, 10, 10), 2);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconGreen);
    p.drawEllipse(QPointF(25, 16), 1.6, 1.6);
}

void drawFirst(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconBlue);
    p.drawRect(QRectF(7, 8, 3, 16));
    triangle(p, 11, -1, picture::IconBlue);
}

// Starting at 10, the triangle spans x 10 to 22 and so is centred on the grid, as in drawNext.
void drawPrevious(QPainter& p)
{
    triangle(p, 10, -1, picture::IconBlue);
}

void drawNext(QPainter& p)
{
    triangle(p, 10, 1, picture::IconBlue);
}

// The mirror image of drawFirst about x 16: its bar from 7 to 10 becomes 22 to 25, its triangle
// from 11 to 23 becomes 9 to 21. A change to one needs the matching change to the other.
void drawLast(QPainter& p)
{
    triangle(p, 9, 1, picture::IconBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconBlue);
    p.drawRect(QRectF(22, 8, 3, 16));
}

void drawExport(QPainter& p)
{
    p.setPen(pen(picture::Spreadsheet, 1.5));
    p.setBrush(picture::Paper);
    p.drawRect(QRectF(5, 5, 22, 22));
    p.setBrush(picture::Spreadsheet);
    p.drawRect(QRectF(5, 5, 22, 6));
    p.setPen(pen(picture::Spreadsheet, 1));
    for (qreal y : {16.0, 21.0})
        p.drawLine(QPointF(5, y), QPointF(27, y));
    // The column lines start at y 11, the foot of the heading band, while the row lines cross the
    // full width of the sheet.
    for (qreal x : {12.0, 19.0})
        p.drawLine(QPointF(x, 11), QPointF(x, 27));
}

void drawNumbering(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::IconPale);
    p.drawRoundedRect(QRectF(3, 4, 26, 24), 4, 4);
    p.setFont(lettering(15));
    p.setPen(picture::IconInk);
    p.drawText(QRectF(3, 4, 26, 24), Qt::AlignCenter, QStringLiteral("N."));
}

void drawHelp(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconBlue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setFont(lettering(19));
    // Text takes the colour of the pen, and with the pen still off from the disc nothing would be
    // written.
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void drawExit(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::DoorLeaf);
    p.drawRect(QRectF(5, 4, 14, 24));
    p.setBrush(picture::DoorFrame);
    QPolygonF door;
    // The free edge of the door, at x 13, runs from y 7 to 30, lower than the hinged edge at x 5,
    // which makes the door seem to stand open towards the viewer.
    door << QPointF(5, 4) << QPointF(13, 7) << QPointF(13, 30) << QPointF(5, 28);
    p.drawPolygon(door);
    p.setPen(pen(picture::IconRed, 3));
    p.drawLine(QPointF(16, 16), QPointF(25, 16));
    arrowHead(p, QPointF(30, 16), 0, 7, picture::IconRed);
}

void drawPick(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.2));
    p.setBrush(picture::IconPale);
    p.drawRoundedRect(QRectF(2, 6, 28, 20), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconInk);
    // The dots stand 7 apart around x 16, the middle of the frame.
    for (qreal x : {9.0, 16.0, 23.0})
        p.drawEllipse(QPointF(x, 16), 2.4, 2.4);
}

void drawCalendar(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::Paper);
    p.drawRoundedRect(QRectF(4, 6, 24, 22), 2, 2);
    p.setBrush(picture::IconRed);
    p.drawRect(QRectF(4, 6, 24, 6));
    p.setPen(pen(picture::IconInk, 2));
    p.drawLine(QPointF(10, 3), QPointF(10, 8));
    p.drawLine(QPointF(22, 3), QPointF(22, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconBlue);
    // The columns start at x 7, 12, 17 and 22 and the rows at y 14, 18.5 and 23, so the last
    // square ends at (25, 26), inside the page and clear of the red band that ends at y 12.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(7 + col * 5, 14 + row * 4.5, 3, 3));
}

void drawCheck(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconGreen);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(pen(Qt::white, 3.5));
    // Both strokes share the point (14, 22), where their round caps make a smooth corner.
    p.drawLine(QPointF(9, 16), QPointF(14, 22));
    p.drawLine(QPointF(14, 22), QPointF(23, 10));
}

void drawLogo(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.setBrush(picture::Paper);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconGold);
    p.drawEllipse(QPointF(22, 11), 3, 3);
    p.setBrush(picture::IconGreen);
    QPolygonF hills;
    // The hills keep one unit from the frame, which leaves its outline of 1.5, reaching 0.75
    // inwards, uncovered.
    hills << QPointF(4, 26) << QPointF(12, 14) << QPointF(18, 21) << QPointF(22, 17) << QPointF(28, 26);
    p.drawPolygon(hills);
}

void drawInfo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(picture::InfoDisc);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(Qt::white);
    // The sign is made of shapes, not of text as in drawHelp, so it looks the same whatever fonts
    // are installed.
    p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
    p.drawRoundedRect(QRectF(14, 14, 4, 11), 1.5, 1.5);
}

void drawHand(QPainter& p)
{
    // A hand pointing right: the forefinger stretched out, the other fingers folded.
    QPainterPath hand;
    hand.moveTo(3, 12);
    hand.lineTo(9, 12);
    hand.lineTo(14, 8);
    hand.lineTo(28, 8);
    // A curve with one control point goes only halfway towards it: the fingertip reaches x 29.5,
    // not 31. The knuckles below, with their control points at x 21, bulge in the same way.
    hand.quadTo(31, 10, 28, 12);
    hand.lineTo(18, 12);
    hand.lineTo(19, 14);
    hand.quadTo(21, 16, 19, 18);
    hand.quadTo(21, 20, 19, 22);
    hand.quadTo(21, 24, 18, 26);
    hand.lineTo(10, 26);
    hand.lineTo(9, 24);
    hand.lineTo(3, 24);
    hand.closeSubpath();
    p.setPen(pen(picture::HandEdge, 1.5));
    p.setBrush(picture::HandSkin);
    p.drawPath(hand);
    p.setPen(pen(picture::HandEdge, 1.2));
    // The creases lie at y 18 and 22, where one folded finger's curve ends and the next begins.
    p.drawLine(QPointF(13, 18), QPointF(19, 18));
    p.drawLine(QPointF(13, 22), QPointF(19, 22));
    p.setBrush(picture::IconBlue);
    p.setPen(Qt::NoPen);
    // The cuff comes last, to cover the outline of the wrist at x 3.
    p.drawRect(QRectF(1, 11, 4, 14));
}

void drawImportLine(QPainter& p)
{
    p.setPen(pen(picture::CrateEdge, 1.5));
    p.setBrush(picture::Crate);
    p.drawRect(QRectF(6, 14, 20, 14));
    p.drawLine(QPointF(6, 19), QPointF(26, 19));
    p.setPen(pen(picture::IconGreen, 3));
    p.drawLine(QPointF(16, 3), QPointF(16, 10));
    // Drawn after the crate, whose top edge is at y 14, so that the tip at y 15 shows as entering
    // it.
    arrowHead(p, QPointF(16, 15), 90, 7, picture::IconGreen);
}

void drawChart(QPainter& p)
{
    p.setPen(pen(picture::IconInk, 1.5));
    p.drawLine(QPointF(4, 28), QPointF(28, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconBlue);
    // Top and height of each bar add up to 28, the base line: 16 + 12, 8 + 20, 12 + 16. A bar made
    // taller must start higher by as much.
    p.drawRect(QRectF(6, 16, 5, 12));
    p.setBrush(picture::IconGreen);
    p.drawRect(QRectF(13, 8, 5, 20));
    p.setBrush(picture::IconRed);
    p.drawRect(QRectF(20, 12, 5, 16));
}

void drawDuplicate(QPainter& p)
{
    sheet(p, QRectF(4, 2, 16, 21));
    // The same sheet moved by 7 both ways; being painted second, it hides the part of the first
    // that lies behind it.
    sheet(p, QRectF(11, 9, 16, 21));
    textLines(p, QRectF(14, 15, 9, 12), 3);
}

void drawPdf(QPainter& p)
{
    sheet(p, QRectF(6, 2, 20, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconRed);
    // The band begins 3 units left of the sheet and ends 1 short of its right edge, so it looks
    // like a label stuck on the page.
    p.drawRect(QRectF(3, 14, 22, 10));
    p.setFont(lettering(8));
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 14, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
}

void drawStock(QPainter& p)
{
    p.setPen(pen(picture::StockBoxEdge, 1.3));
    p.setBrush(picture::StockBox);
    p.drawRect(QRectF(3, 17, 12, 11));
    p.drawRect(QRectF(17, 17, 12, 11));
    // The upper box spans x 10 to 22, centred over the gap between the lower two.
    p.drawRect(QRectF(10, 5, 12, 11));
}

void drawLowStock(QPainter& p)
{
    p.setPen(pen(picture::StockBoxEdge, 1.3));
    p.setBrush(picture::StockBox);
    p.drawRect(QRectF(3, 14, 15, 14));
    p.setPen(pen(picture::IconRed, 3));
    p.drawLine(QPointF(24, 3), QPointF(24, 20));
    arrowHead(p, QPointF(24, 28), 90, 8, picture::IconRed);
}

void drawPercent(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(picture::IconGreen);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.setFont(lettering(20));
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("%"));
}

void drawPreview(QPainter& p)
{
    sheet(p, QRectF(4, 3, 18, 25));
    textLines(p, QRectF(7, 9, 11, 14), 3);
    p.setPen(pen(picture::IconInk, 2.5));
    p.setBrush(picture::LensGlass);
    p.drawEllipse(QPointF(19, 18), 6, 6);
    p.setPen(pen(picture::IconInk, 4));
    p.drawLine(QPointF(23.5, 22.5), QPointF(28, 27));
}

void drawPhone(QPainter& p)
{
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
    p.setPen(pen(picture::IconInk, 1.2));
    p.setBrush(picture::IconGreen);
    p.drawPath(handset);
    p.setPen(pen(picture::IconGreen, 1.8));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, so 90 * 16 is a quarter turn, from the right-hand
    // point up to the top. Both boxes are centred on (22, 9), which keeps the two arcs parallel.
    p.drawArc(QRectF(16, 3, 12, 12), 0, 90 * 16);
    p.drawArc(QRectF(19, 6, 6, 6), 0, 90 * 16);
}

void draw(QPainter& p, Picture picture)
{
    // Without a default a compiler that checks switches over enums can report a picture that has
    // no case. A value outside the enum draws nothing.
    switch (picture) {
    case Picture::New:
        return drawNew(p);
    case Picture::Save:
        return drawSave(p);
    case Picture::Find:
        return drawFind(p);
    case Picture::Unpaid:
        return drawUnpaid(p);
    case Picture::Attach:
        return drawAttach(p);
    case Picture::ImportDdt:
        return drawImportDdt(p);
    case Picture::Print:
        return drawPrint(p);
    case Picture::First:
        return drawFirst(p);
    case Picture::Previous:
        return drawPrevious(p);
    case Picture::Next:
        return drawNext(p);
    case Picture::Last:
        return drawLast(p);
    case Picture::Export:
        return drawExport(p);
    case Picture::Numbering:
        return drawNumbering(p);
    case Picture::Help:
        return drawHelp(p);
    case Picture::Exit:
        return drawExit(p);
    case Picture::Pick:
        return drawPick(p);
    case Picture::Calendar:
        return drawCalendar(p);
    case Picture::Check:
        return drawCheck(p);
    case Picture::Logo:
        return drawLogo(p);
    case Picture::Info:
        return drawInfo(p);
    case Picture::Hand:
        return drawHand(p);
    case Picture::ImportLine:
        return drawImportLine(p);
    case Picture::Chart:
        return drawChart(p);
    case Picture::Duplicate:
        return drawDuplicate(p);
    case Picture::Pdf:
        return drawPdf(p);
    case Picture::Stock:
        return drawStock(p);
    case Picture::LowStock:
        return drawLowStock(p);
    case Picture::Percent:
        return drawPercent(p);
    case Picture::Preview:
        return drawPreview(p);
    case Picture::Phone:
        return drawPhone(p);
    }
}

} // namespace

// The margin comes off every side before the grid is fitted: a room of 40 by 40 with a margin of 4
// leaves 32 by 32 for the grid.
void PaintPicture(QPainter& painter, const QRectF& r, Picture picture, qreal margin)
{
    // Drawn on a grid of 32 x 32, centred in the room it is given.
    const artwork::Design design(painter, r.adjusted(margin, margin, -margin, -margin), QSizeF(32, 32));
    draw(painter, picture);
}

artwork::Paint PicturePaint(Picture picture, qreal margin)
{
    // Captured by value, so the closure can be kept and run after this call has returned.
    return [picture, margin](QPainter& p, const QRectF& r) { PaintPicture(p, r, picture, margin); };
}

artwork::Paint CaptionedPicturePaint(Picture picture, const QString& caption, const QFont& font)
{
    return [picture, caption, font](QPainter& p, const QRectF& r) {
        // The picture and its caption stand centred together; a caption wider than the room beside
        // the picture is drawn smaller, whole.
        const qreal side = r.height() - 12;
        p.save();
        p.setPen(picture::IconInk);
        // The caption is placed first, because the picture's place follows from where the line
        // begins. In a room 44 high the side is 32; if the line starts at x 80, the picture starts
        // at 42, which leaves 6 between them.
        const QRectF line = DrawWholeLineBetween(p, r, side + 6, 0, caption, font);
        p.restore();
        PaintPicture(p, QRectF(line.left() - side - 6, r.top() + 6, side, side), picture);
    };
}

QPixmap DrawPicture(Picture picture, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap holds undefined pixels, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintPicture(p, QRectF(QPointF(0, 0), QSizeF(size)), picture);
    return pixmap;
}

namespace {

// The number's disc at the left of a tab, and the room of the title right of it.
QRectF sectionDisc(const QRectF& area)
{
    // In an area 50 high the disc is 28 across and stands 11 from the top and from the bottom.
    const qreal disc = area.height() * 0.56;
    return {area.left() + 5, area.top() + (area.height() - disc) / 2.0, disc, disc};
}

// The blank a title keeps from every side of its room, so that it never touches the tab's edges.
constexpr qreal kTitleMargin = 4;

QRectF sectionTitleRoom(const QRectF& area)
{
    // For an area of 200 by 50 at the origin the disc ends at x 33 and the room first spans 37 to
    // 196; less the margin, the title gets 151 by 38.
    const qreal left = sectionDisc(area).right() + 4;
    return QRectF(left, area.top() + 2, area.right() - 4 - left, area.height() - 4)
        .adjusted(kTitleMargin, kTitleMargin, -kTitleMargin, -kTitleMargin);
}

// A tab's outline: its top corners rounded, its foot square on the page below.
QPainterPath tabShape(const QRectF& r)
{
    QPainterPath shape;
    const qreal radius = 7;
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + radius);
    // The control point is the square corner itself, so the curve runs smoothly into both edges.
    shape.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    shape.lineTo(r.right() - radius, r.top());
    shape.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
    shape.lineTo(r.right(), r.bottom());
    shape.closeSubpath();
    return shape;
}

// The largest size of the titles' font at which every title of a row of tabs fits its room, on one
// line or on two broken at a blank, so that the whole row reads in one size.
TextFit sectionTitleFont(const QStringList& titles, const QSizeF& room)
{
    // The search starts from 0.45 of the room's height: 17 pixels for a room 38 high. A size
    // passes only if every title fits, so one long title makes the whole row smaller.
    return FitFont(lettering(qRound(room.height() * 0.45)), [&](const QFont& font) {
        const QFontMetricsF metrics(font);
        return std::all_of(titles.cbegin(), titles.cend(), [&](const QString& title) {
            // Wrapping breaks a title at blanks only; a single word wider than the room gives a
            // rectangle that is too wide, and the size is refused.
            const QRectF needed =
                metrics.boundingRect(QRectF(QPointF(), room), Qt::AlignCenter | Qt::TextWordWrap, title);
            return needed.width() <= room.width() && needed.height() <= room.height();
        });
    });
}

} // namespace

// Paints from back to front: the tab, the disc, the number, the title. To read in one size, the
// tabs of a row need the same rowTitles and rooms of equal size; with an empty list the size suits
// this title alone.
void PaintSectionTab(QPainter& p, const QRectF& area, const QString& number, const QString& title, bool open,
                     const QStringList& rowTitles)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The outline is 1 wide and centred on its path, so half a unit inwards keeps it within the
    // area: on a tab from 0 to 100 the path runs from 0.5 to 99.5.
    const QRectF r = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    if (open) {
        fill.setColorAt(0, picture::OpenTabTop);
        fill.setColorAt(1, picture::OpenTabBottom);
    } else {
        fill.setColorAt(0, picture::ClosedTabTop);
        fill.setColorAt(1, picture::ClosedTabBottom);
    }
    p.setPen(QPen(picture::TabGloss, 1));
    p.setBrush(fill);
    p.drawPath(tabShape(r));

    // The number in a white disc, then the title in white capitals.
    const QRectF discRect = sectionDisc(area);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(discRect);
    p.setFont(lettering(qRound(discRect.height() * 0.55)));
    // The number takes the colour of the tab's foot, as if cut out of the white disc.
    p.setPen(open ? picture::OpenTabBottom : picture::ClosedTabBottom);
    p.drawText(discRect, Qt::AlignCenter, number);

    const QRectF room = sectionTitleRoom(area);
    // A title too long for its tab even in the smallest size runs past its room rather than lose a letter.
    p.setFont(sectionTitleFont(rowTitles.isEmpty() ? QStringList{title} : rowTitles, room.size()).font);
    p.setPen(Qt::white);
    p.drawText(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, title);
    p.restore();
}

artwork::Paint SectionTabPaint(const QString& number, const QString& title, bool open, const QStringList& rowTitles)
{
    // The closure holds its own copies of the texts and of the row's titles; a tab whose number,
    // title or state changes needs a new one.
    return [number, title, open, rowTitles](QPainter& p, const QRectF& r) {
        PaintSectionTab(p, r, number, title, open, rowTitles);
    };
}

QImage MarkImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new image is not cleared either, and this format has an alpha channel, so what the mark
    // leaves free stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    artwork::PaintMark(p, QRectF(image.rect()));
    return image;
}

} // namespace tavorin
