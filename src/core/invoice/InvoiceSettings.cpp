/*
 * Ties the invoice editor's data to the settings file: which key belongs to which control, and
 * where the start of the invoice numbering is kept. The issuer's settings table is derived from
 * the key list, each length limit being looked up in the header fields, and the choice of name is
 * added last. Each table is built once, at the first call, and then handed out by const reference.
 */
#include "core/invoice/InvoiceSettings.h"

#include "core/common/DataFolder.h"
#include "core/storage/SettingsValues.h"
#include "core/invoice/HeaderFields.h"
#include "core/invoice/InvoiceNumbering.h"

namespace tavorin {

namespace {
// The text must end in a zero, as the literals used here do, because no length is passed.
QString s(const char16_t* text) { return QString::fromUtf16(text); }
} // namespace

const std::array<IssuerKey, 17>& IssuerKeys()
{
    // A key is the text a value is stored under, so rewording one would cut it off from the values
    // already in a settings file.
    static const std::array<IssuerKey, 17> keys{{
        {u"Denominazione Ditta", u"txtDenominazioneDitta"},
        {u"Cognome Titolare", u"txtCognomeDitta"},
        {u"Nome Titolare", u"txtNomeDitta"},
        {u"Partita Iva", u"txtIdCodiceDitta"},
        {u"Codice Fiscale", u"txtCodFiscDitta"},
        {u"Regime Fiscale", u"txtRegimeFiscaleDitta"},
        {u"Indirizzo Sede", u"txtIndirizzoDitta"},
        {u"Comune Sede", u"txtComuneDitta"},
        {u"Cap Sede", u"txtCapDitta"},
        {u"Provincia Sede", u"txtProvDitta"},
        {u"Telefono Preferenziale", u"txtTelefonoDitta"},
        {u"Email Preferenziale", u"txtEmailDitta"},
        {u"Ufficio Rea", u"txtUfficioDitta"},
        {u"Numero Rea", u"txtNumeroREADitta"},
        {u"Capitale Sociale", u"txtCapitaleSociale"},
        {u"Socio Unico", u"txtSocioUnico"},
        {u"Stato Liquidazione", u"txtStatoLiquidazioneDitta"},
    }};
    return keys;
}

const SettingsTable& IssuerSettings()
{
    static const SettingsTable table = [] {
        SettingsTable t{s(IssuerSection), {}};
        for (const IssuerKey& k : IssuerKeys()) {
            const QString control = s(k.control);
            // The result is null if no header field has this control; the limit is then 0, as it
            // is for a field marked NoLimit.
            const HeaderField* field = FindHeaderField(control);
            // As long as its field takes; a picked value (a regime, a province) has its list's lengths.
            const int maxLength = field && field->maxLength != HeaderField::NoLimit ? field->maxLength : 0;
            t.keys.push_back({.key = s(k.key), .control = control, .maxLength = maxLength});
        }
        // Added after the loop because it does not fit the pairs of IssuerKeys(): one key serves
        // two buttons, with a fixed text for each state.
        t.keys.push_back({.key = s(IssuerXmlChoiceKey),
                          .control = QStringLiteral("optDenominazioneDitta"),
                          .ticked = s(IssuerXmlCompanyName),
                          .unticked = s(IssuerXmlPersonName),
                          .other = QStringLiteral("optCognomeDitta")});
        return t;
    }();
    return table;
}

const NumberingStart& InvoiceNumberingStart()
{
    // InvoiceNumberWidth() is asked only at the first call; its answer then holds for the rest of
    // the run.
    static const NumberingStart start{InvoiceNumberingTag, files::Settings, InvoiceNumberingSection,
                                      InvoiceNumberingKey, InvoiceNumberWidth(), InvoiceNumberText};
    return start;
}

} // namespace tavorin
