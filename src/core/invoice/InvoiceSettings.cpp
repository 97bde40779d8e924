#include "core/invoice/InvoiceSettings.h"

#include "core/common/FormTexts.h"
#include "core/common/IniFile.h"
#include "core/common/Text.h"
#include "core/common/DataFolder.h"
#include "core/invoice/InvoiceNumbering.h"

namespace tavorin {

namespace {
QString s(const char16_t* text) { return QString::fromUtf16(text); }
} // namespace

const std::array<IssuerKey, 17>& IssuerKeys()
{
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

void ReadIssuerSettings(const IniFile& ini, FormTexts& form)
{
    const QString section = s(IssuerSection);
    for (const IssuerKey& k : IssuerKeys())
        form.set(s(k.control), ini.read(section, s(k.key)));
    const bool companyName = Trim(ini.read(section, s(IssuerXmlChoiceKey))) == s(IssuerXmlCompanyName);
    form.setChecked(QStringLiteral("optDenominazioneDitta"), companyName);
    form.setChecked(QStringLiteral("optCognomeDitta"), !companyName);
}

bool WriteIssuerSettings(IniFile& ini, const FormTexts& form, const FormTexts* storedInvoice)
{
    const auto asLoaded = [&](const QString& control) { return StillAsLoaded(form, storedInvoice, control); };
    std::vector<std::pair<QString, QString>> entries;
    for (const IssuerKey& k : IssuerKeys())
        if (!asLoaded(s(k.control)))
            entries.emplace_back(s(k.key), Trim(form.get(s(k.control))));
    const QString choice = QStringLiteral("optDenominazioneDitta");
    if (!asLoaded(choice)) {
        const bool companyName = form.checked(choice);
        entries.emplace_back(s(IssuerXmlChoiceKey), s(companyName ? IssuerXmlCompanyName : IssuerXmlPersonName));
    }
    if (entries.empty())
        return true;
    return ini.write(s(IssuerSection), entries);
}

const NumberingStart& InvoiceNumberingStart()
{
    static const NumberingStart start{InvoiceNumberingTag, files::Settings, InvoiceNumberingSection,
                                      InvoiceNumberingKey, InvoiceNumberWidth(), InvoiceNumberText};
    return start;
}

} // namespace tavorin
