#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the currencies.
class TfrmImpDivisa : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpDivisa(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::Currencies, parent)
    {
    }
};

} // namespace tavorin
