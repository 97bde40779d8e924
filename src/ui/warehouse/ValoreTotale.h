#pragma once
#include "ui/warehouse/ArticleListWindow.h"

class QLabel;
class QVBoxLayout;

namespace tavorin {

// Every article that has a value, with the total value of the stock; a double-click loads one
// into the card.
class TfrmValoreTotale : public ArticleListWindow {
    Q_OBJECT
public:
    explicit TfrmValoreTotale(QWidget* parent = nullptr);

    QLabel* total() const { return m_total; }

protected:
    void fillList() override;
    QString printTitle() const override;

private:
    QLabel* m_total = nullptr;
};

// The total under an inventory list: its caption and the bold, right-aligned total ("0,00").
QLabel* AddInventoryTotal(QVBoxLayout* layout, QWidget* parent, const QString& captionName, const QString& caption);

} // namespace tavorin
