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

bool ForEachArticle(const std::function<void(const ArticleRecord&)>& visit)
{
    return ForEachRecord(ArticleArchivePath(), ArticleRecordSize,
                         [&](const QByteArray& bytes, qint64) { visit(ArticleRecord(bytes)); });
}

bool LoadArticleWithLine(const std::function<QString(const ArticleRecord&)>& lineOf, const QString& chosen)
{
    std::optional<std::pair<ArticleRecord, qint64>> last;
    const bool read = LoadRecordsWithLine(
        ArticleArchivePath(), ArticleRecord::Layout(),
        [&](const Record& record) { return lineOf(ArticleRecord(record.bytes())); }, chosen,
        [&](const Record& record, qint64 position) { last.emplace(ArticleRecord(record.bytes()), position); });
    if (!read || !last)
        return false;
    LoadArticleIntoCard(last->first, last->second);
    return true;
}

ArticleListWindow::ArticleListWindow(const Options& options, LineOf lineOf, QWidget* parent)
    : ListWindow(options, parent)
    , m_lineOf(lineOf)
{
}

void ArticleListWindow::pickLine(const std::optional<QString>& line)
{
    // A pick that fails closes the window without a message.
    try {
        if (line)
            LoadArticleWithLine(m_lineOf, *line);
    } catch (...) {
    }
    close();
}

} // namespace tavorin
