#pragma once
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace tavorin::artwork {

// The program's own pictures, drawn as vector shapes so they stay sharp at any size. Each painter
// draws into `r`, scaling its design size to fit it.
using Paint = std::function<void(QPainter& p, const QRectF& r)>;

// For its lifetime, maps a design box of `size` into `r` on the painter, keeping the proportions
// and centring the drawing, with smooth edges and text; the painter's state comes back after.
class Design {
public:
    Design(QPainter& p, const QRectF& r, QSizeF size);
    ~Design();
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

private:
    QPainter& m_p;
};

// The outline of a sheet of paper whose top right corner folds down by `fold`.
QPainterPath SheetPath(const QRectF& r, qreal fold);

// The six areas of the main menu: a large illustration and a labelled bar under it.
enum class Area { Clienti, Magazzino, Inventario, Scadenzario, FattureXML, DDT };
QColor AreaColour(Area area);
void PaintIllustration(QPainter& p, const QRectF& r, Area area); // design size 300 x 170
// The labels of the whole row of bars (`rowLabels`) share one size, the largest at which each fits.
void PaintBar(QPainter& p, const QRectF& r, Area area, const QString& label, const QStringList& rowLabels); // 300 x 40

// The program's mark, a rounded square with the initial (design size 64 x 64).
void PaintMark(QPainter& p, const QRectF& r);
// The product name with a line under it, on a transparent ground; `light` for dark grounds.
void PaintTitle(QPainter& p, const QRectF& r, const QString& subtitle, bool light, qreal subtitlePixels = 15);
// A band of text in the menu's colours.
void PaintBand(QPainter& p, const QRectF& r, const QString& text);
// The menu's web-site bar: a globe and the address.
void PaintWebBar(QPainter& p, const QRectF& r, const QString& address);

// A command of the menu: an icon with its caption under it, for a dark ground (design 72 x 84).
void PaintCommand(QPainter& p, const QRectF& r, const Paint& icon, const QString& caption);

// Small icons, design size 64 x 64.
void PaintPadlock(QPainter& p, const QRectF& r);
void PaintKey(QPainter& p, const QRectF& r);
void PaintGuide(QPainter& p, const QRectF& r);
void PaintInfo(QPainter& p, const QRectF& r);
void PaintCredits(QPainter& p, const QRectF& r);
void PaintExit(QPainter& p, const QRectF& r);
void PaintGlobe(QPainter& p, const QRectF& r);
void PaintEnvelope(QPainter& p, const QRectF& r);
void PaintPdf(QPainter& p, const QRectF& r);

// A window heading: an icon, a title and a line under it (design height 69).
void PaintHeading(QPainter& p, const QRectF& r, const Paint& icon, const QString& title, const QColor& accent);

// The about window's picture: its heading and what the program is (design size 433 x 430).
void PaintAboutPicture(QPainter& p, const QRectF& r);

// The credits picture (design size 625 x 380).
void PaintCreditsPicture(QPainter& p, const QRectF& r);

} // namespace tavorin::artwork
