#include "ui/warehouse/ArticleListWindow.h"

#include "core/common/ListRules.h"
#include "core/common/RecordArchive.h"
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
    const std::optional<QByteArray> bytes = ReadListedRecord(ArticleArchivePath(), ArticleRecordSize, position);
    if (!bytes)
        return false;
    LoadArticleIntoCard(ArticleRecord(*bytes), position);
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
