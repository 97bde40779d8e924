#include "ui/widgets/WholeText.h"

#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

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

// A label whose text does not fit even at the smallest size grows by what its text lacks, so that
// no letter of it is lost.
void widenToShowWhole(QLabel* label)
{
    const qreal lacking = QFontMetricsF(label->font()).horizontalAdvance(label->text()) - TextRoom(label);
    if (lacking <= 0)
        return;
    const int width = label->width() + int(std::ceil(lacking));
    label->setMinimumWidth(width);
    label->resize(width, label->height());
}

} // namespace

void FitLabelText(QLabel* label)
{
    const TextFit fitted = FontThatFits(label->font(), label->text(), TextRoom(label));
    if (fitted.font != label->font())
        label->setFont(fitted.font);
    if (!fitted.whole)
        widenToShowWhole(label);
}

void FitLabelsAlike(const QList<QLabel*>& labels)
{
    // The smallest of the sizes each line needs; the labels of a block share one kind of size.
    qreal smallest = -1;
    for (QLabel* label : labels) {
        const QFont fitted = FontThatFits(label->font(), label->text(), TextRoom(label)).font;
        const qreal size = fitted.pixelSize() > 0 ? fitted.pixelSize() : fitted.pointSizeF();
        if (smallest < 0 || size < smallest)
            smallest = size;
    }
    for (QLabel* label : labels) {
        QFont font = label->font();
        font.pixelSize() > 0 ? font.setPixelSize(int(smallest)) : font.setPointSizeF(smallest);
        label->setFont(font);
        widenToShowWhole(label);
    }
}

} // namespace tavorin
