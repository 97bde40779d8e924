/*
 * Decides whether the invoice on screen may be saved, giving back the first reason against it. One
 * pass over a fixed table looks for mandatory texts left blank; a second, over the header fields,
 * looks for amounts that cannot be stored as shown. Either pass ends the check at its first
 * failure, which carries the message, the section and goods page to open, and the control to
 * correct. The form is only read.
 */
#include "core/invoice/InvoiceSaveChecks.h"

#include "core/common/LineTotals.h"
#include "core/common/Text.h"
#include "core/invoice/HeaderFields.h"

#include <array>
#include <optional>

namespace tavorin {

namespace {

// One row of the mandatory table: the control to test and what a failure on it reports.
struct MandatoryField {
    const char* control;
    const char* message; // UTF-8
    std::optional<InvoiceSection> section; // none: the top row, always in view
    int goodsPage;
};

// The size must match the rows: with a larger number the spare entries would be zeroed, and the
// loop would test a control without a name.
constexpr std::array<MandatoryField, 8> kMandatory{{
    {"txtTipoDocumento", "Attenzione: è obbligatorio indicare la tipologia di documento.",
     std::nullopt, 0},
    {"txtNumero", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.",
     std::nullopt, 0},
    {"txtData", "Attenzione: è obbligatorio indicare la data di emissione del documento.",
     std::nullopt, 0},
    {"txtDenominazioneDitta",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.\n\r\n\r"
     "Se tale denominazione non esiste, ripetere il cognome e nome del titolare nello stesso campo.",
     InvoiceSection::Issuer, 0},
    {"txtDenominazioneCliente",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\r"
     "Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello stesso campo.",
     InvoiceSection::Customer, 0},
    {"txtQuant01",
     "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1},
    {"txtDescBene01",
     "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1},
    {"txtPrezzoUni01",
     "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1},
}};

} // namespace

// With an empty txtNumero and an oversized amount, the number is reported, because the mandatory
// pass runs first.
std::optional<CheckFailure> FirstSaveCheckFailure(const FormTexts& form, InvoiceSection shown)
{
    for (const MandatoryField& field : kMandatory) {
        const QString control = QLatin1String(field.control);
        // The message is decoded as UTF-8, since read as Latin-1 each "è" would become two wrong
        // characters; the control names are plain ASCII.
        if (Trim(form.get(control)).isEmpty())
            return CheckFailure{QString::fromUtf8(field.message), field.section.value_or(shown), field.goodsPage, control};
    }
    // An amount of the header as its exit rule completed it ("1234,5" gives "1234,50") is stored
    // exactly as shown, or the invoice is not saved: never cut to its field, never in exponent form.
    for (const HeaderField& field : InvoiceHeaderFields()) {
        // An amount marked NotStored has no width to be measured against, so it cannot fail here.
        if (field.keyRule != HeaderKeyRule::Amount || field.storedWidth == HeaderField::NotStored)
            continue;
        if (!AmountKeptAsShown(form.get(field.control), field.storedWidth)) {
            const QString caption = CaptionInSentence(field.caption);
            return CheckFailure{ValueTooLargeMessage(QStringLiteral("il campo \"%1\"").arg(caption)),
                                field.section.value_or(shown), 0, field.control};
        }
    }
    // Empty means that both passes ran to their end without a failure.
    return std::nullopt;
}

} // namespace tavorin
