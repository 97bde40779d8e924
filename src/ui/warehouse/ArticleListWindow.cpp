#include "ui/warehouse/ArticleListWindow.h"

#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/warehouse/Magazzino.h"

#include <optional>

namespace tavorin {

ListWindow::Options ArticleListOptions(const QString& kind)
{
    return ListWindow::Options::Loading(kind);
}

bool LoadArticleAt(qint64 position)
{
    // A pick tells nothing of what its read met.
    const ListedRecord listed = ReadListedRecord(ArticleArchivePath(), ArticleRecordSize, position, CutTail::LeftUntold);
    if (!listed.record)
        return false;
    LoadArticleIntoCard(ArticleRecord(*listed.record), position);
    return true;
}

ArticleListWindow::ArticleListWindow(const Options& options, QWidget* parent)
    : ListWindow(options, parent)
{
}

void ArticleListWindow::pickLine(const std::optional<ListLine>& line)
{
    // An article that cannot be read any more loads nothing, in silence.
    pickAndClose(line, [](const ListLine& picked) { LoadArticleAt(picked.position); });
}

} // namespace tavorin
