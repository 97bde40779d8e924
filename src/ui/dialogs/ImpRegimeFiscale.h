#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the tax regimes.
class TfrmImpRegimeFiscale : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpRegimeFiscale(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::TaxRegimes, parent)
    {
    }
};

} // namespace tavorin
