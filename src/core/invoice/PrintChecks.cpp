#include "core/invoice/PrintChecks.h"

#include "core/common/Text.h"
#include "core/invoice/InvoiceSaveChecks.h"

namespace tavorin {

std::optional<CheckFailure> FirstPrintCheckFailure(const FormTexts& form, InvoiceSection open)
{
    // Only an invoice kept in the archive is printed: one without a record position was never saved
    // nor loaded.
    if (Trim(form.get(QStringLiteral("lblPosizione"))).isEmpty()) {
        return CheckFailure{QString::fromUtf8("Attenzione: è obbligatorio salvare la fattura in archivio prima di "
                                              "procedere alla stampa."),
                            open, 0, QStringLiteral("txtNumero")};
    }
    return FirstSaveCheckFailure(form, open);
}

} // namespace tavorin
