#pragma once
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/storage/FileErrors.h"
#include "core/storage/RecordFile.h"

namespace tavorin {

// What the clerk is told of a record file that could not be opened, read or written, or was found
// cut.

// A record file that cannot be opened, read or written.
inline QString ArchiveAccessHeadText() { return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio."); }
inline QString ArchivePrivilegesText()
{
    return QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                          "programma.");
}
inline QString ArchiveAccessMessage() { return FileFailureBox(ArchiveAccessHeadText(), ArchivePrivilegesText(), {}, 0); }

// The head of every box of an archive the program could not open, read or write. The privileges of
// writing are named only where the system refused them (or where no reason is known, as the archive
// message always did); a busy archive, a failed disk or a reason of the program's own sends no one
// to look at them.
inline QString ArchiveAccessHead(bool privileges)
{
    return privileges ? ArchiveAccessMessage() : ArchiveAccessHeadText();
}

// The head of the box of an archive that another workstation kept locked longer than a reader or
// a writer waits: its records are whole and nothing was written, so the system is not blamed and
// no one is sent to the privileges of writing; the reason under it says to try again.
inline QString BusyArchiveHeadText() { return BusyHeadText(QStringLiteral("l'archivio")); }

// Archives a window could not read (open, count or read to their end), told in place of what it
// would have shown: the archive message (the busy one when every file was only busy), each file's
// reason under it.
inline QString UnreadableArchiveMessage(const std::vector<ArchiveReadFailure>& failures)
{
    const bool known = std::any_of(failures.begin(), failures.end(),
                                   [](const ArchiveReadFailure& f) { return !f.failure.reason.isEmpty(); });
    const bool refused = std::any_of(failures.begin(), failures.end(),
                                     [](const ArchiveReadFailure& f) { return PermissionRefused(f.failure.errorNumber); });
    const bool busy = !failures.empty()
        && std::all_of(failures.begin(), failures.end(), [](const ArchiveReadFailure& f) { return f.failure.busy; });
    QString text = busy ? BusyArchiveHeadText() : ArchiveAccessHead(!known || refused);
    for (const ArchiveReadFailure& f : failures)
        if (!f.failure.reason.isEmpty())
            text += QStringLiteral("\n\r\n\r") + f.failure.reason + QLatin1Char('.');
    return text;
}

// What was found: the file, its whole records and the bytes after them.
inline QString CutArchiveFoundText(const ArchiveCut& cut)
{
    const QString whole = cut.wholeRecords == 0   ? QStringLiteral("nessuna scheda intera")
                          : cut.wholeRecords == 1 ? QStringLiteral("una sola scheda intera")
                                                  : QStringLiteral("%1 schede intere").arg(cut.wholeRecords);
    return QStringLiteral("Attenzione: l'archivio \"%1\" è incompleto: contiene %2, seguit%3 da %4 byte di una "
                          "scheda tronca che non si può leggere.")
        .arg(cut.path, whole, cut.wholeRecords > 1 ? QStringLiteral("e") : QStringLiteral("a"),
             QString::number(cut.cutBytes));
}

// A record file whose last record was cut, told where it is read (a list, a search, a browse) or
// appended to: the whole records are shown, the cut one cannot be. Its bytes were set aside in a
// file of their own, named, and the archive goes on; or the reason they could not be is given,
// under the busy head where another workstation kept the archive locked: nothing is damaged by
// that, and the next reading sets them aside.
inline QString CutArchiveMessage(const ArchiveCut& cut)
{
    QString text = CutArchiveFoundText(cut);
    if (!cut.setAside.isEmpty())
        return text + QStringLiteral("\n\r\n\rI byte della scheda tronca sono stati messi da parte nel file \"%1\", "
                                     "a disposizione di un tecnico; l'archivio prosegue con le sue schede intere.")
                          .arg(cut.setAside);
    if (cut.failure.failed())
        text += QStringLiteral("\n\r\n\rNon è stato possibile mettere da parte la scheda tronca in un file a sé: %1.")
                    .arg(cut.failure.reason);
    return cut.failure.busy ? BusyArchiveHeadText() + QStringLiteral("\n\r\n\r") + text : text;
}

// Records a list, search, grid, summary or chart could not read (a bad sector) and passed over, told
// once for the whole of what it read: each file with the positions the windows show (from 1), so
// that what is listed or summed is not taken for the whole archive. A file with many such records
// names the first ten and counts the others.
inline QString UnreadableRecordsMessage(const std::vector<UnreadableRecords>& files)
{
    qsizetype total = 0;
    for (const UnreadableRecords& file : files)
        total += qsizetype(file.indexes.size());
    QString text = total == 1 ? QStringLiteral("Attenzione: non è stato possibile leggere una scheda, che è stata "
                                               "tralasciata:")
                              : QStringLiteral("Attenzione: non è stato possibile leggere %1 schede, che sono state "
                                               "tralasciate:")
                                    .arg(total);
    constexpr qsizetype named = 10;
    for (const UnreadableRecords& file : files) {
        const qsizetype count = qsizetype(file.indexes.size());
        if (count == 0)
            continue;
        if (count == 1) {
            text += QStringLiteral("\n\r- la scheda %1 del file \"%2\"").arg(file.indexes.front() + 1).arg(file.path);
            continue;
        }
        QStringList positions;
        for (qsizetype i = 0; i < std::min(count, named); ++i)
            positions.append(QString::number(file.indexes[size_t(i)] + 1));
        const QString last = count == named + 1 ? QStringLiteral("un'altra")
                             : count > named    ? QStringLiteral("altre %1").arg(count - named)
                                                : positions.takeLast();
        text += QStringLiteral("\n\r- le schede %1 e %2 del file \"%3\"")
                    .arg(positions.join(QStringLiteral(", ")), last, file.path);
    }
    return text;
}

} // namespace tavorin
