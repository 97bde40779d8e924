#include "core/invoice/InvoiceSettings.h"

#include "core/common/FormTexts.h"
#include "core/common/IniFile.h"
#include "core/common/Numbers.h"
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

bool WriteIssuerSettings(IniFile& ini, const FormTexts& form)
{
    std::vector<std::pair<QString, QString>> entries;
    for (const IssuerKey& k : IssuerKeys())
        entries.emplace_back(s(k.key), Trim(form.get(s(k.control))));
    const bool companyName = form.checked(QStringLiteral("optDenominazioneDitta"));
    entries.emplace_back(s(IssuerXmlChoiceKey), s(companyName ? IssuerXmlCompanyName : IssuerXmlPersonName));
    return ini.write(s(IssuerSection), entries);
}

QString VatRateKey(int index) { return QStringLiteral("Aliquota %1").arg(index + 1); }

QString DefaultVatRate(int index)
{
    static const char16_t* const defaults[VatRateCount] = {u"22,00", u"10,00", u"5,00"};
    return s(defaults[index]);
}

VatRates DefaultVatRates() { return {DefaultVatRate(0), DefaultVatRate(1), DefaultVatRate(2)}; }

VatRates ReadStoredVatRates(const IniFile& ini)
{
    VatRates rates;
    for (int i = 0; i < VatRateCount; ++i)
        rates[i] = ini.read(s(VatRatesSection), VatRateKey(i));
    return rates;
}

QString VatRateOrDefault(const QString& rate, int index)
{
    const QString trimmed = Trim(rate);
    return trimmed.isEmpty() || trimmed == QStringLiteral("0,00") ? DefaultVatRate(index) : rate;
}

VatRates WithDefaultVatRates(const VatRates& rates)
{
    VatRates result;
    for (int i = 0; i < VatRateCount; ++i)
        result[i] = VatRateOrDefault(rates[i], i);
    return result;
}

VatRates ReadConfiguredVatRates(const IniFile& ini) { return WithDefaultVatRates(ReadStoredVatRates(ini)); }

VatRates VatRatesToStore(const VatRates& typed)
{
    const VatRates t{Trim(typed[0]), Trim(typed[1]), Trim(typed[2])};
    if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2])
        return DefaultVatRates();
    return t;
}

bool WriteVatRates(IniFile& ini, const VatRates& rates)
{
    std::vector<std::pair<QString, QString>> entries;
    for (int i = 0; i < VatRateCount; ++i)
        entries.emplace_back(VatRateKey(i), Trim(rates[i]));
    return ini.write(s(VatRatesSection), entries);
}

QString VatRateFieldExit(const QString& text) { return AmountFieldExit(text, 2, QStringLiteral("0,00")); }

QStringList VatRateListItems(const VatRates& rates)
{
    QStringList items;
    for (const QString& rate : rates)
        items << Trim(rate);
    return items;
}

const NumberingStart& InvoiceNumberingStart()
{
    static const NumberingStart start{InvoiceNumberingTag, files::Settings, InvoiceNumberingSection,
                                      InvoiceNumberingKey};
    return start;
}

} // namespace tavorin
