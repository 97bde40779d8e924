#include "core/invoice/InvoiceSaveChecks.h"

#include "core/common/Text.h"

#include <array>

namespace tavorin {

namespace {

struct MandatoryField {
    const char* control;
    const char* message; // UTF-8
    InvoiceSection section;
    bool showSection;
    int goodsPage;
};

constexpr std::array<MandatoryField, 8> kMandatory{{
    {"txtTipoDocumento", "Attenzione: è obbligatorio indicare la tipologia di documento.",
     InvoiceSection::Issuer, false, 0},
    {"txtNumero", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.",
     InvoiceSection::Issuer, false, 0},
    {"txtData", "Attenzione: è obbligatorio indicare la data di emissione del documento.",
     InvoiceSection::Issuer, false, 0},
    {"txtDenominazioneDitta",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.\n\r\n\r"
     "Se tale denominazione non esiste, ripetere il cognome e nome del titolare nello stesso campo.",
     InvoiceSection::Issuer, true, 0},
    {"txtDenominazioneCliente",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\r"
     "Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello stesso campo.",
     InvoiceSection::Customer, true, 0},
    {"txtQuant01",
     "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, true, 1},
    {"txtDescBene01",
     "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, true, 1},
    {"txtPrezzoUni01",
     "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, true, 1},
}};

} // namespace

std::optional<SaveCheckFailure> FirstSaveCheckFailure(const FormTexts& form)
{
    for (const MandatoryField& field : kMandatory) {
        const QString control = QLatin1String(field.control);
        if (Trim(form.get(control)).isEmpty()) {
            return SaveCheckFailure{
                CheckFailure{QString::fromUtf8(field.message), field.section, field.goodsPage, control},
                field.showSection};
        }
    }
    return std::nullopt;
}

} // namespace tavorin
