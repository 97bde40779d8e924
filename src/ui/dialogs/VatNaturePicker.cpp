/*
 * Opens the shared code list picker on the VAT natures, passing owner and tag through unchanged.
 */
#include "ui/dialogs/VatNaturePicker.h"

#include "ui/dialogs/CodeListPickerWindow.h"

namespace tavorin {

void OpenVatNaturePicker(QWidget* owner, const QString& tag)
{
    ShowCodeListPicker(owner, CodeList::VatNatures, tag);
}

} // namespace tavorin
