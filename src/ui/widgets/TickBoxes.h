#pragma once

class QAbstractButton;
class QColor;

namespace tavorin {

// Gives a check box or radio button on a coloured ground its caption colour and nothing else. A
// style sheet's colour (or the palette's text) would also paint the tick, and a white caption on a
// dark bar would leave a light tick on the white box, a ticked box looking like an empty one: the
// tick keeps the ink of every other box.
void ColourTickBoxCaption(QAbstractButton* box, const QColor& colour);

} // namespace tavorin
