/*
 * Warns with a refusal's reason, then takes the user to the field it names. A part that can be
 * hidden carries its own rule as a named child object, set through OnReveal. TellRefusal climbs
 * from the field through its parents to collect these rules, then runs those of the hidden parts
 * from the outside in.
 */
#include "ui/widgets/Refusals.h"

#include "ui/platform/Platform.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"

#include <QWidget>
#include <vector>

namespace tavorin {

namespace {

// The rule of a part that OnReveal set, a child of the part.
class RevealRule : public QObject {
public:
    RevealRule(QWidget* part, std::function<void()> show)
        : QObject(part)
        , show(std::move(show))
    {
        // ruleOf finds the rule by this name. Without Q_OBJECT the class is a plain QObject to
        // findChild, so no other direct child of a part may share the name.
        setObjectName(QStringLiteral("tavorinRevealRule"));
    }
    std::function<void()> show;
};

RevealRule* ruleOf(QWidget* part)
{
    return part->findChild<RevealRule*>(QStringLiteral("tavorinRevealRule"), Qt::FindDirectChildrenOnly);
}

// The field's hidden parts with a rule, brought on screen the outermost first.
void reveal(QWidget* field, QWidget* window)
{
    std::vector<QWidget*> parts; // the innermost first
    for (QWidget* w = field; w && w != window; w = w->parentWidget())
        if (ruleOf(w))
            parts.push_back(w);
    bool moved = false;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        QWidget* part = *it;
        // Showing an outer part may already have shown this one, so the state is read here and not
        // while collecting.
        if (!part->isHidden())
            continue;
        if (!moved && part->parentWidget()) {
            TakeFocus(part->parentWidget());
            moved = true;
        }
        ruleOf(part)->show();
    }
}

} // namespace

void TellRefusal(QWidget* window, const Refusal& refusal)
{
    platform::dialogs().warning(refusal.reason);
    if (refusal.field.isEmpty() || !window)
        return;
    QWidget* top = window->window();
    QWidget* field = FormControls(top).find(refusal.field);
    if (!field)
        return;
    reveal(field, top);
    if (field->isVisibleTo(top))
        TakeFocus(field);
}

void OnReveal(QWidget* part, std::function<void()> show) { new RevealRule(part, std::move(show)); }

} // namespace tavorin
