/*
 * Sets up the shared check dialog for card numbers: CardResult judges the entry, and the base
 * class does the rest.
 */
#include "ui/dialogs/Carta.h"

#include "core/app/PaymentChecks.h"
#include "core/common/Text.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"

namespace tavorin {

TfrmCarta::TfrmCarta(QWidget* parent)
    : CheckDialog(parent,
                  {QStringLiteral(" Controllo carta di credito"), QSize(519, 254),
                   QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
                   QStringLiteral("txtNumero"), 30},
                  CardResult)
    , txtNumero(entry())
{
    // entry() already exists here, as the base constructor creates it before this body runs.
    UseDigitKeyFilter(txtNumero);
    UpperCaseTyping(txtNumero);
}

// The text is only filled in; the check waits for the button.
void ShowCardCheck(QWidget* owner, const QString& fieldText)
{
    ShowModal<TfrmCarta>(owner, [&](TfrmCarta& dialog) { dialog.txtNumero->setText(Trim(fieldText)); });
}

} // namespace tavorin
