/*
 * Hands the outcome of a save to ShowSavePress with a callback for the position; there the label
 * is set before keep, because keep reads the position back from it.
 */
#include "ui/windows/ShownRecord.h"

#include "core/app/CardMessages.h"
#include "ui/windows/SavePress.h"

namespace tavorin {

bool ShownRecord::saved(const QString& path, const SaveResult& saved,
                        const std::function<void(const QByteArray&)>& showStored, const QString& appended)
{
    return ShowSavePress(
        m_position->window(), saved,
        [&](const QString& position) {
            m_position->setText(position);
            if (saved.merged)
                showStored(saved.stored);
            keep(path, saved.stored);
        },
        appended.isEmpty() ? RecordAppendedMessage() : appended);
}

} // namespace tavorin
