#include "core/invoice/InvoiceLookups.h"

#include "core/common/KeyFilters.h"

namespace tavorin {

namespace {

HeaderLookup codeList(const char* button, const char* field, CodeList list, const char* tag, LookupKeys keys,
                      const char* hint)
{
    return {QString::fromLatin1(button), QString::fromLatin1(field), LookupWindow::CodeListPicker, list,
            QString::fromLatin1(tag),    keys,                       QString::fromUtf8(hint)};
}

HeaderLookup datePicker(const char* button, const char* field, const char* tag)
{
    return {QString::fromLatin1(button), QString::fromLatin1(field), LookupWindow::DatePicker,
            std::nullopt,                QString::fromLatin1(tag),   LookupKeys::Date,
            QStringLiteral("Seleziona una data dal calendario.")};
}

QList<HeaderLookup> buildLookups()
{
    const auto K = LookupKeys::CodeList;
    return {
        codeList("impTipoDocumento", "txtTipoDocumento", CodeList::DocumentTypes, "tipodocumento", K,
                 "Seleziona il tipo di documento dall'elenco."),
        datePicker("impData", "txtData", "fatturexml_data"),
        codeList("impDivisa", "txtDivisa", CodeList::Currencies, "divisa", K,
                 "Seleziona il tipo di divisa dall'elenco."),
        codeList("impRegimeFiscaleDitta", "txtRegimeFiscaleDitta", CodeList::TaxRegimes, "regimefiscaleditta", K,
                 "Seleziona il Regime Fiscale dall'elenco."),
        codeList("impProvDittaDitta", "txtProvDitta", CodeList::Provinces, "provditta", K,
                 "Seleziona la provincia dall'elenco."),
        codeList("impUfficioDitta", "txtUfficioDitta", CodeList::Provinces, "ufficioditta", K,
                 "Seleziona la provincia dall'elenco."),
        codeList("impSocioUnico", "txtSocioUnico", CodeList::SoleShareholder, "sociounico", K,
                 "Indica se la società si compone di un unico socio o di più soci."),
        codeList("impStatoLiquidazioneDitta", "txtStatoLiquidazioneDitta", CodeList::LiquidationStates,
                 "statoliquidazioneditta", K, "Seleziona lo Stato Liquidazione dall'elenco."),
        {QStringLiteral("impDenominazioneCliente"), QStringLiteral("txtDenominazioneCliente"),
         LookupWindow::CustomerSearch, std::nullopt, QStringLiteral("fatturexml"), LookupKeys::None,
         QString::fromUtf8("Importa i dati dall'archivio anagrafico dei clienti.")},
        codeList("impPaeseCliente", "txtPaeseCliente", CodeList::Countries, "paesecliente", K,
                 "Seleziona il Paese dall'elenco."),
        // The customer's province is typed; its button writes only the two-letter code.
        codeList("impProvCliente", "txtProvCliente", CodeList::Provinces, "provcliente", LookupKeys::None,
                 "Seleziona la sigla della provincia dall'elenco."),
        codeList("impNazioneCliente", "txtNazioneCliente", CodeList::Countries, "nazionecliente", K,
                 "Seleziona il Paese dall'elenco."),
        codeList("impCondizioniPagamento", "txtCondizioniPagamento", CodeList::PaymentTerms, "condizionipagamento",
                 K, "Seleziona le condizioni di pagamento dall'elenco."),
        codeList("impModalitaPagamento", "txtModalitaPagamento", CodeList::PaymentMethods, "modalitapagamento", K,
                 "Seleziona le modalità di pagamento dall'elenco."),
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

QList<ControlHint> buildCommandHints()
{
    const struct {
        const char* control;
        const char* hint;
    } rows[] = {
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"cmdGuida", "Visualizza la guida in linea."},
        {"cmdFile", "Allega file alla fattura corrente."},
        {"cmdTrova", "Trova una fattura in archivio."},
        {"cmdImportaPrev", "Importa i dati da un DDT in archivio."},
        {"cmdNumerazione", "Imposta il numero iniziale per la numerazione automatica delle fatture."},
        {"cmdDaSaldare", "Visualizza il riepilogo delle fatture non saldate."},
        {"cmdEsporta", "Esporta le fatture in archivio in un file di Microsoft Excel."},
        {"cmdStampa", "Stampa il documento di sintesi della fattura corrente."},
        {"btnCodFiscDitta", "Controlla il codice fiscale."},
        {"btnCodFiscCliente", "Controlla il codice fiscale."},
        {"btnIdCodiceDitta", "Controlla il numero di partita IVA."},
        {"btnIdCodiceCliente", "Controlla il numero di partita IVA."},
        {"btnIban", "Controlla il codice IBAN."},
        {"btnLogo", "Carica il logo della Ditta emittente."},
        {"hlpCodiceDest", "Visualizza le informazioni relative al Codice Destinatario."},
        {"btnVisualizzaXML", "Collegati al sito Fatture e Corrispettivi dell'Agenzia delle Entrate e trasmetti la "
                             "fattura elettronica."},
        {"chkSaldata", "Spunta questa casella per indicare che la fattura è stata saldata."},
    };
    QList<ControlHint> hints;
    for (const auto& row : rows)
        hints.append({QString::fromLatin1(row.control), QString::fromUtf8(row.hint)});
    return hints;
}

} // namespace

const QList<HeaderLookup>& InvoiceHeaderLookups()
{
    static const QList<HeaderLookup> lookups = buildLookups();
    return lookups;
}

const HeaderLookup* LookupOfButton(const QString& button)
{
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        if (lookup.button == button)
            return &lookup;
    }
    return nullptr;
}

const HeaderLookup* LookupOfKeyField(const QString& field)
{
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        if (lookup.keys != LookupKeys::None && lookup.field == field)
            return &lookup;
    }
    return nullptr;
}

ChoiceKeyAction ChoiceFieldKeyAction(ChoiceFieldKind kind, quint16 keyCode)
{
    if (keyCode == keys::Backspace || keyCode == keys::Delete)
        return ChoiceKeyAction::Clear;
    // Only a code field lets the sideways arrows through; in a date field they open the calendar.
    if (kind == ChoiceFieldKind::CodeList && (keyCode == keys::Left || keyCode == keys::Right))
        return ChoiceKeyAction::Pass;
    return ChoiceKeyAction::Open;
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
    if (!partner.isEmpty())
        texts.setChecked(partner, !texts.checked(box));
}

const QStringList& ChargeabilityItems()
{
    static const QStringList items = {
        QString::fromUtf8("D - Esigibilità differita"),
        QString::fromUtf8("I - Esigibilità immediata"),
        QStringLiteral("S - Scissione dei pagamenti"),
    };
    return items;
}

const QList<ControlHint>& InvoiceCommandHints()
{
    static const QList<ControlHint> hints = buildCommandHints();
    return hints;
}

} // namespace tavorin
