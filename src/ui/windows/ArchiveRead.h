#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFileMessages.h"
#include "ui/platform/Platform.h"

class QLabel;
class QWidget;

namespace tavorin {

// Whether the records a read passed over are told by this piece or by the window itself, which
// names them in words of its own (the diary's imminent-deadline alert names the cards).
enum class PassedOverRecords { Told, ToldByWindow };

// One read of the archives a window shows: `readAndShow` reads them and shows what it read, and
// says whether its own call read them whole (false: the list, search or grid was told it could
// not). Once it is shown, the clerk is told, each once and always in this order: the archives that
// could not be read, each with its reason (what is shown is not the archive: no empty list, grid
// or chart is taken for "nothing there"); the cut archives, naming their whole records; then, in
// one box, the records passed over. True when every archive was read (records passed over or a cut
// tail told are no failure of the read). What `readAndShow` throws goes on to the error boundary
// with its own reason, and nothing more is told.
// `readAndShow` reads with CutTail::SetAside and adds to `met` what each of its reads returned
// (ArchiveReadOutcome); each file is told once.
bool ReadArchiveForWindow(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow,
                          PassedOverRecords records = PassedOverRecords::Told);
// As above; when the archives were not all read (or `readAndShow` threw), `showUnread` first puts
// in place of every count, total and figure the read would have shown one that states no number
// (UnreadListCountLine, UnreadFigureText), before anything is told: a zero, or the figure of what
// was read so far, would pass for the archive's.
bool ReadArchiveForWindow(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow,
                          const std::function<void()>& showUnread, PassedOverRecords records = PassedOverRecords::Told);

// A list, search, browse or grid that read a cut archive (its read returned the cut) says so,
// naming the file and its whole records, so that a record it could not show is not taken for missing.
inline void TellArchiveCuts(const std::vector<ArchiveCut>& cuts)
{
    for (const ArchiveCut& cut : cuts)
        platform::dialogs().warning(CutArchiveMessage(cut));
}
inline void TellArchiveCuts(const std::optional<ArchiveCut>& cut)
{
    if (cut)
        platform::dialogs().warning(CutArchiveMessage(*cut));
}

// The line "lblArchivioNonLetto" that a list or grid shows when it could not read its archive
// whole (UnreadListCountLine, in the count's font and the colour of a warning); made hidden, in
// `parent`, for the window to place.
QLabel* MakeUnreadLine(QWidget* parent);

} // namespace tavorin
