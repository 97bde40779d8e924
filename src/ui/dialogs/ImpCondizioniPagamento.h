#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the payment terms.
class TfrmImpCondizioniPagamento : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpCondizioniPagamento(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::PaymentTerms, parent)
    {
    }
};

} // namespace tavorin
