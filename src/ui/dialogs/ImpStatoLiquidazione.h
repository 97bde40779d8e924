#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the liquidation states.
class TfrmImpStatoLiquidazione : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpStatoLiquidazione(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::LiquidationStates, parent)
    {
    }
};

} // namespace tavorin
