#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;
class QPrinter;

namespace tavorin {

// The revenue chart: one series of points (value, label, colour) drawn as three-dimensional bars
// with an oblique depth face, or as a tilted pie with a rim, under a title and over a legend and a
// foot. The same painter draws on the window, on an image and on the printer, so what is printed
// is what the window shows.
class RevenueChart : public QWidget {
    Q_OBJECT
public:
    enum class Style { Bars, Pie };
    struct Point {
        double value = 0;
        QString label;
        QColor colour;
    };

    explicit RevenueChart(const QString& objectName, QWidget* parent = nullptr);

    void clear();
    void addPoint(double value, const QString& label, const QColor& colour);
    const std::vector<Point>& points() const { return m_points; }

    // Bars or pie: the points stay as they are.
    void setStyle(Style style);
    Style style() const { return m_style; }

    QString title() const { return m_title; }
    QString foot() const { return m_foot; }

    // Draws the whole chart inside `area` of any paint device.
    void paint(QPainter& painter, const QRectF& area) const;

    // A value mark of the pie drawn inside `area`: its text in its box, and its leader line from the
    // slice's edge through the bend beside the box. The marks stand on either side of the pie, just
    // clear of its outline, in the order of their slices from the top, pushed apart so that no two
    // overlap however thin the slices: a dominant month leaves the small ones legible.
    struct PieMark {
        QString text;
        QPointF edge;
        QPointF bend;
        QRectF box;
    };
    std::vector<PieMark> pieMarks(const QRectF& area) const;
    // The pie's face and rim as drawn inside `area`; empty for the bars.
    QPainterPath pieOutline(const QRectF& area) const;
    QImage toImage(const QSize& size) const;
    // Draws the chart on `copies` sheets of a printer whose output is already chosen, each filling
    // the printable area. Throws std::runtime_error when the printer cannot be painted on.
    void print(QPrinter& printer, int copies) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct PieShape;
    QRectF plotOf(const QRectF& area, double unit) const;
    PieShape pieShape(const QRectF& plot, double unit) const;
    std::vector<PieMark> pieMarks(const QRectF& plot, const PieShape& shape, double unit) const;
    void paintBars(QPainter& painter, const QRectF& area, double unit) const;
    void paintPie(QPainter& painter, const QRectF& area, double unit) const;
    void paintLegend(QPainter& painter, const QRectF& area, double unit) const;

    std::vector<Point> m_points;
    Style m_style = Style::Bars;
    QString m_title = QStringLiteral("Grafici statistici fatturato");
    QString m_foot = QStringLiteral("Tutti gli importi sono arrotondati all'euro");
    QString m_legendTitle = QStringLiteral("Incassi mensili:");
};

} // namespace tavorin
