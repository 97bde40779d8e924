/*
 * Runs a window's read callback, blanks its figures if the read fell short, then shows the boxes,
 * all from one shared ArchiveReadOutcome. The inner block ends before the first box, so showUnread
 * has already run when the clerk is told.
 */
#include "ui/windows/ArchiveRead.h"

#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFileMessages.h"
#include "core/app/ListRules.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/Theme.h"

#include <QLabel>

#include <QScopeGuard>

namespace tavorin {

bool ReadArchiveForWindow(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow, PassedOverRecords records)
{
    return ReadArchiveForWindow(readAndShow, {}, records);
}

bool ReadArchiveForWindow(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow,
                          const std::function<void()>& showUnread, PassedOverRecords records)
{
    ArchiveReadOutcome met;
    bool whole = false;
    {
        // Also when the read throws: what it left on screen is not the archive's either.
        const auto unread = qScopeGuard([&] {
            // The shorter overload passes an empty showUnread; calling it would throw out of the
            // guard's destructor and end the program.
            if (!whole && showUnread)
                showUnread();
        });
        // Either half can fail alone. If readAndShow throws, whole stays false and the guard still
        // fires.
        whole = readAndShow(met) && met.read();
    }
    if (!whole)
        platform::dialogs().message(UnreadableArchiveMessage(met.failures));
    TellArchiveCuts(met.cuts);
    if (records == PassedOverRecords::Told && !met.unreadable.empty())
        platform::dialogs().warning(UnreadableRecordsMessage(met.unreadable));
    return whole;
}

QLabel* MakeUnreadLine(QWidget* parent)
{
    auto* line = new QLabel(UnreadListCountLine(), parent);
    line->setObjectName(QStringLiteral("lblArchivioNonLetto"));
    line->setFont(theme::ListCountFont());
    line->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Attention)));
    line->hide();
    return line;
}

} // namespace tavorin
