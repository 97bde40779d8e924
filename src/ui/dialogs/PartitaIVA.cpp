/*
 * Sets up the partita IVA check, with an entry of at most 11 characters and a digit key filter,
 * and opens it modally on a field's text.
 */
#include "ui/dialogs/PartitaIVA.h"

#include "core/app/TaxCodeChecks.h"
#include "core/common/Text.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"

namespace tavorin {

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent)
    : CheckDialog(parent,
                  {QStringLiteral(" Controllo partita IVA"), QSize(480, 254),
                   QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                   QStringLiteral("txtPartitaIva"), 11},
                  PartitaIvaResult)
    , txtPartitaIva(entry())
{
    UseDigitKeyFilter(txtPartitaIva);
}

// Trims the text here, so a caller such as ShowTaxCodeCheck can pass a field's text as it stands.
void ShowPartitaIvaCheck(QWidget* owner, const QString& fieldText)
{
    ShowModal<TfrmPartitaIva>(owner, [&](TfrmPartitaIva& dialog) { dialog.txtPartitaIva->setText(Trim(fieldText)); });
}

} // namespace tavorin
