/*
 * Holds the fixed tables behind the lookup buttons of the invoice header and behind the customer's
 * paired check boxes. One finder goes by button, the other by the field whose keys were pressed,
 * and both search the same table in form order and return null when nothing fits. The pointers
 * lead into a table that lasts for the whole run, so callers must not delete them. The check box
 * functions use a table of their own and change only the form texts.
 */
#include "core/invoice/InvoiceLookups.h"

#include "core/common/KeyFilters.h"

namespace tavorin {

namespace {

// Keys that open the picker are the default; a row whose field is typed passes LookupKeys::None
// instead.
HeaderLookup codeList(const char* button, const char* field, CodeList list, const char* tag,
                      LookupKeys keys = LookupKeys::CodeList)
{
    return {QString::fromLatin1(button), QString::fromLatin1(field), LookupWindow::CodeListPicker, list,
            QString::fromLatin1(tag), keys};
}

HeaderLookup datePicker(const char* button, const char* field, const char* tag)
{
    return {QString::fromLatin1(button), QString::fromLatin1(field), LookupWindow::DatePicker, std::nullopt,
            QString::fromLatin1(tag), LookupKeys::Date};
}

QList<HeaderLookup> buildLookups()
{
    // Button and field names do not always correspond: "impProvDittaDitta" fills "txtProvDitta".
    // Neither can be derived from the other, so each row spells out both. Rows that share a list,
    // such as the three with provinces, differ by their tag.
    return {
        codeList("impTipoDocumento", "txtTipoDocumento", CodeList::DocumentTypes, "tipodocumento"),
        datePicker("impData", "txtData", "fatturexml_data"),
        codeList("impDivisa", "txtDivisa", CodeList::Currencies, "divisa"),
        codeList("impRegimeFiscaleDitta", "txtRegimeFiscaleDitta", CodeList::TaxRegimes, "regimefiscaleditta"),
        codeList("impProvDittaDitta", "txtProvDitta", CodeList::Provinces, "provditta"),
        codeList("impUfficioDitta", "txtUfficioDitta", CodeList::Provinces, "ufficioditta"),
        codeList("impSocioUnico", "txtSocioUnico", CodeList::SoleShareholder, "sociounico"),
        codeList("impStatoLiquidazioneDitta", "txtStatoLiquidazioneDitta", CodeList::LiquidationStates,
                 "statoliquidazioneditta"),
        {QStringLiteral("impDenominazioneCliente"), QStringLiteral("txtDenominazioneCliente"),
         LookupWindow::CustomerSearch, std::nullopt, QStringLiteral("fatturexml"), LookupKeys::None},
        codeList("impPaeseCliente", "txtPaeseCliente", CodeList::Countries, "paesecliente"),
        // The customer's province is typed; its button writes only the two-letter code.
        codeList("impProvCliente", "txtProvCliente", CodeList::Provinces, "provcliente", LookupKeys::None),
        codeList("impNazioneCliente", "txtNazioneCliente", CodeList::Countries, "nazionecliente"),
        codeList("impCondizioniPagamento", "txtCondizioniPagamento", CodeList::PaymentTerms, "condizionipagamento"),
        codeList("impModalitaPagamento", "txtModalitaPagamento", CodeList::PaymentMethods, "modalitapagamento"),
        datePicker("impDataDDT", "txtDataDDT", "fatturexml_dataddt"),
    };
}

struct CheckBoxPair {
    const char* first;
    const char* second;
};
constexpr CheckBoxPair kPairs[] = {
    {"chkDenominazioneCliente", "chkCognomeCliente"},
    {"chkCodiceDest", "chkPecDest"},
};

} // namespace

const QList<HeaderLookup>& InvoiceHeaderLookups()
{
    static const QList<HeaderLookup> lookups = buildLookups();
    return lookups;
}

const HeaderLookup* LookupOfButton(const QString& button)
{
    // The loop goes by reference because the address of the element is returned; the address of a
    // copy would dangle.
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        if (lookup.button == button)
            return &lookup;
    }
    return nullptr;
}

const HeaderLookup* LookupOfKeyField(const QString& field)
{
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        // A typed field is skipped even though it has a button: "txtProvCliente" gives null here,
        // while LookupOfButton still finds "impProvCliente".
        if (lookup.keys != LookupKeys::None && lookup.field == field)
            return &lookup;
    }
    return nullptr;
}

QString CheckBoxPartner(const QString& box)
{
    for (const CheckBoxPair& pair : kPairs) {
        if (box == QLatin1String(pair.first))
            return QString::fromLatin1(pair.second);
        if (box == QLatin1String(pair.second))
            return QString::fromLatin1(pair.first);
    }
    return QString();
}

void ApplyCheckBoxPairToggle(FormTexts& texts, const QString& box)
{
    const QString partner = CheckBoxPartner(box);
    // The partner is set from the new state of the box, so one of the two ends up ticked:
    // unticking "chkPecDest" ticks "chkCodiceDest".
    if (!partner.isEmpty())
        texts.setChecked(partner, !texts.checked(box));
}

} // namespace tavorin
