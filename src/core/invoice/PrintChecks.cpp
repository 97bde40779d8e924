#include "core/invoice/PrintChecks.h"

#include "core/common/Text.h"

#include <array>

namespace tavorin {

namespace {

struct PrintCheck {
    const char* control; // must not be empty
    const char* focus;   // the control that takes the focus when it is
    const char* message; // UTF-8
    std::optional<InvoiceSection> section; // none: the section on screen stays
    int goodsPage;
};

constexpr std::array<PrintCheck, 9> kChecks{{
    {"lblPosizione", "txtNumero",
     "Attenzione: è obbligatorio salvare la fattura in archivio prima di procedere alla stampa.", std::nullopt, 0},
    {"txtTipoDocumento", "txtTipoDocumento", "Attenzione: è obbligatorio indicare la tipologia di documento.",
     std::nullopt, 0},
    {"txtNumero", "txtNumero", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.",
     std::nullopt, 0},
    {"txtData", "txtData", "Attenzione: è obbligatorio indicare la data di emissione del documento.", std::nullopt,
     0},
    {"txtDenominazioneDitta", "txtDenominazioneDitta",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.\n\r\n\r"
     "Se tale denominazione non esiste, ripetere il cognome e nome del titolare nello stesso campo.",
     InvoiceSection::Issuer, 0},
    {"txtDenominazioneCliente", "txtDenominazioneCliente",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\r"
     "Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello stesso campo.",
     InvoiceSection::Customer, 0},
    {"txtQuant01", "txtQuant01",
     "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1},
    {"txtDescBene01", "txtDescBene01",
     "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1},
    {"txtPrezzoUni01", "txtPrezzoUni01",
     "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1},
}};

} // namespace

std::optional<CheckFailure> FirstPrintCheckFailure(const FormTexts& form, InvoiceSection open)
{
    for (const PrintCheck& check : kChecks) {
        if (Trim(form.get(QLatin1String(check.control))).isEmpty()) {
            return CheckFailure{QString::fromUtf8(check.message), check.section.value_or(open), check.goodsPage,
                                QString::fromLatin1(check.focus)};
        }
    }
    return std::nullopt;
}

} // namespace tavorin
