#pragma once
#include "ui/widgets/Artwork.h"
#include "ui/widgets/Theme.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QPushButton;
class QWidget;

namespace tavorin {

class LineEdit;

// The pieces the windows of the program's entry share: the password windows, the main menu and
// the about, credits and help windows.

// A label at `geometry` in `font` and `colour` on a transparent ground.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A window with a single border, no title-bar buttons and a client area of `size` that the user
// cannot change.
void FixedFrameWindow(QWidget* window, QSize size);

// The band at the top of the password windows: the program's mark (imgLogo), its name with
// `subtitle` (imgTitolo) and a picture (`pictureName`) at the right.
constexpr int HeaderHeight = 90;
void AddHeader(QWidget* window, const QString& subtitle, const artwork::Paint& picture, const QString& pictureName);
// The background under it: the band, then a pale ground.
void PaintHeaderBackground(QPainter& painter, const QRect& rect);

// A line of text across the window, centred, at `top`; one longer than the window wraps onto the
// lines it needs, the label as tall as they are.
QLabel* AddLine(QWidget* window, const QString& name, const QString& text, int top,
                const QColor& colour = theme::Ink);
// A masked password edit (Verdana 14 bold, no maximum length) with the yellow rectangle behind it.
LineEdit* AddPasswordEdit(QWidget* window, const QString& name, const QRect& geometry);
QPushButton* AddButton(QWidget* window, const QString& name, const QString& text, const QRect& geometry,
                       const QFont& font = theme::ButtonFont());

// A vertical gradient over the whole of `rect`, its corners rounded by `radius` when one is given.
void PaintVerticalGradient(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom,
                           qreal radius = 0);

} // namespace tavorin
