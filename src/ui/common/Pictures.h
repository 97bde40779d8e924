#pragma once
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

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
};

QPixmap DrawPicture(Picture picture, QSize size);

// A section tab: white capitals on blue (closed) or red (open), with the section's number.
QPixmap DrawSectionTab(const QString& number, const QString& title, bool open, QSize size);

// The vertical gradient behind a window's controls.
void FillGradient(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom);

} // namespace tavorin
