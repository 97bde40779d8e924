#pragma once
#include <QString>

class QWidget;

namespace tavorin {

// A field of a record as the clerk knows it on `window`: the caption beside the control the field
// comes from (the control of the field's name, or the edit "txt" + name), without its closing
// colon, as a sentence naming it needs; an attachment as the attachments window captions it; a
// control whose caption does not stand beside it by the name the window gives it
// (QWidget::accessibleName); a check box's or option's own text; otherwise the name as it comes,
// such as a group's.
QString FieldCaption(const QWidget* window, const QString& field);

} // namespace tavorin
