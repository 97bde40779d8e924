#include "ui/windows/ArchiveRead.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordFileMessages.h"
#include "ui/platform/Platform.h"
#include "ui/windows/SavePress.h"

namespace tavorin {

bool ReadArchiveForWindow(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow, PassedOverRecords records)
{
    ArchiveReadOutcome met;
    const bool shown = readAndShow(met);
    const bool whole = shown && met.read();
    if (!whole)
        platform::dialogs().message(UnreadableArchiveMessage(met.failures));
    TellArchiveCuts(met.cuts);
    if (records == PassedOverRecords::Told && !met.unreadable.empty())
        platform::dialogs().warning(UnreadableRecordsMessage(met.unreadable));
    return whole;
}

} // namespace tavorin
