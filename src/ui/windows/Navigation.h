#pragma once
#include <QString>
#include <QWidget>

#include "ui/windows/Windows.h"

namespace tavorin {

// A window of the invoices area reached from the sub-menu (the income summary's period window,
// the revenue chart): the area's blue gradient behind it, and closing it shows the main menu.
class InvoiceAreaWindow : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceAreaWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavorin
