#include "ui/windows/ArchiveRead.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordFileMessages.h"
#include "ui/platform/Platform.h"
#include "ui/windows/SavePress.h"

namespace tavorin {

bool ReadArchiveForWindow(const std::function<bool()>& readAndShow, PassedOverRecords records)
{
    ArchiveCutWatch watch;
    const bool whole = readAndShow() && watch.failures().empty();
    if (!whole)
        platform::dialogs().message(UnreadableArchiveMessage(watch.failures()));
    TellArchiveCuts(watch);
    if (records == PassedOverRecords::Told && !watch.unreadable().empty())
        platform::dialogs().warning(UnreadableRecordsMessage(watch.unreadable()));
    return whole;
}

} // namespace tavorin
