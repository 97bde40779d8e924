#include "ui/widgets/TickBoxes.h"

#include <QAbstractButton>
#include <QPalette>

namespace tavorin {

void ColourTickBoxCaption(QAbstractButton* box, const QColor& colour)
{
    // The styles draw the caption in the window text and the tick in the text colour.
    QPalette palette = box->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    box->setPalette(palette);
}

} // namespace tavorin
