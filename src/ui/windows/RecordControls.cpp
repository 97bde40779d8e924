/*
 * Ties a window's text controls to the layout of the record they are saved into: one function caps
 * what can be typed, the other checks the shown texts before a save. Both pair a layout field with
 * its control by index.
 */
#include "ui/windows/RecordControls.h"

#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Refusals.h"

namespace tavorin {

void KeepTypingWithinRecord(QWidget* window, const RecordControls& fields)
{
    const FormControls controls(window);
    const std::vector<FieldSpec>& specs = fields.layout->fields();
    for (size_t i = 0; i < specs.size() && i < fields.controls.size(); ++i) {
        if (specs[i].isFlag)
            continue;
        QWidget* control = controls.find(fields.controls[i]);
        LineEdit* edit = qobject_cast<LineEdit*>(control);
        if (auto* combo = qobject_cast<ComboEdit*>(control))
            edit = combo->edit();
        if (!edit)
            continue;
        const int width = specs[i].width;
        // A maximum of zero or less counts as none. With a width of 10, a maximum of 30 or 0
        // becomes 10, while 5 stays.
        if (edit->maximumLength() <= 0 || edit->maximumLength() > width)
            edit->setMaximumLength(width);
    }
}

bool KeepsTextsAsShown(QWidget* window, const RecordControls& fields)
{
    const FormControls controls(window);
    const auto shown = [&](int index) -> std::optional<QString> {
        // A field beyond the end of the control names gives no text instead of reading outside the
        // vector.
        if (size_t(index) >= fields.controls.size())
            return std::nullopt;
        return TextOf(controls.find(fields.controls[size_t(index)]));
    };
    const std::optional<TextNotKept> notKept = FirstTextNotKept(*fields.layout, shown, fields.shownAgain);
    if (!notKept)
        return true;
    const QString& control = fields.controls[size_t(notKept->index)];
    TellRefusal(window, {TextNotKeptMessage(*notKept, FieldCaption(window, control)), control});
    return false;
}

} // namespace tavorin
