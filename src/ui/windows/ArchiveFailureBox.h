#pragma once
#include <QString>

#include "core/storage/FileErrors.h"
#include "core/storage/RecordFileMessages.h"
#include "ui/platform/Platform.h"

namespace tavorin {

// The box of an archive a window could not open, read or write (a browse, "Nuovo", a save, a
// duplicate, an import), told from the failure the file layer returned: the busy head when only
// another workstation's lock stood in the way, else the archive head, which sends the clerk to the
// privileges of writing only where the system refused them; the reason under it.
inline QString ArchiveFailureMessage(const FileFailure& failure)
{
    return FileFailureBox(failure.busy ? BusyArchiveHeadText() : ArchiveAccessHeadText(), ArchivePrivilegesText(),
                          failure.reason, failure.errorNumber);
}

// That box, as an error.
inline void ShowArchiveError(const FileFailure& failure = {})
{
    platform::dialogs().error(ArchiveFailureMessage(failure));
}

} // namespace tavorin
