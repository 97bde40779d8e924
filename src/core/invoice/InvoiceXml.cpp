#include "core/invoice/InvoiceXml.h"

#include <QAnyStringView>
#include "core/app/PaymentChecks.h"
#include "core/app/TaxCodeChecks.h"
#include "core/storage/AtomicFile.h"
#include "core/common/CharacterForms.h"
#include "core/storage/FileErrors.h"
#include "core/common/GoodsLineRules.h"

#include "core/common/Numbers.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "core/invoice/CodeLists.h"
#include "core/invoice/FatturaPaSchema.h"
#include "core/invoice/HeaderFields.h"
#include "core/invoice/InvoiceRecord.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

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

} // namespace

// What the schema's type of an element asks of its value, beyond the character set and length
// that the writer itself brings a text into.
enum class XmlRule {
    Fixed,            // a literal of the writer's own
    Text,             // at least one character the document keeps
    Telephone,        // 5 to 12 characters
    Email,            // 7 to 256 characters: something, "@", something, a dot, something
    TaxCode,          // 11 to 16 capital letters or digits
    RecipientCode,    // 7 capital letters or digits: 6 name a public office, whose invoices are FPA12
    Postcode,         // 5 digits
    Province,         // an Italian province's two capital letters
    Country,          // a country's two capital letters
    Currency,         // a currency's three capital letters
    DocumentType,     // the code lists' codes
    TaxRegime,
    SoleShareholder,
    LiquidationState,
    Nature,
    Chargeability,    // D, I or S
    PaymentTerms,
    PaymentMethod,
    InvoiceDate,      // a date that exists, from 1970-01-01
    Date,             // a date that exists
    Amount2,          // up to 11 digits, a point and 2 decimals, an optional minus before
    Amount8,          // the same with 2 to 8 decimals
    Quantity,         // up to 12 digits and 2 to 8 decimals, no sign
    Rate,             // up to 3 digits and 2 decimals, at most 100.00
    Iban,             // two letters, two digits, 11 to 30 letters or digits
};

struct XmlValue {
    QString control; // empty for the writer's literals
    QString value;   // as converted, before it is escaped
    XmlRule rule;
};

namespace {

QString Fitted(const QString& converted, TextType type)
{
    // Every character is a single UTF-16 unit once it is in either set.
    return InCharacterSet(converted, type.set).left(type.length);
}

// The document as a sequence of tags and escaped values, with nothing between them.
class XmlPieces {
public:
    explicit XmlPieces(const FormTexts& texts, std::vector<XmlValue>* values = nullptr)
        : m_texts(texts)
        , m_values(values)
    {
    }

    const FormTexts& texts() const { return m_texts; }
    QString value(QAnyStringView control) const { return m_texts.get(control.toString()); }
    bool filled(QAnyStringView control) const { return !Trim(value(control)).isEmpty(); }
    bool checked(QAnyStringView control) const { return m_texts.checked(control.toString()); }

    void raw(const char* text) { m_out += QLatin1String(text); }
    void open(const char* tag) { m_out += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>'); }
    void close(const char* tag) { m_out += QLatin1String("</") + QLatin1String(tag) + QLatin1Char('>'); }
    void element(const char* tag, const QString& converted, QAnyStringView control = {}, XmlRule rule = XmlRule::Fixed)
    {
        if (m_values)
            m_values->push_back({control.toString(), converted, rule});
        open(tag);
        m_out += XmlEscape(converted);
        close(tag);
    }
    void fixed(const char* tag, const char* literal) { element(tag, QLatin1String(literal)); }
    void text(const char* tag, QAnyStringView control, TextType type, XmlRule rule = XmlRule::Text)
    {
        element(tag, Fitted(XmlTextValue(value(control)), type), control, rule);
    }
    void amount(const char* tag, QAnyStringView control, XmlRule rule)
    {
        element(tag, XmlAmountValue(value(control)), control, rule);
    }
    void date(const char* tag, QAnyStringView control, XmlRule rule = XmlRule::Date)
    {
        element(tag, XmlDateValue(value(control)), control, rule);
    }
    void code(const char* tag, QAnyStringView control, quint16 n, XmlRule rule)
    {
        element(tag, XmlCodeValue(value(control), n), control, rule);
    }
    void name(const char* tag, QAnyStringView control, TextType type)
    {
        element(tag, Fitted(XmlNameValue(value(control)), type), control, XmlRule::Text);
    }

    QString result() const { return m_out; }

private:
    const FormTexts& m_texts;
    std::vector<XmlValue>* m_values;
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
        x.text("CodiceDestinatario", "txtCodiceDest", kBasic7, XmlRule::RecipientCode);
    } else {
        x.fixed("CodiceDestinatario", "0000000");
        x.text("PECDestinatario", "txtPecDest", kEmail, XmlRule::Email);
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
    x.text("CodiceFiscale", "txtCodFiscDitta", kBasic16, XmlRule::TaxCode);
    x.open("Anagrafica");
    if (x.checked("optDenominazioneDitta")) {
        x.name("Denominazione", "txtDenominazioneDitta", kLatin80);
    } else {
        x.text("Nome", "txtNomeDitta", kLatin60);
        x.text("Cognome", "txtCognomeDitta", kLatin60);
    }
    x.close("Anagrafica");
    x.code("RegimeFiscale", "txtRegimeFiscaleDitta", 4, XmlRule::TaxRegime);
    x.close("DatiAnagrafici");

    x.open("Sede");
    x.text("Indirizzo", "txtIndirizzoDitta", kLatin60);
    x.text("CAP", "txtCapDitta", kBasic5, XmlRule::Postcode);
    x.text("Comune", "txtComuneDitta", kLatin60);
    x.code("Provincia", "txtProvDitta", 2, XmlRule::Province);
    x.fixed("Nazione", "IT");
    x.close("Sede");

    if (x.filled("txtUfficioDitta")) {
        x.open("IscrizioneREA");
        x.code("Ufficio", "txtUfficioDitta", 2, XmlRule::Province);
        x.text("NumeroREA", "txtNumeroREADitta", kBasic20);
        if (x.filled("txtCapitaleSociale"))
            x.amount("CapitaleSociale", "txtCapitaleSociale", XmlRule::Amount2);
        if (x.filled("txtSocioUnico"))
            x.code("SocioUnico", "txtSocioUnico", 2, XmlRule::SoleShareholder);
        x.code("StatoLiquidazione", "txtStatoLiquidazioneDitta", 2, XmlRule::LiquidationState);
        x.close("IscrizioneREA");
    }

    if (x.filled("txtTelefonoDitta") || x.filled("txtEmailDitta")) {
        x.open("Contatti");
        if (x.filled("txtTelefonoDitta"))
            x.text("Telefono", "txtTelefonoDitta", kBasic12, XmlRule::Telephone);
        if (x.filled("txtEmailDitta"))
            x.text("Email", "txtEmailDitta", kEmail, XmlRule::Email);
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
        x.code("IdPaese", "txtPaeseCliente", 2, XmlRule::Country);
        x.text("IdCodice", "txtIdCodiceCliente", kBasic28);
        x.close("IdFiscaleIVA");
    }
    if (x.filled("txtCodFiscCliente"))
        x.text("CodiceFiscale", "txtCodFiscCliente", kBasic16, XmlRule::TaxCode);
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
    x.text("CAP", "txtCapCliente", kBasic5, XmlRule::Postcode);
    x.text("Comune", "txtComuneCliente", kLatin60);
    if (x.filled("txtProvCliente"))
        x.text("Provincia", "txtProvCliente", kBasic2, XmlRule::Province);
    x.code("Nazione", "txtNazioneCliente", 2, XmlRule::Country);
    x.close("Sede");
    x.close("CessionarioCommittente");
}

void writeGeneralData(XmlPieces& x)
{
    x.open("DatiGenerali");
    x.open("DatiGeneraliDocumento");
    x.code("TipoDocumento", "txtTipoDocumento", 4, XmlRule::DocumentType);
    x.code("Divisa", "txtDivisa", 3, XmlRule::Currency);
    x.date("Data", "txtData", XmlRule::InvoiceDate);
    x.text("Numero", "txtNumero", kBasic20);
    if (x.filled("txtImportoBollo")) {
        x.open("DatiBollo");
        x.fixed("BolloVirtuale", "SI");
        x.amount("ImportoBollo", "txtImportoBollo", XmlRule::Amount2);
        x.close("DatiBollo");
    }
    x.amount("ImportoTotaleDocumento", "lblTotFattura", XmlRule::Amount2);
    if (x.filled("txtCausale"))
        x.text("Causale", "txtCausale", kLatin200);
    x.close("DatiGeneraliDocumento");
    if (x.filled("txtNumeroDDT") && x.filled("txtDataDDT")) {
        x.open("DatiDDT");
        x.text("NumeroDDT", "txtNumeroDDT", kBasic20);
        x.date("DataDDT", "txtDataDDT", XmlRule::Date);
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
    x.amount("Quantita", control("txtQuant"), XmlRule::Quantity);
    x.amount("PrezzoUnitario", control("txtPrezzoUni"), XmlRule::Amount8);
    if (x.filled(control("txtPercSconto"))) {
        x.open("ScontoMaggiorazione");
        x.fixed("Tipo", "SC");
        x.amount("Percentuale", control("txtPercSconto"), XmlRule::Rate);
        x.close("ScontoMaggiorazione");
    }
    x.amount("PrezzoTotale", control("txtImponibile"), XmlRule::Amount8);
    if (x.filled(control("txtPercIva"))) {
        x.amount("AliquotaIVA", control("txtPercIva"), XmlRule::Rate);
    } else {
        x.fixed("AliquotaIVA", "0.00");
        x.text("Natura", control("txtEsenz"), kBasic4, XmlRule::Nature);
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
        x.amount("AliquotaIVA", row.rate, XmlRule::Rate);
        x.amount("ImponibileImporto", row.taxable, XmlRule::Amount2);
        // The summary empties a tax that rounds to zero; a rate row still owes its tax element.
        if (x.filled(row.tax))
            x.amount("Imposta", row.tax, XmlRule::Amount2);
        else
            x.fixed("Imposta", "0.00");
        if (x.filled(row.chargeability))
            x.code("EsigibilitaIVA", row.chargeability, 1, XmlRule::Chargeability);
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
        x.amount("ImponibileImporto", row.taxable, XmlRule::Amount2);
        x.fixed("Imposta", "0.00");
        if (x.filled(row.reference))
            x.text("RiferimentoNormativo", row.reference, kLatin100);
        x.close("DatiRiepilogo");
    }
}

// The payment data the clerk may fill, as the data check names them; the first three are what the
// file needs to carry any of them.
struct PaymentField {
    const char* control;
    const char16_t* name;    // in a list of what was filled
    const char16_t* missing; // after "senza"
};
const PaymentField kPaymentFields[] = {
    {"txtCondizioniPagamento", u"condizioni", u"le condizioni di pagamento"},
    {"txtModalitaPagamento", u"modalità", u"la modalità di pagamento"},
    {"txtImportoPagamento", u"importo", u"l'importo del pagamento"},
    {"txtBeneficiario", u"beneficiario", nullptr},
    {"txtIBAN", u"IBAN", nullptr},
};

bool Filled(const FormTexts& texts, const char* control) { return !Trim(texts.get(QLatin1String(control))).isEmpty(); }

// The file carries payment data only with its terms, method and amount.
bool PaymentWritten(const FormTexts& texts)
{
    for (const PaymentField& f : kPaymentFields)
        if (f.missing && !Filled(texts, f.control))
            return false;
    return true;
}

// The field holds at most 27 characters; a shorter text is taken as no IBAN at all.
bool IbanWritten(const FormTexts& texts) { return texts.get(QStringLiteral("txtIBAN")).size() == 27; }

void writePayment(XmlPieces& x)
{
    if (!PaymentWritten(x.texts()))
        return;
    x.open("DatiPagamento");
    x.code("CondizioniPagamento", "txtCondizioniPagamento", 4, XmlRule::PaymentTerms);
    x.open("DettaglioPagamento");
    if (x.filled("txtBeneficiario"))
        x.text("Beneficiario", "txtBeneficiario", kLatin200);
    x.code("ModalitaPagamento", "txtModalitaPagamento", 4, XmlRule::PaymentMethod);
    x.amount("ImportoPagamento", "txtImportoPagamento", XmlRule::Amount2);
    if (IbanWritten(x.texts()))
        x.text("IBAN", "txtIBAN", kBasic34, XmlRule::Iban);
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
    // The fields may have changed since the data check.
    return CheckInvoiceXmlValues(texts, InvoiceSection::Xml);
}

namespace {

QString BuildDocument(FormTexts& texts, std::vector<XmlValue>* values)
{
    texts.set(QStringLiteral("lblNumVoce"), QStringLiteral("1"));
    XmlPieces x(texts, values);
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
    return x.result();
}

// What the document keeps of a converted value: XmlEscape leaves out the characters XML forbids.
QString Kept(const QString& value)
{
    QString kept;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += value.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != '\t' && u != '\n' && u != '\r'))
            continue;
        kept += c;
    }
    return kept;
}

bool Matches(const QString& value, const char* pattern)
{
    const QRegularExpression re(QStringLiteral("\\A(?:%1)\\z").arg(QLatin1String(pattern)));
    return re.match(value).hasMatch();
}

bool InList(CodeList list, const QString& code)
{
    if (code.isEmpty())
        return false;
    for (const QString& row : CodeListRows(list)) {
        if (row.startsWith(code + QStringLiteral(" - ")))
            return true;
    }
    return false;
}

bool ValidDate(const QString& value, bool fromEpoch)
{
    if (!Matches(value, "[0-9]{4}-[0-9]{2}-[0-9]{2}"))
        return false;
    const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date.year() >= 1 && (!fromEpoch || date >= QDate(1970, 1, 1));
}

// A nature the exchange system refuses without its sub-code (N2.1, N3.4, N6.3, ...), which the
// FatturaPA 1.2 file this program writes cannot carry: the schema takes the code, the exchange
// system does not.
bool NeedsSubCode(const QString& nature)
{
    return nature == QLatin1String("N2") || nature == QLatin1String("N3") || nature == QLatin1String("N6");
}

// The lengths, in characters, a value of a rule may have: those of the schema's type, the longest
// no more than the invoice record keeps of the control the value comes from, since the file is made
// of the stored invoice and a longer text never reaches it (an issuer e-mail keeps 120 of the 256).
// Of an IBAN, the characters after its two letters and two digits. None for a rule of no length.
struct Lengths {
    int shortest;
    int longest;
    int uncounted = 0; // the characters before those counted
};
std::optional<Lengths> KeptLengths(XmlRule rule, const QString& control)
{
    std::optional<Lengths> lengths;
    switch (rule) {
    case XmlRule::Telephone: lengths = Lengths{5, 12}; break;
    case XmlRule::Email: lengths = Lengths{7, 256}; break;
    case XmlRule::TaxCode: lengths = Lengths{11, 16}; break;
    case XmlRule::RecipientCode: lengths = Lengths{7, 7}; break;
    case XmlRule::Postcode: lengths = Lengths{5, 5}; break;
    case XmlRule::Iban: lengths = Lengths{11, 30, 4}; break;
    default: return std::nullopt;
    }
    const std::vector<QString>& controls = InvoiceRecord::Controls();
    const auto field = std::find(controls.begin(), controls.end(), control);
    if (field != controls.end()) {
        const int width = InvoiceRecord::Layout().fields()[size_t(field - controls.begin())].width;
        lengths->longest = std::min(lengths->longest, width - lengths->uncounted);
    }
    return lengths;
}

// How a requirement says lengths: "da 7 a 120", or "da 7" for one length.
QString LengthsText(const Lengths& lengths)
{
    if (lengths.shortest == lengths.longest)
        return QStringLiteral("da %1").arg(lengths.shortest);
    return QStringLiteral("da %1 a %2").arg(lengths.shortest).arg(lengths.longest);
}

// Whether the schema's type of the element takes the value as the document will hold it, and the
// exchange system after it.
bool Valid(const XmlValue& v)
{
    const QString value = Kept(v.value);
    if (const std::optional<Lengths> lengths = KeptLengths(v.rule, v.control)) {
        const qsizetype counted = value.size() - lengths->uncounted;
        if (counted < lengths->shortest || counted > lengths->longest)
            return false;
    }
    switch (v.rule) {
    case XmlRule::Fixed: return true;
    case XmlRule::Text: return !value.isEmpty();
    case XmlRule::Telephone: return true;
    case XmlRule::Email: return Matches(value, "[^\\n\\r]+@[^\\n\\r]+[.]+[^\\n\\r]+");
    case XmlRule::TaxCode: return Matches(value, "[A-Z0-9]+");
    case XmlRule::RecipientCode: return Matches(value, "[A-Z0-9]+");
    case XmlRule::Postcode: return Matches(value, "[0-9]+");
    case XmlRule::Province: return Matches(value, "[A-Z]{2}") && InList(CodeList::Provinces, value);
    case XmlRule::Country: return Matches(value, "[A-Z]{2}") && InList(CodeList::Countries, value);
    case XmlRule::Currency: return Matches(value, "[A-Z]{3}") && InList(CodeList::Currencies, value);
    case XmlRule::DocumentType: return InList(CodeList::DocumentTypes, value);
    case XmlRule::TaxRegime: return InList(CodeList::TaxRegimes, value);
    case XmlRule::SoleShareholder: return InList(CodeList::SoleShareholder, value);
    case XmlRule::LiquidationState: return InList(CodeList::LiquidationStates, value);
    case XmlRule::Nature: return InList(CodeList::VatNatures, value) && !NeedsSubCode(value);
    case XmlRule::Chargeability: return Matches(value, "[DIS]");
    case XmlRule::PaymentTerms: return InList(CodeList::PaymentTerms, value);
    case XmlRule::PaymentMethod: return InList(CodeList::PaymentMethods, value);
    case XmlRule::InvoiceDate: return ValidDate(value, true);
    case XmlRule::Date: return ValidDate(value, false);
    case XmlRule::Amount2: return Matches(value, "-?[0-9]{1,11}\\.[0-9]{2}");
    case XmlRule::Amount8: return Matches(value, "-?[0-9]{1,11}\\.[0-9]{2,8}");
    case XmlRule::Quantity: return Matches(value, "[0-9]{1,12}\\.[0-9]{2,8}");
    case XmlRule::Rate: return Matches(value, "[0-9]{1,3}\\.[0-9]{2}") && value.toDouble() <= 100.0;
    case XmlRule::Iban: return Matches(value, "[a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]*");
    }
    return false;
}

// What the field must hold, said as the warnings of the data check say it, of the value as the
// document would hold it; the lengths are those the program keeps (KeptLengths).
QString Requirement(const XmlValue& v)
{
    const QString value = Kept(v.value);
    const std::optional<Lengths> kept = KeptLengths(v.rule, v.control);
    const QString lengths = kept ? LengthsText(*kept) : QString();
    switch (v.rule) {
    case XmlRule::Fixed:
    case XmlRule::Text: return QStringLiteral("deve contenere almeno un carattere che il file XML possa riportare.");
    case XmlRule::Telephone: return QStringLiteral("deve essere composto %1 caratteri.").arg(lengths);
    case XmlRule::Email:
        return QStringLiteral("deve contenere un indirizzo di posta elettronica valido, %1 caratteri "
                              "(ad esempio nome@dominio.it).")
            .arg(lengths);
    case XmlRule::TaxCode: return QStringLiteral("deve essere composto %1 lettere maiuscole o cifre.").arg(lengths);
    case XmlRule::RecipientCode: {
        const QString requirement = QStringLiteral("deve essere composto %1 lettere maiuscole o cifre.").arg(lengths);
        // Only a code of 6 characters is a public office's; any other is mistyped.
        if (value.size() != 6)
            return requirement;
        return requirement + QStringLiteral("\n\r\n\rUn codice di 6 caratteri è quello di un ufficio della Pubblica "
                                            "Amministrazione: le fatture alla Pubblica Amministrazione (formato "
                                            "FPA12) non si creano con questo programma.");
    }
    case XmlRule::Postcode: return QStringLiteral("deve essere composto %1 cifre.").arg(lengths);
    case XmlRule::Province: return QStringLiteral("deve contenere la sigla di una provincia italiana (due lettere maiuscole).");
    case XmlRule::Country: return QStringLiteral("deve contenere il codice di un Paese dell'elenco (due lettere maiuscole).");
    case XmlRule::Currency: return QStringLiteral("deve contenere il codice di una divisa dell'elenco (tre lettere maiuscole).");
    case XmlRule::DocumentType:
    case XmlRule::TaxRegime:
    case XmlRule::SoleShareholder:
    case XmlRule::LiquidationState:
    case XmlRule::Nature:
    case XmlRule::Chargeability:
    case XmlRule::PaymentTerms:
    case XmlRule::PaymentMethod: return QStringLiteral("deve contenere un codice del relativo elenco.");
    case XmlRule::InvoiceDate:
        return QStringLiteral("deve contenere una data esistente, non anteriore al 01/01/1970, nella forma gg/mm/aaaa.");
    case XmlRule::Date: return QStringLiteral("deve contenere una data esistente nella forma gg/mm/aaaa.");
    case XmlRule::Amount2:
        return QStringLiteral("deve contenere un importo di al massimo 11 cifre intere e 2 decimali, senza punti.");
    case XmlRule::Amount8:
        return QStringLiteral("deve contenere un importo di al massimo 11 cifre intere e da 2 a 8 decimali, senza punti.");
    case XmlRule::Quantity:
        return QStringLiteral("deve contenere una quantità non negativa di al massimo 12 cifre intere e da 2 a 8 "
                              "decimali.");
    case XmlRule::Rate: return PercentRequirement();
    case XmlRule::Iban:
        return QStringLiteral("deve contenere un IBAN valido: due lettere, due cifre e %1 lettere o cifre.").arg(lengths);
    }
    return QString();
}

struct GoodsColumnName {
    const char* prefix;
    const char16_t* name;
};
const GoodsColumnName kGoodsColumnNames[] = {
    {"txtQuant", u"la quantità"},          {"txtDescBene", u"la descrizione"},
    {"txtPrezzoUni", u"il prezzo unitario"}, {"txtPercSconto", u"lo sconto"},
    {"txtImponibile", u"l'imponibile"},    {"txtPercIva", u"l'aliquota IVA"},
    {"txtEsenz", u"la natura IVA"},
};

// How a warning names a header field: by its caption, and whose it is.
QString FieldSubject(const HeaderField& field)
{
    QString subject = QStringLiteral("il campo \"%1\"").arg(CaptionInSentence(field.caption));
    if (field.section == InvoiceSection::Issuer)
        subject += QStringLiteral(" della Ditta emittente");
    else if (field.section == InvoiceSection::Customer)
        subject += QStringLiteral(" del cliente");
    return subject;
}

// The warning, the section and the focus of a value the schema would refuse.
CheckFailure ValueFailure(const XmlValue& v, InvoiceSection home)
{
    const QString& control = v.control;
    CheckFailure failure{QString(), home, 0, control};
    QString subject;
    QString afterwards;
    const QString storedOnly = QStringLiteral(
        "\n\r\n\rIl dato proviene dalla scheda archiviata o dalle impostazioni e nella finestra non si scrive a mano: ");

    if (const HeaderField* field = FindHeaderField(control)) {
        subject = FieldSubject(*field);
        if (field->section)
            failure.section = *field->section;
        if (field->keyRule == HeaderKeyRule::Date)
            afterwards = storedOnly + QStringLiteral("sceglierla di nuovo con il calendario.");
        else if (field->readOnly())
            afterwards = storedOnly + QStringLiteral("sceglierlo di nuovo dal relativo elenco.");
    } else if (control.startsWith(QStringLiteral("rep")) || control.startsWith(QStringLiteral("Rep"))) {
        subject = QStringLiteral("un importo del riepilogo IVA");
        failure.section = InvoiceSection::Summary;
        if (control.startsWith(QStringLiteral("RepRife")))
            subject = QStringLiteral("un riferimento normativo del riepilogo IVA");
        else if (control.startsWith(QStringLiteral("RepEsigibilita")))
            subject = QStringLiteral("un'esigibilità IVA del riepilogo");
        else
            afterwards = QStringLiteral("\n\r\n\rRidurre le quantità o i prezzi delle linee.");
    } else if (control == QStringLiteral("lblTotFattura")) {
        subject = QStringLiteral("il totale della fattura");
        failure.section = InvoiceSection::Goods;
        failure.goodsPage = 1;
        failure.focus = QStringLiteral("txtQuant01");
        afterwards = QStringLiteral("\n\r\n\rRidurre le quantità o i prezzi delle linee.");
    } else {
        for (const GoodsColumnName& column : kGoodsColumnNames) {
            const QString prefix = QLatin1String(column.prefix);
            if (!control.startsWith(prefix))
                continue;
            const int line = control.mid(prefix.size()).toInt();
            subject = QString::fromUtf16(column.name) + QStringLiteral(" della linea ") + LineSuffix(line);
            failure.section = InvoiceSection::Goods;
            failure.goodsPage = (line - 1) / 10 + 1;
            if (prefix == QStringLiteral("txtImponibile")) {
                failure.focus = FormTexts::line(QStringLiteral("txtQuant"), line);
                afterwards = QStringLiteral("\n\r\n\rRidurre la quantità o il prezzo unitario.");
            } else if (prefix == QStringLiteral("txtPercIva") || prefix == QStringLiteral("txtEsenz")) {
                afterwards = storedOnly + QStringLiteral("sceglierla di nuovo dall'elenco della linea.");
            }
            break;
        }
    }
    if (Trim(v.value).isEmpty())
        failure.message = QStringLiteral("Attenzione: è obbligatorio indicare ") + subject + QLatin1Char('.') + afterwards;
    else if (v.rule == XmlRule::Nature && NeedsSubCode(Kept(v.value)))
        failure.message =
            QStringLiteral("Attenzione: %1 (\"%2\") non è accettata dal Sistema di Interscambio senza il sottocodice "
                           "(ad esempio %2.1), che il file XML creato da questo programma (formato FatturaPA 1.2) non "
                           "può riportare.\n\r\n\rScegliere per la linea la natura o l'aliquota IVA adatta "
                           "all'operazione: con la natura %2 la fattura non si può creare con questo programma.")
                .arg(subject, Kept(v.value));
    else
        failure.message =
            QStringLiteral("Attenzione: ") + subject + QLatin1Char(' ') + Requirement(v) + afterwards;
    return failure;
}

// What the clerk filled of the payment data that the file would leave out without a word: payment
// data without the terms, method or amount the file needs to carry any of it, or an IBAN that is no
// IBAN the file takes. Told by name, with the section and the field to complete or correct.
std::optional<CheckFailure> DroppedPaymentChoice(const FormTexts& texts)
{
    QStringList filled;
    QStringList missing;
    QString focus;
    for (const PaymentField& f : kPaymentFields) {
        const QString value = Trim(texts.get(QLatin1String(f.control)));
        if (!value.isEmpty())
            filled << QStringLiteral("%1 \"%2\"").arg(QString::fromUtf16(f.name), value);
        else if (f.missing) {
            missing << QString::fromUtf16(f.missing);
            if (focus.isEmpty())
                focus = QLatin1String(f.control);
        }
    }
    if (!filled.isEmpty() && !missing.isEmpty())
        return CheckFailure{QStringLiteral("Attenzione: i dati di pagamento indicati (%1) non possono essere riportati "
                                           "nel file XML senza %2.\n\r\n\rCompletare i dati di pagamento oppure "
                                           "cancellarli.")
                                .arg(filled.join(QStringLiteral(", ")), JoinedWithAnd(missing)),
                            InvoiceSection::OtherData, 0, focus};
    const QString iban = Trim(texts.get(QStringLiteral("txtIBAN")));
    if (!iban.isEmpty() && (!IbanWritten(texts) || !CheckIban(iban)))
        return CheckFailure{QStringLiteral("Attenzione: il campo \"IBAN\" (\"%1\") non contiene un IBAN valido di 27 "
                                           "caratteri e il file XML non può riportarlo.\n\r\n\rCorreggerlo oppure "
                                           "cancellarlo.")
                                .arg(iban),
                            InvoiceSection::OtherData, 0, QStringLiteral("txtIBAN")};
    return std::nullopt;
}

const QString kIssuerVatNumber = QStringLiteral("txtIdCodiceDitta");
const QString kCustomerId = QStringLiteral("txtIdCodiceCliente");
const QString kCustomerIdCountry = QStringLiteral("txtPaeseCliente");

QString Caption(const QString& control) { return CaptionInSentence(FindHeaderField(control)->caption); }

// An Italian VAT number as the exchange system checks it: 11 digits, the last of them the check
// digit of the first ten. The schema takes any 1 to 28 characters, so only this tells the clerk
// before the file is refused.
std::optional<CheckFailure> WrongItalianVatNumber(const XmlValue& v, const QString& advice)
{
    if (CheckPartitaIva(v.value))
        return std::nullopt;
    const HeaderField& field = *FindHeaderField(v.control);
    const bool elevenDigits = v.value.size() == 11 && IsAllDigits(v.value);
    const QString fault = elevenDigits
        ? QStringLiteral("non contiene una partita IVA italiana valida: l'ultima cifra non è quella di controllo "
                         "delle prime dieci.")
        : QStringLiteral("deve contenere una partita IVA italiana di 11 cifre.");
    return CheckFailure{QStringLiteral("Attenzione: %1 (\"%2\") %3\n\r\n\rIl Sistema di Interscambio rifiuterebbe il "
                                       "file XML: %4")
                            .arg(FieldSubject(field), v.value, fault, advice),
                        *field.section, 0, v.control};
}

// What marks the customer's seat as abroad: the province "EE" of a customer card (Estero) or the
// nation picked in the invoice; empty for a seat in Italy.
QString SeatAbroad(const FormTexts& texts)
{
    const QString province = XmlTextValue(texts.get(QStringLiteral("txtProvCliente")));
    if (province.compare(QLatin1String("EE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("provincia \"%1\"").arg(province);
    const QString nation = texts.get(QStringLiteral("txtNazioneCliente"));
    const QString code = XmlCodeValue(nation, 2);
    // A nation not in the list is told at its own field, further on in the document.
    if (code != QLatin1String("IT") && InList(CodeList::Countries, code))
        return QStringLiteral("nazione \"%1\"").arg(Trim(nation));
    return QString();
}

// The warning of a value the schema or the exchange system would refuse, with what the rest of the
// document says of it: a postcode of a customer whose seat is abroad is told with the one the
// exchange system asks of an address abroad.
CheckFailure ValueFailure(const XmlValue& v, InvoiceSection home, const FormTexts& texts)
{
    CheckFailure failure = ValueFailure(v, home);
    if (v.rule == XmlRule::Postcode && v.control == QLatin1String("txtCapCliente")) {
        if (const QString abroad = SeatAbroad(texts); !abroad.isEmpty())
            failure.message += QStringLiteral("\n\r\n\rIl cliente ha sede all'estero (%1): per un indirizzo estero il "
                                              "Sistema di Interscambio chiede il CAP \"00000\".")
                                   .arg(abroad);
    }
    return failure;
}

// A VAT identifier of the document as the exchange system checks it. The issuer's is always
// Italian. The customer's goes under the country of "Paese": under IT it must be an Italian VAT
// number, and a customer whose seat is abroad has none there (a customer card keeps only the digits
// of a foreign VAT number, and picking the card leaves "Paese" as it was).
std::optional<CheckFailure> WrongVatIdentifier(const XmlValue& v, const FormTexts& texts)
{
    if (v.control == kIssuerVatNumber)
        return WrongItalianVatNumber(v, QStringLiteral("correggere la partita IVA."));
    if (v.control != kCustomerId || XmlCodeValue(texts.get(kCustomerIdCountry), 2) != QLatin1String("IT"))
        return std::nullopt;
    if (const QString abroad = SeatAbroad(texts); !abroad.isEmpty()) {
        const HeaderField& country = *FindHeaderField(kCustomerIdCountry);
        return CheckFailure{
            QStringLiteral("Attenzione: il cliente ha sede all'estero (%1), ma %2 indica l'Italia: l'identificativo "
                           "fiscale \"%3\" sarebbe riportato nel file XML come partita IVA italiana e il Sistema di "
                           "Interscambio rifiuterebbe il file.\n\r\n\rScegliere nel campo \"%4\" il Paese che ha "
                           "attribuito l'identificativo fiscale del cliente e indicare nel campo \"%5\" l'identificativo "
                           "completo.")
                .arg(abroad, FieldSubject(country), v.value, Caption(kCustomerIdCountry), Caption(kCustomerId)),
            InvoiceSection::Customer, 0, kCustomerIdCountry};
    }
    return WrongItalianVatNumber(v, QStringLiteral("correggere la partita IVA oppure, per un identificativo fiscale "
                                                   "estero, scegliere nel campo \"%1\" il Paese che lo ha attribuito.")
                                        .arg(Caption(kCustomerIdCountry)));
}

} // namespace

QByteArray InvoiceXmlDocument(FormTexts& texts)
{
    return BuildDocument(texts, nullptr).toUtf8();
}

std::optional<CheckFailure> CheckInvoiceXmlValues(const FormTexts& texts, InvoiceSection home)
{
    FormTexts copy = texts;
    std::vector<XmlValue> values;
    BuildDocument(copy, &values);
    for (const XmlValue& v : values) {
        if (!Valid(v))
            return ValueFailure(v, home, texts);
        if (auto wrong = WrongVatIdentifier(v, texts))
            return wrong;
    }
    return DroppedPaymentChoice(texts);
}

FileFailure WriteInvoiceXmlFile(const QString& path, FormTexts& texts)
{
    std::vector<XmlValue> values;
    const QByteArray document = BuildDocument(texts, &values).toUtf8();
    // The last guards: a value the data check refuses, and a document the schema refuses, are never
    // written, whatever let them through. The schema takes a public office's recipient code, which
    // the exchange system refuses in this format.
    for (const XmlValue& v : values) {
        if (!Valid(v))
            return {.reason = ValueFailure(v, InvoiceSection::Xml, texts).message};
    }
    if (const QString refused = FatturaPaSchemaErrors(document); !refused.isEmpty())
        return {.reason = QStringLiteral("Il file XML non rispetta lo schema FatturaPA: %1").arg(refused.trimmed())};
    // The document reaches `path` only when it is complete: an interrupted write leaves no
    // half-written invoice behind for the user to upload.
    return WriteFileAtomically(path, document);
}

QString InvoiceXmlWriteErrorMessage(const FileFailure& failure)
{
    if (failure.unconfirmed)
        return failure.reason;
    if (failure.busy) // the old file, written over in a folder that makes no new one
        return FileFailureMessage(failure);
    return FileFailureBox(QStringLiteral("Attenzione: il sistema non permette di creare il file XML."),
                          QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella scelta."),
                          failure.reason, failure.errorNumber);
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
