/*
 * Sets up fixed-size windows and fills them with a header, text lines, password fields and
 * buttons, and paints their gradients. Each Add function creates children of the widget it is
 * given, which then owns them, and places them at fixed coordinates. AddHeader and AddLine read
 * the window's width once, so FixedFrameWindow has to run before them. PaintHeaderBackground
 * builds the ground from two calls to PaintVerticalGradient.
 */
#include "ui/windows/AppWindows.h"

#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/FocusRules.h"

#include <QLabel>
#include <algorithm>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace tavorin {

void FixedFrameWindow(QWidget* window, QSize size)
{
    // Replaces all earlier flags; CustomizeWindowHint drops the default title bar buttons.
    // Changing flags hides a visible window, so this belongs before show().
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(size);
}

void AddHeader(QWidget* window, const QString& subtitle, const artwork::Paint& picture, const QString& pictureName)
{
    using Role = DrawnPicture::Role;
    auto* logo = new DrawnPicture(QStringLiteral("imgLogo"), artwork::PaintMark, Role::Decoration, window);
    logo->setGeometry(14, 13, 64, 64);
    // The subtitle is captured by value, because painting happens after this function has
    // returned.
    auto* title = new DrawnPicture(
        QStringLiteral("imgTitolo"),
        [subtitle](QPainter& p, const QRectF& r) { artwork::PaintTitle(p, r, subtitle, true, 20); }, Role::Decoration,
        window);
    title->setGeometry(92, 10, 240, 60);
    auto* side = new DrawnPicture(pictureName, picture, Role::Decoration, window);
    // 78 is the picture's 64 plus the same 14 that the logo keeps on the left.
    side->setGeometry(window->width() - 78, 13, 64, 64);
}

void PaintHeaderBackground(QPainter& painter, const QRect& rect)
{
    PaintVerticalGradient(painter, QRect(rect.left(), rect.top(), rect.width(), HeaderHeight), theme::HeaderTop,
                          theme::HeaderBottom);
    PaintVerticalGradient(painter, rect.adjusted(0, HeaderHeight, 0, 0), theme::ToolGroundTop,
                          theme::ToolGroundBottom);
    // Drawn last, over the first 3 rows of the lower gradient.
    painter.fillRect(QRect(rect.left(), rect.top() + HeaderHeight, rect.width(), 3), theme::HeaderRule);
}

QLabel* AddLine(QWidget* window, const QString& name, const QString& text, int top, const QColor& colour)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    const QFont font = theme::PasswordLineFont();
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // A line longer than the window wraps, whole, onto as many lines as it needs, of even lengths
    // (as narrow as the label can be without taking one more line).
    label->setWordWrap(true);
    const int full = window->width() - 16;
    // Measured once font and wrapping are set, since the height depends on both.
    const int height = label->heightForWidth(full);
    int width = full;
    if (height > font.pixelSize() + 8) {
        // Stops at about half the full width. In a window 416 wide, full is 400; a text that keeps
        // its height down to 300 starts at x = 8 + 50 = 58.
        while (width > full / 2 && label->heightForWidth(width - 4) == height)
            width -= 4;
    }
    label->setGeometry(8 + (full - width) / 2, top, width, std::max(font.pixelSize() + 8, height));
    return label;
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    // The transparent background lets the parent's painting show through.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::Css(colour)));
    return label;
}

LineEdit* AddPasswordEdit(QWidget* window, const QString& name, const QRect& geometry)
{
    auto* edit = new LineEdit(name, window);
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(theme::PasswordEntryFont());
    edit->setGeometry(geometry);
    // Puts the frame behind the field, which it would otherwise cover as the later sibling.
    FocusFrameToggle(edit)->stackUnder(edit);
    return edit;
}

QPushButton* AddButton(QWidget* window, const QString& name, const QString& text, const QRect& geometry,
                       const QFont& font)
{
    auto* button = new QPushButton(text, window);
    button->setObjectName(name);
    button->setFont(font);
    button->setGeometry(geometry);
    return button;
}

void PaintVerticalGradient(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom,
                           qreal radius)
{
    // Both points share one x, so the colour changes only downwards; bottomLeft lies on the last
    // row inside the rectangle.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    if (radius <= 0) {
        painter.fillRect(rect, gradient);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, gradient);
}

} // namespace tavorin
