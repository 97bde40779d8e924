/*
 * Measures text painted by a function or a widget: TextsDrawn paints into a TextRecorder and
 * returns the recorded texts, and NotWholeBetween holds one of them against a room's edges and the
 * smallest size.
 */
#include "support/ui/TextRecorder.h"

#include "ui/platform/TextFit.h"

#include <QFontMetricsF>
#include <QWidget>

namespace tavorin::testing {

// A text starting at x 10 with an advance of 40 and a scale of 0.5 ends at 30.
qreal TextRecorder::Drawn::right() const { return at.x() + QFontMetricsF(font).horizontalAdvance(text) * scale; }

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

std::vector<TextRecorder::Drawn> TextsDrawn(QSize size, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    TextRecorder device(size);
    {
        // The painter must end before the device it paints on goes, hence the inner block.
        QPainter painter(&device);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return device.drawn();
}

std::vector<TextRecorder::Drawn> TextsDrawn(QWidget* widget)
{
    TextRecorder device(widget->size());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.drawn();
}

QString NotWholeBetween(const TextRecorder::Drawn& drawn, qreal left, qreal right)
{
    const QFont& font = drawn.font;
    // A font set in points has a pixel size of -1; at the device's 96 dots per inch, 9 points
    // become 12 pixels.
    const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    const QString what = QStringLiteral("\"%1\" in %2 px at %3..%4 ").arg(drawn.text).arg(size).arg(drawn.left()).arg(drawn.right());
    if (size < SmallestTextPixels - 0.01)
        return what + QStringLiteral("is under the smallest size");
    // A hundredth of a pixel spared for the rounding of a scaled painter.
    if (drawn.left() < left - 0.01 || drawn.right() > right + 0.01)
        return what + QStringLiteral("runs out of its room %1..%2").arg(left).arg(right);
    return {};
}

} // namespace tavorin::testing
