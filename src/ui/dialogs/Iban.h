#pragma once
#include "ui/dialogs/CheckDialog.h"

namespace tavorin {

class TfrmIban : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* parent = nullptr);

    LineEdit* txtIban = nullptr;
};

// The IBAN check of a field of `owner`, with the trimmed text in its entry; shown modally; nothing
// is read back.
void ShowIbanCheck(QWidget* owner, const QString& fieldText);

} // namespace tavorin
