#include "ui/deadlines/DeadlineFlagListWindow.h"

#include "core/deadlines/DeadlineRecord.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/widgets/LineEdit.h"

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
    ArchiveLines found;
    found.read = ForEachDeadline(diary->yearFile(), true, CutTail::SetAside, [&](const Record& record, qint64 position) {
        if (IsInFlagList(record, m_list))
            found.lines.append({DeadlineListLine(record), position});
    });
    addArchiveLines(found);
}

void DeadlineFlagListWindow::pickLine(const std::optional<ListLine>& line)
{
    pickAndClose(line, [](const ListLine& picked) { LoadDeadlineAt(picked.position); });
}

void LoadDeadlineAt(qint64 position)
{
    auto* diary = WindowRegistry::get<TfrmScadenzario>(QStringLiteral("frmScadenzario"));
    if (!diary)
        return;
    // A pick tells nothing of what its read met: a card that cannot be read loads nothing.
    const ListedRecord listed = ReadListedRecord(diary->yearFile(), DeadlineRecordSize, position, CutTail::LeftUntold);
    if (listed.record)
        diary->LoadDeadline(Record(DeadlineLayout(), *listed.record), position);
}

} // namespace tavorin
