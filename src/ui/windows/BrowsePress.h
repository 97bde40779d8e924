#pragma once
#include <QString>

#include "core/storage/RecordArchive.h"
#include "core/app/CardMessages.h"
#include "ui/platform/Platform.h"

namespace tavorin {

// What a register window does with a browse press already read whole from its file (`read` has
// `outcome` and `position` as BrowseRead has): `load(read)` shows the record, `setPosition` writes
// lblPosizione; an empty archive is told, and the position emptied where the press says so. False
// when the press failed: the window then shows its own archive message and nothing was touched.
template <typename Read, typename Load, typename SetPosition>
bool ShowBrowsePress(const Read& read, Load&& load, SetPosition&& setPosition)
{
    switch (read.outcome) {
    case BrowseRead::Outcome::Loaded:
        load(read);
        setPosition(read.position.value());
        return true;
    case BrowseRead::Outcome::Stay:
        return true;
    case BrowseRead::Outcome::EmptyArchive:
        if (read.position)
            setPosition(*read.position);
        platform::dialogs().information(EmptyArchiveMessage());
        return true;
    case BrowseRead::Outcome::Failed:
        break;
    }
    return false;
}

} // namespace tavorin
