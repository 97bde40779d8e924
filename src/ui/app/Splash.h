#pragma once
#include "ui/windows/Windows.h"

namespace tavorin {

// The credits window: the credits picture and a link to the maker's web site.
class TfrmSplash : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void lnkWebClick();
};

} // namespace tavorin
