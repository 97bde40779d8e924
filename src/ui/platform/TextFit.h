#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QPaintDevice;
class QPainter;
class QRectF;

namespace tavorin {

// A text that must show whole where its room is fixed (an amount in a printed cell, a status hint,
// a label whose room the layout does not let grow, a caption or a title drawn on a picture, a
// chart's labels): drawn in its own font where it fits, else in the largest smaller size of that
// font in which it does, never cut. Only the size changes; family, weight and spacing stay. The one
// rule for the windows, the drawn pictures and the printed pages alike.
//
// No text goes below the smallest size (a font in points: the same size at a screen's 96 pixels to
// the inch); a text that does not fit its room even there is told so, and its caller draws it at that
// size letting it run past its room rather than cut it. Six pixels still read, and hold the widest
// code an article's edit must show whole (thirty capital Ws).
inline constexpr int SmallestTextPixels = 6;

struct TextFit {
    QFont font;
    bool whole = true; // false: not even the smallest size fits, `font` is that size
};

// `fits` says whether the text, drawn in a font, shows whole in its room (on one line or broken, as
// the caller draws it). A font already under the smallest size keeps its size.
TextFit FitFont(const QFont& own, const std::function<bool(const QFont&)>& fits);
// One line in a room `width` wide, measured as `device` draws it (the screen without one).
TextFit FontThatFits(const QFont& own, const QString& text, qreal width, const QPaintDevice* device = nullptr);
// Several texts drawn in one size (a bar's label and the labels of the rows it stands for, the
// labels along a chart's axis), each in a room `width` wide: the size in which the widest fits.
TextFit FontThatFits(const QFont& own, const QStringList& texts, qreal width, const QPaintDevice* device = nullptr);
// A caption, title or legend drawn by a painter in its room, placed by `flags` (broken at blanks
// where they hold Qt::TextWordWrap, on one line else): in the font that fits, measured on the
// painter's device, and never clipped at the room. Returns the font it was drawn in.
QFont DrawWholeText(QPainter& painter, const QRectF& room, int flags, const QString& text, const QFont& own);
// One line drawn whole with a fixed room `before` it and `after` it, where its caller paints a
// picture or figures: the three stand centred together in `room`, and the line is drawn smaller
// where it does not fit between the two. Returns the rectangle the line was drawn in.
QRectF DrawWholeLineBetween(QPainter& painter, const QRectF& room, qreal before, qreal after, const QString& text,
                            const QFont& own);

} // namespace tavorin
