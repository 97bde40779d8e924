/*
 * Asks the clerk about the conflicting fields one by one and gathers the answers for the next run
 * of the save.
 */
#include "ui/windows/SaveRoad.h"

#include "core/common/Text.h"
#include "ui/widgets/FieldCaption.h"

namespace tavorin {

void AskFieldConflicts(const QWidget* window, const std::vector<FieldConflict>& conflicts,
                       std::vector<FieldChoice>& choices, const QString& open)
{
    // Answers are appended, so those of an earlier round stay in the vector ahead of later ones.
    for (const FieldConflict& conflict : conflicts)
        choices.push_back({conflict.field, conflict.held,
                           platform::dialogs().ask(FieldChangedElsewhereQuestion(FieldCaption(window, conflict.field),
                                                                                 Trim(conflict.theirs),
                                                                                 Trim(conflict.mine), open))});
}

} // namespace tavorin
