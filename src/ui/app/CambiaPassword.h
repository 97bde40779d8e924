#pragma once
#include <QWidget>

#include "ui/platform/ErrorBoundary.h"

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The password change, opened from the login window in its place; closing it brings the login
// window back.
class TfrmCambiaPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void txtChange();
    StoreOutcome cmdOKClick();

    LineEdit* m_old = nullptr;
    LineEdit* m_new = nullptr;
    LineEdit* m_confirmation = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_memory = nullptr;
};

} // namespace tavorin
