/*
 * Builds a coloured strip with a white text on it, and the hints that write into that text. The
 * label is a child of the strip, so textPlace counts from the strip's corner and not from the
 * parent's.
 */
#include "ui/windows/StatusStrip.h"

#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"

#include <QLabel>

namespace tavorin {

StatusStrip BuildStatusStrip(QWidget* window, const QString& name, QWidget* parent, const QRect& place,
                             const QColor& fill, const QString& ready, const QRect& textPlace, const QFont& font)
{
    StatusStrip status;
    status.strip = new ShapeRect(name, fill, QColor(), parent, 6);
    status.strip->setGeometry(place);
    status.text = new QLabel(ready, status.strip);
    status.text->setObjectName(QStringLiteral("panInfo"));
    status.text->setGeometry(textPlace);
    status.text->setFont(font);
    status.text->setStyleSheet(QStringLiteral("color: white;"));
    // Needs the finished label, since the hints are made on it.
    status.hints = new StatusHint(status.text, window);
    status.hints->clearOver(status.strip);
    return status;
}

} // namespace tavorin
