#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "core/common/NumberingStart.h"

namespace tavorin {

class FormTexts;
class IniFile;

// The invoice editor's part of the settings file (files::Settings): the issuer data, the three
// VAT rates and the numbering start of the invoices.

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
bool WriteIssuerSettings(IniFile& ini, const FormTexts& form);

// --- VAT rates ("Aliquote IVA"), written by the VAT-rate window and read by every window that
// offers them.
inline constexpr const char16_t* VatRatesSection = u"Aliquote IVA";
inline constexpr int VatRateCount = 3;
using VatRates = std::array<QString, VatRateCount>;

QString VatRateKey(int index);     // 0..2: "Aliquota 1".."Aliquota 3"
QString DefaultVatRate(int index); // 0..2: "22,00", "10,00", "5,00"
VatRates DefaultVatRates();

// The values as stored (missing ones empty).
VatRates ReadStoredVatRates(const IniFile& ini);
// A rate that is blank or "0,00" stands for the default of its position.
QString VatRateOrDefault(const QString& rate, int index);
VatRates WithDefaultVatRates(const VatRates& rates);
// The rates every window works with: the stored ones with their defaults.
VatRates ReadConfiguredVatRates(const IniFile& ini);

// What the VAT-rate window stores: the trimmed rates, or the three defaults when any two of
// them are the same text.
VatRates VatRatesToStore(const VatRates& typed);
bool WriteVatRates(IniFile& ini, const VatRates& rates);

// The rule of a rate field when it is left: two decimals; blank or unreadable gives "0,00".
QString VatRateFieldExit(const QString& text);

// The items of a goods line's rate list: the three rates trimmed, in order, equal ones repeated.
QStringList VatRateListItems(const VatRates& rates);

// --- Numbering start of the invoices (its section and key are in InvoiceNumbering.h), written by
// the numbering window under the caller tag "fatture" and read when a new invoice is numbered.
inline constexpr const char16_t* InvoiceNumberingTag = u"fatture";
const NumberingStart& InvoiceNumberingStart();

} // namespace tavorin
