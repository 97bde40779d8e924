#include "ui/common/WholeText.h"

#include <QFontMetricsF>
#include <QLabel>

namespace tavorin {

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
    const qreal room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    const QFont fitted = FontThatFits(label->font(), label->text(), room);
    if (fitted != label->font())
        label->setFont(fitted);
}

void FitLabelsAlike(const QList<QLabel*>& labels)
{
    if (labels.isEmpty())
        return;
    QFont smallest = labels.front()->font();
    for (QLabel* label : labels) {
        const qreal room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        const QFont fitted = FontThatFits(label->font(), label->text(), room);
        if (QFontMetricsF(fitted).height() < QFontMetricsF(smallest).height())
            smallest = fitted;
    }
    for (QLabel* label : labels)
        label->setFont(smallest);
}

} // namespace tavorin
