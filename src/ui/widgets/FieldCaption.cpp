#include "ui/widgets/FieldCaption.h"

#include "core/common/AttachmentBlock.h"
#include "core/common/Text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace tavorin {

QString FieldCaption(const QWidget* window, const QString& field)
{
    if (!window)
        return field;
    const QWidget* control = window->findChild<QWidget*>(field);
    if (!control)
        control = window->findChild<QWidget*>(QStringLiteral("txt") + field);
    if (!control)
        return field;
    // A hidden label the attachments window fills: named as that window captions it.
    if (const QString attachment = AttachmentFieldCaption(field); !attachment.isEmpty())
        return CaptionInSentence(attachment);
    // A control whose caption does not stand beside it (a cell under its column's heading) is
    // named by the window itself.
    if (!control->accessibleName().isEmpty())
        return CaptionInSentence(control->accessibleName());
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    // The window ties each caption to its control (QLabel::buddy) where it lays them out.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == control)
            return CaptionInSentence(label->text());
    return field;
}

} // namespace tavorin
