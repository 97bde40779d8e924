#pragma once
#include "ui/windows/Windows.h"

namespace tavorin {

// The about window: what the program is, and a link that writes to its maker.
class TfrmInfo : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void lnkWebClick();
};

} // namespace tavorin
