#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the payment methods.
class TfrmImpModalitaPagamento : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpModalitaPagamento(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::PaymentMethods, parent)
    {
    }
};

} // namespace tavorin
