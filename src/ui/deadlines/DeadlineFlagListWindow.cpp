#include "ui/deadlines/DeadlineFlagListWindow.h"

#include "core/deadlines/DeadlineRecord.h"
#include "ui/common/LineEdit.h"
#include "ui/deadlines/Scadenzario.h"

namespace tavorin {

namespace {

ListWindow::Options flagListOptions(const QString& kind, const QString& printTitle)
{
    ListWindow::Options o = ListWindow::Options::Loading(kind, printTitle);
    o.banner = printTitle;
    o.magnifier = true;
    return o;
}

} // namespace

DeadlineFlagListWindow::DeadlineFlagListWindow(DeadlineFlagList list, const QString& kind, const QString& caption,
                                               const QString& printTitle, QWidget* parent)
    : ListWindow(flagListOptions(kind, printTitle), parent)
    , m_list(list)
{
    setWindowTitle(caption);
}

void DeadlineFlagListWindow::fillList()
{
    auto* diary = WindowRegistry::get<TfrmScadenzario>(QStringLiteral("frmScadenzario"));
    if (!diary)
        return;
    // A file that cannot be read ends the filling; what was read stays listed, and the clerk is told.
    QStringList lines;
    const DeadlineFile file = ReadDeadlineFile(diary->yearFile());
    for (const Record& record : file.records)
        if (IsInFlagList(record, m_list))
            lines.append(DeadlineListLine(record));
    addArchiveLines(lines, file.ok);
}

void DeadlineFlagListWindow::pickLine(const std::optional<QString>& line)
{
    if (line)
        LoadDeadlineWithLine(*line);
    close();
}

void LoadDeadlineWithLine(const QString& line)
{
    try {
        auto* diary = WindowRegistry::get<TfrmScadenzario>(QStringLiteral("frmScadenzario"));
        if (!diary)
            return;
        LoadRecordsWithLine(diary->yearFile(), DeadlineLayout(), DeadlineListLine, line,
                            [diary](const Record& record, qint64 position) { diary->LoadDeadline(record, position); });
    } catch (...) {
        // A load that fails ends without a word.
    }
}

} // namespace tavorin
