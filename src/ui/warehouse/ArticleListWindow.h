#pragma once
#include <QString>

#include "ui/windows/ListWindow.h"

class QLabel;

namespace tavorin {

// What the article search and the two article lists share: their list options and their loader.

// The list options of the article windows: `kind` keys the remembered find text.
ListWindow::Options ArticleListOptions(const QString& kind);

// The loader of the article lists: shows the article at `position` (the picked line's), with its
// position, on the card of frmMagazzino. False when the file cannot be read or no longer holds it.
bool LoadArticleAt(qint64 position);

// A list window of articles that loads the double-clicked one into the card: the below-minimum
// list and the inventory value list.
class ArticleListWindow : public ListWindow {
    Q_OBJECT
public:
    ArticleListWindow(const Options& options, QWidget* parent = nullptr);

protected:
    void pickLine(const std::optional<ListLine>& line) override;
};

} // namespace tavorin
