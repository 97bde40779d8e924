#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the countries: the customer's tax-id country and nation.
class TfrmImpPaese : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpPaese(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::Countries, parent)
    {
    }
};

} // namespace tavorin
