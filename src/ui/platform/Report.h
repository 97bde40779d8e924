#pragma once
#include "ui/platform/ReportTheme.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace tavorin::report {

// Layouts are measured in millimetres. Some sizes come in the units of 1/96 inch of the list
// layouts (a list row is 12.822 of them); FromUnits converts those.
inline constexpr double MmPerUnit = 25.4 / 96.0;
constexpr double FromUnits(double units) { return units * MmPerUnit; }

enum class ObjectKind { Text, Picture, Line, Frame };

// The look of a text object.
struct TextStyle {
    QString family = fonts::PageText();
    double pointSize = 10;
    bool bold = false;
    bool underline = false;
    QColor color = Qt::black;
    // A line wider than its object is cut at the object's edge, except a line set to the right (an
    // amount), which is drawn whole in a font made small enough for it.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    double linePitch = 0;         // mm between lines; 0 takes the font's line spacing
    bool expandVariables = false; // "[DATE]" and "[TIME]" become the date and time of printing
};

// One named object of a layout: a text, a picture, a line (from the top-left to the bottom-right
// corner of its rectangle) or a frame. Its rectangle is in millimetres from the top-left of its
// band, or of the printable area when it lies directly on a page.
class ReportObject {
public:
    ReportObject(ObjectKind kind, const QString& name, const QRectF& rect);

    const QString& name() const { return m_name; }
    ObjectKind kind() const { return m_kind; }
    const QRectF& rect() const { return m_rect; }
    void setRect(const QRectF& rect) { m_rect = rect; }
    void setHeight(double mm) { m_rect.setHeight(mm); }

    // Text: a list of lines. setText splits at line breaks (CR LF, LF or CR).
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList& lines() const { return m_lines; }
    void setText(const QString& text);
    void clear() { m_lines.clear(); }
    void addLine(const QString& line) { m_lines.append(line); }
    TextStyle& style() { return m_style; }
    const TextStyle& style() const { return m_style; }

    // Picture: drawn inside the rectangle, scaled keeping its proportions, placed as
    // pictureAlignment says (centred unless told otherwise).
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture) { m_picture = picture; }
    Qt::Alignment pictureAlignment = Qt::AlignCenter;

    // Every kind: a fill behind it and an outline (no colour: none); a line takes the outline colour.
    QColor fill;
    QColor outline;
    double outlineWidth = 0.2; // mm

private:
    ObjectKind m_kind;
    QString m_name;
    QRectF m_rect;
    QStringList m_lines;
    TextStyle m_style;
    QImage m_picture;
};

// Holds objects in creation order; the page and the bands are containers.
class ObjectContainer {
public:
    ReportObject& addText(const QString& name, const QRectF& rect);
    ReportObject& addPicture(const QString& name, const QRectF& rect);
    ReportObject& addLine(const QString& name, const QRectF& rect);
    ReportObject& addFrame(const QString& name, const QRectF& rect);
    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }
    ReportObject* find(const QString& name) const;

private:
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

// Bands of a page: the title opens the first sheet; the data band follows once and may run on
// over several sheets when it allows splitting; the footer follows the data; the page footer
// stands at the foot of every sheet.
enum class BandKind { ReportTitle, MasterData, Footer, PageFooter };

class Band : public ObjectContainer {
public:
    Band(BandKind kind, const QString& name, double height);
    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    bool allowSplit = false;

private:
    BandKind m_kind;
    QString m_name;
    double m_height;
};

// A page of the layout, A4. Objects placed on it directly stand on every sheet the page takes
// (one sheet unless its bands run over).
class ReportPage : public ObjectContainer {
public:
    ReportPage(const QString& name, QPageLayout::Orientation orientation, const QMarginsF& margins);
    const QString& name() const { return m_name; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    const QMarginsF& margins() const { return m_margins; }
    QSizeF paperSize() const; // mm, turned by the orientation

    Band& addBand(BandKind kind, const QString& name, double height);
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }
    Band* findBand(const QString& name) const;

private:
    QString m_name;
    QPageLayout::Orientation m_orientation;
    QMarginsF m_margins;
    std::vector<std::unique_ptr<Band>> m_bands;
};

// An object as it stands on one prepared sheet: its rectangle in millimetres from the top-left
// corner of the paper, and the lines of text it prints there.
struct PlacedObject {
    const ReportObject* object = nullptr;
    QRectF rect;
    QStringList lines;
};

struct PreparedPage {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<PlacedObject> objects;
    // The lines of every text object of the sheet, in placing order (for checks).
    QStringList texts() const;
};

struct PreparedReport {
    QString name;
    std::vector<PreparedPage> pages;
};

// A report layout: named objects on A4 pages. Windows find objects by name, set their texts,
// heights and pictures, then print, preview or export it (ReportOutput.h).
class Report {
public:
    explicit Report(const QString& name); // the name titles the print job
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;
    ~Report();

    const QString& name() const { return m_name; }
    ReportPage& addPage(const QString& name, QPageLayout::Orientation orientation,
                        const QMarginsF& margins = QMarginsF(10, 10, 10, 10));
    const std::vector<std::unique_ptr<ReportPage>>& pages() const { return m_pages; }
    ReportPage& page(int index) const { return *m_pages.at(size_t(index)); }

    // Lookups by name over every page and band: null when missing.
    ReportObject* findObject(const QString& name) const;
    Band* findBand(const QString& name) const;
    // The same, throwing std::runtime_error when missing.
    ReportObject& object(const QString& name) const;
    Band& band(const QString& name) const;

    // Lays the pages out into sheets: bands flow and split, "[DATE]" and "[TIME]" are filled in.
    PreparedReport prepare() const;

private:
    QString m_name;
    std::vector<std::unique_ptr<ReportPage>> m_pages;
};

// The distance between two lines of a text object, in millimetres.
double LinePitch(const TextStyle& style);

// Draws prepared sheets on a paged device (a printer or a PDF writer), setting each sheet's
// paper and orientation. Throws std::runtime_error when the device cannot be painted on.
void Render(const PreparedReport& prepared, QPagedPaintDevice& device, int copies = 1);

} // namespace tavorin::report
