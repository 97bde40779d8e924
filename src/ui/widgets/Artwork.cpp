/*
 * Paints the program's illustrations, icons, title and bars as vector drawings, with no image
 * files. Most of the public painters open a Design, which fits a fixed drawing space into the
 * caller's rectangle, so that the coordinates below it are plain constants at any size;
 * PaintBand() and PaintHeading() work in the caller's coordinates instead. Painters may call one
 * another, since a Design adds to the transform it finds and undoes itself at the end of its
 * scope. The small helpers leave their pen and brush set, so code that follows them must set its
 * own before it draws.
 */
#include "ui/widgets/Artwork.h"
#include "core/app/Contacts.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/TextFit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace tavorin::artwork {

namespace picture = theme::picture;

namespace {

// Blends from a to b, the alpha channel included: t = 0 gives a, t = 1 gives b, and red going from
// 0.2 to 1.0 with t = 0.25 gives 0.4. Keep t between 0 and 1.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

QFont font(const char* family, qreal pixels, bool bold = true)
{
    QFont f(QString::fromLatin1(family));
    // Rounded to whole pixels and held at 1 or more, since QFont refuses a pixel size of zero: 0.4
    // would round to 0 and becomes 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A soft shadow under a shape: the shape drawn offset in translucent black.
void shadow(QPainter& p, const QPainterPath& path, qreal dx = 3, qreal dy = 4)
{
    // fillPath() leaves pen and brush alone, so the offset is the one thing to undo. Call this
    // before the shape is painted: the shape then hides all but the offset edge.
    p.save();
    p.translate(dx, dy);
    p.fillPath(path, picture::Shadow);
    p.restore();
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

// A person seen from the front: head and shoulders.
void person(QPainter& p, qreal cx, qreal top, qreal s, const QColor& colour)
{
    QPainterPath body;
    body.moveTo(cx - 30 * s, top + 84 * s);
    body.lineTo(cx - 30 * s, top + 70 * s);
    // The arc starts where the last line ended, at the left of a circle centred at top + 70 * s.
    // The negative sweep runs clockwise over the top to the right side, so the shoulders join the
    // straight sides without a step.
    body.arcTo(QRectF(cx - 30 * s, top + 40 * s, 60 * s, 60 * s), 180, -180);
    body.lineTo(cx + 30 * s, top + 84 * s);
    body.closeSubpath();
    QPainterPath head;
    head.addEllipse(QPointF(cx, top + 22 * s), 17 * s, 17 * s);
    // The head ends at top + 39 * s and the shoulders begin at top + 40 * s. The outline, 3 * s
    // wide, closes that gap in the Paper colour and also sets the figure off from whatever is
    // behind it.
    QPainterPath whole = body.united(head);
    p.setPen(QPen(picture::Paper, 3 * s));
    p.setBrush(colour);
    p.drawPath(whole);
}

// A cardboard box with its tape.
void box(QPainter& p, const QRectF& r)
{
    const QPainterPath shape = rounded(r, 2);
    p.setPen(QPen(picture::CardboardEdge, 1.5));
    p.setBrush(picture::Cardboard);
    p.drawPath(shape);
    // The tape starts 0.09 of the width left of the centre and is 0.18 wide, so it stays centred
    // on a box of any size. It is filled after the outline and covers it at the top edge.
    p.fillRect(QRectF(r.center().x() - r.width() * 0.09, r.top(), r.width() * 0.18, r.height() * 0.45),
               mix(picture::Cardboard, picture::Paper, 0.45));
    p.fillRect(QRectF(r.left() + r.width() * 0.12, r.bottom() - r.height() * 0.3, r.width() * 0.3, r.height() * 0.16),
               alpha(picture::Paper, 200));
}

void foldedSheet(QPainter& p, const QRectF& r, qreal fold, const QColor& edge)
{
    // SheetPath() leaves out the top right corner and the triangle below fills part of that cut as
    // the turned paper, so both must use the same fold. With a right edge at 52, a top at 4 and a
    // fold of 12, the triangle is (40, 4), (40, 16), (52, 16).
    const QPainterPath page = SheetPath(r, fold);
    shadow(p, page);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(picture::Paper);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(mix(edge, picture::Paper, 0.6));
    p.drawPath(corner);
}

// Text lines of a document: grey bars of the given widths.
void textLines(QPainter& p, qreal x, qreal y, qreal gap, std::initializer_list<qreal> widths, const QColor& c)
{
    for (qreal w : widths) {
        // x and y give the left end and the middle of the first bar; the next bars follow gap
        // lower, so four bars with a gap of 12 end 36 below the first.
        line(p, QPointF(x, y), QPointF(x + w, y), c, 3);
        y += gap;
    }
}

void tick(QPainter& p, QPointF at, qreal s, const QColor& c)
{
    QPainterPath path;
    // The point given is the left end of the tick, not its centre. From there the stroke goes down
    // to (4, 4) and up to (11, -5), both times s, which lets a caller work out where to start it.
    path.moveTo(at.x(), at.y());
    path.lineTo(at.x() + 4 * s, at.y() + 4 * s);
    path.lineTo(at.x() + 11 * s, at.y() - 5 * s);
    p.setPen(QPen(c, 2.6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The tile behind an illustration: the area's colour shading down, with two faint discs.
void tile(QPainter& p, const QRectF& r, const QColor& colour)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, mix(colour, picture::Paper, 0.62));
    g.setColorAt(1, mix(colour, picture::Paper, 0.18));
    const QPainterPath shape = rounded(r, 14);
    p.fillPath(shape, g);
    // The discs are larger than the corners they sit in: on the 298 wide tile the upper one is
    // centred at x = 269 and reaches 339. The clip cuts them at the rounded edge, and restore()
    // lifts it so that the outline drawn afterwards keeps its full width.
    p.save();
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(picture::Paper, 38));
    p.drawEllipse(QPointF(r.right() - 30, r.top() + 22), 70, 70);
    p.setBrush(alpha(picture::Paper, 26));
    p.drawEllipse(QPointF(r.left() + 20, r.bottom() + 10), 60, 60);
    p.restore();
    p.setPen(QPen(alpha(colour.darker(130), 120), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void paintCustomers(QPainter& p, const QColor& c)
{
    // An address card behind two people.
    const QRectF card(128, 34, 136, 92);
    const QPainterPath cardShape = rounded(card, 8);
    shadow(p, cardShape);
    p.setPen(QPen(c.darker(120), 1.5));
    p.setBrush(picture::Paper);
    p.drawPath(cardShape);
    // The coloured strip is a plain rectangle; clipping it to the card gives it the card's rounded
    // upper corners.
    p.save();
    p.setClipPath(cardShape);
    p.fillRect(QRectF(card.left(), card.top(), card.width(), 20), c);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(mix(c, picture::Paper, 0.55));
    p.drawEllipse(QPointF(card.left() + 26, card.top() + 50), 14, 14);
    textLines(p, card.left() + 50, card.top() + 40, 12, {70, 56, 74, 44}, mix(picture::Ink, picture::Paper, 0.6));
    // The smaller figure comes second and so stands in front. Both end at nearly the same height,
    // 46 + 84 = 130 and 60 + 84 * 0.85 = 131.4, so they seem to share one floor. Change top and
    // scale together.
    person(p, 92, 46, 1.0, c.darker(150));
    person(p, 58, 60, 0.85, mix(c.darker(115), picture::Paper, 0.15));
}

void paintWarehouse(QPainter& p, const QColor& c)
{
    // Shelves with boxes on them.
    const QColor frame = c.darker(160);
    // Uprights and shelves are drawn first because box() changes the pen and the brush.
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(62, 24, 7, 128), 2, 2);
    p.drawRoundedRect(QRectF(231, 24, 7, 128), 2, 2);
    for (qreal y : {66.0, 108.0, 148.0})
        p.drawRoundedRect(QRectF(56, y, 188, 6), 2, 2);
    // A box rests on its shelf when its top plus its height equals the shelf's y: 34 + 32 = 66
    // here, 80 + 28 = 108 in the second row and 118 + 30 = 148 in the third. A box of another
    // height needs another top.
    box(p, QRectF(76, 34, 42, 32));
    box(p, QRectF(122, 42, 34, 24));
    box(p, QRectF(178, 30, 46, 36));
    box(p, QRectF(80, 80, 52, 28));
    box(p, QRectF(138, 72, 40, 36));
    box(p, QRectF(184, 86, 38, 22));
    box(p, QRectF(76, 118, 36, 30));
    box(p, QRectF(116, 124, 44, 24));
    box(p, QRectF(170, 114, 54, 34));
}

void paintInventory(QPainter& p, const QColor& c)
{
    // A clipboard with a checklist and a magnifying glass over it.
    const QRectF board(92, 18, 104, 138);
    const QPainterPath boardShape = rounded(board, 8);
    shadow(p, boardShape);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::ClipboardBoard);
    p.drawPath(boardShape);
    p.setBrush(picture::Paper);
    // The sheet is inset from the board, more at the top, where the clip needs room. It spans y =
    // 34 to 147.
    p.drawRoundedRect(board.adjusted(9, 16, -9, -9), 3, 3);
    p.setBrush(picture::ClipboardClip);
    p.drawRoundedRect(QRectF(board.center().x() - 22, board.top() - 6, 44, 18), 5, 5);
    p.setBrush(picture::ClipboardRivet);
    p.drawEllipse(QPointF(board.center().x(), board.top() - 1), 4, 4);
    for (int i = 0; i < 5; ++i) {
        // The rows fall at y = 62, 82, 102, 122 and 142. The last check box ends at 147, exactly
        // at the edge of the sheet, so a sixth row would not fit.
        const qreal y = board.top() + 44 + i * 20;
        // Set again for each row, since tick() and line() of the row before have changed the pen,
        // and tick() the brush.
        p.setPen(QPen(mix(picture::Ink, picture::Paper, 0.5), 1.4));
        p.setBrush(picture::Paper);
        p.drawRoundedRect(QRectF(board.left() + 18, y - 7, 12, 12), 2, 2);
        if (i < 3)
            tick(p, QPointF(board.left() + 20, y - 1), 0.9, picture::Ticked);
        // Odd rows end at 72 and even ones at 82, which makes the entries look like text of uneven
        // length.
        line(p, QPointF(board.left() + 38, y), QPointF(board.left() + (i % 2 ? 72 : 82), y), mix(picture::Ink, picture::Paper, 0.6), 3);
    }
    // The magnifying glass.
    const QPointF lens(204, 112);
    // The handle goes first, so that the ring drawn over it hides the joint: the handle starts
    // about 22.6 from the centre of the lens and the ring covers 21 to 27.
    line(p, lens + QPointF(16, 16), lens + QPointF(38, 38), c.darker(170), 9);
    p.setPen(QPen(c.darker(150), 6));
    // A translucent fill, so that the checklist shows through the glass.
    p.setBrush(alpha(picture::Paper, 110));
    p.drawEllipse(lens, 24, 24);
    p.setPen(QPen(alpha(picture::Paper, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right: this highlight
    // runs from 100 to 160 degrees, at the upper left.
    p.drawArc(QRectF(lens.x() - 15, lens.y() - 15, 30, 30), 100 * 16, 60 * 16);
}

void paintDiary(QPainter& p, const QColor& c)
{
    // A calendar page with a day marked, and an alarm clock.
    const QRectF page(70, 22, 132, 128);
    const QPainterPath pageShape = rounded(page, 8);
    shadow(p, pageShape);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::Paper);
    p.drawPath(pageShape);
    p.save();
    p.setClipPath(pageShape);
    p.fillRect(QRectF(page.left(), page.top(), page.width(), 30), c.darker(115));
    p.restore();
    p.setBrush(picture::CalendarRings);
    for (qreal x : {page.left() + 32, page.right() - 32})
        p.drawRoundedRect(QRectF(x - 4, page.top() - 8, 8, 18), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(picture::Paper, 200));
    p.drawRoundedRect(QRectF(page.center().x() - 26, page.top() + 16, 52, 6), 3, 3);
    const qreal cell = 17;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 7; ++col) {
            // The step is 17 and the square 14, which leaves gaps of 3. Seven columns run from x =
            // 77 to 193 and five rows from y = 60 to 142, inside the page that ends at 202 and
            // 150.
            const QRectF r(page.left() + 7 + col * cell, page.top() + 38 + row * cell, cell - 3, cell - 3);
            const bool marked = row == 2 && col == 4;
            p.setPen(Qt::NoPen);
            // The marked day is tested first, so it would keep its full colour even in the last
            // two columns, which are tinted.
            p.setBrush(marked ? c : (col >= 5 ? mix(c, picture::Paper, 0.82) : picture::CalendarDay));
            p.drawRoundedRect(r, 2, 2);
        }
    }
    // The alarm clock.
    const QPointF centre(218, 108);
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(150));
    // Bells and legs are drawn before the face, which covers their inner ends; after it they would
    // lie across the rim.
    p.drawEllipse(centre + QPointF(-22, -28), 10, 10);
    p.drawEllipse(centre + QPointF(22, -28), 10, 10);
    line(p, centre + QPointF(-18, 26), centre + QPointF(-24, 36), c.darker(150), 5);
    line(p, centre + QPointF(18, 26), centre + QPointF(24, 36), c.darker(150), 5);
    QPainterPath face;
    face.addEllipse(centre, 32, 32);
    shadow(p, face, 2, 3);
    p.setPen(QPen(c.darker(130), 6));
    p.setBrush(picture::Paper);
    p.drawPath(face);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        // The angle runs clockwise from the top. As y grows downwards, the cosine is negated: i =
        // 0 gives (0, -1), the top, and i = 3 gives (1, 0), the right.
        const QPointF d(std::sin(a), -std::cos(a));
        line(p, centre + d * 22, centre + d * (i % 3 ? 25 : 21), picture::CalendarRings, i % 3 ? 1.5 : 2.5);
    }
    line(p, centre, centre + QPointF(0, -17), picture::Ink, 3.5);
    line(p, centre, centre + QPointF(12, 5), picture::Ink, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(centre, 3.5, 3.5);
}

void paintInvoices(QPainter& p, const QColor& c)
{
    // An invoice with its total, an XML label and the arrow of its sending.
    const QRectF page(86, 16, 104, 136);
    // foldedSheet() draws its own shadow and leaves its pen and brush set, so the text colour is
    // chosen after it.
    foldedSheet(p, page, 22, mix(picture::Ink, picture::Paper, 0.45));
    p.setPen(c.darker(130));
    p.setFont(font(picture::IllustrationDisplay, 13));
    p.drawText(QRectF(page.left() + 10, page.top() + 10, 66, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("FATTURA"));
    textLines(p, page.left() + 12, page.top() + 44, 12, {78, 62, 74, 50, 70}, mix(picture::Ink, picture::Paper, 0.62));
    line(p, QPointF(page.left() + 12, page.bottom() - 24), QPointF(page.right() - 12, page.bottom() - 24),
         mix(picture::Ink, picture::Paper, 0.3), 1.2);
    p.setPen(picture::Ink);
    p.setFont(font(picture::IllustrationSans, 13));
    // The amount is a fixed part of the drawing and comes from no invoice.
    p.drawText(QRectF(page.left() + 10, page.bottom() - 22, page.width() - 20, 18), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8("€ 1.220,00"));
    // The XML label.
    const QRectF label(150, 92, 78, 36);
    const QPainterPath labelShape = rounded(label, 8);
    shadow(p, labelShape, 2, 3);
    QLinearGradient g(label.topLeft(), label.bottomLeft());
    g.setColorAt(0, c.lighter(115));
    g.setColorAt(1, c.darker(125));
    p.fillPath(labelShape, g);
    p.setPen(picture::Paper);
    p.setFont(font(picture::IllustrationDisplay, 22));
    p.drawText(label, Qt::AlignCenter, QStringLiteral("XML"));
    // The arrow towards the exchange system.
    QPainterPath arrow;
    arrow.moveTo(206, 58);
    // The curve ends at (258, 64), inside the triangle of the head, which is filled afterwards and
    // hides the round cap. Moving one means moving the other.
    arrow.cubicTo(232, 40, 250, 46, 258, 64);
    p.setPen(QPen(c.darker(150), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPainterPath head;
    head.moveTo(266, 56);
    head.lineTo(262, 76);
    head.lineTo(248, 64);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(150));
    p.drawPath(head);
}

void paintDelivery(QPainter& p, const QColor& c)
{
    // A delivery van on the road with a document beside it.
    line(p, QPointF(30, 142), QPointF(270, 142), alpha(picture::Ink, 90), 3);
    for (qreal y : {70.0, 88.0, 106.0})
        line(p, QPointF(26, y), QPointF(26 + (y == 88 ? 34 : 24), y), alpha(picture::Paper, 220), 4);
    const QRectF cargo(66, 46, 122, 80);
    const QPainterPath cargoShape = rounded(cargo, 6);
    shadow(p, cargoShape);
    p.setPen(QPen(c.darker(140), 1.5));
    p.setBrush(picture::Paper);
    p.drawPath(cargoShape);
    // Inset by 1 on both sides, so that the stripe does not paint over the outline of the cargo
    // box.
    p.fillRect(QRectF(cargo.left() + 1, cargo.top() + 50, cargo.width() - 2, 12), c);
    p.setPen(c.darker(150));
    p.setFont(font(picture::IllustrationDisplay, 22));
    p.drawText(QRectF(cargo.left(), cargo.top() + 8, cargo.width(), 36), Qt::AlignCenter, QStringLiteral("DDT"));
    QPainterPath cab;
    // The cab starts at 192, 4 past the cargo box, and shares its lower edge at y = 126.
    cab.moveTo(192, 126);
    cab.lineTo(192, 66);
    cab.lineTo(222, 66);
    cab.lineTo(242, 94);
    cab.lineTo(244, 126);
    cab.closeSubpath();
    shadow(p, cab);
    p.setPen(QPen(c.darker(170), 1.5));
    p.setBrush(c.darker(125));
    p.drawPath(cab);
    QPainterPath window;
    window.moveTo(200, 72);
    window.lineTo(219, 72);
    window.lineTo(234, 94);
    window.lineTo(200, 94);
    window.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(mix(picture::VanWindow, picture::Paper, 0.2));
    p.drawPath(window);
    p.setBrush(picture::Gold);
    p.drawRoundedRect(QRectF(238, 110, 7, 6), 2, 2);
    // The wheels come last so that they cover the lower edge of the body. Centred at 128 with a
    // radius of 15 they reach 143, within the road line, which is 3 wide around 142. The pen is
    // still switched off from the window above.
    for (qreal x : {96.0, 214.0}) {
        p.setBrush(picture::Tyre);
        p.drawEllipse(QPointF(x, 128), 15, 15);
        p.setBrush(picture::Hubcap);
        p.drawEllipse(QPointF(x, 128), 6, 6);
    }
}

} // namespace

// Fits a drawing space of the given size into r, keeping its proportions and centring it. The
// smaller of the two ratios is used: a space of 300 by 40 in a rectangle of 300 by 60 gets a scale
// of 1 and leaves 10 free above and below. Neither side of size may be zero, as both are divisors.
Design::Design(QPainter& p, const QRectF& r, QSizeF size)
    : m_p(p)
{
    m_p.save();
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    m_p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal scale = std::min(r.width() / size.width(), r.height() / size.height());
    // The last transform set is the first applied to a point: the centre of the drawing space
    // moves to the origin, is scaled there and then goes to the centre of r. Another order would
    // shift the picture.
    m_p.translate(r.center());
    m_p.scale(scale, scale);
    m_p.translate(-size.width() / 2, -size.height() / 2);
}

// Matches the save() of the constructor. The object must be a named local, since a temporary would
// restore the painter before anything is drawn, and a save() made inside its scope must be
// restored before the scope ends.
Design::~Design() { m_p.restore(); }

// A rectangle whose top right corner is cut off at 45 degrees. Callers draw the turned corner
// themselves with the same fold; a fold of 0 gives the plain rectangle.
QPainterPath SheetPath(const QRectF& r, qreal fold)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

QColor AreaColour(Area area)
{
    switch (area) {
    case Area::Clienti:
        return picture::CustomersArea;
    case Area::Magazzino:
        return picture::WarehouseArea;
    case Area::Inventario:
        return picture::InventoryArea;
    case Area::Scadenzario:
        return picture::DiaryArea;
    case Area::FattureXML:
        return picture::InvoiceArea;
    case Area::DDT:
        return picture::DeliveryArea;
    }
    // The switch has no default, so a compiler that checks enum switches can point out an area
    // without a colour. A value not listed ends here.
    return picture::Blue;
}

void PaintIllustration(QPainter& p, const QRectF& r, Area area)
{
    const Design design(p, r, QSizeF(300, 170));
    const QColor c = AreaColour(area);
    // The tile must come first, as it fills the background. It is inset by 1 to keep its outline,
    // 1.2 wide, inside the 300 by 170 space.
    tile(p, QRectF(1, 1, 298, 168), c);
    switch (area) {
    case Area::Clienti:
        paintCustomers(p, c);
        break;
    case Area::Magazzino:
        paintWarehouse(p, c);
        break;
    case Area::Inventario:
        paintInventory(p, c);
        break;
    case Area::Scadenzario:
        paintDiary(p, c);
        break;
    case Area::FattureXML:
        paintInvoices(p, c);
        break;
    case Area::DDT:
        paintDelivery(p, c);
        break;
    }
}

void PaintBar(QPainter& p, const QRectF& r, Area area, const QString& label, const QStringList& rowLabels)
{
    const Design design(p, r, QSizeF(300, 40));
    const QColor c = AreaColour(area);
    const QRectF bar(1, 2, 298, 36);
    const QPainterPath shape = rounded(bar, 8);
    // The bar ends at y = 38 and its shadow is 2 lower, which just fills the height of 40.
    shadow(p, shape, 0, 2);
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, c.lighter(108));
    g.setColorAt(1, c.darker(135));
    p.fillPath(shape, g);
    p.setPen(QPen(alpha(picture::Paper, 90), 1));
    p.drawLine(QPointF(bar.left() + 8, bar.top() + 1.5), QPointF(bar.right() - 8, bar.top() + 1.5));
    QFont f = font(picture::IllustrationSans, 14);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    // The bar's label in the size its rows' labels take too, so that the menu reads as one.
    p.setFont(FontThatFits(f, QStringList(rowLabels) << label, bar.width() - 44).font);
    // The label is drawn twice, dark first and light over it, and the two rectangles differ by one
    // unit right and down. Both leave out 20 at the right for the chevron: a label of the greatest
    // fitted width, 254, spans x = 13 to 267, and the chevron starts at 277.
    p.setPen(alpha(picture::Ink, 90));
    p.drawText(bar.adjusted(1, 1, -19, 1), Qt::AlignCenter | Qt::TextDontClip, label);
    p.setPen(picture::Paper);
    p.drawText(bar.adjusted(0, 0, -20, 0), Qt::AlignCenter | Qt::TextDontClip, label);
    // A chevron that invites the click.
    QPainterPath chevron;
    chevron.moveTo(bar.right() - 22, bar.center().y() - 6);
    chevron.lineTo(bar.right() - 15, bar.center().y());
    chevron.lineTo(bar.right() - 22, bar.center().y() + 6);
    p.setPen(QPen(alpha(picture::Paper, 220), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

void PaintMark(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    const QRectF square(3, 3, 58, 58);
    const QPainterPath shape = rounded(square, 14);
    shadow(p, shape, 1, 2);
    QLinearGradient g(square.topLeft(), square.bottomRight());
    g.setColorAt(0, picture::MarkTop);
    g.setColorAt(1, picture::Navy);
    p.fillPath(shape, g);
    // A page whose corner folds, with the initial on it.
    const QRectF page(17, 12, 30, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(picture::Paper, 240));
    p.drawPath(SheetPath(page, 9));
    p.setBrush(picture::MarkFold);
    QPainterPath corner;
    // These three points repeat the fold of 9 given to SheetPath() above and must change with it.
    corner.moveTo(page.right() - 9, page.top());
    corner.lineTo(page.right() - 9, page.top() + 9);
    corner.lineTo(page.right(), page.top() + 9);
    corner.closeSubpath();
    p.drawPath(corner);
    p.setPen(picture::Navy);
    p.setFont(font(picture::IllustrationDisplay, 28));
    p.drawText(page.adjusted(0, 5, 0, 0), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::Gold);
    p.drawEllipse(QPointF(47, 47), 7, 7);
    // The start is chosen to centre the tick on the disc: at 0.62 it spans x = 43.5 to 50.3 and y
    // = 43.9 to 49.5, around (47, 47).
    tick(p, QPointF(43.5, 47), 0.62, picture::Paper);
}

void PaintTitle(QPainter& p, const QRectF& r, const QString& subtitle, bool light, qreal subtitlePixels)
{
    const Design design(p, r, QSizeF(360, 90));
    const QColor main = light ? picture::Paper : picture::Navy;
    const QColor second = light ? alpha(picture::Paper, 215) : mix(picture::Ink, picture::Paper, 0.25);
    QFont big = font(picture::IllustrationDisplay, 54);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(big);
    // The light version gets a dark copy behind it, offset by 2 and 3; the dark version is drawn
    // once.
    if (light) {
        p.setPen(alpha(Qt::black, 90));
        p.drawText(QRectF(2, 3, 360, 58), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Tavorin"));
    }
    p.setPen(main);
    p.drawText(QRectF(0, 0, 360, 58), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Tavorin"));
    // Measured with the letter spacing already set, so the rule below follows the real width of
    // the name in whatever font is found.
    const qreal width = QFontMetricsF(big).horizontalAdvance(QStringLiteral("Tavorin"));
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, picture::Gold);
    g.setColorAt(1, alpha(picture::Gold, 0));
    // The fill is 60 longer than the name, but the gradient ends at the name's width and stays
    // fully transparent after it, so the rule fades out without a hard end.
    p.fillRect(QRectF(2, 62, width + 60, 3), g);
    // A subtitle is bold only above 15 pixels.
    QFont small = font(picture::IllustrationSans, subtitlePixels, subtitlePixels > 15);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setPen(second);
    DrawWholeText(p, QRectF(2, 67, 358, 23), Qt::AlignLeft | Qt::AlignVCenter, subtitle, small);
}

void PaintBand(QPainter& p, const QRectF& r, const QString& text)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(r.topLeft(), r.topRight());
    // Full strength holds from 15 to 85 percent of the width, and both ends fade to the same
    // colour with no opacity, which avoids a change of hue.
    g.setColorAt(0, alpha(picture::Navy, 0));
    g.setColorAt(0.15, alpha(picture::Navy, 200));
    g.setColorAt(0.85, alpha(picture::Navy, 200));
    g.setColorAt(1, alpha(picture::Navy, 0));
    p.fillRect(r, g);
    // The text takes 0.42 of the band's height but not less than 8: a band 40 high asks for 16.8,
    // rounded to 17, and one 15 high would ask for 6.3 and gets 8. The fitting step then works
    // from that size.
    QFont f = font(picture::IllustrationSans, std::max<qreal>(8, r.height() * 0.42));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(FontThatFits(f, text, r.width() * 0.9).font);
    p.setPen(picture::Paper);
    p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, text);
    p.restore();
}

void PaintWebBar(QPainter& p, const QRectF& r, const QString& address)
{
    const Design design(p, r, QSizeF(300, 44));
    const QRectF bar(1, 3, 298, 38);
    const QPainterPath shape = rounded(bar, 19);
    shadow(p, shape, 0, 2);
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, picture::Paper);
    g.setColorAt(1, picture::WebBarBottom);
    p.fillPath(shape, g);
    p.setPen(QPen(picture::WebBarEdge, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    PaintGlobe(p, QRectF(6, 5, 34, 34));
    // A copy is shortened for display. The scheme is matched in lower case at the start, and the
    // loop after it removes as many closing slashes as there are; an address made of slashes alone
    // ends up empty and stops the loop.
    QString shown = address;
    for (const char* prefix : {"https://", "http://"})
        if (shown.startsWith(QLatin1String(prefix)))
            shown = shown.mid(static_cast<int>(qstrlen(prefix)));
    while (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    // The text may be 238 wide in an area of 244 that starts at 46, clear of the globe, which ends
    // at 40.
    p.setFont(FontThatFits(font(picture::IllustrationSans, 15), shown, bar.width() - 60).font);
    p.setPen(picture::Navy);
    p.drawText(QRectF(46, bar.top(), bar.width() - 54, bar.height()), Qt::AlignCenter | Qt::TextDontClip, shown);
}

void PaintCommand(QPainter& p, const QRectF& r, const Paint& icon, const QString& caption)
{
    const Design design(p, r, QSizeF(72, 84));
    // The icon is 56 wide in a space of 72, so 8 on either side centres it above the caption.
    icon(p, QRectF(8, 0, 56, 56));
    p.setPen(alpha(Qt::black, 110));
    // The shadow is drawn first, one unit right and down, and the font it returns is handed to the
    // second call, so that both copies start from the same size.
    const QFont shown = DrawWholeText(p, QRectF(1, 61, 72, 20), Qt::AlignCenter, caption, font(picture::IllustrationSans, 12));
    p.setPen(picture::Paper);
    DrawWholeText(p, QRectF(0, 60, 72, 20), Qt::AlignCenter, caption, shown);
}

void PaintPadlock(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    p.setPen(QPen(picture::Shackle, 7, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(19, 30);
    shackle.lineTo(19, 22);
    // The arc's box is centred on (32, 22), so it starts at the end of the left leg, (19, 22), and
    // goes over the top to (45, 22). The legs run on to y = 30, past the top of the body at 28,
    // which is drawn later and hides their flat ends.
    shackle.arcTo(QRectF(19, 7, 26, 30), 180, -180);
    shackle.lineTo(45, 30);
    p.drawPath(shackle);
    const QRectF body(10, 28, 44, 32);
    const QPainterPath bodyShape = rounded(body, 6);
    shadow(p, bodyShape, 1, 2);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, picture::PadlockTop);
    g.setColorAt(1, picture::PadlockBottom);
    p.fillPath(bodyShape, g);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::Keyhole);
    p.drawEllipse(QPointF(32, 41), 5, 5);
    p.drawRoundedRect(QRectF(30, 42, 4, 11), 1.5, 1.5);
}

void PaintKey(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    p.save();
    // Turns the key about the centre of its space, (32, 32): without the two moves it would swing
    // around the top left corner. A negative angle is anticlockwise in Qt and lifts the right end.
    p.translate(32, 32);
    p.rotate(-35);
    p.translate(-32, -32);
    QPainterPath key;
    key.addEllipse(QPointF(18, 32), 13, 13);
    key.addRect(QRectF(28, 28.5, 32, 7));
    key.addRect(QRectF(48, 35, 5, 9));
    key.addRect(QRectF(55, 35, 5, 12));
    QPainterPath hole;
    hole.addEllipse(QPointF(14, 32), 4.5, 4.5);
    // The hole is cut from the path instead of being painted over, so that the background shows
    // through it and the shadow gets the same cut.
    key = key.subtracted(hole);
    shadow(p, key, 1, 2);
    QLinearGradient g(QPointF(0, 20), QPointF(0, 46));
    g.setColorAt(0, picture::KeyTop);
    g.setColorAt(1, picture::KeyBottom);
    p.setPen(QPen(picture::KeyEdge, 1.2));
    p.setBrush(g);
    p.drawPath(key);
    p.restore();
}

void PaintGuide(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(picture::GuidePages);
    // The pages come before the cover and lie 6 to the right and a little lower, so a strip of
    // them stays visible at the right and the bottom.
    p.drawRoundedRect(QRectF(16, 10, 40, 48), 3, 3);
    const QRectF cover(10, 6, 40, 50);
    const QPainterPath shape = rounded(cover, 4);
    shadow(p, shape, 2, 2);
    QLinearGradient g(cover.topLeft(), cover.bottomRight());
    g.setColorAt(0, picture::MarkTop);
    g.setColorAt(1, picture::Navy);
    p.fillPath(shape, g);
    p.fillRect(QRectF(14, 6, 3, 50), alpha(Qt::black, 50));
    p.setPen(picture::Paper);
    p.setFont(font(picture::IllustrationDisplay, 32));
    // Moving the left edge by 4 shifts the centre by 2, away from the spine drawn at the left.
    p.drawText(cover.adjusted(4, 0, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
}

void PaintInfo(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    QPainterPath disc;
    disc.addEllipse(QPointF(32, 32), 27, 27);
    shadow(p, disc, 1, 2);
    // The bright centre lies up and to the left of the disc's own, about 12.8 away. The farthest
    // point of the rim is then 12.8 + 27 = 39.8 from it, so the radius of 40 brings the deep
    // colour just to the lower right edge. PaintExit() and PaintGlobe() use the same figures.
    QRadialGradient g(QPointF(24, 22), 40);
    g.setColorAt(0, picture::InfoLight);
    g.setColorAt(1, picture::InfoDeep);
    p.fillPath(disc, g);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::Paper);
    p.drawEllipse(QPointF(32, 18.5), 4.5, 4.5);
    p.drawRoundedRect(QRectF(27.5, 26, 9, 24), 2.5, 2.5);
}

void PaintCredits(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    // A medal on its ribbon.
    p.setPen(Qt::NoPen);
    QPainterPath ribbon;
    // The two strips start side by side at x = 32 and cross on the way down. They end at y = 28,
    // below the medal's upper edge at 21, so the medal drawn later hides their ends.
    ribbon.moveTo(20, 4);
    ribbon.lineTo(32, 4);
    ribbon.lineTo(38, 28);
    ribbon.lineTo(26, 28);
    ribbon.closeSubpath();
    p.setBrush(picture::RibbonRed);
    p.drawPath(ribbon);
    QPainterPath ribbon2;
    ribbon2.moveTo(44, 4);
    ribbon2.lineTo(32, 4);
    ribbon2.lineTo(26, 28);
    ribbon2.lineTo(38, 28);
    ribbon2.closeSubpath();
    p.setBrush(picture::RibbonBlue);
    p.drawPath(ribbon2);
    QPainterPath medal;
    medal.addEllipse(QPointF(32, 40), 19, 19);
    shadow(p, medal, 1, 2);
    QRadialGradient g(QPointF(26, 34), 26);
    g.setColorAt(0, picture::MedalLight);
    g.setColorAt(1, picture::MedalDeep);
    p.fillPath(medal, g);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart and starting straight up, alternate between a radius of 12
        // for the tips and 5.2 for the notches. The first is (32, 29). The star is centred at 41,
        // one below the medal, because its lower tips reach just 9.7 down: it spans 29 to 50.7,
        // nearly even around 40.
        const qreal a = i * M_PI / 5 - M_PI / 2;
        const qreal radius = i % 2 ? 5.2 : 12;
        const QPointF pt(32 + radius * std::cos(a), 41 + radius * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, alpha(picture::Paper, 235));
}

void PaintExit(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    QPainterPath disc;
    disc.addEllipse(QPointF(32, 32), 27, 27);
    shadow(p, disc, 1, 2);
    QRadialGradient g(QPointF(24, 22), 40);
    g.setColorAt(0, picture::ExitLight);
    g.setColorAt(1, picture::ExitDeep);
    p.fillPath(disc, g);
    p.setPen(QPen(picture::Paper, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 125 degrees a sweep of 290 ends at 415, which is 55. That leaves 70 degrees open,
    // centred at the top, where the upright line passes through.
    p.drawArc(QRectF(18, 18, 28, 28), 125 * 16, 290 * 16);
    p.drawLine(QPointF(32, 14), QPointF(32, 31));
}

void PaintGlobe(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    QPainterPath disc;
    disc.addEllipse(QPointF(32, 32), 27, 27);
    QRadialGradient g(QPointF(24, 22), 40);
    g.setColorAt(0, picture::GlobeLight);
    g.setColorAt(1, picture::GlobeDeep);
    p.fillPath(disc, g);
    p.setPen(QPen(alpha(picture::Paper, 220), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 32), 12, 27);
    p.drawLine(QPointF(32, 5), QPointF(32, 59));
    p.drawLine(QPointF(5, 32), QPointF(59, 32));
    // The lower part of the upper ellipse and the upper part of the lower one: both curves bend
    // towards the middle line at 32, reaching 30 and 34.
    p.drawArc(QRectF(9, 8, 46, 22), 200 * 16, 140 * 16);
    p.drawArc(QRectF(9, 34, 46, 22), 20 * 16, 140 * 16);
    p.setPen(QPen(picture::GlobeEdge, 1.5));
    // The rim is drawn last, with no brush, and covers the ends of the grid lines without filling
    // the globe again.
    p.drawPath(disc);
}

void PaintEnvelope(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    const QRectF body(6, 14, 52, 36);
    const QPainterPath shape = rounded(body, 4);
    shadow(p, shape, 1, 2);
    p.setPen(QPen(picture::EnvelopeEdge, 2));
    p.setBrush(picture::EnvelopeFill);
    p.drawPath(shape);
    QPainterPath flap;
    flap.moveTo(8, 17);
    flap.lineTo(32, 35);
    flap.lineTo(56, 17);
    p.setBrush(Qt::NoBrush);
    // The flap still uses the pen of the body. The folds follow it because line() replaces that
    // pen.
    p.drawPath(flap);
    line(p, QPointF(8, 48), QPointF(25, 32), picture::EnvelopeFold, 1.5);
    line(p, QPointF(56, 48), QPointF(39, 32), picture::EnvelopeFold, 1.5);
}

void PaintPdf(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(64, 64));
    foldedSheet(p, QRectF(12, 4, 40, 54), 12, picture::PdfSheetEdge);
    // The first bar is short on purpose of the fold: it ends at 36, while the fold takes the space
    // from x = 40 down to y = 16. The last bar is at 28, above the band that starts at 34.
    textLines(p, 18, 16, 6, {18, 26, 22}, picture::PdfSheetLines);
    const QRectF band(6, 34, 44, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(picture::PdfBand);
    p.drawRoundedRect(band, 3, 3);
    p.setPen(picture::Paper);
    p.setFont(font(picture::IllustrationDisplay, 13));
    p.drawText(band, Qt::AlignCenter, QStringLiteral("PDF"));
}

void PaintHeading(QPainter& p, const QRectF& r, const Paint& icon, const QString& title, const QColor& accent)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal h = r.height();
    // The measures follow the height: at 100 the icon is 84 wide, the title starts 117 from the
    // left and asks for 36 pixels. The rectangle must therefore be clearly wider than 1.17 times
    // its height, or no room is left for the title.
    const QRectF iconBox(r.left() + h * 0.08, r.top() + h * 0.08, h * 0.84, h * 0.84);
    icon(p, iconBox);
    const qreal x = iconBox.right() + h * 0.25;
    p.setFont(FontThatFits(font(picture::IllustrationDisplay, h * 0.36), title, r.right() - x - 4).font);
    p.setPen(accent);
    p.drawText(QRectF(x, r.top(), r.right() - x, h * 0.72), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, title);
    QLinearGradient g(x, 0, r.right(), 0);
    g.setColorAt(0, accent);
    g.setColorAt(1, alpha(accent, 0));
    // The rule is 0.04 of the height but never thinner than 2, a limit that applies to headings
    // less than 50 high.
    p.fillRect(QRectF(x, r.top() + h * 0.74, r.right() - x, std::max<qreal>(2, h * 0.04)), g);
    p.restore();
}

void PaintAboutPicture(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(433, 430));
    PaintHeading(p, QRectF(0, 0, 433, 69), PaintInfo, QStringLiteral("Informazioni sul programma"), picture::Paper);

    PaintMark(p, QRectF(8, 92, 76, 76));
    PaintTitle(p, QRectF(100, 88, 320, 80), QString::fromLatin1(ProductTagline), true);

    const QRectF panel(4, 192, 425, 230);
    const QPainterPath shape = rounded(panel, 14);
    p.fillPath(shape, alpha(picture::AboutPanel, 200));
    p.setPen(QPen(alpha(picture::Paper, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    const char* const lines[] = {
        "Tavorin riunisce in un solo programma",
        "le fatture elettroniche XML, i documenti",
        "di trasporto, l'anagrafica dei clienti,",
        "il magazzino con l'inventario e lo",
        "scadenzario di scadenze e appuntamenti.",
        "",
        "Per informazioni, assistenza o suggerimenti",
        "scrivere all'indirizzo di posta elettronica",
        "qui sotto.",
    };
    // Nine rows of 22 from 208 end at 406, which leaves 16 below as above. A tenth would run past
    // the panel's edge at 422. The empty string is a blank row: it draws nothing but still moves y
    // on.
    qreal y = panel.top() + 16;
    for (const char* text : lines) {
        p.setPen(alpha(picture::Paper, 235));
        DrawWholeText(p, QRectF(panel.left() + 20, y, panel.width() - 40, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromUtf8(text), font(picture::IllustrationSans, 14, false));
        y += 22;
    }
}

void PaintCreditsPicture(QPainter& p, const QRectF& r)
{
    const Design design(p, r, QSizeF(625, 380));
    const QRectF card(4, 4, 617, 372);
    const QPainterPath shape = rounded(card, 18);
    shadow(p, shape, 0, 3);
    QLinearGradient g(card.topLeft(), card.bottomRight());
    g.setColorAt(0, picture::CreditsTop);
    g.setColorAt(1, picture::CreditsBottom);
    p.fillPath(shape, g);
    p.save();
    // The two faint circles extend past the card and are cut at its rounded edge.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(picture::Paper, 16));
    p.drawEllipse(QPointF(560, 40), 160, 160);
    p.drawEllipse(QPointF(40, 380), 120, 120);
    p.restore();

    PaintMark(p, QRectF(30, 28, 84, 84));
    PaintTitle(p, QRectF(130, 26, 360, 90), QString::fromLatin1(ProductTagline), true);

    // The six areas, small, in two rows.
    const Area areas[] = {Area::Clienti, Area::Magazzino, Area::Inventario,
                          Area::Scadenzario, Area::FattureXML, Area::DDT};
    for (int i = 0; i < 6; ++i) {
        // Column from the remainder, row from the quotient: i = 4 gives column 1, row 1, at (416,
        // 202). A cell of 90 by 51 is 0.3 of the illustration's 300 by 170 in both directions, so
        // it is filled without margins.
        const QRectF cell(318 + (i % 3) * 98, 142 + (i / 3) * 60, 90, 51);
        PaintIllustration(p, cell, areas[i]);
    }

    const QFont heading = font(picture::IllustrationSans, 13);
    const QFont body = font(picture::IllustrationSans, 13, false);
    struct Credit {
        const char* role;
        const char* who;
    };
    const Credit credits[] = {
        {"Progetto e sviluppo", "Quellaro"},
        {"Interfaccia grafica", "Qt 6"},
        {"Caratteri", "DejaVu e Liberation"},
        {"Illustrazioni", "Quellaro"},
    };
    // An entry takes two lines of 18 and a space of 8, hence the step of 44. The fourth starts at
    // 276 and ends at 312; a fifth would start at 320 and cross the line at 326. The texts end at
    // x = 304, before the pictures at 318.
    qreal y = 144;
    for (const Credit& credit : credits) {
        p.setPen(picture::Gold);
        DrawWholeText(p, QRectF(34, y, 270, 18), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(credit.role), heading);
        p.setPen(picture::Paper);
        DrawWholeText(p, QRectF(34, y + 18, 270, 18), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(credit.who), body);
        y += 44;
    }

    line(p, QPointF(34, 326), QPointF(591, 326), alpha(picture::Paper, 70), 1);
    p.setPen(alpha(picture::Paper, 200));
    DrawWholeText(p, QRectF(34, 332, 557, 30), Qt::AlignLeft | Qt::AlignVCenter,
                  QString::fromUtf8("Fatture elettroniche XML, DDT, clienti, magazzino e scadenze in un solo programma."),
                  font(picture::IllustrationSans, 12, false));
}

} // namespace tavorin::artwork
