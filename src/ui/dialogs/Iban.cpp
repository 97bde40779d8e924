#include "ui/dialogs/Iban.h"

#include "core/app/PaymentChecks.h"
#include "core/common/Text.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"

namespace tavorin {

TfrmIban::TfrmIban(QWidget* parent)
    : CheckDialog(parent,
                  {QStringLiteral(" Controllo IBAN"), QSize(608, 270),
                   QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                   QStringLiteral("txtIban"), 27},
                  IbanResult)
    , txtIban(entry())
{
    // Any character may be typed; what is typed is shown trimmed and in capitals.
    UpperCaseTyping(txtIban);
    UseIbanPaste(txtIban);
}

void ShowIbanCheck(QWidget* owner, const QString& fieldText)
{
    ShowModal<TfrmIban>(owner, [&](TfrmIban& dialog) { dialog.txtIban->setText(Trim(fieldText)); });
}

} // namespace tavorin
