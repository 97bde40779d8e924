#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace tavorin {

class LinkText;

// The invoices sub-menu between the main menu and the invoice tools. The chosen way out is kept
// as a tag in lblMemory and followed by the close handler, so every way of leaving goes through
// one place.
class TfrmMenuFattureXML : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenuFattureXML(QWidget* parent = nullptr);

    QLabel* memory() const { return m_memory; }

    // The global instances the close handler shows for each route.
    static QString WindowOfRoute(const QString& tag);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void leaveBy(const QString& tag);
    void lnkWebClick();
    void imgGuidaClick();

    QWidget* m_container = nullptr;
    QLabel* m_memory = nullptr;
};

} // namespace tavorin
