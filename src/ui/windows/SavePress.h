#pragma once
#include <QString>
#include <optional>

#include "core/app/DocumentNumbering.h"
#include "core/storage/RecordArchive.h"
#include "core/app/CardMessages.h"
#include "core/storage/RecordFileMessages.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/Refusals.h"
#include "ui/windows/ArchiveFailureBox.h"

namespace tavorin {

// Why a save failed, as the clerk reads it under the archive box: the file layer's reason, and
// whether the archive may be left damaged (a failed write that could not be undone). Empty when
// the save did not get as far as a reason.
inline FileFailure SaveFailure(const SaveResult& failed)
{
    FileFailure failure = failed.failure;
    if (failed.damaged)
        failure.reason = FailureSentence(failure.reason)
            + QStringLiteral("\n\r\n\rL'archivio potrebbe essere danneggiato: farne una copia prima di salvare altre schede.");
    return failure;
}

// A save refused before anything was written for a reason the clerk can mend (SaveResult::Refused:
// a stock or a worked-out value that would not fit, a stored number that cannot be read), told as
// the clerk's matter on `window` (TellRefusal: a plain warning, its field focused), never as the
// archive's failure; false for any other outcome.
inline bool TellRefusedSave(QWidget* window, const SaveResult& saved)
{
    if (saved.outcome != SaveResult::Outcome::Refused)
        return false;
    TellRefusal(window, saved.refusal);
    return true;
}

// What a register window (`window`) does with the outcome of a save of its record: `setPosition` writes
// lblPosizione where the record now stands, then the box of an append (`appended`, the window's
// own text, Appended) or of an overwrite. An append that set a cut tail aside first tells where it went; one
// refused because the tail could not be set aside tells that, and nothing more is to be told, as
// does a refused one (TellRefusedSave). False when the save failed otherwise: the window then tells its own
// archive failure and nothing was touched.
template <typename SetPosition>
bool ShowSavePress(QWidget* window, const SaveResult& saved, SetPosition&& setPosition,
                   const QString& appended = RecordAppendedMessage())
{
    if (saved.outcome == SaveResult::Outcome::Cut) {
        platform::dialogs().warning(CutArchiveSaveMessage(*saved.cut));
        return true;
    }
    if (TellRefusedSave(window, saved))
        return true;
    if (!saved.written())
        return false;
    // The cut tail the append found was set aside first: told once, then the save as ever.
    if (saved.tailSetAside)
        platform::dialogs().warning(CutArchiveMessage(*saved.tailSetAside));
    setPosition(saved.position);
    platform::dialogs().information(saved.outcome == SaveResult::Outcome::Appended ? appended : RecordOverwrittenMessage());
    return true;
}

// The save of a numbered document (`save` returns a NumberedSave) as the clerk meets it: a new
// document whose number a stored one of the same year holds is told, with the next free number
// offered; "Sì" has `takeNumber` write it into the window and saves again (asking again should
// another workstation have taken it meanwhile), "No" leaves the window as it is. With no free
// number that fits, the clerk is told to give another. `save` returns nothing, and so does this,
// when nothing was saved and the clerk has been told already (SaveOverStored); what comes back
// goes to ShowSavePress.
template <typename Save, typename TakeNumber>
std::optional<NumberedSave> SaveNumberedDocument(Save&& save, TakeNumber&& takeNumber, const QString& document)
{
    std::optional<NumberedSave> saved = save();
    while (saved && saved->clash) {
        if (saved->clash->freeNumber.isEmpty()) {
            platform::dialogs().warning(NumberClashWarning(*saved->clash, document));
            return std::nullopt;
        }
        if (!platform::dialogs().ask(NumberClashQuestion(*saved->clash, document)))
            return std::nullopt;
        takeNumber(saved->clash->freeNumber);
        saved = save();
    }
    return saved;
}

} // namespace tavorin
