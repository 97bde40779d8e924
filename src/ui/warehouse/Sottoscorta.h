#pragma once
#include "ui/warehouse/ArticleListWindow.h"

namespace tavorin {

// The articles whose stock is at or below their minimum stock; a double-click loads one into the
// card.
class TfrmSottoscorta : public ArticleListWindow {
    Q_OBJECT
public:
    explicit TfrmSottoscorta(QWidget* parent = nullptr);

protected:
    void fillList() override;
};

} // namespace tavorin
