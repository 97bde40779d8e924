#pragma once
#include <QString>
#include <functional>

#include "ui/common/ListWindow.h"

class QLabel;

namespace tavorin {

class ArticleRecord;

// What the article search and the two article lists share: their list options and their loader.

// The list options of the article windows: `kind` keys the remembered find text.
ListWindow::Options ArticleListOptions(const QString& kind);

// The loader of the article lists: finds the articles whose line, built by `lineOf`, equals the
// chosen line (both trimmed) and shows the last of them, with its position, on the card of
// frmMagazzino. False when the file cannot be opened or no article has that line.
bool LoadArticleWithLine(const std::function<QString(const ArticleRecord&)>& lineOf, const QString& chosen);

// A list window of articles that loads the double-clicked one into the card: the below-minimum
// list and the inventory value list.
class ArticleListWindow : public ListWindow {
    Q_OBJECT
public:
    using LineOf = QString (*)(const ArticleRecord&);
    ArticleListWindow(const Options& options, LineOf lineOf, QWidget* parent = nullptr);

protected:
    void pickLine(const std::optional<QString>& line) override;
    LineOf lineOf() const { return m_lineOf; }

private:
    LineOf m_lineOf;
};

} // namespace tavorin
