#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tavorin {

class StatusHint;

// The status line of an area window: the text panInfo in white on a coloured strip, and the hints
// that write into it. The mouse over the strip itself empties it, as over the window's grounds.
struct StatusStrip {
    QWidget* strip = nullptr;
    QLabel* text = nullptr;      // panInfo
    StatusHint* hints = nullptr; // owned by `window`
};

// The strip `name` at `place` on `parent` in `fill`, its text at `textPlace` on it in `font`,
// starting as `ready`.
StatusStrip BuildStatusStrip(QWidget* window, const QString& name, QWidget* parent, const QRect& place,
                             const QColor& fill, const QString& ready, const QRect& textPlace, const QFont& font);

} // namespace tavorin
