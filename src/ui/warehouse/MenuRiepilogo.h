#pragma once
#include "ui/windows/AreaWindow.h"

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The inventory menu: the article type to value (or none for the whole stock) and "Visualizza",
// which opens the inventory list. Its one instance is shown by the main menu and returns to the
// main menu when it closes.
class TfrmMenuRiepilogo : public AreaWindow {
    Q_OBJECT
public:
    explicit TfrmMenuRiepilogo(QWidget* parent = nullptr);

    LineEdit* txtTipologia() const { return m_type; }
    QLabel* lblAttendere() const { return m_wait; }
    void btnVisualizzaClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_container = nullptr;
    LineEdit* m_type = nullptr;
    QPushButton* m_show = nullptr;
    QLabel* m_wait = nullptr;
};

// The type typed in the inventory menu of the start-up instance; blank when there is none.
QString InventoryTypeTyped();

} // namespace tavorin
