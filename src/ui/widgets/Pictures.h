#pragma once
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include "ui/widgets/Artwork.h"

class QFont;
class QPainter;

namespace tavorin {

// The small pictures of the toolbars and picture buttons, drawn by the program itself.
enum class Picture {
    New,        // a blank sheet with a plus
    Save,       // a disk
    Find,       // a magnifying glass
    Unpaid,     // a coin with a clock hand
    Attach,     // a paper clip
    ImportDdt,  // a slanted arrow into a sheet
    Print,      // a printer
    First,      // |<
    Previous,   // <
    Next,       // >
    Last,       // >|
    Export,     // a spreadsheet
    Numbering,  // "N."
    Help,       // a question mark
    Exit,       // an open door with an arrow
    Pick,       // three dots: choose from a list
    Calendar,   // a calendar sheet
    Check,      // a tick in a circle
    Logo,       // a framed picture
    Info,       // an "i" in a circle
    Hand,       // a hand pointing right
    ImportLine, // a box with an arrow: import from the warehouse
    Chart,      // three bars
    Percent,    // a percent sign
    Duplicate,  // two sheets, one over the other
    Preview,    // a sheet under a magnifying glass
    Phone,      // a telephone handset: call back
    Pdf,        // a sheet with a red "PDF" band
    Stock,      // three stacked boxes
    LowStock,   // a box with a red arrow down
};

// Draws the picture as large as fits in `r`, centred, `margin` pixels inside it.
void PaintPicture(QPainter& painter, const QRectF& r, Picture picture, qreal margin = 0);
artwork::Paint PicturePaint(Picture picture, qreal margin = 0);
// The picture at the left and a caption beside it (the wide toolbar and section buttons).
artwork::Paint CaptionedPicturePaint(Picture picture, const QString& caption, const QFont& font);
QPixmap DrawPicture(Picture picture, QSize size);
// The program's mark as an image (the logo of the printed cards).
QImage MarkImage(QSize size);

// A section tab: white capitals on blue (closed) or red (open), with the section's number. The
// titles of the whole row of tabs (`rowTitles`) share one size, the largest at which each fits its
// tab on one line or two, clear of the tab's edges.
void PaintSectionTab(QPainter& painter, const QRectF& r, const QString& number, const QString& title, bool open,
                     const QStringList& rowTitles);
artwork::Paint SectionTabPaint(const QString& number, const QString& title, bool open, const QStringList& rowTitles);

} // namespace tavorin
