/*
 * Sets up the codice fiscale check and opens it on a field's text, after handing text that suits
 * the partita IVA check to that dialog instead.
 */
#include "ui/dialogs/CodFisc.h"

#include "core/app/TaxCodeChecks.h"
#include "core/common/Text.h"
#include "ui/widgets/LineEdit.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/windows/Windows.h"

namespace tavorin {

TfrmCodFisc::TfrmCodFisc(QWidget* parent)
    : CheckDialog(parent,
                  {QStringLiteral(" Controllo codice fiscale"), QSize(478, 254),
                   QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                   QStringLiteral("txtCodFisc"), 16},
                  CodiceFiscaleResult)
    , txtCodFisc(entry())
{
    // Any character may be typed; what is typed is shown trimmed and in capitals.
    UpperCaseTyping(txtCodFisc);
}

void ShowTaxCodeCheck(QWidget* owner, const QString& fieldText)
{
    // The text goes on untrimmed because ShowPartitaIvaCheck trims it itself; the return keeps a
    // second dialog from opening once that one closes.
    if (TaxCodeDialogFor(fieldText) == TaxCodeDialog::PartitaIva) {
        ShowPartitaIvaCheck(owner, fieldText);
        return;
    }
    ShowModal<TfrmCodFisc>(owner, [&](TfrmCodFisc& dialog) { dialog.txtCodFisc->setText(Trim(fieldText)); });
}

} // namespace tavorin
