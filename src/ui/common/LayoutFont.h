#pragma once
#include <QFont>
#include <QString>

namespace tavorin {

// A font as the window layouts give it: a family and a size in layout pixels (1/96 inch), so a
// field 24 pixels high holds a text of size 12 as the layout means it.
inline QFont LayoutFont(const QString& family, int size, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

} // namespace tavorin
