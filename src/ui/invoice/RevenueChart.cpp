/*
 * Draws valued, labelled and coloured points as an oblique bar chart or a slanted pie, on screen,
 * into an image or on a printer. These three outputs all go through paint(), which scales a
 * nominal canvas to the given area, places title, foot and legend, and gives the plot the height
 * left over. Changing the points or the style only stores the change and asks for a repaint, as
 * the geometry is worked out anew at each drawing. The pie's shape and mark boxes come from
 * helpers shared by the painting and the pie queries, so both agree for the same area.
 */
#include "ui/invoice/RevenueChart.h"

#include "core/common/Numbers.h"
#include "ui/platform/TextFit.h"
#include "ui/widgets/Theme.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavorin {

namespace {


// The layout is drawn on a canvas of 1000 x 640 units scaled to the area.
constexpr double kCanvasWidth = 1000;
constexpr double kCanvasHeight = 640;

// The size is rounded to whole pixels and kept at 1 or more, so that a very small area cannot ask
// for a font of size 0: 10 units at a scale of 0.04 give 0.4, which would round to 0.
QFont verdana(double pixels, bool bold = false)
{
    return theme::TextFont(std::max(1, int(std::lround(pixels))), bold);
}

// Axis, marks and legend all take their text from here, so a width measured for a value belongs to
// the same string that is later painted.
QString valueText(double value) { return NumberToText(value); }

// A round step for about `ticks` intervals over `range`: 1, 2 or 5 times a power of ten.
double niceStep(double range, int ticks)
{
    // The range must be above 0, since the logarithm has no finite value at 0; paintBars sees to
    // that before calling. For a range of 870 and 5 ticks, raw is 174 and power 100; 1 x 100 is
    // too small, so the step is 200.
    const double raw = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power)
            return factor * power;
    // Reached only if rounding in the logarithm leaves raw just above ten times the power.
    return 10 * power;
}

// The size of a value mark: the value in a small pale box.
QSizeF markSize(const QString& text, double unit)
{
    // The font size must stay the same as in paintMarkBox, or the text would no longer match the
    // box measured here.
    const QFontMetricsF metrics(verdana(10 * unit));
    return {metrics.horizontalAdvance(text) + 8 * unit, metrics.height() + 2 * unit};
}

void paintMarkBox(QPainter& painter, const QString& text, const QRectF& box, double unit)
{
    painter.setFont(verdana(10 * unit));
    painter.setPen(QPen(theme::ChartMarkEdge, 0.8 * unit));
    painter.setBrush(theme::ChartMarkFill);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

// A value mark centred on `anchor` (x) standing on it (y), or hanging from it when `below`.
void paintMark(QPainter& painter, const QString& text, QPointF anchor, double unit, bool below = false)
{
    // The box grows up from the anchor by its full height, or down from it when hanging, so the
    // caller's y is the edge nearest the bar.
    const QSizeF size = markSize(text, unit);
    const QRectF box(anchor.x() - size.width() / 2, below ? anchor.y() : anchor.y() - size.height(), size.width(),
                     size.height());
    paintMarkBox(painter, text, box, unit);
}

// The smaller of the two ratios is taken so that the layout fits both ways: an area of 500 x 640
// gives 0.5, not 1. Every length and font size in the drawing is multiplied by this unit.
double unitOf(const QRectF& area) { return std::min(area.width() / kCanvasWidth, area.height() / kCanvasHeight); }

// Where the parts of the chart stand inside its area: the title at the top, the foot at the
// bottom, the legend over the foot, the plot between the title and the legend.
QRectF innerOf(const QRectF& area, double unit)
{
    const double margin = 14 * unit;
    return area.adjusted(margin, margin, -margin, -margin);
}
QRectF titleOf(const QRectF& inner, double unit) { return {inner.left(), inner.top(), inner.width(), 36 * unit}; }
QRectF footOf(const QRectF& inner, double unit)
{
    return {inner.left(), inner.bottom() - 24 * unit, inner.width(), 24 * unit};
}
// Six entries go in a row and the count is rounded up: 7 points need 2 rows, hence 74 units of
// height. With no points one row is still reserved. The 6 must agree with the column count in
// paintLegend, or entries would run out of the box.
QRectF legendOf(const QRectF& inner, double unit, size_t points)
{
    const int rows = std::max(1, int((points + 5) / 6));
    const double height = (30 + 22 * rows) * unit;
    return {inner.left() + inner.width() * 0.04, footOf(inner, unit).top() - 8 * unit - height, inner.width() * 0.92,
            height};
}

// The sine is subtracted because y grows downwards on the canvas, so 90 degrees is the top. This
// is the same angle convention as QPainterPath::arcTo, which lets the paths below mix these points
// with arcs without gaps.
QPointF onEllipse(const QRectF& ellipse, double degrees)
{
    const double radians = qDegreesToRadians(degrees);
    return {ellipse.center().x() + ellipse.width() / 2 * std::cos(radians),
            ellipse.center().y() - ellipse.height() / 2 * std::sin(radians)};
}

} // namespace

RevenueChart::RevenueChart(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    // At this size the unit is 0.48, the lesser of 480/1000 and 320/640, so the 10-unit text of
    // the marks comes out at 5 pixels.
    setMinimumSize(480, 320);
    setMouseTracking(true);
}

void RevenueChart::clear()
{
    m_points.clear();
    update();
}

void RevenueChart::addPoint(double value, const QString& label, const QColor& colour)
{
    m_points.push_back({value, label, colour});
    update();
}

void RevenueChart::setStyle(Style style)
{
    m_style = style;
    update();
}

// Works on any painter and area, and leaves the painter's state as it found it. The bar and pie
// routines return early when they lack room, but do so inside their own calls, so the restore at
// the end is still reached.
void RevenueChart::paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double unit = unitOf(area);

    painter.setPen(QPen(theme::ChartGrid, unit));
    painter.setBrush(theme::ChartGround);
    // The frame is drawn in by half its pen width, so that the whole line lies inside the area
    // instead of being cut at its border.
    painter.drawRect(area.adjusted(unit / 2, unit / 2, -unit / 2, -unit / 2));

    const QRectF inner = innerOf(area, unit);

    const QRectF titleBox = titleOf(inner, unit);
    painter.setPen(theme::ChartTitleText);
    DrawWholeText(painter, titleBox, Qt::AlignCenter, m_title, verdana(20 * unit, true));

    const QRectF footBox = footOf(inner, unit);
    painter.setPen(theme::ChartFoot);
    DrawWholeText(painter, footBox, Qt::AlignCenter, m_foot, verdana(13 * unit, true));

    paintLegend(painter, legendOf(inner, unit, m_points.size()), unit);

    const QRectF plot = plotOf(area, unit);
    // Many legend rows can use up the plot. In an area of 1000 x 640 its height is 494 less 22 for
    // each row, so from 133 points (23 rows) nothing is left, and only title, foot and legend are
    // drawn.
    if (plot.height() > 0) {
        if (m_style == Style::Bars)
            paintBars(painter, plot, unit);
        else
            paintPie(painter, plot, unit);
    }
    painter.restore();
}

// The plot takes what the title and the legend leave, so its height depends on the number of
// points and can be negative; callers test it before use. With 12 points in an area of 1000 x 640
// it runs from 58 to 508.
QRectF RevenueChart::plotOf(const QRectF& area, double unit) const
{
    const QRectF inner = innerOf(area, unit);
    const double top = titleOf(inner, unit).bottom() + 8 * unit;
    return {inner.left(), top, inner.width(), legendOf(inner, unit, m_points.size()).top() - 12 * unit - top};
}

// The pie seen from above at a slant: the top face `upper`, the same face lowered by the rim
// (`lower`), and the slices clockwise from twelve o'clock. Its width leaves room on either side
// for the column of the widest mark.
struct RevenueChart::PieShape {
    QRectF upper;
    QRectF lower;
    double rim = 0;
    // The sum of the positive values only; at 0 the shape can still be valid but has no slices.
    double total = 0;
    struct Slice {
        // Points into m_points, so a shape must not outlive a change to the list; here each one is
        // built and used within a single call.
        const Point* point;
        double start; // degrees, counter-clockwise from three o'clock
        double span;  // negative: the slices go clockwise
    };
    std::vector<Slice> slices;

    // When pieShape finds no room it returns before setting the ellipses, and the width stays 0.
    bool valid() const { return upper.width() > 0; }

    // The half width of the pie, its rim included, at its widest between the heights `top` and
    // `bottom`; 0 where the pie does not reach.
    double halfWidthWithin(double top, double bottom) const
    {
        const double rx = upper.width() / 2;
        const double ry = upper.height() / 2;
        const double cy = upper.center().y();
        // Between the centre line of the upper face and that of the lower one the sides are
        // straight, so a band touching that stretch meets the full half width.
        if (bottom >= cy && top <= cy + rim)
            return rx;
        // Otherwise the band lies wholly above or below the stretch, and its edge nearest the pie
        // meets the widest part. With rx 100 and ry 42, an edge 21 away from the centre line gives
        // 100 x sqrt(1 - 0.25), about 86.6.
        const double y = bottom < cy ? bottom : top;
        const double off = bottom < cy ? cy - y : y - (cy + rim);
        return off >= ry ? 0 : rx * std::sqrt(1 - (off / ry) * (off / ry));
    }

    QPainterPath outline() const
    {
        QPainterPath path;
        path.addEllipse(upper);
        path.addEllipse(lower);
        // The rectangle spans the straight sides of the rim, from the centre height of the upper
        // face to that of the lower.
        path.addRect(QRectF(upper.left(), upper.center().y(), upper.width(), rim));
        return path.simplified();
    }
};

namespace {

// How far a mark's column stands from the pie, and the bend of its leader line from the mark.
constexpr double kColumnGap = 22;
constexpr double kBendGap = 7;
// The least room between two marks of one column.
constexpr double kMarkGap = 3;

} // namespace

// Fits the pie into the plot and divides it into slices. Without room the result is not valid();
// without positive values it has ellipses but no slices, and paintPie treats the two cases
// differently.
RevenueChart::PieShape RevenueChart::pieShape(const QRectF& plot, double unit) const
{
    PieShape shape;
    // Negative values count as 0 here and get no slice below, so the spans of the slices add up to
    // a full turn.
    for (const Point& p : m_points)
        shape.total += std::max(0.0, p.value);
    double widest = 0;
    for (const Point& p : m_points)
        if (p.value > 0)
            widest = std::max(widest, markSize(valueText(p.value), unit).width());

    // Room on each side for the gap, the widest mark and 4 units to spare, so that a mark level
    // with the pie's widest point still ends inside the plot. At unit 1 a mark 60 wide keeps the
    // minimum of 90, while one 80 wide asks for 106.
    const double labelRoom = std::max(90 * unit, (kColumnGap + 4) * unit + widest);
    const double markRoom = 30 * unit;
    // The pie's height is 42 % of its width, its rim 12 %.
    const double rx = std::min((plot.width() - 2 * labelRoom) / 2, (plot.height() - 2 * markRoom) / 0.96);
    if (rx <= 0)
        return shape;
    // The face is 0.84 rx high and the rim adds 0.12 rx, which makes the 0.96 used as divisor
    // above; the three factors must change together. A plot of 972 x 450 at unit 1 with 90 at each
    // side allows 396 by width and 406.25 by height, so rx is 396, ry 166.32 and the rim 47.52.
    const double ry = rx * 0.42;
    shape.rim = rx * 0.12;
    // Raised by half the rim, so that face and rim together, not the face alone, are centred in
    // the plot.
    const QPointF centre(plot.center().x(), plot.center().y() - shape.rim / 2);
    shape.upper = QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    shape.lower = shape.upper.translated(0, shape.rim);

    if (shape.total <= 0)
        return shape;
    double angle = 90;
    for (const Point& p : m_points) {
        if (p.value <= 0)
            continue;
        // Negative spans run clockwise. Values 50, 30 and 20 give spans of -180, -108 and -72,
        // starting at 90, -90 and -198; the angles are not brought back into 0 to 360 here.
        const double span = -360.0 * p.value / shape.total;
        shape.slices.push_back({&p, angle, span});
        angle += span;
    }
    return shape;
}

// Takes the same unit and plot as paint(), so the path matches the pie drawn in that area; it is
// empty for the bar style or when there is no room.
QPainterPath RevenueChart::pieOutline(const QRectF& area) const
{
    if (m_style != Style::Pie)
        return {};
    const double unit = unitOf(area);
    const QRectF plot = plotOf(area, unit);
    return plot.height() > 0 ? pieShape(plot, unit).outline() : QPainterPath();
}

// Repeats the steps of paint() up to the shape, so the boxes returned are those painted for the
// same area. The result is empty for bars, for a plot without height and for a pie without room.
std::vector<RevenueChart::PieMark> RevenueChart::pieMarks(const QRectF& area) const
{
    if (m_style != Style::Pie)
        return {};
    const double unit = unitOf(area);
    const QRectF plot = plotOf(area, unit);
    if (plot.height() <= 0)
        return {};
    const PieShape shape = pieShape(plot, unit);
    if (!shape.valid())
        return {};
    return pieMarks(plot, shape, unit);
}

std::vector<RevenueChart::PieMark> RevenueChart::pieMarks(const QRectF& plot, const PieShape& shape,
                                                          double unit) const
{
    // Each mark would stand level with the point just outside its slice's edge; those of one side
    // are then laid top to bottom in that order, each at least a gap below the one above, and the
    // column is lifted back where it runs below the plot, but never above the plot's top.
    struct Wanted {
        PieMark mark;
        double y; // the wanted centre
        QSizeF size;
    };
    std::vector<Wanted> sides[2];
    for (const PieShape::Slice& s : shape.slices) {
        const double middle = s.start + s.span / 2;
        const double radians = qDegreesToRadians(middle);
        // On the lower half the viewer sees the rim below the face, so the leader starts at the
        // foot of the rim rather than at the edge of the face.
        const bool front = std::sin(radians) < 0;
        const QPointF edge = onEllipse(shape.upper, middle) + QPointF(0, front ? shape.rim : 0);
        const QString text = valueText(s.point->value);
        // The small tolerance keeps a slice centred exactly on the vertical in the right column,
        // whatever the rounding of the cosine. A single point covering the whole pie has its
        // middle at -90 degrees and is such a case.
        const bool right = std::cos(radians) >= -1e-9;
        // The wanted height lies up to 16 units beyond the edge: above it at the top of the pie,
        // below it at the bottom, level with it at the sides. Box and bend stay empty until the
        // column has been laid out.
        sides[right ? 1 : 0].push_back({{text, edge, {}, {}}, edge.y() - std::sin(radians) * 16 * unit,
                                         markSize(text, unit)});
    }

    std::vector<PieMark> marks;
    const double gap = kMarkGap * unit;
    for (int side = 0; side < 2; ++side) {
        std::vector<Wanted>& column = sides[side];
        // The sort is stable, so marks wanting the same height keep the order of their slices.
        std::stable_sort(column.begin(), column.end(),
                         [](const Wanted& a, const Wanted& b) { return a.y < b.y; });
        std::vector<double> tops(column.size());
        double below = plot.top();
        for (size_t i = 0; i < column.size(); ++i) {
            // With a gap of 3, boxes 14 high and the plot's top at 58, wanted tops of 60, 66 and
            // 100 become 60, 77 and 100: the second is pushed under the first, the third already
            // has room.
            tops[i] = std::max(column[i].y - column[i].size.height() / 2, i == 0 ? plot.top() : below + gap);
            below = tops[i] + column[i].size.height();
        }
        // Starts one gap below the plot, so that the gap subtracted for the last mark cancels out
        // and its box may rest on the plot's bottom edge.
        double above = plot.bottom() + gap;
        for (size_t i = column.size(); i-- > 0;) {
            tops[i] = std::max(std::min(tops[i], above - gap - column[i].size.height()),
                               i == 0 ? plot.top() : tops[i - 1] + column[i - 1].size.height() + gap);
            above = tops[i];
        }
        for (size_t i = 0; i < column.size(); ++i) {
            PieMark mark = column[i].mark;
            const QSizeF size = column[i].size;
            // The box keeps its gap from the pie's widest point level with it, and never crosses
            // the vertical through the centre, so that the two sides cannot meet.
            const double reach = shape.halfWidthWithin(tops[i], tops[i] + size.height());
            const double centreX = shape.upper.center().x();
            const double near = side == 1 ? centreX + std::max(reach + kColumnGap * unit, kBendGap * 2 * unit)
                                          : centreX - std::max(reach + kColumnGap * unit, kBendGap * 2 * unit);
            // The near edge is the one facing the pie; the box extends outwards from it, so marks
            // of different widths line up by their distance from the pie.
            mark.box = QRectF(side == 1 ? near : near - size.width(), tops[i], size.width(), size.height());
            // The bend has the height of the box's middle, which makes the last stretch of the
            // leader horizontal.
            mark.bend = QPointF(side == 1 ? near - kBendGap * unit : near + kBendGap * unit, mark.box.center().y());
            marks.push_back(mark);
        }
    }
    return marks;
}

void RevenueChart::paintBars(QPainter& painter, const QRectF& plot, double unit) const
{
    // At least 1, because the slot widths below are divided by it; an empty list then still draws
    // the box and the axis.
    const int count = std::max<int>(1, int(m_points.size()));
    // Both limits start at 0, so the zero line is on the scale even when all values have the same
    // sign.
    double high = 0;
    double low = 0;
    for (const Point& p : m_points) {
        high = std::max(high, p.value);
        low = std::min(low, p.value);
    }
    // With no points or only zeros the range would be 0, which niceStep cannot take; the axis then
    // runs from 0 to 100 in steps of 20.
    if (high - low <= 0)
        high = 100;
    const double step = niceStep(high - low, 5);
    // The limits are widened to whole steps. Values from -120 to 870 give a step of 200 and an
    // axis from -200 to 1000.
    const double top = std::ceil(high / step) * step;
    const double bottom = std::floor(low / step) * step;

    painter.setFont(verdana(11 * unit));
    const QFontMetricsF axisMetrics(painter.font());
    const double axisWidth = std::max(axisMetrics.horizontalAdvance(valueText(top)),
                                      axisMetrics.horizontalAdvance(valueText(bottom)))
        + 12 * unit;

    const double width0 = plot.width() - axisWidth;
    // The extra 0.4 of a slot is the depth of the box, so the slots and the slanted side together
    // fill the width exactly. With 12 points and a width of 930, a slot is 75, dx 30 and dy 18.
    const double slot0 = width0 / (count + 0.4);
    const double dx = slot0 * 0.4; // the depth of the box, drawn obliquely up to the right
    const double dy = dx * 0.6;
    const double left = plot.left() + axisWidth;
    const double right = plot.right() - dx;
    const double front = plot.top() + dy + 26 * unit; // room for the marks of the tallest bar
    const double floor = plot.bottom() - 24 * unit;   // room for the labels
    if (right <= left || floor <= front)
        return;
    // Maps the bottom of the axis to the floor and its top to the front edge. The divisor is above
    // 0 because the range is. On an axis from -200 to 1000 the zero stands one sixth of the way
    // up.
    const auto yOf = [&](double v) { return floor - (v - bottom) / (top - bottom) * (floor - front); };

    // The box: back wall, left wall and floor.
    QLinearGradient wall(0, front - dy, 0, floor - dy);
    wall.setColorAt(0, Qt::white);
    wall.setColorAt(1, theme::ChartBackWallBottom);
    painter.setPen(QPen(theme::ChartGrid, 0.8 * unit));
    painter.setBrush(wall);
    painter.drawRect(QRectF(QPointF(left + dx, front - dy), QPointF(right + dx, floor - dy)));
    painter.setBrush(theme::ChartSideWall);
    painter.drawPolygon(QPolygonF({QPointF(left, front), QPointF(left + dx, front - dy), QPointF(left + dx, floor - dy),
                                   QPointF(left, floor)}));
    painter.setBrush(theme::ChartFloor);
    painter.drawPolygon(QPolygonF({QPointF(left, floor), QPointF(left + dx, floor - dy), QPointF(right + dx, floor - dy),
                                   QPointF(right, floor)}));

    // Grid lines on the walls, with the values at the left.
    for (double v = bottom; v <= top + step / 2; v += step) {
        // The loop runs half a step past the top, as adding the step repeatedly can overshoot
        // slightly and would otherwise lose the last line.
        const double y = yOf(v);
        painter.setPen(QPen(theme::ChartGrid, 0.8 * unit, v == 0 ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(QPointF(left, y), QPointF(left + dx, y - dy));
        painter.drawLine(QPointF(left + dx, y - dy), QPointF(right + dx, y - dy));
        painter.setPen(theme::ChartAxisText);
        // The same adding can leave a tiny remainder where 0 is meant; anything under a millionth
        // of a step is written as 0.
        DrawWholeText(painter, QRectF(plot.left(), y - 10 * unit, axisWidth - 8 * unit, 20 * unit),
                      Qt::AlignRight | Qt::AlignVCenter, valueText(std::abs(v) < step / 1e6 ? 0 : v), verdana(11 * unit));
    }
    painter.setPen(QPen(theme::ChartAxisText, unit));
    painter.drawLine(QPointF(left, front), QPointF(left, floor));
    painter.drawLine(QPointF(left, floor), QPointF(right, floor));

    // The labels in one size in which each fits its slot, a little blank kept between neighbours.
    const double slot = (right - left) / count;
    QStringList labels;
    for (const Point& p : m_points)
        labels << p.label;
    const QFont labelFont = FontThatFits(verdana(11 * unit), labels, slot * 0.96, painter.device()).font;

    const double barWidth = slot * 0.62;
    // Bars are shallower than the box and so stay within its floor. Their side reaches 0.32 of a
    // slot to the right, less than the 0.38 left blank, and does not touch the next bar.
    const double depth = dx * 0.8;
    const double rise = dy * 0.8;
    const double zero = yOf(0);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Point& p = m_points[i];
        const double x = left + double(i) * slot + (slot - barWidth) / 2;
        // Bars grow from the zero line, not from the floor: for a negative value the zero line
        // becomes the upper edge and the value the lower.
        const double yTop = std::min(yOf(p.value), zero);
        const double yBottom = std::max(yOf(p.value), zero);
        const QColor outline = p.colour.darker(170);
        painter.setPen(QPen(outline, 0.7 * unit));

        painter.setBrush(p.colour.darker(135));
        painter.drawPolygon(QPolygonF({QPointF(x + barWidth, yTop), QPointF(x + barWidth + depth, yTop - rise),
                                       QPointF(x + barWidth + depth, yBottom - rise), QPointF(x + barWidth, yBottom)}));
        painter.setBrush(p.colour.lighter(125));
        painter.drawPolygon(QPolygonF({QPointF(x, yTop), QPointF(x + depth, yTop - rise),
                                       QPointF(x + barWidth + depth, yTop - rise), QPointF(x + barWidth, yTop)}));
        QLinearGradient face(x, 0, x + barWidth, 0);
        face.setColorAt(0, p.colour.lighter(112));
        face.setColorAt(1, p.colour);
        painter.setBrush(face);
        painter.drawRect(QRectF(QPointF(x, yTop), QPointF(x + barWidth, yBottom)));

        // A mark above a bar is centred on its slanted top, hence the half depth; one below a
        // negative bar is centred on the front face. A zero value takes the upper place.
        const double centre = x + barWidth / 2 + depth / 2;
        if (p.value < 0)
            paintMark(painter, valueText(p.value), QPointF(x + barWidth / 2, yBottom + 4 * unit), unit, true);
        else
            paintMark(painter, valueText(p.value), QPointF(centre, yTop - rise - 4 * unit), unit);

        // Font and pen are set again for each bar because painting the mark has just changed both.
        painter.setFont(labelFont);
        painter.setPen(theme::ChartAxisText);
        painter.drawText(QRectF(left + double(i) * slot, floor + 4 * unit, slot, 20 * unit),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, p.label);
    }
}

void RevenueChart::paintPie(QPainter& painter, const QRectF& plot, double unit) const
{
    const PieShape shape = pieShape(plot, unit);
    if (!shape.valid())
        return;
    const QRectF& upper = shape.upper;
    const QRectF& lower = shape.lower;

    // Without a positive value there are no slices to draw, so a plain pie in neutral colours
    // takes their place, with no marks.
    if (shape.total <= 0) {
        painter.setPen(QPen(theme::ChartGrid, unit));
        painter.setBrush(theme::ChartPieRim);
        QPainterPath side;
        side.moveTo(onEllipse(upper, 180));
        side.arcTo(upper, 180, 180);
        side.lineTo(onEllipse(lower, 360));
        side.arcTo(lower, 360, -180);
        side.closeSubpath();
        painter.drawPath(side);
        painter.setBrush(theme::ChartPieShadow);
        painter.drawEllipse(upper);
        return;
    }

    // The rim: the part of each slice that faces the viewer (the lower half of the ellipse).
    for (const PieShape::Slice& s : shape.slices) {
        // The slice is turned into a rising interval whose start lies in 0 to 360, to be cut
        // against the front half, 180 to 360. A slice from 90 with span -180 becomes 270 to 450,
        // and only 270 to 360 shows on the rim.
        double from = std::fmod(s.start + s.span, 360.0);
        if (from < 0)
            from += 360;
        const double to = from - s.span;
        for (double base : {180.0, 540.0}) {
            const double a = std::max(from, base);
            const double b = std::min(to, base + 180);
            if (b <= a)
                continue;
            QPainterPath side;
            side.moveTo(onEllipse(upper, a));
            // Along the upper edge from a to b, down the rim, then back along the lower edge with
            // the opposite sweep, so that the piece closes without crossing itself.
            side.arcTo(upper, a, b - a);
            side.lineTo(onEllipse(lower, b));
            side.arcTo(lower, b, a - b);
            side.closeSubpath();
            // The gradient spans the whole pie rather than the piece, so light and shade fall at
            // the same places on neighbouring slices.
            QLinearGradient shade(upper.left(), 0, upper.right(), 0);
            shade.setColorAt(0, s.point->colour.darker(170));
            shade.setColorAt(0.45, s.point->colour.darker(120));
            shade.setColorAt(1, s.point->colour.darker(180));
            painter.setPen(QPen(s.point->colour.darker(190), 0.6 * unit));
            painter.setBrush(shade);
            painter.drawPath(side);
        }
    }

    // The faces come after all the rims, so their outlines lie over the rims' upper edges.
    for (const PieShape::Slice& s : shape.slices) {
        QPainterPath wedge;
        wedge.moveTo(upper.center());
        wedge.arcTo(upper, s.start, s.span);
        wedge.closeSubpath();
        painter.setPen(QPen(s.point->colour.darker(170), 0.7 * unit));
        painter.setBrush(s.point->colour);
        painter.drawPath(wedge);
    }

    // The marks in their columns beside the pie, each led to its slice.
    for (const PieMark& mark : pieMarks(plot, shape, unit)) {
        painter.setPen(QPen(theme::ChartAxisText, 0.7 * unit));
        // A bend to the left of the box means the right column, so the leader ends at the box's
        // left side; otherwise at its right.
        const double side = mark.bend.x() < mark.box.left() ? mark.box.left() : mark.box.right();
        painter.drawPolyline(QPolygonF({mark.edge, mark.bend, QPointF(side, mark.bend.y())}));
        painter.setPen(QPen(theme::ChartAxisText, 1.6 * unit));
        painter.drawPoint(mark.edge);
        paintMarkBox(painter, mark.text, mark.box, unit);
    }
}

void RevenueChart::paintLegend(QPainter& painter, const QRectF& box, double unit) const
{
    painter.setPen(QPen(theme::ChartGrid, 0.8 * unit));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 4 * unit, 4 * unit);

    painter.setPen(theme::ChartAxisText);
    DrawWholeText(painter, QRectF(box.left() + 10 * unit, box.top() + 4 * unit, box.width() - 20 * unit, 22 * unit),
                  Qt::AlignLeft | Qt::AlignVCenter, m_legendTitle, verdana(12 * unit, true));

    const int columns = 6;
    const double cell = (box.width() - 20 * unit) / columns;
    // Filled row by row: the point at index 7 goes to the second column of the second row. Zero
    // and negative points are listed too, although the pie gives them no slice.
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Point& p = m_points[i];
        const double x = box.left() + 10 * unit + double(i % columns) * cell;
        const double y = box.top() + 28 * unit + double(i / columns) * 22 * unit;
        painter.setPen(QPen(p.colour.darker(170), 0.7 * unit));
        painter.setBrush(p.colour);
        painter.drawRect(QRectF(x, y + 4 * unit, 12 * unit, 12 * unit));
        painter.setPen(theme::ChartAxisText);
        DrawWholeText(painter, QRectF(x + 18 * unit, y, cell - 20 * unit, 20 * unit), Qt::AlignLeft | Qt::AlignVCenter,
                      p.label + QStringLiteral(": ") + valueText(p.value), verdana(11 * unit));
    }
}

QImage RevenueChart::toImage(const QSize& size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled before anything is painted on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Prints the chart once per page. With no copies wanted it returns before the painter is started,
// so no print job begins; a printer that cannot be started raises an exception.
void RevenueChart::print(QPrinter& printer, int copies) const
{
    if (copies <= 0)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Impossibile avviare la stampa del grafico.");
    for (int copy = 0; copy < copies; ++copy) {
        // The page break comes before each copy but the first, so 3 copies take 2 breaks and no
        // blank page follows.
        if (copy > 0)
            printer.newPage();
        // The printable size in printer pixels sets the scale, so the chart fills the page at any
        // resolution.
        paint(painter, QRectF(QPointF(0, 0), QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size())));
    }
    painter.end();
}

void RevenueChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()));
}

} // namespace tavorin
