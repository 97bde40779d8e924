#pragma once
#include <QString>
#include <array>

#include "core/common/NumberingStart.h"

namespace tavorin {

class FormTexts;
class IniFile;

// The invoice editor's part of the settings file (files::Settings): the issuer data and the
// numbering start of the invoices. The VAT rates, which other areas read too, are in
// core/common/VatRates.h.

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

// Writes the 17 values as read into their controls and ticks exactly one of the two radio
// buttons: optDenominazioneDitta only for "Affermativo" written exactly so.
void ReadIssuerSettings(const IniFile& ini, FormTexts& form);
// Writes the 17 values trimmed, then the choice. False when the file could not be written.
// The issuer in the settings is the clerk's: with `storedInvoice`, the issuer a loaded stored
// invoice put on screen, a value that still holds what that invoice put there is left out (the
// settings keep theirs, so an old address never becomes every later invoice's), while one the
// clerk changed is written. Nothing left to write writes nothing.
bool WriteIssuerSettings(IniFile& ini, const FormTexts& form, const FormTexts* storedInvoice = nullptr);

// --- Numbering start of the invoices (its section and key are in InvoiceNumbering.h), written by
// the numbering window under the caller tag "fatture" and read when a new invoice is numbered.
inline constexpr const char16_t* InvoiceNumberingTag = u"fatture";
const NumberingStart& InvoiceNumberingStart();

} // namespace tavorin
