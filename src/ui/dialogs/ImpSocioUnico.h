#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of sole shareholder or several.
class TfrmImpSocioUnico : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpSocioUnico(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::SoleShareholder, parent)
    {
    }
};

} // namespace tavorin
