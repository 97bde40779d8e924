#pragma once
#include <QList>

#include "ui/warehouse/ArticleListWindow.h"

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The article search: up to ten filters on the page panAvvio, then the articles found on
// panContainer; a double-click loads one into the card when the caller's tag is "magazzino".
class TfrmTrovaMagazzino : public ArticleListWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaMagazzino(QWidget* parent = nullptr);

    QLabel* memory() const { return m_memory; }
    QWidget* filterPage() const { return m_filterPage; }
    void btnCercaClick();

protected:
    void onShown() override;
    bool loadsIntoCard() const override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_filterPage = nullptr;
    QList<LineEdit*> m_filters;
    QPushButton* m_search = nullptr;
    QLabel* m_wait = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_memory = nullptr;
};

} // namespace tavorin
