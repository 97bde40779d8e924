#include "core/invoice/InvoiceCheckRun.h"

#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceXml.h"

#include <QSet>
#include <algorithm>

namespace tavorin {

const InvoiceCheckProfile& InvoiceCheckProfile::of(InvoiceCheckMode mode)
{
    static const InvoiceCheckProfile summary{
        InvoiceSection::Summary,
        true,
        false,
        false,
        QString(),
        false,
        QStringLiteral("Controlla i dati immessi nei campi e visualizza il riepilogo degli importi totali."),
    };
    static const InvoiceCheckProfile dataCheck{
        InvoiceSection::Xml,
        false,
        true,
        true,
        QStringLiteral("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML."),
        true,
        QStringLiteral("Controlla di aver inserito tutti i dati richiesti nei campi di testo."),
    };
    return mode == InvoiceCheckMode::Summary ? summary : dataCheck;
}

namespace {

const QString kNoTotal = QStringLiteral("---");
constexpr int kGoodsLines = 50;
constexpr int kLinesPerPage = 10;

enum class HeaderRule {
    Filled,                // the field must be filled
    FilledWhenTicked,      // the field must be filled when the option `other` is on
    FilledWhenOfficeGiven, // the field must be filled when `other` (the REA office) is filled
    OneOfTwoFilled,        // the field or `other` must be filled
    PecRecipientCode,      // not a check: a PEC delivery takes the recipient code "0000000"
};

struct HeaderCheck {
    HeaderRule rule;
    const char* field; // also the control that takes the focus
    const char* other;
    std::optional<InvoiceSection> section; // none: the document strip, visible in every section
    const char* message;
};

// In the order the user is told about them: the first failing one is the one reported.
const HeaderCheck kHeaderChecks[] = {
    {HeaderRule::Filled, "txtTipoDocumento", nullptr, std::nullopt,
     "Attenzione: è obbligatorio indicare la tipologia di documento."},
    {HeaderRule::Filled, "txtNumero", nullptr, std::nullopt,
     "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento."},
    {HeaderRule::Filled, "txtData", nullptr, std::nullopt,
     "Attenzione: è obbligatorio indicare la data di emissione del documento."},
    {HeaderRule::Filled, "txtDivisa", nullptr, std::nullopt,
     "Attenzione: è obbligatorio indicare il tipo di valuta utilizzata per esprimere gli importi."},
    {HeaderRule::FilledWhenTicked, "txtDenominazioneDitta", "optDenominazioneDitta", InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente oppure togliere il segno di "
     "spunta dalla corrispondente casella per l'inserimento nel file XML."},
    {HeaderRule::FilledWhenTicked, "txtCognomeDitta", "optCognomeDitta", InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare cognome e nome del titolare della Ditta emittente oppure togliere il "
     "segno di spunta dalla corrispondente casella per l'inserimento nel file XML."},
    {HeaderRule::Filled, "txtIdCodiceDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare la partita IVA della Ditta emittente."},
    {HeaderRule::Filled, "txtCodFiscDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare il codice fiscale della Ditta emittente."},
    {HeaderRule::Filled, "txtRegimeFiscaleDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare il Regime Fiscale della Ditta emittente."},
    {HeaderRule::Filled, "txtIndirizzoDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare l'indirizzo e numero civico della sede legale della Ditta emittente."},
    {HeaderRule::Filled, "txtComuneDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare il Comune in cui è ubicata la sede legale della Ditta emittente."},
    {HeaderRule::Filled, "txtCapDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare il CAP del Comune in cui è ubicata la sede legale della Ditta "
     "emittente."},
    {HeaderRule::Filled, "txtProvDitta", nullptr, InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare la provincia in cui è ubicata la sede legale della Ditta emittente."},
    {HeaderRule::FilledWhenOfficeGiven, "txtNumeroREADitta", "txtUfficioDitta", InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare il Numero REA della Ditta emittente oppure cancellare la provincia "
     "ove ha sede l'Ufficio del Registro delle Imprese."},
    {HeaderRule::FilledWhenOfficeGiven, "txtStatoLiquidazioneDitta", "txtUfficioDitta", InvoiceSection::Issuer,
     "Attenzione: è obbligatorio indicare lo Stato di Liquidazione della Ditta emittente oppure cancellare la "
     "provincia ove ha sede l'Ufficio del Registro delle Imprese."},
    {HeaderRule::FilledWhenTicked, "txtDenominazioneCliente", "chkDenominazioneCliente", InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente oppure togliere il segno di "
     "spunta dalla corrispondente casella per l'inserimento nel file XML."},
    {HeaderRule::FilledWhenTicked, "txtCognomeCliente", "chkCognomeCliente", InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare cognome e nome del cliente oppure togliere il segno di spunta dalla "
     "corrispondente casella per l'inserimento nel file XML."},
    {HeaderRule::OneOfTwoFilled, "txtIdCodiceCliente", "txtCodFiscCliente", InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare la partita IVA e/o il codice fiscale del cliente."},
    {HeaderRule::Filled, "txtPaeseCliente", nullptr, InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare il codice del Paese assegnante l'identifcativo fiscale del cliente."},
    {HeaderRule::FilledWhenTicked, "txtCodiceDest", "chkCodiceDest", InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare il Codice Destinatario del cliente oppure togliere il segno di spunta "
     "dalla corrispondente casella per l'inserimento nel file XML."},
    {HeaderRule::FilledWhenTicked, "txtPecDest", "chkPecDest", InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare l'indirizzo della PEC del cliente oppure togliere il segno di spunta "
     "dalla corrispondente casella per l'inserimento nel file XML."},
    {HeaderRule::PecRecipientCode, "txtCodiceDest", "chkPecDest", std::nullopt, nullptr},
    {HeaderRule::Filled, "txtIndirizzoCliente", nullptr, InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare l'indirizzo e numero civico del cliente."},
    {HeaderRule::Filled, "txtComuneCliente", nullptr, InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare il Comune in cui risiede il cliente."},
    {HeaderRule::Filled, "txtCapCliente", nullptr, InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare il CAP del Comune in cui risiede il cliente."},
    {HeaderRule::Filled, "txtNazioneCliente", nullptr, InvoiceSection::Customer,
     "Attenzione: è obbligatorio indicare la nazione in cui risiede il cliente."},
};

const char* const kFirstLineMessage =
    "Attenzione: è obbligatorio compilare la prima linea relativa ai beni e servizi forniti.";
const char* const kNatureMessage =
    "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui non si "
    "applica l'IVA.";
const char* const kDescriptionMessage =
    "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.";
const char* const kUnknownRateMessage =
    "Attenzione: l'aliquota IVA indicata nella linea %1 non è tra le aliquote IVA impostate.\n\r\n\r"
    "Scegliere un'aliquota dall'elenco della linea oppure modificare le aliquote con Impostazione aliquote IVA.";
const char* const kTransmitterMessage =
    "Attenzione: il codice fiscale del soggetto trasmittente non è corretto.";
const char* const kProgressiveMessage =
    "Attenzione: il Progressivo invio deve essere composto da 5 caratteri alfanumerici.";

// The rate rows and the nature rows of the summary table.
const QString kRateTaxable[] = {QStringLiteral("repImponibile01"), QStringLiteral("repImponibile02"),
                                QStringLiteral("repImponibile03")};
const QString kRateCell[] = {QStringLiteral("repIva01"), QStringLiteral("repIva02"), QStringLiteral("repIva03")};
const QString kRateTax[] = {QStringLiteral("repImposta01"), QStringLiteral("repImposta02"),
                            QStringLiteral("repImposta03")};

QString natureCode(int k) { return QStringLiteral("N%1").arg(k); }
QString natureTaxable(int k) { return QStringLiteral("repImponibileN%1").arg(k); }
bool isNatureCode(const QString& code)
{
    for (int k = 1; k <= 7; ++k) {
        if (code == natureCode(k))
            return true;
    }
    return false;
}

int pageOfLine(int line) { return (line - 1) / kLinesPerPage + 1; }

class CheckRun {
public:
    CheckRun(InvoiceCheckMode mode, const FormTexts& texts, const std::array<QString, 3>& vatRates, bool xmlValues)
        : m_profile(InvoiceCheckProfile::of(mode))
        , m_texts(texts)
        , m_rates(vatRates)
        , m_xmlValues(xmlValues && m_profile.schemaChecks)
    {
    }

    InvoiceCheckResult execute(const FormTexts& original, const LineTotalsStep& lineTotals)
    {
        InvoiceCheckResult result;
        if (m_profile.drivesCreateXml)
            result.createXmlEnabled = false;
        if (const auto failure = checkAndSummarize(lineTotals)) {
            result.end = failure->refused ? InvoiceCheckResult::End::Refused : InvoiceCheckResult::End::MissingField;
            result.failure = failure->check;
            result.message = failure->check.message;
        } else {
            result.end = InvoiceCheckResult::End::Completed;
            result.message = m_profile.completionMessage;
            if (m_profile.drivesCreateXml)
                result.createXmlEnabled = true;
        }
        // A cell to mend leaves the window as it was: the summary of an earlier run is not emptied.
        if (result.end == InvoiceCheckResult::End::Refused)
            return result;
        for (auto it = m_texts.values().cbegin(); it != m_texts.values().cend(); ++it) {
            if (!original.contains(it.key()) || original.get(it.key()) != it.value())
                result.written.set(it.key(), it.value());
        }
        return result;
    }

private:
    // Why a run stopped: a check that failed, or the line totals' refusal.
    struct Stop {
        CheckFailure check;
        bool refused = false;
    };

    // A refusal of a goods cell, shown as a field to mend on its line's page.
    static CheckFailure goodsCellFailure(const Refusal& refusal)
    {
        const QString focus = refusal.field.isEmpty() ? QStringLiteral("txtQuant01") : refusal.field;
        return CheckFailure{refusal.reason, InvoiceSection::Goods, pageOfLine(int(focus.right(2).toInt())), focus};
    }

    std::optional<Stop> checkAndSummarize(const LineTotalsStep& lineTotals)
    {
        reset();
        if (lineTotals)
            if (const std::optional<Refusal> refused = lineTotals(m_texts))
                return Stop{goodsCellFailure(*refused), true};
        m_texts.set(QStringLiteral("txtTotDocumento"), Trim(m_texts.get(QStringLiteral("lblTotFattura"))));
        for (int k = 0; k < 3; ++k)
            m_texts.set(kRateCell[k], Trim(m_rates[k]));

        if (auto failure = checkHeader())
            return Stop{*failure};
        for (int line = 1; line <= kGoodsLines; ++line) {
            if (line > 1 && isEmpty(FormTexts::line(QStringLiteral("txtPrezzoTot"), line)))
                continue;
            if (auto failure = checkGoodsLine(line))
                return Stop{*failure};
            if (auto refused = addLineToVatSummary(line))
                return Stop{goodsCellFailure(*refused)};
        }
        finishVatSummary();
        if (m_profile.transmissionChecks) {
            if (auto failure = checkTransmission())
                return Stop{*failure};
        }
        // A completed data check promises a file the exchange system takes.
        if (m_xmlValues)
            if (auto failure = CheckInvoiceXmlValues(m_texts, m_profile.homeSection))
                return Stop{*failure};
        return std::nullopt;
    }

    void reset()
    {
        if (m_profile.sectionTotals) {
            m_texts.set(QStringLiteral("txtTotImponibile"), kNoTotal);
            m_texts.set(QStringLiteral("txtTotImposta"), kNoTotal);
        }
        m_texts.set(QStringLiteral("txtTotDocumento"), kNoTotal);
        for (int k = 0; k < 3; ++k) {
            m_texts.set(kRateCell[k], QString());
            m_texts.set(kRateTaxable[k], QString());
            m_texts.set(kRateTax[k], QString());
        }
        for (int k = 1; k <= 7; ++k)
            m_texts.set(natureTaxable(k), QString());
    }

    bool isEmpty(const QString& name) const { return Trim(m_texts.get(name)).isEmpty(); }

    CheckFailure failure(const char* message, std::optional<InvoiceSection> section, int page,
                         const QString& focus) const
    {
        return CheckFailure{QString::fromUtf8(message), section.value_or(m_profile.homeSection), page, focus};
    }

    std::optional<CheckFailure> checkHeader()
    {
        for (const HeaderCheck& check : kHeaderChecks) {
            const QString field = QString::fromLatin1(check.field);
            const QString other = check.other ? QString::fromLatin1(check.other) : QString();
            bool fails = false;
            switch (check.rule) {
            case HeaderRule::Filled:
                fails = isEmpty(field);
                break;
            case HeaderRule::FilledWhenTicked:
                fails = isEmpty(field) && m_texts.checked(other);
                break;
            case HeaderRule::FilledWhenOfficeGiven:
                fails = !isEmpty(other) && isEmpty(field);
                break;
            case HeaderRule::OneOfTwoFilled:
                fails = isEmpty(field) && isEmpty(other);
                break;
            case HeaderRule::PecRecipientCode:
                if (!isEmpty(QStringLiteral("txtPecDest")) && m_texts.checked(other))
                    m_texts.set(field, QStringLiteral("0000000"));
                break;
            }
            if (fails)
                return failure(check.message, check.section, 0, field);
        }
        return std::nullopt;
    }

    std::optional<CheckFailure> checkGoodsLine(int line)
    {
        const int page = pageOfLine(line);
        if (line == 1 && isEmpty(QStringLiteral("txtPrezzoTot01")))
            return failure(kFirstLineMessage, InvoiceSection::Goods, page, QStringLiteral("txtQuant01"));
        // A line without a rate carries its nature into the file, where the schema takes only the codes
        // N1 to N7 as written, in capitals: "n2", which only a record written elsewhere can hold, is no
        // nature, and would reach no summary row either.
        const QString nature = FormTexts::line(QStringLiteral("txtEsenz"), line);
        if (isEmpty(FormTexts::line(QStringLiteral("txtPercIva"), line)) && !isNatureCode(Trim(m_texts.get(nature))))
            return failure(kNatureMessage, InvoiceSection::Goods, page, nature);
        const QString description = FormTexts::line(QStringLiteral("txtDescBene"), line);
        if (isEmpty(description))
            return failure(kDescriptionMessage, InvoiceSection::Goods, page, description);
        // A rate outside the configured three would reach no summary row, and the file would carry a
        // line whose rate has no summary block.
        const QString rateField = FormTexts::line(QStringLiteral("txtPercIva"), line);
        const QString rate = Trim(m_texts.get(rateField));
        if (!rate.isEmpty() && std::none_of(m_rates.cbegin(), m_rates.cend(),
                                            [&rate](const QString& configured) { return rate == Trim(configured); })) {
            CheckFailure unknown = failure(kUnknownRateMessage, InvoiceSection::Goods, page, rateField);
            unknown.message = unknown.message.arg(LineSuffix(line));
            return unknown;
        }
        // The summary works the tax out from the rate: one that is no number is named as the grid
        // names its cell.
        if (!BlankOrNumber(rate))
            return CheckFailure{UnreadableNumberMessage(GoodsCellCaption(rateField), m_texts.get(rateField)),
                                InvoiceSection::Goods, page, rateField};
        return std::nullopt;
    }

    // Line 01 starts a row with its own text; every later line adds its amount to the row's value,
    // and the rows keep the unrounded sums until the summary is finished. A line goes into one row
    // only, as the file declares it: the first configured rate equal to its rate (two settings that
    // give one rate must not count it twice), or, without a rate, the row of its nature.
    std::optional<Refusal> addLineToVatSummary(int line)
    {
        const QString rate = Trim(m_texts.get(QStringLiteral("txtPercIva"), line));
        if (!rate.isEmpty()) {
            for (int k = 0; k < 3; ++k) {
                if (rate == Trim(m_rates[k]))
                    return addInto(kRateTaxable[k], line);
            }
            return std::nullopt;
        }
        const QString nature = Trim(m_texts.get(QStringLiteral("txtEsenz"), line));
        for (int k = 1; k <= 7; ++k) {
            if (nature == natureCode(k))
                return addInto(natureTaxable(k), line);
        }
        return std::nullopt;
    }

    // A line's taxable amount that is no number is refused naming its cell; every amount a row
    // holds was read so first.
    std::optional<Refusal> addInto(const QString& row, int line)
    {
        const QString cell = FormTexts::line(QStringLiteral("txtImponibile"), line);
        const QString amountText = m_texts.get(cell);
        long double amount = 0;
        if (!TryTextToExtended(amountText, &amount))
            return UnreadableNumberRefusal(GoodsCellCaption(cell), amountText, cell);
        m_reached.insert(row);
        if (line == 1) {
            m_texts.set(row, Trim(amountText));
            return std::nullopt;
        }
        const double previous = isEmpty(row) ? 0.0 : TextToNumber(m_texts.get(row));
        const double sum = static_cast<double>(amount + previous);
        m_texts.set(row, NumberToText(sum));
        return std::nullopt;
    }

    // Adds the texts of `rows` that are not empty, the running sum held as a double.
    double sumOfRows(const QStringList& rows) const
    {
        double sum = 0.0;
        for (const QString& row : rows) {
            const QString text = m_texts.get(row);
            if (!text.isEmpty())
                sum = static_cast<double>(sum + TextToExtended(text));
        }
        return sum;
    }

    void finishVatSummary()
    {
        // The tax comes from the unrounded taxable amount.
        for (int k = 0; k < 3; ++k) {
            if (isEmpty(kRateTaxable[k]))
                continue;
            const long double taxable = TextToExtended(m_texts.get(kRateTaxable[k]));
            const long double rate = TextToExtended(m_texts.get(kRateCell[k]));
            const double tax = static_cast<double>(taxable * rate / 100.0L);
            m_texts.set(kRateTax[k], NumberToText(tax));
        }

        QStringList taxableRows(std::begin(kRateTaxable), std::end(kRateTaxable));
        for (int k = 1; k <= 7; ++k)
            taxableRows << natureTaxable(k);
        const QStringList taxRows(std::begin(kRateTax), std::end(kRateTax));

        // Each total adds the unrounded rows and is rounded once.
        QStringList amounts = taxableRows + taxRows;
        if (m_profile.sectionTotals) {
            m_texts.set(QStringLiteral("txtTotImposta"), NumberToText(sumOfRows(taxRows)));
            m_texts.set(QStringLiteral("txtTotImponibile"), NumberToText(sumOfRows(taxableRows)));
            amounts << QStringLiteral("txtTotImponibile") << QStringLiteral("txtTotImposta");
        }

        for (const QString& name : amounts) {
            if (!isEmpty(name))
                m_texts.set(name, NumberToText(RoundToDecimals(TextToNumber(m_texts.get(name)), 2)));
            m_texts.set(name, NormalizeTwoDecimals(m_texts.get(name)));
        }

        // A row that no line reached is shown empty. A row that a line reached keeps its "0,00"
        // (free goods, a full discount): every rate and nature of the lines needs its summary block
        // in the file. The totals keep their "0,00" too.
        QStringList clearing(std::begin(kRateTaxable), std::end(kRateTaxable));
        clearing << taxRows;
        for (int k = 1; k <= 7; ++k)
            clearing << natureTaxable(k);
        for (const QString& name : clearing) {
            if (!reached(name) && Trim(m_texts.get(name)) == QStringLiteral("0,00"))
                m_texts.set(name, QString());
        }
    }

    // A tax cell belongs to its rate row.
    bool reached(const QString& row) const
    {
        for (int k = 0; k < 3; ++k) {
            if (row == kRateTax[k])
                return m_reached.contains(kRateTaxable[k]);
        }
        return m_reached.contains(row);
    }

    // The lengths are counted on the untrimmed texts.
    std::optional<CheckFailure> checkTransmission() const
    {
        if (m_texts.get(QStringLiteral("txtCodFiscTra")).size() < 11)
            return failure(kTransmitterMessage, std::nullopt, 0, QStringLiteral("txtCodFiscTra"));
        if (m_texts.get(QStringLiteral("txtProgressivo")).size() < 5)
            return failure(kProgressiveMessage, std::nullopt, 0, QStringLiteral("txtProgressivo"));
        return std::nullopt;
    }

    const InvoiceCheckProfile& m_profile;
    FormTexts m_texts;
    std::array<QString, 3> m_rates;
    bool m_xmlValues;
    QSet<QString> m_reached; // the taxable rows that at least one goods line went into
};

} // namespace

InvoiceCheckResult RunInvoiceCheck(InvoiceCheckMode mode, const FormTexts& texts,
                                   const std::array<QString, 3>& vatRates, const LineTotalsStep& lineTotals,
                                   bool xmlValues)
{
    return CheckRun(mode, texts, vatRates, xmlValues).execute(texts, lineTotals);
}

} // namespace tavorin
