#pragma once
#include "ui/windows/PrintWindow.h"

namespace tavorin {

// The print of the front of the transport document on screen (page 1: logo, seller, buyer, goods,
// transport, amounts and signatures), read from the transport-document window as it stands.
class TfrmStampaDDT_Fronte : public PrintWindow {
    Q_OBJECT
public:
    explicit TfrmStampaDDT_Fronte(QWidget* parent = nullptr);
};

} // namespace tavorin
