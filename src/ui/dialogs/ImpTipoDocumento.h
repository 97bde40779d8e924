#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the document types.
class TfrmImpTipoDocumento : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpTipoDocumento(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::DocumentTypes, parent)
    {
    }
};

} // namespace tavorin
