#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the Italian provinces: the issuer's province and register office, the customer's province code.
class TfrmImpProvince : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpProvince(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::Provinces, parent)
    {
    }
};

} // namespace tavorin
