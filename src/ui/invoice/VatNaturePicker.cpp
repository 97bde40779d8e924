/*
 * Opens the shared code list picker on the VAT natures for a caller.
 */
#include "ui/invoice/VatNaturePicker.h"

#include "ui/invoice/CodeListPickerWindow.h"

namespace tavorin {

void OpenVatNaturePicker(QWidget* owner, const QString& tag)
{
    ShowCodeListPicker(owner, CodeList::VatNatures, tag);
}

} // namespace tavorin
