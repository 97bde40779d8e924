// A tab's title too long for its tab even in the smallest size is drawn whole in that size, past
// its room, rather than cut at it.
#include "ui/widgets/Pictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// White title letters outside a tab drawn on a black ground larger than the tab.
int InkOutsideTheTab(const QString& title, const QSizeF& tab)
{
    QImage ground(int(tab.width()) + 200, int(tab.height()) + 40, QImage::Format_ARGB32);
    ground.fill(Qt::black);
    const QRectF area(QPointF(100, 20), tab);
    {
        QPainter painter(&ground);
        PaintSectionTab(painter, area, QStringLiteral("6"), title, true, {});
    }
    int ink = 0;
    const QRectF near = area.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ink += !near.contains(QPointF(x + 0.5, y + 0.5)) && qGray(ground.pixel(x, y)) > 128;
    return ink;
}

TEST(SectionTab, ATitleTooLongEvenAtTheSmallestSizeRunsPastItsRoomWhole)
{
    const QString title = QStringLiteral("ALTRI DATI FACOLTATIVI DEL DOCUMENTO ELETTRONICO");
    EXPECT_GT(InkOutsideTheTab(title, QSizeF(70, 26)), 10) << "the title is cut at its room";
    // One that fits its tab stays inside it.
    EXPECT_EQ(InkOutsideTheTab(QStringLiteral("ALTRI"), QSizeF(70, 26)), 0);
}

} // namespace
