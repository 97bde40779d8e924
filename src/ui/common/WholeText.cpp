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

QFont FontThatFits(const QFont& own, const QString& text, qreal room)
{
    QFont fitted = own;
    const bool pixels = fitted.pixelSize() > 0;
    qreal size = pixels ? fitted.pixelSize() : fitted.pointSizeF();
    while (QFontMetricsF(fitted).horizontalAdvance(text) > room && size > 6) {
        size -= pixels ? 1 : 0.5;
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
    if (labels.isEmpty())
        return;
    QFont smallest = labels.front()->font();
    for (QLabel* label : labels) {
        const QFont fitted = FontThatFits(label->font(), label->text(), TextRoom(label));
        if (QFontMetricsF(fitted).height() < QFontMetricsF(smallest).height())
            smallest = fitted;
    }
    for (QLabel* label : labels)
        label->setFont(smallest);
}

} // namespace tavorin
