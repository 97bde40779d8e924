/*
 * Turns a report layout into sheets of placed objects, then draws them on a paged device.
 * Report::prepare runs a SheetBuilder over each layout page: it sets out the page's own objects
 * and page footers on every sheet and flows the other bands between them. Render scales the
 * resulting millimetre rectangles to the device and paints them with the line breaks already
 * decided. Layout measures text at one fixed resolution, so breaks and cuts do not depend on the
 * printer. Prepared sheets point at the report's own objects, so the report must outlive them.
 */
#include "ui/platform/Report.h"
#include "ui/platform/TextFit.h"

#include "core/common/Clock.h"
#include "core/common/Dates.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavorin::report {

namespace {

// Slack for comparing sums of millimetres: heights that should meet exactly can differ by a
// rounding error, which must not cost a line or a sheet.
constexpr double Epsilon = 1e-6;
// Text keeps this gap from the left and right edges of its object (2 units).
constexpr double TextGap = 2 * MmPerUnit;
// Fonts are measured at this resolution, then converted to millimetres.
constexpr double MeasureDpi = 1200;

QFont fontOf(const TextStyle& style)
{
    QFont font(style.family);
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    return font;
}

// A one-pixel image that exists to give font metrics a resolution. It is built on the first call
// and shared afterwards; 1200 dpi comes to 47244 dots per metre.
const QImage& measuringDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(MeasureDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// Valid for lengths measured on measuringDevice(): 1200 pixels make 25.4 mm.
double pxToMm(double px) { return px * 25.4 / MeasureDpi; }

// Reads the clock on each call, while sheets are being laid out, so the text is fixed before
// Render runs.
QString expandVariables(QString line)
{
    line.replace(QStringLiteral("[DATE]"), FormatDateText(Clock::today()));
    line.replace(QStringLiteral("[TIME]"), Clock::now().time().toString(QStringLiteral("HH:mm:ss")));
    return line;
}

// Breaks one paragraph into lines no wider than `width` mm, at blanks.
QStringList wrapParagraph(const QString& paragraph, double width, const QFontMetricsF& metrics)
{
    // Greedy filling: a word joins the current line until the line would be too wide, and the
    // blank at a break is dropped. Leading blanks are lost too, because an empty current line
    // takes the next word without one. An empty paragraph still yields one empty line, which keeps
    // blank lines in the text.
    QStringList lines;
    QString current;
    const QStringList words = paragraph.split(QLatin1Char(' '));
    for (const QString& word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // The test for an empty line lets a single word wider than the object stand on a line of
        // its own instead of pushing out an empty line first.
        if (!current.isEmpty() && pxToMm(metrics.horizontalAdvance(candidate)) > width) {
            lines.append(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    lines.append(current);
    return lines;
}

// The lines a text object prints: variables filled in, long lines wrapped when it wraps.
QStringList printedLines(const ReportObject& object)
{
    QStringList lines = object.lines();
    // Variables are filled in before wrapping, so the widths measured are those of the final text.
    if (object.style().expandVariables) {
        for (QString& line : lines)
            line = expandVariables(line);
    }
    if (!object.style().wordWrap)
        return lines;
    const QFontMetricsF metrics(fontOf(object.style()), &measuringDevice());
    // Must match the inner rectangle paintObject draws in: a 50 mm object leaves about 48.94 mm
    // for text.
    const double width = object.rect().width() - 2 * TextGap;
    QStringList wrapped;
    for (const QString& line : lines)
        wrapped += wrapParagraph(line, width, metrics);
    return wrapped;
}

// A band, or what is left of it after a sheet took its top part.
struct Piece {
    // One object of the band, with its top measured from the top of the piece and the lines it
    // still has to print. The object itself belongs to the report.
    struct Item {
        const ReportObject* object;
        double top;
        double height;
        QStringList lines;
    };
    std::vector<Item> items;
    double height = 0;
};

// Wraps the texts once for the whole band; later cuts only share out these lines. Heights come
// from the layout and do not grow with the number of lines.
Piece pieceOf(const Band& band)
{
    Piece piece;
    piece.height = band.height();
    for (const auto& o : band.objects()) {
        QStringList lines = o->kind() == ObjectKind::Text ? printedLines(*o) : QStringList();
        piece.items.push_back({o.get(), o->rect().top(), o->rect().height(), lines});
    }
    return piece;
}

// The highest cut at or above `available` that splits no text between two lines and no other
// object at all.
double cutPosition(const Piece& piece, double available)
{
    // Lowering the cut for one object can make it cross another, so the passes repeat until none
    // moves it. With 23 mm available, a text at 0 with a 5 mm pitch lowers the cut to 20; a
    // picture from 18 to 30 lowers it to 18; the text then lowers it to 15, which suits both.
    double cut = available;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const Piece::Item& item : piece.items) {
            const double bottom = item.top + item.height;
            if (item.top >= cut - Epsilon || bottom <= cut + Epsilon)
                continue;
            double newCut = item.top;
            if (item.object->kind() == ObjectKind::Text) {
                const double pitch = LinePitch(item.object->style());
                // Whole lines above the cut. When not even the first fits, this is 0 and the cut
                // moves to the top of the text, sending it on whole.
                const double fitting = std::floor((cut - item.top) / pitch + Epsilon);
                newCut = item.top + fitting * pitch;
            }
            if (newCut < cut - Epsilon) {
                cut = newCut;
                changed = true;
            }
        }
    }
    return cut;
}

// Lays out one layout page, appending its sheets to a list shared with the other pages. m_y is the
// height on the last sheet where the next band goes; newSheet() resets it and flow() advances it.
// A sheet must exist before anything is placed, so both public methods start with newSheet().
class SheetBuilder {
public:
    SheetBuilder(const ReportPage& page, std::vector<PreparedPage>& sheets)
        : m_page(page)
        , m_sheets(sheets)
    {
        const QSizeF paper = page.paperSize();
        m_left = page.margins().left();
        m_top = page.margins().top();
        m_bottom = paper.height() - page.margins().bottom();
        // Summed before any sheet is made, because limit() has to reserve this room from the first
        // band on.
        for (const auto& band : page.bands()) {
            if (band->kind() == BandKind::PageFooter)
                m_pageFooterHeight += band->height();
        }
    }

    void run()
    {
        newSheet();
        // One pass per kind gives title, data, footer whatever order the bands were added in;
        // bands of one kind keep their creation order. Page footers are left out because
        // newSheet() places them.
        for (BandKind kind : {BandKind::ReportTitle, BandKind::MasterData, BandKind::Footer}) {
            for (const auto& band : m_page.bands()) {
                if (band->kind() == kind)
                    flow(*band);
            }
        }
    }

    void placeObjectsOnly()
    {
        newSheet();
    }

private:
    // The lowest point a flowing band may reach, from the top of the paper. On portrait A4 with a
    // 10 mm bottom margin and 15 mm of page footers: 297 - 10 - 15 = 272.
    double limit() const { return m_bottom - m_pageFooterHeight; }

    void newSheet()
    {
        PreparedPage sheet;
        sheet.orientation = m_page.orientation();
        m_sheets.push_back(std::move(sheet));
        // Page objects go in first, so they are painted beneath the bands. Their tops count from
        // the printable area, hence the added top margin; place() adds the left one.
        for (const auto& o : m_page.objects())
            place(*o, o->rect().top() + m_top, o->rect().height(), printedLinesIfText(*o));
        // Page footers stack downwards from the limit, and as their heights were what was
        // subtracted, the last one ends at the bottom margin.
        double y = limit();
        for (const auto& band : m_page.bands()) {
            if (band->kind() != BandKind::PageFooter)
                continue;
            placePiece(pieceOf(*band), y);
            y += band->height();
        }
        m_y = m_top;
    }

    static QStringList printedLinesIfText(const ReportObject& o)
    {
        return o.kind() == ObjectKind::Text ? printedLines(o) : QStringList();
    }

    // Takes `top` already measured from the paper's edge, but adds the left margin itself. The
    // sheet keeps the object's address and its own copy of the lines.
    void place(const ReportObject& o, double top, double height, const QStringList& lines)
    {
        const QRectF rect(o.rect().left() + m_left, top, o.rect().width(), height);
        m_sheets.back().objects.push_back({&o, rect, lines});
    }

    void placePiece(const Piece& piece, double y)
    {
        for (const Piece::Item& item : piece.items)
            place(*item.object, y + item.top, item.height, item.lines);
    }

    // Each turn places the piece and ends, opens a sheet and tries again, or places a part and
    // goes on with the rest. With 262 mm free, a splittable 300 mm band holding one text of 5 mm
    // pitch is cut at 260, and the remaining 40 mm opens the next sheet.
    void flow(const Band& band)
    {
        Piece piece = pieceOf(band);
        for (;;) {
            const double available = limit() - m_y;
            const bool freshSheet = m_y <= m_top + Epsilon;
            // A band that may not split is placed on a fresh sheet even when it is too tall;
            // otherwise the loop would open new sheets for ever.
            if (piece.height <= available + Epsilon || (!band.allowSplit && freshSheet)) {
                placePiece(piece, m_y);
                m_y += piece.height;
                return;
            }
            if (!band.allowSplit) {
                newSheet();
                continue;
            }
            double cut = cutPosition(piece, available);
            // Nothing can be cut off in the room left. A fresh sheet may offer more; when this one
            // is already fresh, another would not help.
            if (cut <= Epsilon) {
                if (!freshSheet) {
                    newSheet();
                    continue;
                }
                cut = forcedCut(piece); // taller than a whole sheet: take at least one line
            }
            // The split must come before newSheet(), since it places the upper part on the last
            // sheet at the current m_y.
            Piece rest = split(piece, cut);
            newSheet();
            piece = std::move(rest);
        }
    }

    // The end of the highest first line among the texts that have lines, or the whole piece when
    // there are none. The lower bound keeps the cut above zero so that the piece is used up.
    static double forcedCut(const Piece& piece)
    {
        double cut = piece.height;
        for (const Piece::Item& item : piece.items) {
            if (item.object->kind() == ObjectKind::Text && !item.lines.isEmpty())
                cut = std::min(cut, item.top + LinePitch(item.object->style()));
        }
        return std::max(cut, Epsilon * 10);
    }

    // Places the part of `piece` above `cut` and returns the rest.
    Piece split(const Piece& piece, double cut)
    {
        Piece rest;
        rest.height = std::max(0.0, piece.height - cut);
        for (const Piece::Item& item : piece.items) {
            const double bottom = item.top + item.height;
            if (bottom <= cut + Epsilon) {
                place(*item.object, m_y + item.top, item.height, item.lines);
                continue;
            }
            if (item.top >= cut - Epsilon) {
                // What lies wholly below the cut moves on, its top now counted from the top of the
                // rest.
                rest.items.push_back({item.object, item.top - cut, item.height, item.lines});
                continue;
            }
            // A text crossing the cut: the lines above it stay, the others go on.
            const double pitch = LinePitch(item.object->style());
            // A text at 3 mm, 40 high, with a 5 mm pitch and six lines, cut at 23: four lines stay
            // in 20 mm, and two go on at the top of the rest with the other 20 mm. The object's
            // height decides how many fit, so a text with fewer lines gives up what it has.
            const int fitting = int(std::floor((cut - item.top) / pitch + Epsilon));
            const int taken = std::min<int>(fitting, int(item.lines.size()));
            place(*item.object, m_y + item.top, fitting * pitch, item.lines.mid(0, taken));
            const double used = fitting * pitch;
            // After a forced cut a text with a larger pitch may have no whole line above it; the
            // clamp starts it at the top of the rest instead of above it.
            rest.items.push_back({item.object, std::max(0.0, item.top + used - cut),
                                  item.height - used, item.lines.mid(taken)});
        }
        return rest;
    }

    const ReportPage& m_page;
    std::vector<PreparedPage>& m_sheets;
    double m_left = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_pageFooterHeight = 0;
    // Millimetres from the top of the paper, top margin included.
    double m_y = 0;
};

// Paints in the order fill, content, outline, so the outline stays visible over a picture or text.
// One dpi value scales both directions.
void paintObject(QPainter& painter, const PlacedObject& placed, double dpi)
{
    const auto px = [dpi](double mm) { return mm * dpi / 25.4; };
    const ReportObject& o = *placed.object;
    const QRectF r(px(placed.rect.left()), px(placed.rect.top()), px(placed.rect.width()),
                   px(placed.rect.height()));
    if (o.fill.isValid() && o.kind() != ObjectKind::Line)
        painter.fillRect(r, o.fill);

    switch (o.kind()) {
    case ObjectKind::Text: {
        const TextStyle& style = o.style();
        // The clip and font set for the text are undone by restore(); a clip left on would cut the
        // outer half of the outline and hide later objects.
        painter.save();
        painter.setClipRect(r);
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        const double pitch = px(LinePitch(style));
        // The lines are aligned as one block: two lines of 5 mm centred in a 20 mm object start 5
        // mm down. A block taller than the object starts above it and is clipped at both ends.
        const double block = pitch * double(placed.lines.size());
        double y = r.top();
        if (style.alignment & Qt::AlignVCenter)
            y = r.top() + (r.height() - block) / 2;
        else if (style.alignment & Qt::AlignBottom)
            y = r.bottom() - block;
        const Qt::Alignment horizontal = style.alignment & Qt::AlignHorizontal_Mask;
        const QRectF inner = r.adjusted(px(TextGap), 0, -px(TextGap), 0);
        const QFont font = painter.font();
        for (const QString& line : placed.lines) {
            const QRectF lineRect(inner.left(), y, inner.width(), pitch);
            // A text set to the right is an amount, and an amount cut at its frame is a wrong
            // amount: one too wide is drawn whole in a smaller font, the rest of the layout as it is.
            // One too wide even in the smallest size runs past its frame rather than lose a digit.
            if (horizontal & Qt::AlignRight) {
                const TextFit fitted = FontThatFits(font, line, inner.width(), painter.device());
                painter.setFont(fitted.font);
                painter.setClipping(fitted.whole);
            }
            painter.drawText(lineRect, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                             line);
            // Undoes the fitting for the next line, which must start from the full size and with
            // clipping on.
            painter.setFont(font);
            painter.setClipping(true);
            y += pitch;
        }
        painter.restore();
        break;
    }
    case ObjectKind::Picture:
        if (!o.picture().isNull()) {
            QSizeF size = o.picture().size();
            // The largest size of the same proportions that fits: a 40 x 20 picture in a 30 x 30
            // frame becomes 30 x 15.
            size.scale(r.size(), Qt::KeepAspectRatio);
            const Qt::Alignment align = o.pictureAlignment;
            const double x = (align & Qt::AlignLeft)    ? r.left()
                             : (align & Qt::AlignRight) ? r.right() - size.width()
                                                        : r.center().x() - size.width() / 2;
            const double y = (align & Qt::AlignTop)      ? r.top()
                             : (align & Qt::AlignBottom) ? r.bottom() - size.height()
                                                         : r.center().y() - size.height() / 2;
            const QRectF target(x, y, size.width(), size.height());
            painter.drawImage(target, o.picture());
        }
        break;
    case ObjectKind::Line: {
        QPen pen(o.outline.isValid() ? o.outline : QColor(Qt::black));
        pen.setWidthF(px(o.outlineWidth));
        painter.setPen(pen);
        painter.drawLine(r.topLeft(), r.bottomRight());
        // Returns rather than breaks, as the code after the switch would draw the line's rectangle
        // around it.
        return;
    }
    case ObjectKind::Frame:
        break;
    }
    if (o.outline.isValid()) {
        QPen pen(o.outline);
        pen.setWidthF(px(o.outlineWidth));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

// Zero margins, because the placed rectangles already include the layout's margins and count from
// the corner of the paper.
void setSheetLayout(QPagedPaintDevice& device, QPageLayout::Orientation orientation)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
}

} // namespace

ReportObject::ReportObject(ObjectKind kind, const QString& name, const QRectF& rect)
    : m_kind(kind)
    , m_name(name)
    , m_rect(rect)
{
}

void ReportObject::setText(const QString& text)
{
    QString t = text;
    // The pair goes first; replacing lone CRs before it would turn each CR LF into two breaks.
    // Empty text gives no lines at all, while a break at the end gives a last empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

ReportObject& ObjectContainer::addText(const QString& name, const QRectF& rect)
{
    // Each object has its own allocation, so the returned reference stays valid as more are added.
    return *m_objects.emplace_back(std::make_unique<ReportObject>(ObjectKind::Text, name, rect));
}

ReportObject& ObjectContainer::addPicture(const QString& name, const QRectF& rect)
{
    return *m_objects.emplace_back(std::make_unique<ReportObject>(ObjectKind::Picture, name, rect));
}

ReportObject& ObjectContainer::addLine(const QString& name, const QRectF& rect)
{
    return *m_objects.emplace_back(std::make_unique<ReportObject>(ObjectKind::Line, name, rect));
}

ReportObject& ObjectContainer::addFrame(const QString& name, const QRectF& rect)
{
    return *m_objects.emplace_back(std::make_unique<ReportObject>(ObjectKind::Frame, name, rect));
}

// With duplicate names the first one created is found.
ReportObject* ObjectContainer::find(const QString& name) const
{
    for (const auto& o : m_objects) {
        if (o->name() == name)
            return o.get();
    }
    return nullptr;
}

Band::Band(BandKind kind, const QString& name, double height)
    : m_kind(kind)
    , m_name(name)
    , m_height(height)
{
}

ReportPage::ReportPage(const QString& name, QPageLayout::Orientation orientation, const QMarginsF& margins)
    : m_name(name)
    , m_orientation(orientation)
    , m_margins(margins)
{
}

// 210 x 297 mm upright, 297 x 210 in landscape.
QSizeF ReportPage::paperSize() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return m_orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

Band& ReportPage::addBand(BandKind kind, const QString& name, double height)
{
    return *m_bands.emplace_back(std::make_unique<Band>(kind, name, height));
}

Band* ReportPage::findBand(const QString& name) const
{
    for (const auto& band : m_bands) {
        if (band->name() == name)
            return band.get();
    }
    return nullptr;
}

QStringList PreparedPage::texts() const
{
    QStringList all;
    for (const PlacedObject& placed : objects)
        all += placed.lines;
    return all;
}

Report::Report(const QString& name)
    : m_name(name)
{
}

// Moving hands over the pages without relocating them, so references to objects and sheets already
// prepared stay valid as long as the new owner lives.
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;
Report::~Report() = default;

ReportPage& Report::addPage(const QString& name, QPageLayout::Orientation orientation, const QMarginsF& margins)
{
    return *m_pages.emplace_back(std::make_unique<ReportPage>(name, orientation, margins));
}

// Goes page by page, trying a page's own objects before those in its bands; the first match wins.
ReportObject* Report::findObject(const QString& name) const
{
    for (const auto& page : m_pages) {
        if (ReportObject* o = page->find(name))
            return o;
        for (const auto& band : page->bands()) {
            if (ReportObject* o = band->find(name))
                return o;
        }
    }
    return nullptr;
}

Band* Report::findBand(const QString& name) const
{
    for (const auto& page : m_pages) {
        if (Band* band = page->findBand(name))
            return band;
    }
    return nullptr;
}

ReportObject& Report::object(const QString& name) const
{
    if (ReportObject* o = findObject(name))
        return *o;
    throw std::runtime_error(QStringLiteral("Oggetto \"%1\" non trovato nel report \"%2\"")
                                 .arg(name, m_name)
                                 .toStdString());
}

Band& Report::band(const QString& name) const
{
    if (Band* b = findBand(name))
        return *b;
    throw std::runtime_error(QStringLiteral("Banda \"%1\" non trovata nel report \"%2\"")
                                 .arg(name, m_name)
                                 .toStdString());
}

// All pages append to one list, so sheets come out in page order. The result copies the lines but
// points at the objects: a later change of style or colour shows when drawn, a later change of
// text does not.
PreparedReport Report::prepare() const
{
    PreparedReport prepared;
    prepared.name = m_name;
    for (const auto& page : m_pages) {
        SheetBuilder builder(*page, prepared.pages);
        if (page->bands().empty())
            builder.placeObjectsOnly();
        else
            builder.run();
    }
    return prepared;
}

// Used both for cutting bands and for drawing lines, which keeps the two in step. Without a set
// pitch the font's own line spacing is measured.
double LinePitch(const TextStyle& style)
{
    if (style.linePitch > 0)
        return style.linePitch;
    const QFontMetricsF metrics(fontOf(style), &measuringDevice());
    return pxToMm(metrics.lineSpacing());
}

void Render(const PreparedReport& prepared, QPagedPaintDevice& device, int copies)
{
    if (prepared.pages.empty())
        return;
    // Full page puts the printer's origin at the corner of the paper, where the sheets'
    // coordinates start.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    // Starting the painter opens the first page, so its orientation has to be set beforehand.
    setSheetLayout(device, prepared.pages.front().orientation);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(QStringLiteral("Impossibile stampare il report \"%1\"")
                                     .arg(prepared.name)
                                     .toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    bool first = true;
    // Copies come out collated: two copies of three sheets print as 1, 2, 3, 1, 2, 3. Zero or a
    // negative count prints one.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (const PreparedPage& sheet : prepared.pages) {
            if (!first) {
                // The layout is set before newPage() so that it applies to the page about to
                // start.
                setSheetLayout(device, sheet.orientation);
                device.newPage();
            }
            first = false;
            const double dpi = device.logicalDpiX();
            for (const PlacedObject& placed : sheet.objects)
                paintObject(painter, placed, dpi);
        }
    }
    painter.end();
}

} // namespace tavorin::report
