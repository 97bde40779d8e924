#pragma once
#include "ui/dialogs/CheckDialog.h"

namespace tavorin {

class TfrmPartitaIva : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);

    LineEdit* txtPartitaIva = nullptr;
};

// The partita IVA check of a field of `owner`, with the trimmed text in its entry; shown modally,
// nothing is read back.
void ShowPartitaIvaCheck(QWidget* owner, const QString& fieldText);

} // namespace tavorin
