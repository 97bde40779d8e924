#pragma once
#include <QString>

#include "core/common/RecordArchive.h"
#include "core/common/RecordFileMessages.h"
#include "ui/platform/Platform.h"

namespace tavorin {

// The archive error box of the register windows, for a file they could not read or write.
inline void ShowArchiveError() { platform::dialogs().error(ArchiveAccessMessage()); }

// A list, search or alert that could not read its archive says so (the plain archive message)
// instead of showing an empty "nothing found" or "nothing due" that the clerk would trust.
inline void TellUnreadableArchive() { platform::dialogs().message(ArchiveAccessMessage()); }

// What a register window does with the outcome of a save of its record: `setPosition` writes
// lblPosizione where the record now stands, then the box of an append (`appended`, the window's
// own text) or of an overwrite. False when the save failed: the window then tells its own archive
// failure and nothing was touched.
template <typename SetPosition>
bool ShowSavePress(const SaveResult& saved, SetPosition&& setPosition, const QString& appended = RecordAppendedMessage())
{
    if (!saved.ok)
        return false;
    setPosition(saved.position);
    platform::dialogs().information(saved.appended ? appended : RecordOverwrittenMessage());
    return true;
}

} // namespace tavorin
