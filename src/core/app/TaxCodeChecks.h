#pragma once
#include <QString>

#include "core/app/CheckResult.h"

namespace tavorin {

// True when `code` has exactly 16 characters and the 16th is the check character of the first 15.
// Only '0'..'9', the seven signs between them and 'A' (':' to '@', worth nothing) and 'A'..'Z' are
// known; any other character among the first 15, lower-case letters included, makes the code wrong.
bool CheckCodiceFiscale(const QString& code);

// True when `number` has exactly 11 characters, all '0'..'9', and the 11th is the check digit of the
// first 10.
bool CheckPartitaIva(const QString& number);

// The provincial VAT office that issued a partita IVA, by its characters 8 to 10 ("058" is "Roma 1");
// empty when the code is not one of the known offices.
QString VatOfficeName(const QString& officeCode);

// "Controlla" of the codice fiscale dialog on its entry as it stands (it is upper-cased here).
CheckResult CodiceFiscaleResult(const QString& entry);

// "Controlla" of the partita IVA dialog on its entry as it stands.
CheckResult PartitaIvaResult(const QString& entry);

// The dialog that a codice fiscale button opens for the text of its field: a text made only of
// digits is a partita IVA.
enum class TaxCodeDialog { CodiceFiscale, PartitaIva };
TaxCodeDialog TaxCodeDialogFor(const QString& fieldText);

} // namespace tavorin
