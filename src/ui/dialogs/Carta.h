#pragma once
#include "ui/dialogs/CheckDialog.h"

namespace tavorin {

class TfrmCarta : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* parent = nullptr);

    LineEdit* txtNumero = nullptr;
};

// The payment-card check of a field of `owner`, with the trimmed text in its entry; shown
// modally; nothing is read back.
void ShowCardCheck(QWidget* owner, const QString& fieldText);

} // namespace tavorin
