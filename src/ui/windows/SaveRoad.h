#pragma once
#include <QString>
#include <optional>

#include "core/app/DocumentNumbering.h"
#include "core/storage/RecordArchive.h"
#include "core/app/CardMessages.h"
#include "core/common/Text.h"
#include "ui/platform/Platform.h"

class QWidget;

namespace tavorin {

// The question of a save over a value another workstation changed too, asked of the clerk for
// each of `conflicts` (a record's field or group, a settings value), naming it as `window` shows
// it (FieldCaption) with both values; each answer goes into `choices`, valid only while the file
// keeps the value asked about. Asked with no lock held. `open` names what was open meanwhile, as
// the question says it (FieldChangedElsewhereQuestion).
void AskFieldConflicts(const QWidget* window, const std::vector<FieldConflict>& conflicts,
                       std::vector<FieldChoice>& choices, const QString& open = QStringLiteral("la scheda corrente"));

// A save of a card or document over its stored record as the clerk meets it, for every record
// window. `save(request)` (a SaveResult or NumberedSave) re-reads the record under the lock.
// - A field (or a group of fields that merge as one) that the clerk and another workstation both
//   changed: the clerk is asked which value to keep, the field named as `window` shows it
//   (FieldCaption), and the save runs again with the answers. No box is open while the file is
//   locked, so the next run checks the archive again; a field changed once more is asked again.
// - A position the archive no longer holds: told, and nothing is written.
// - A stored record the number check cannot read: the clerk is asked (`document` names the kind,
//   "la fattura"); "No" writes nothing.
// Nothing comes back when nothing was saved; the clerk has then been told why.
template <typename Save>
auto SaveOverStored(SaveRequest request, Save&& save, const QWidget* window,
                    const QString& document = QStringLiteral("la scheda")) -> std::optional<decltype(save(request))>
{
    auto saved = save(request);
    for (;;) {
        if (saved.outcome == SaveResult::Outcome::Replaced) {
            platform::dialogs().warning(RecordReplacedMessage(Trim(request.position)));
            return std::nullopt;
        }
        if (saved.outcome == SaveResult::Outcome::Conflicts) {
            AskFieldConflicts(window, saved.conflicts, request.choices);
        } else if (saved.outcome == SaveResult::Outcome::Unreadable) {
            if (!platform::dialogs().ask(UnreadableRecordQuestion(saved.unreadable.front(), document)))
                return std::nullopt;
            request.passUnreadable = true;
        } else {
            return saved;
        }
        saved = save(request);
    }
}

} // namespace tavorin
