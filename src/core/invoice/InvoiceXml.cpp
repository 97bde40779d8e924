#include "core/invoice/InvoiceXml.h"

#include <QAnyStringView>
#include "core/common/AtomicFile.h"
#include "core/common/CharacterForms.h"

#include "core/common/Numbers.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

const char* const kDocumentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<p:FatturaElettronica xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""
    " xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"FPR12\">";
const char* const kDocumentEnd = "</FatturaElettronicaBody></p:FatturaElettronica>";

struct ExportCheck {
    const char* field;
    int minimumLength; // 0: the trimmed text must not be empty; otherwise the untrimmed length
    const char16_t* message;
};

const ExportCheck kExportChecks[] = {
    {"txtTipoDocumento", 0, u"Attenzione: è obbligatorio indicare la tipologia di documento."},
    {"txtNumero", 0, u"Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento."},
    {"txtData", 0, u"Attenzione: è obbligatorio indicare la data di emissione del documento."},
    {"txtDivisa", 0,
     u"Attenzione: è obbligatorio indicare il tipo di valuta utilizzata per esprimere gli importi."},
    {"txtCodFiscTra", 11, u"Attenzione: il codice fiscale del soggetto trasmittente non è corretto."},
    {"txtProgressivo", 5, u"Attenzione: il Progressivo invio deve essere composto da 5 caratteri alfanumerici."},
};

// What a text element of the schema admits: its character set and its length. A value is brought
// into the set after its value rule and cut at the length, since a longer form ("EUR" for "€") may
// push it past; the window, the record and the prints keep what was typed.
struct TextType {
    CharacterSet set;
    int length;
};

constexpr TextType kLatin60{CharacterSet::Latin1, 60};
constexpr TextType kLatin80{CharacterSet::Latin1, 80};
constexpr TextType kLatin100{CharacterSet::Latin1, 100};
constexpr TextType kLatin200{CharacterSet::Latin1, 200};
constexpr TextType kLatin1000{CharacterSet::Latin1, 1000};
constexpr TextType kEmail{CharacterSet::Latin1, 256};
constexpr TextType kBasic2{CharacterSet::BasicLatin, 2};
constexpr TextType kBasic4{CharacterSet::BasicLatin, 4};
constexpr TextType kBasic5{CharacterSet::BasicLatin, 5};
constexpr TextType kBasic7{CharacterSet::BasicLatin, 7};
constexpr TextType kBasic10{CharacterSet::BasicLatin, 10};
constexpr TextType kBasic12{CharacterSet::BasicLatin, 12};
constexpr TextType kBasic16{CharacterSet::BasicLatin, 16};
constexpr TextType kBasic20{CharacterSet::BasicLatin, 20};
constexpr TextType kBasic28{CharacterSet::BasicLatin, 28};
constexpr TextType kBasic34{CharacterSet::BasicLatin, 34};

QString Fitted(const QString& converted, TextType type)
{
    // Every character is a single UTF-16 unit once it is in either set.
    return InCharacterSet(converted, type.set).left(type.length);
}

// The document as a sequence of tags and escaped values, with nothing between them.
class XmlPieces {
public:
    explicit XmlPieces(const FormTexts& texts) : m_texts(texts) {}

    QString value(QAnyStringView control) const { return m_texts.get(control.toString()); }
    bool filled(QAnyStringView control) const { return !Trim(value(control)).isEmpty(); }
    bool checked(QAnyStringView control) const { return m_texts.checked(control.toString()); }

    void raw(const char* text) { m_out += QLatin1String(text); }
    void open(const char* tag) { m_out += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>'); }
    void close(const char* tag) { m_out += QLatin1String("</") + QLatin1String(tag) + QLatin1Char('>'); }
    void element(const char* tag, const QString& converted)
    {
        open(tag);
        m_out += XmlEscape(converted);
        close(tag);
    }
    void fixed(const char* tag, const char* literal) { element(tag, QLatin1String(literal)); }
    void text(const char* tag, QAnyStringView control, TextType type)
    {
        element(tag, Fitted(XmlTextValue(value(control)), type));
    }
    void amount(const char* tag, QAnyStringView control) { element(tag, XmlAmountValue(value(control))); }
    void date(const char* tag, QAnyStringView control) { element(tag, XmlDateValue(value(control))); }
    void code(const char* tag, QAnyStringView control, quint16 n) { element(tag, XmlCodeValue(value(control), n)); }
    void name(const char* tag, QAnyStringView control, TextType type)
    {
        element(tag, Fitted(XmlNameValue(value(control)), type));
    }

    QString result() const { return m_out; }

private:
    const FormTexts& m_texts;
    QString m_out;
};

void writeTransmission(XmlPieces& x)
{
    x.open("DatiTrasmissione");
    x.open("IdTrasmittente");
    x.fixed("IdPaese", "IT");
    x.text("IdCodice", "txtCodFiscTra", kBasic28);
    x.close("IdTrasmittente");
    x.text("ProgressivoInvio", "txtProgressivo", kBasic10);
    x.fixed("FormatoTrasmissione", "FPR12");
    if (x.checked("chkCodiceDest")) {
        x.text("CodiceDestinatario", "txtCodiceDest", kBasic7);
    } else {
        x.fixed("CodiceDestinatario", "0000000");
        x.text("PECDestinatario", "txtPecDest", kEmail);
    }
    x.close("DatiTrasmissione");
}

void writeIssuer(XmlPieces& x)
{
    x.open("CedentePrestatore");
    x.open("DatiAnagrafici");
    x.open("IdFiscaleIVA");
    x.fixed("IdPaese", "IT");
    x.text("IdCodice", "txtIdCodiceDitta", kBasic28);
    x.close("IdFiscaleIVA");
    x.text("CodiceFiscale", "txtCodFiscDitta", kBasic16);
    x.open("Anagrafica");
    if (x.checked("optDenominazioneDitta")) {
        x.name("Denominazione", "txtDenominazioneDitta", kLatin80);
    } else {
        x.text("Nome", "txtNomeDitta", kLatin60);
        x.text("Cognome", "txtCognomeDitta", kLatin60);
    }
    x.close("Anagrafica");
    x.code("RegimeFiscale", "txtRegimeFiscaleDitta", 4);
    x.close("DatiAnagrafici");

    x.open("Sede");
    x.text("Indirizzo", "txtIndirizzoDitta", kLatin60);
    x.text("CAP", "txtCapDitta", kBasic5);
    x.text("Comune", "txtComuneDitta", kLatin60);
    x.code("Provincia", "txtProvDitta", 2);
    x.fixed("Nazione", "IT");
    x.close("Sede");

    if (x.filled("txtUfficioDitta")) {
        x.open("IscrizioneREA");
        x.code("Ufficio", "txtUfficioDitta", 2);
        x.text("NumeroREA", "txtNumeroREADitta", kBasic20);
        if (x.filled("txtCapitaleSociale"))
            x.amount("CapitaleSociale", "txtCapitaleSociale");
        if (x.filled("txtSocioUnico"))
            x.code("SocioUnico", "txtSocioUnico", 2);
        x.code("StatoLiquidazione", "txtStatoLiquidazioneDitta", 2);
        x.close("IscrizioneREA");
    }

    if (x.filled("txtTelefonoDitta") || x.filled("txtEmailDitta")) {
        x.open("Contatti");
        if (x.filled("txtTelefonoDitta"))
            x.text("Telefono", "txtTelefonoDitta", kBasic12);
        if (x.filled("txtEmailDitta"))
            x.text("Email", "txtEmailDitta", kEmail);
        x.close("Contatti");
    }
    x.close("CedentePrestatore");
}

void writeCustomer(XmlPieces& x)
{
    x.open("CessionarioCommittente");
    x.open("DatiAnagrafici");
    if (x.filled("txtIdCodiceCliente")) {
        x.open("IdFiscaleIVA");
        x.code("IdPaese", "txtPaeseCliente", 2);
        x.text("IdCodice", "txtIdCodiceCliente", kBasic28);
        x.close("IdFiscaleIVA");
    }
    if (x.filled("txtCodFiscCliente"))
        x.text("CodiceFiscale", "txtCodFiscCliente", kBasic16);
    x.open("Anagrafica");
    if (x.checked("chkDenominazioneCliente")) {
        x.name("Denominazione", "txtDenominazioneCliente", kLatin80);
    } else {
        x.text("Nome", "txtNomeCliente", kLatin60);
        x.text("Cognome", "txtCognomeCliente", kLatin60);
    }
    x.close("Anagrafica");
    x.close("DatiAnagrafici");

    x.open("Sede");
    x.text("Indirizzo", "txtIndirizzoCliente", kLatin60);
    x.text("CAP", "txtCapCliente", kBasic5);
    x.text("Comune", "txtComuneCliente", kLatin60);
    if (x.filled("txtProvCliente"))
        x.text("Provincia", "txtProvCliente", kBasic2);
    x.code("Nazione", "txtNazioneCliente", 2);
    x.close("Sede");
    x.close("CessionarioCommittente");
}

void writeGeneralData(XmlPieces& x)
{
    x.open("DatiGenerali");
    x.open("DatiGeneraliDocumento");
    x.code("TipoDocumento", "txtTipoDocumento", 4);
    x.code("Divisa", "txtDivisa", 3);
    x.date("Data", "txtData");
    x.text("Numero", "txtNumero", kBasic20);
    if (x.filled("txtImportoBollo")) {
        x.open("DatiBollo");
        x.fixed("BolloVirtuale", "SI");
        x.amount("ImportoBollo", "txtImportoBollo");
        x.close("DatiBollo");
    }
    x.amount("ImportoTotaleDocumento", "lblTotFattura");
    if (x.filled("txtCausale"))
        x.text("Causale", "txtCausale", kLatin200);
    x.close("DatiGeneraliDocumento");
    if (x.filled("txtNumeroDDT") && x.filled("txtDataDDT")) {
        x.open("DatiDDT");
        x.text("NumeroDDT", "txtNumeroDDT", kBasic20);
        x.date("DataDDT", "txtDataDDT");
        x.close("DatiDDT");
    }
    x.close("DatiGenerali");
}

void writeGoodsLine(XmlPieces& x, int line, const QString& number)
{
    const auto control = [line](const char* column) { return FormTexts::line(QLatin1String(column), line); };

    x.open("DettaglioLinee");
    x.element("NumeroLinea", number);
    x.text("Descrizione", control("txtDescBene"), kLatin1000);
    x.amount("Quantita", control("txtQuant"));
    x.amount("PrezzoUnitario", control("txtPrezzoUni"));
    if (x.filled(control("txtPercSconto"))) {
        x.open("ScontoMaggiorazione");
        x.fixed("Tipo", "SC");
        x.amount("Percentuale", control("txtPercSconto"));
        x.close("ScontoMaggiorazione");
    }
    x.amount("PrezzoTotale", control("txtImponibile"));
    if (x.filled(control("txtPercIva"))) {
        x.amount("AliquotaIVA", control("txtPercIva"));
    } else {
        x.fixed("AliquotaIVA", "0.00");
        x.text("Natura", control("txtEsenz"), kBasic4);
    }
    x.close("DettaglioLinee");
}

// Line 01 always; every further line with a unit price, numbered on without gaps.
void writeGoodsLines(XmlPieces& x, FormTexts& texts)
{
    const QString counter = QStringLiteral("lblNumVoce");
    writeGoodsLine(x, 1, QStringLiteral("1"));
    for (int line = 2; line <= 50; ++line) {
        if (Trim(texts.get(QStringLiteral("txtPrezzoUni"), line)).isEmpty())
            continue;
        const QString number = QString::number(TextToInteger(texts.get(counter)) + 1);
        texts.set(counter, number);
        writeGoodsLine(x, line, number);
    }
}

void writeSummary(XmlPieces& x)
{
    struct RateRow {
        const char* rate;
        const char* taxable;
        const char* tax;
        const char* chargeability;
        const char* reference;
    };
    static const RateRow kRateRows[] = {
        {"repIva01", "repImponibile01", "repImposta01", "RepEsigibilita01", "RepRife01"},
        {"repIva02", "repImponibile02", "repImposta02", "RepEsigibilita02", "RepRife02"},
        {"repIva03", "repImponibile03", "repImposta03", "RepEsigibilita03", "RepRife03"},
    };
    for (const RateRow& row : kRateRows) {
        if (!x.filled(row.taxable))
            continue;
        x.open("DatiRiepilogo");
        x.amount("AliquotaIVA", row.rate);
        x.amount("ImponibileImporto", row.taxable);
        // The summary empties a tax that rounds to zero; a rate row still owes its tax element.
        if (x.filled(row.tax))
            x.amount("Imposta", row.tax);
        else
            x.fixed("Imposta", "0.00");
        if (x.filled(row.chargeability))
            x.code("EsigibilitaIVA", row.chargeability, 1);
        if (x.filled(row.reference))
            x.text("RiferimentoNormativo", row.reference, kLatin100);
        x.close("DatiRiepilogo");
    }

    struct NatureRow {
        const char* nature;
        const char* taxable;
        const char* reference;
    };
    static const NatureRow kNatureRows[] = {
        {"N1", "repImponibileN1", "RepRifeN1"}, {"N2", "repImponibileN2", "RepRifeN2"},
        {"N3", "repImponibileN3", "RepRifeN3"}, {"N4", "repImponibileN4", "RepRifeN4"},
        {"N5", "repImponibileN5", "RepRifeN5"}, {"N6", "repImponibileN6", "RepRifeN6"},
        {"N7", "repImponibileN7", "RepRifeN7"},
    };
    for (const NatureRow& row : kNatureRows) {
        if (!x.filled(row.taxable))
            continue;
        x.open("DatiRiepilogo");
        x.fixed("AliquotaIVA", "0.00");
        x.fixed("Natura", row.nature);
        x.amount("ImponibileImporto", row.taxable);
        x.fixed("Imposta", "0.00");
        if (x.filled(row.reference))
            x.text("RiferimentoNormativo", row.reference, kLatin100);
        x.close("DatiRiepilogo");
    }
}

void writePayment(XmlPieces& x)
{
    if (!x.filled("txtCondizioniPagamento") || !x.filled("txtModalitaPagamento") || !x.filled("txtImportoPagamento"))
        return;
    x.open("DatiPagamento");
    x.code("CondizioniPagamento", "txtCondizioniPagamento", 4);
    x.open("DettaglioPagamento");
    if (x.filled("txtBeneficiario"))
        x.text("Beneficiario", "txtBeneficiario", kLatin200);
    x.code("ModalitaPagamento", "txtModalitaPagamento", 4);
    x.amount("ImportoPagamento", "txtImportoPagamento");
    // The field holds at most 27 characters; a shorter text is taken as no IBAN at all.
    if (x.value("txtIBAN").size() == 27)
        x.text("IBAN", "txtIBAN", kBasic34);
    x.close("DettaglioPagamento");
    x.close("DatiPagamento");
}

} // namespace

std::optional<CheckFailure> CheckInvoiceXmlExport(const FormTexts& texts)
{
    for (const ExportCheck& check : kExportChecks) {
        const QString value = texts.get(QLatin1String(check.field));
        const bool fails = check.minimumLength == 0 ? Trim(value).isEmpty() : value.size() < check.minimumLength;
        if (fails)
            return CheckFailure{QString::fromUtf16(check.message), InvoiceSection::Xml, 0, QLatin1String(check.field)};
    }
    return std::nullopt;
}

QString InvoiceXmlFileName(const FormTexts& texts)
{
    return QStringLiteral("IT") + Trim(texts.get(QStringLiteral("txtCodFiscTra"))) + QLatin1Char('_')
        + Trim(texts.get(QStringLiteral("txtProgressivo"))) + QStringLiteral(".xml");
}

QByteArray InvoiceXmlDocument(FormTexts& texts)
{
    texts.set(QStringLiteral("lblNumVoce"), QStringLiteral("1"));
    XmlPieces x(texts);
    x.raw(kDocumentStart);
    x.open("FatturaElettronicaHeader");
    writeTransmission(x);
    writeIssuer(x);
    writeCustomer(x);
    x.close("FatturaElettronicaHeader");

    x.open("FatturaElettronicaBody");
    writeGeneralData(x);
    x.open("DatiBeniServizi");
    writeGoodsLines(x, texts);
    writeSummary(x);
    x.close("DatiBeniServizi");
    writePayment(x);
    x.raw(kDocumentEnd);
    return x.result().toUtf8();
}

bool WriteInvoiceXmlFile(const QString& path, FormTexts& texts)
{
    const QByteArray document = InvoiceXmlDocument(texts);
    // The document reaches `path` only when it is complete: an interrupted write leaves no
    // half-written invoice behind for the user to upload.
    return WriteFileAtomically(path, document);
}

QString InvoiceXmlWriteErrorMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di creare il file XML.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella scelta.");
}

QString XmlTextValue(const QString& value)
{
    return Trim(value);
}

QString XmlAmountValue(const QString& value)
{
    return Trim(value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString XmlDateValue(const QString& value)
{
    const QString t = Trim(value);
    return MidStr(t, 7, 4) + QLatin1Char('-') + MidStr(t, 4, 2) + QLatin1Char('-') + MidStr(t, 1, 2);
}

QString XmlCodeValue(const QString& value, quint16 n)
{
    return LeftStr(Trim(value), n);
}

QString XmlNameValue(const QString& value)
{
    return Trim(value).replace(QLatin1Char('&'), QLatin1Char('e'));
}

QString XmlEscape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
                out += c;
                out += value.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        switch (u) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t': out += c; break;
        default:
            if (u >= 0x20)
                out += c;
        }
    }
    return out;
}

} // namespace tavorin
