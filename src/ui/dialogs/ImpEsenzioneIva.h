#pragma once
#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

// The picker of the VAT natures of the goods lines, of the invoice and of the transport document.
class TfrmImpEsenzioneIva : public CodeListPickerWindow {
    Q_OBJECT
public:
    explicit TfrmImpEsenzioneIva(QWidget* parent = nullptr)
        : CodeListPickerWindow(CodeList::VatNatures, parent)
    {
    }
};

} // namespace tavorin
