/*
 * Shrinks a font step by step until a text fits its room, then draws the text in it. FitFont holds
 * the search and asks a caller's test about each candidate; the FontThatFits overloads supply a
 * one-line width test. The two drawing functions measure on the painter's own device, since the
 * same point size covers more pixels on a printer than on a screen.
 */
#include "ui/platform/TextFit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace tavorin {

namespace {

// QFont::pixelSize() is -1 for a font set in points, so a positive value tells the two kinds
// apart.
bool inPixels(const QFont& font) { return font.pixelSize() > 0; }

qreal sizeOf(const QFont& font) { return inPixels(font) ? font.pixelSize() : font.pointSizeF(); }

// The smallest size in the font's own kind of size.
qreal smallestOf(const QFont& font) { return inPixels(font) ? SmallestTextPixels : SmallestTextPixels * 72.0 / 96.0; }

QFont sized(QFont font, qreal size)
{
    inPixels(font) ? font.setPixelSize(int(size)) : font.setPointSizeF(size);
    return font;
}

} // namespace

TextFit FitFont(const QFont& own, const std::function<bool(const QFont&)>& fits)
{
    if (fits(own))
        return {own, true};
    // A font in pixels steps down a pixel at a time, one in points half a point; the last step
    // lands on the smallest size itself.
    const qreal smallest = smallestOf(own);
    const qreal step = inPixels(own) ? 1 : 0.5;
    QFont fitted = own;
    for (qreal size = sizeOf(own); size > smallest;) {
        // The clamp keeps an uneven size from stepping past the floor: 4.8 points goes to 4.5, not
        // 4.3.
        size = std::max(smallest, size - step);
        fitted = sized(own, size);
        if (fits(fitted))
            return {fitted, true};
    }
    return {fitted, false};
}

TextFit FontThatFits(const QFont& own, const QString& text, qreal width, const QPaintDevice* device)
{
    return FontThatFits(own, QStringList{text}, width, device);
}

TextFit FontThatFits(const QFont& own, const QStringList& texts, qreal width, const QPaintDevice* device)
{
    return FitFont(own, [&](const QFont& font) {
        const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
        // An empty list passes at once and keeps the own font.
        return std::all_of(texts.cbegin(), texts.cend(),
                           [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; });
    });
}

QFont DrawWholeText(QPainter& painter, const QRectF& room, int flags, const QString& text, const QFont& own)
{
    const QPaintDevice* device = painter.device();
    const QFont font = (flags & Qt::TextWordWrap)
        ? FitFont(own, [&](const QFont& candidate) {
              const QRectF needed = QFontMetricsF(candidate, device).boundingRect(QRectF(QPointF(), room.size()), flags, text);
              // The width is tested as well because a single word longer than the room cannot be
              // broken and widens the rectangle.
              return needed.width() <= room.width() && needed.height() <= room.height();
          }).font
        : FontThatFits(own, text, room.width(), device).font;
    painter.setFont(font);
    painter.drawText(room, flags | Qt::TextDontClip, text);
    return font;
}

QRectF DrawWholeLineBetween(QPainter& painter, const QRectF& room, qreal before, qreal after, const QString& text,
                            const QFont& own)
{
    const QPaintDevice* device = painter.device();
    const QFont font = FontThatFits(own, text, room.width() - before - after, device).font;
    const qreal width = QFontMetricsF(font, device).horizontalAdvance(text);
    // With a room 200 wide, 20 before, 30 after and a text of 100, the spare 50 is halved and the
    // line starts 45 from the left. Without the zero floor, a text too wide even at the smallest
    // size would push the start left into the space before it.
    const qreal left = room.left() + qMax<qreal>(0, (room.width() - before - width - after) / 2) + before;
    const QRectF line(left, room.top(), width, room.height());
    painter.setFont(font);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    return line;
}

} // namespace tavorin
