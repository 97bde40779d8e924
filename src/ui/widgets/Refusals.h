#pragma once
#include <functional>

#include "core/common/Refusal.h"

class QWidget;

namespace tavorin {

// The one way a refusal reaches the clerk (a save's, a calculation's, a field's exit rule's, a
// numbering start's, a stock movement's): a plain warning with its reason, never the box of an
// archive that cannot be reached; then the field it names (Refusal::field), found by its
// objectName under `window`'s window, is brought on screen (its section, its page: OnReveal) and
// takes the focus, its text selected. A refusal without a field, or one of a field the window does
// not show (a stored record's stock told on the import window), moves no focus.
void TellRefusal(QWidget* window, const Refusal& refusal);

// How `part`, a panel of a window that may be hidden (a section, a page of goods lines), is brought
// on screen for a refused field in it: `show` shows it the way its window shows it. TellRefusal
// runs the rules of the hidden parts around the field, the outermost first, after moving the focus
// out of the part about to be hidden, onto the control that holds it, so that no field on the way
// takes it and runs its rules.
void OnReveal(QWidget* part, std::function<void()> show);

} // namespace tavorin
