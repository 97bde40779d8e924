#pragma once
#include "ui/windows/Windows.h"

namespace tavorin {

// What the recipient code of an electronic invoice is, opened from the help picture beside the
// invoice window's recipient-code field. It reads and writes nothing.
class TfrmIstruzioni : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmIstruzioni(QWidget* parent = nullptr);

    // The information shown in the window.
    static QString InformationText();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavorin
