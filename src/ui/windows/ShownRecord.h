#pragma once
#include <QByteArray>
#include <QLabel>
#include <QString>
#include <optional>

#include <functional>

#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"
#include "ui/windows/BrowsePress.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/windows/SavePress.h"

namespace tavorin {

// The stored record a card or document window shows, beside its position (lblPosizione): the file
// it was read from, or stored into by the window's last save, and its bytes, which a save over it
// merges with (SaveRequest::shown). A browse, a load from a list or search and a save keep it here;
// a save over another file or position (the diary's year changed, a new record) is written as the
// window makes it.
class ShownRecord {
public:
    explicit ShownRecord(QLabel* position)
        : m_position(position)
    {
    }

    // `record` of `path` is on screen at the position lblPosizione now holds.
    void keep(const QString& path, const QByteArray& record)
    {
        m_shown = Shown{path, Trim(m_position->text()), record};
    }
    // `record` of `path`, at 1-based `position`, brought on screen by `load` and kept.
    template <typename Load>
    void show(const QString& path, const QByteArray& record, const QString& position, Load&& load)
    {
        load(record);
        m_position->setText(position);
        keep(path, record);
    }
    // No stored record's any more: lblPosizione emptied, nothing kept.
    void forget()
    {
        m_position->setText(QString());
        m_shown.reset();
    }
    // The bytes shown of the record lblPosizione names in `path`; none on a new record or another's.
    const QByteArray* record(const QString& path) const
    {
        return m_shown && m_shown->path == path && m_shown->position == Trim(m_position->text()) ? &m_shown->record
                                                                                               : nullptr;
    }
    // The save of `record`, as the window makes it, over the record shown of `path` (or after the
    // last one on a new record).
    SaveRequest request(const QString& path, const QByteArray& record, const RecordMerge& merge = {}) const
    {
        SaveRequest request;
        request.record = record;
        request.position = m_position->text();
        request.merge = merge;
        if (const QByteArray* shown = this->record(path))
            request.shown = *shown;
        return request;
    }

    // A browse press of `path`: `read()` reads the record whole (a BrowseRead or DocumentBrowse,
    // setting a cut aside), `load(read)` shows it, lblPosizione follows and the record is kept; an
    // empty archive is told, and so is the cut the read met once the record is shown. When the press failed, nothing was touched and
    // what comes back is why: the window tells it as its archive failure.
    template <typename Read, typename Load>
    std::optional<FileFailure> browse(const QString& path, Read&& read, Load&& load)
    {
        // What throws is no archive failure: it goes to the error boundary with its own reason.
        const auto result = read();
        if (ShowBrowsePress(result, load, [this](const QString& position) { m_position->setText(position); })) {
            if (result.outcome == BrowseRead::Outcome::Loaded)
                keep(path, result.record);
            TellArchiveCuts(result.cut);
            return std::nullopt;
        }
        return result.failure;
    }

    // The outcome of a save into `path` as the clerk meets it (ShowSavePress): lblPosizione where
    // the record now stands and the box; after a merge, `showStored(stored)` shows what was stored,
    // another workstation's changes with the clerk's; the stored record kept as shown. False when
    // the save failed: the window then tells its archive failure.
    // `appended` is the box of an append; the window's own, or RecordAppendedMessage.
    bool saved(const QString& path, const SaveResult& saved, const std::function<void(const QByteArray&)>& showStored,
               const QString& appended = QString());

private:
    struct Shown {
        QString path;
        QString position;
        QByteArray record;
    };
    QLabel* m_position;
    std::optional<Shown> m_shown;
};

} // namespace tavorin
