#pragma once
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace tavorin::testing {

// A paint device that keeps every text drawn on it, with its font, where it starts and how the
// painter scaled it, and draws nothing else: what a painter drew whole is the text it was given,
// its advance in that font the room it takes, clipped or not.
class TextRecorder : public QPaintDevice {
public:
    struct Drawn {
        QString text;
        QFont font;
        QPointF at;      // the start of its base line, on the device
        qreal scale = 1; // the painter's horizontal scale
        // Left and right of the text on the device, its advance measured in its own font.
        qreal left() const { return at.x(); }
        qreal right() const;
    };
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<Drawn>& drawn() const { return m_engine.drawn; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            drawn.push_back({item.text(), item.font(), painter()->transform().map(at), painter()->transform().m11()});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<Drawn> drawn;
    };
    QSize m_size;
    mutable Engine m_engine;
};

// The texts a paint draws in a room of `size`.
std::vector<TextRecorder::Drawn> TextsDrawn(QSize size, const std::function<void(QPainter&, const QRectF&)>& paint);

// The texts a widget draws when painted at its present size.
std::vector<TextRecorder::Drawn> TextsDrawn(QWidget* widget);

// Why `drawn` does not show whole between `left` and `right` in a size no smaller than the fit
// rule's floor; empty when it does.
QString NotWholeBetween(const TextRecorder::Drawn& drawn, qreal left, qreal right);

} // namespace tavorin::testing
