#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The login window, the program's main window: asks for the access password and opens the main
// menu when it matches. The password change starts from here.
class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    LineEdit* txtPassword() const { return m_password; }
    QLabel* lblMemory() const { return m_memory; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    LineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_memory = nullptr;
};

} // namespace tavorin
