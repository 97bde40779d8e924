#include "ui/common/WholeText.h"

#include <QFontMetricsF>
#include <QLabel>

namespace tavorin {

namespace {

// The width a one-line label leaves its text, as the label lays it out: its contents less the
// margins and the indent, where an indent left to the label (-1) is half an "x" (less the margin)
// beside a frame and nothing without one.
qreal TextRoom(const QLabel* label)
{
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    return label->contentsRect().width() - 2 * label->margin() - qMax(0, indent);
}

} // namespace

QFont FontThatFits(const QFont& own, const QString& text, qreal room) { return FontThatFits(own, QStringList{text}, room); }

QFont FontThatFits(const QFont& own, const QStringList& texts, qreal room)
{
    QFont fitted = own;
    const auto widest = [&texts](const QFont& font) {
        const QFontMetricsF metrics(font);
        qreal width = 0;
        for (const QString& text : texts)
            width = qMax(width, metrics.horizontalAdvance(text));
        return width;
    };
    // A font sized in pixels steps down a pixel at a time, one in points half a point, to the
    // smallest size there is: a text too long for its room at that size still shows whole there.
    const bool pixels = own.pixelSize() > 0;
    const qreal step = pixels ? 1 : 0.5;
    for (qreal size = pixels ? own.pixelSize() : own.pointSizeF(); widest(fitted) > room && size > step;) {
        size -= step;
        pixels ? fitted.setPixelSize(int(size)) : fitted.setPointSizeF(size);
    }
    return fitted;
}

void FitLabelText(QLabel* label)
{
    const QFont fitted = FontThatFits(label->font(), label->text(), TextRoom(label));
    if (fitted != label->font())
        label->setFont(fitted);
}

void FitLabelsAlike(const QList<QLabel*>& labels)
{
    // The smallest of the sizes each line needs; the labels of a block share one kind of size.
    qreal smallest = -1;
    for (QLabel* label : labels) {
        const QFont fitted = FontThatFits(label->font(), label->text(), TextRoom(label));
        const qreal size = fitted.pixelSize() > 0 ? fitted.pixelSize() : fitted.pointSizeF();
        if (smallest < 0 || size < smallest)
            smallest = size;
    }
    for (QLabel* label : labels) {
        QFont font = label->font();
        font.pixelSize() > 0 ? font.setPixelSize(int(smallest)) : font.setPointSizeF(smallest);
        label->setFont(font);
    }
}

} // namespace tavorin
