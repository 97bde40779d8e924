#pragma once
#include <QString>
#include <array>

#include "core/app/NumberingStart.h"

namespace tavorin {

struct SettingsTable;

// The invoice editor's part of the settings file (files::Settings): the issuer data and the
// numbering start of the invoices. The VAT rates, which other areas read too, are in
// core/app/VatRates.h.

// --- Issuer data ("Ditta Emittente"), read when the invoice window is shown and written when it
// closes.
inline constexpr const char16_t* IssuerSection = u"Ditta Emittente";

struct IssuerKey {
    const char16_t* key;
    const char16_t* control;
};
// The 17 issuer keys in the order they are read and written.
const std::array<IssuerKey, 17>& IssuerKeys();

// Which name of the issuer goes into the XML file: the company name (optDenominazioneDitta)
// or surname and name (optCognomeDitta).
inline constexpr const char16_t* IssuerXmlChoiceKey = u"Inserimento Xml";
inline constexpr const char16_t* IssuerXmlCompanyName = u"Affermativo";
inline constexpr const char16_t* IssuerXmlPersonName = u"Negativo";

// The issuer's part of the settings (SettingsValues.h): the 17 keys, each as long as its field
// takes, then the choice, which ticks optDenominazioneDitta only for "Affermativo" written exactly
// so and optCognomeDitta otherwise.
const SettingsTable& IssuerSettings();

// --- Numbering start of the invoices (its section and key are in InvoiceNumbering.h), written by
// the numbering window under the caller tag "fatture" and read when a new invoice is numbered.
inline constexpr const char16_t* InvoiceNumberingTag = u"fatture";
const NumberingStart& InvoiceNumberingStart();

} // namespace tavorin
