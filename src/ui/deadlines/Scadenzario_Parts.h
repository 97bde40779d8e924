#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <span>

#include "ui/common/CardWindow.h"
#include "ui/common/Theme.h"

class QFont;
class QLabel;
class QWidget;

// What the files of the diary window (Scadenzario*.cpp) share: its size, colours and caption, and
// the way it makes its labels.
namespace tavorin::diary_window {

constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;

QString caption();

// The card panel's command column on the left, its browse bar under it, its status line along the
// bottom; its commands from top to bottom.
CardFrame cardFrame();
std::span<const CardCommand> cardCommands();

// "00", "01", ... up to count - 1.
QStringList numberedItems(int count);

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font,
                 const QColor& colour = theme::Ink, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace tavorin::diary_window
