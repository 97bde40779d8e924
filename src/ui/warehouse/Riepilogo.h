#pragma once
#include "ui/windows/ListWindow.h"

class QLabel;

namespace tavorin {

// The inventory of the articles of one type, or of all of them, with the value of each and the
// total value; it lists and prints, and loads nothing.
class TfrmRiepilogo : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmRiepilogo(QWidget* parent = nullptr);

    QLabel* titTipologia() const { return m_type; }
    QLabel* total() const { return m_total; }

protected:
    void onShown() override;
    void fillList() override;
    QString printTitle() const override;
    QStringList printLines() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_type = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace tavorin
