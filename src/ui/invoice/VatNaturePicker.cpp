#include "ui/invoice/VatNaturePicker.h"

namespace tavorin {

void OpenVatNaturePicker(QWidget* owner, const QString& tag)
{
    // The code-list picker windows open here once they exist.
    Q_UNUSED(owner);
    Q_UNUSED(tag);
}

} // namespace tavorin
