#pragma once
#include "ui/dialogs/CheckDialog.h"

namespace tavorin {

class TfrmCodFisc : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);

    LineEdit* txtCodFisc = nullptr;
};

// The check behind a codice fiscale field of `owner`: the partita IVA check when the trimmed text
// is made of digits only, the codice fiscale check otherwise, with the trimmed text in its entry.
// Shown modally; nothing is read back.
void ShowTaxCodeCheck(QWidget* owner, const QString& fieldText);

} // namespace tavorin
