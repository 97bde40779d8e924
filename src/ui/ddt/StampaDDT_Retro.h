#pragma once
#include "ui/windows/PrintWindow.h"

namespace tavorin {

// The print of the back of the transport document on screen (page 2: the 50 goods lines and the
// three totals), read from the transport-document window as it stands. It prints no logo.
class TfrmStampaDDT_Retro : public PrintWindow {
    Q_OBJECT
public:
    explicit TfrmStampaDDT_Retro(QWidget* parent = nullptr);
};

} // namespace tavorin
