/*
 * Holds the edits of the invoice header as one constant table and answers lookups on it. On first
 * use each row is turned into a HeaderField with QString texts, and from then on that one list
 * serves both the search by control name and the listing by section. Row order matters, because
 * the listing hands the controls back in it. The proposal of transmission data stands apart from
 * the table and works only on the two texts it is given.
 */
#include "core/invoice/HeaderFields.h"

#include "core/common/Text.h"

namespace tavorin {

namespace {

using K = HeaderKeyRule;
using T = HeaderTypingRule;
using E = HeaderExitRule;
using S = InvoiceSection;

// A bare None in the table is the -1 of the length column; T::None and E::None are values of the
// typing and exit rules.
constexpr int None = HeaderField::NoLimit;
// Used in the last column by the two transmission fields, txtCodFiscTra and txtProgressivo.
constexpr int NotStored = HeaderField::NotStored;
// Two empty optionals compare equal and an empty one differs from every section, so HeaderControls
// finds the band's rows with the same comparison as the others.
constexpr std::optional<InvoiceSection> Band = std::nullopt;

// The columns follow the member order of HeaderField, because buildFields passes them on by
// position. A column added or moved here must change there too; maxLength and storedWidth are both
// int, so the compiler would not notice them swapped.
struct Row {
    // The search key. FindHeaderField stops at the first match, so a second row with the same name
    // would never be found.
    const char16_t* control;
    // Not a key: "Cognome:" stands in both the issuer and the customer section.
    const char16_t* caption;
    std::optional<InvoiceSection> section;
    // Limits typing only. Picker rows have None here and still have a storedWidth, as txtDivisa
    // does with 50.
    int maxLength;
    // Also decides HeaderField::readOnly(), which is true for Picker and Date.
    K keyRule;
    // Filled in three rows only: "&" for the two company names and "°" for the personal notes.
    const char16_t* admitted;
    T typingRule;
    // Each Amount row pairs its key rule with ColouringAmount, so that what was typed is rounded
    // on exit; a new amount field needs both.
    E exitRule;
    int storedWidth;
};

// Read-only picker and date fields take no typed text, so they have no limit of their own.
const Row kRows[] = {
    {u"txtTipoDocumento", u"Tipo documento:", Band, None, K::Picker, u"", T::None, E::Colouring, 50},
    {u"txtNumero", u"Numero documento:", Band, 10, K::Code, u"", T::UpperCase, E::Colouring, 10},
    {u"txtData", u"Data emissione:", Band, None, K::Date, u"", T::None, E::Colouring, 10},
    {u"txtDivisa", u"Divisa:", Band, None, K::Picker, u"", T::None, E::Colouring, 50},

    {u"txtDenominazioneDitta", u"Denominazione Ditta emittente:", S::Issuer, 80, K::Text, u"&", T::None, E::Colouring, 80},
    {u"txtCognomeDitta", u"Cognome:", S::Issuer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtNomeDitta", u"Nome:", S::Issuer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtIdCodiceDitta", u"Partita IVA:", S::Issuer, 11, K::Digit, u"", T::None, E::Colouring, 11},
    {u"txtCodFiscDitta", u"Codice fiscale:", S::Issuer, 16, K::Code, u"", T::UpperCase, E::Colouring, 16},
    {u"txtRegimeFiscaleDitta", u"Regime Fiscale:", S::Issuer, None, K::Picker, u"", T::None, E::Colouring, 50},
    {u"txtIndirizzoDitta", u"Indirizzo sede e numero civico:", S::Issuer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtComuneDitta", u"Comune:", S::Issuer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtCapDitta", u"CAP:", S::Issuer, 5, K::Digit, u"", T::None, E::Colouring, 5},
    {u"txtProvDitta", u"Provincia:", S::Issuer, None, K::Picker, u"", T::None, E::Colouring, 60},
    {u"txtTelefonoDitta", u"Telefono:", S::Issuer, 12, K::Text, u"", T::None, E::Colouring, 12},
    {u"txtEmailDitta", u"Email:", S::Issuer, 200, K::Text, u"", T::Trim, E::Colouring, 120},
    {u"txtUfficioDitta", u"Ufficio REA:", S::Issuer, None, K::Picker, u"", T::None, E::Colouring, 60},
    {u"txtNumeroREADitta", u"Numero REA:", S::Issuer, 20, K::Text, u"", T::UpperCase, E::Colouring, 20},
    {u"txtCapitaleSociale", u"Capitale sociale:", S::Issuer, None, K::Amount, u"", T::None, E::ColouringAmount, 15},
    {u"txtSocioUnico", u"Socio unico:", S::Issuer, None, K::Picker, u"", T::None, E::Colouring, 30},
    {u"txtStatoLiquidazioneDitta", u"Stato Liquidazione:", S::Issuer, None, K::Picker, u"", T::None, E::Colouring, 120},

    {u"txtDenominazioneCliente", u"Denominazione Ditta cliente:", S::Customer, 80, K::Text, u"&", T::None, E::Colouring, 80},
    {u"txtCognomeCliente", u"Cognome:", S::Customer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtNomeCliente", u"Nome:", S::Customer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtIdCodiceCliente", u"Partita IVA italiana / ID fiscale estero:", S::Customer, 28, K::Text, u"", T::UpperCase, E::Colouring, 28},
    {u"txtCodFiscCliente", u"Codice fiscale:", S::Customer, 16, K::Code, u"", T::UpperCase, E::Colouring, 16},
    {u"txtPaeseCliente", u"Paese:", S::Customer, None, K::Picker, u"", T::None, E::Colouring, 50},
    {u"txtCodiceDest", u"Codice Destinatario (attribuito da SdI):", S::Customer, 7, K::Text, u"", T::UpperCase, E::Colouring, 7},
    {u"txtPecDest", u"Indirizzo PEC Destinatario:", S::Customer, 250, K::Text, u"", T::Trim, E::Colouring, 250},
    {u"txtIndirizzoCliente", u"Indirizzo sede e numero civico:", S::Customer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtComuneCliente", u"Comune:", S::Customer, 60, K::Text, u"", T::None, E::Colouring, 60},
    {u"txtCapCliente", u"CAP:", S::Customer, 5, K::Digit, u"", T::None, E::Colouring, 5},
    {u"txtProvCliente", u"Sigla prov.", S::Customer, 2, K::Letter, u"", T::UpperCase, E::Colouring, 2},
    {u"txtNazioneCliente", u"Nazione:", S::Customer, None, K::Picker, u"", T::None, E::Colouring, 50},

    {u"txtCodFiscTra", u"Codice fiscale soggetto trasmittente:", S::Xml, 16, K::Code, u"", T::UpperCase, E::None, NotStored},
    {u"txtProgressivo", u"Progressivo invio:", S::Xml, 5, K::Code, u"", T::UpperCase, E::None, NotStored},

    {u"txtCausale", u"Causale fattura:", S::OtherData, 200, K::Text, u"", T::None, E::Colouring, 200},
    {u"txtImportoBollo", u"Importo bollo virtuale:", S::OtherData, 15, K::Amount, u"", T::None, E::ColouringAmount, 15},
    {u"txtBeneficiario",
     u"Estremi anagrafici del beneficiario del pagamento (se diverso dalla Ditta emittente):",
     S::OtherData, 200, K::Text, u"", T::None, E::Colouring, 200},
    {u"txtCondizioniPagamento", u"Condizioni:", S::OtherData, None, K::Picker, u"", T::None, E::Colouring, 50},
    {u"txtModalitaPagamento", u"Modalità:", S::OtherData, None, K::Picker, u"", T::None, E::Colouring, 120},
    {u"txtImportoPagamento", u"Importo:", S::OtherData, 15, K::Amount, u"", T::None, E::ColouringAmount, 15},
    {u"txtIBAN", u"IBAN:", S::OtherData, 27, K::Iban, u"", T::UpperCase, E::Colouring, 27},
    {u"txtNumeroDDT", u"Numero DDT:", S::OtherData, 20, K::Code, u"", T::UpperCase, E::Colouring, 20},
    {u"txtDataDDT", u"Data DDT:", S::OtherData, None, K::Date, u"", T::None, E::Colouring, 10},
    {u"txtAnnotazioni", u"Annotazioni personali (non appariranno in file XML):", S::OtherData, 250, K::Text,
     u"°", T::None, E::Colouring, 250},
};

// The table's texts are read up to their terminating zero and copied into QStrings, so each text
// must be zero-terminated.
std::vector<HeaderField> buildFields()
{
    std::vector<HeaderField> fields;
    fields.reserve(std::size(kRows));
    for (const Row& r : kRows)
        fields.push_back({QString::fromUtf16(r.control), QString::fromUtf16(r.caption), r.section, r.maxLength,
                          r.keyRule, QString::fromUtf16(r.admitted), r.typingRule, r.exitRule, r.storedWidth});
    return fields;
}

} // namespace

const std::vector<HeaderField>& InvoiceHeaderFields()
{
    // Built at the first call and never changed afterwards, so references and pointers into the
    // list stay valid while the program runs.
    static const std::vector<HeaderField> fields = buildFields();
    return fields;
}

// The name is compared whole and case-sensitively. An unknown name gives null, which the caller
// must test for; the pointer leads into the shared list and must not be deleted.
const HeaderField* FindHeaderField(const QString& control)
{
    for (const HeaderField& f : InvoiceHeaderFields())
        if (f.control == control)
            return &f;
    return nullptr;
}

// For the Xml section this gives txtCodFiscTra, then txtProgressivo; without a section it gives
// txtTipoDocumento, txtNumero, txtData and txtDivisa. A section that has no row gives an empty
// list.
QStringList HeaderControls(std::optional<InvoiceSection> section)
{
    QStringList controls;
    for (const HeaderField& f : InvoiceHeaderFields())
        if (f.section == section)
            controls << f.control;
    return controls;
}

TransmissionFields ProposeTransmissionFields(const QString& codFiscDitta, const QString& numero)
{
    // Trimming before the cut keeps trailing blanks from using up places: "FT00123 " gives
    // "00123", not "0123 ". Five is also the maxLength of txtProgressivo.
    return {Trim(codFiscDitta), RightStr(Trim(numero), 5)};
}

} // namespace tavorin
