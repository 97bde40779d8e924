#pragma once
#include <QString>

class QWidget;

namespace tavorin {

// The VAT-nature picker of the goods lines (TfrmImpEsenzioneIva), as the invoice and the
// transport document open it from a line's nature field: a new picker owned by `owner`, with the
// line's caller tag, shown modally and freed when it closes. The picker writes the chosen code
// into the line and empties the line's rate itself.
void OpenVatNaturePicker(QWidget* owner, const QString& tag);

} // namespace tavorin
