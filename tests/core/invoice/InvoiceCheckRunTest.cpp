/*
 * Runs the shared check behind two buttons, the summary calculation and the data check, on form
 * texts held in memory, with no window and no file. Most tests start from one invoice that passes,
 * change some of its texts, run both modes, and lay the texts the run wrote over the original ones
 * to see what the screen would show. The run they describe takes the line totals first, then
 * copies the document total and rates and clears the summary, then goes through the checks in a
 * set order while adding up the goods lines, and rounds only when it reaches the end. Stopping
 * early therefore leaves a partial summary, and the tables state exactly which one.
 */
#include "core/invoice/InvoiceCheckRun.h"

#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tavorin;

namespace {

using Mode = InvoiceCheckMode;
using End = InvoiceCheckResult::End;

// The expected texts contain accented letters, so they must be read as UTF-8; read as Latin-1,
// each such letter would turn into two characters.
QString u(const char* text) { return QString::fromUtf8(text); }

// The place in the array decides the summary row: a line at 22,00 goes to the rows ending in 01,
// one at 10,00 to 02, one at 5,00 to 03.
const std::array<QString, 3> kRates{QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("5,00")};

// The thirteen summary rows, in the order of the table on screen.
const char* const kRows[] = {"repImponibile01", "repImposta01", "repImponibile02", "repImposta02",
                             "repImponibile03", "repImposta03", "repImponibileN1", "repImponibileN2",
                             "repImponibileN3", "repImponibileN4", "repImponibileN5", "repImponibileN6",
                             "repImponibileN7"};

// One goods line, held as the texts of its cells and not as numbers, so that cases can also carry
// padded, empty or unreadable values.
struct Line {
    int number;
    const char* rate;
    const char* nature;
    const char* taxable;
};

// Fills a line far enough to pass: the total of 1,00 makes it count as present and the description
// satisfies the last check of the line. Neither feeds the summary, which adds up the taxable
// amount, so 1,00 may disagree with it. Tests that need a failing description blank it afterwards.
void setLine(FormTexts& t, const Line& line)
{
    t.set(QStringLiteral("txtPercIva"), line.number, u(line.rate));
    t.set(QStringLiteral("txtEsenz"), line.number, u(line.nature));
    t.set(QStringLiteral("txtImponibile"), line.number, u(line.taxable));
    t.set(QStringLiteral("txtPrezzoTot"), line.number, QStringLiteral("1,00"));
    t.set(QStringLiteral("txtDescBene"), line.number, QStringLiteral("Consulenza"));
}

// An invoice that passes every check: one goods line of 100,00 at 22,00, delivered by recipient code.
FormTexts validInvoice()
{
    FormTexts t;
    // The switches matter as much as the texts: the issuer's surname is empty but its option is
    // off, and the same holds for the customer's surname and the PEC address. The dashes in the
    // three totals show whether a run touched them; txtTotDocumento turns into 122,00 because the
    // run copies lblTotFattura there.
    const std::pair<const char*, const char*> fields[] = {
        {"txtTipoDocumento", "TD01 - Fattura"}, {"txtNumero", "00007"}, {"txtData", "15/03/2024"},
        {"txtDivisa", "EUR - Euro"}, {"txtDenominazioneDitta", "Officina Rossi Srl"},
        {"txtCognomeDitta", ""}, {"txtIdCodiceDitta", "01234567890"}, {"txtCodFiscDitta", "01234567890"},
        {"txtRegimeFiscaleDitta", "RF01 - Regime Ordinario"}, {"txtIndirizzoDitta", "Via Roma 1"},
        {"txtComuneDitta", "Torino"}, {"txtCapDitta", "10100"}, {"txtProvDitta", "TO"},
        {"txtUfficioDitta", ""}, {"txtNumeroREADitta", "123456"},
        {"txtStatoLiquidazioneDitta", "LN - Non in liquidazione"},
        {"txtDenominazioneCliente", "Bianchi Spa"}, {"txtCognomeCliente", ""},
        {"txtIdCodiceCliente", "09876543210"}, {"txtCodFiscCliente", ""}, {"txtPaeseCliente", "IT - Italia"},
        {"txtCodiceDest", "ABC1234"}, {"txtPecDest", ""}, {"txtIndirizzoCliente", "Corso Francia 2"},
        {"txtComuneCliente", "Milano"}, {"txtCapCliente", "20100"}, {"txtNazioneCliente", "IT - Italia"},
        {"txtCodFiscTra", "01234567890"}, {"txtProgressivo", "00007"}, {"lblTotFattura", "122,00"},
        {"optDenominazioneDitta", "1"}, {"optCognomeDitta", "0"}, {"chkDenominazioneCliente", "1"},
        {"chkCognomeCliente", "0"}, {"chkCodiceDest", "1"}, {"chkPecDest", "0"},
        {"txtTotImponibile", "---"}, {"txtTotImposta", "---"}, {"txtTotDocumento", "---"},
    };
    for (const auto& [name, value] : fields)
        t.set(u(name), u(value));
    setLine(t, {1, "22,00", "", "100,00"});
    return t;
}

// The thirteen summary rows hold `rows`; the rows not named are empty.
void ExpectRows(const FormTexts& after, const std::map<std::string, std::string>& rows)
{
    // Walks all the rows and not just the named ones, so an amount that lands in a wrong row fails
    // as well.
    for (const char* row : kRows) {
        const auto expected = rows.find(row);
        EXPECT_EQ(after.get(u(row)).toStdString(), expected == rows.end() ? "" : expected->second) << row;
    }
}

// The texts on screen after the window applied what the run wrote.
FormTexts applied(const FormTexts& before, const InvoiceCheckResult& result)
{
    // Works on a copy. Texts the run did not write keep their earlier value, so what an earlier
    // run left on screen stays visible to the test unless the run cleared it.
    FormTexts after = before;
    for (auto it = result.written.values().cbegin(); it != result.written.values().cend(); ++it)
        after.set(it.key(), it.value());
    return after;
}

// The run's own rules; the values of the XML file against their schema types have tests of their
// own (InvoiceXmlValueChecks).
InvoiceCheckResult run(Mode mode, const FormTexts& t, const std::array<QString, 3>& rates = kRates,
                       const LineTotalsStep& lineTotals = {})
{
    // With the default, empty step no line totals are worked out, and the amounts are those the
    // test put into the form.
    return RunInvoiceCheck(mode, t, rates, lineTotals, false);
}

// The two buttons share the checks and the row sums, so most tests loop over both and branch only
// where the results differ.
const Mode kModes[] = {Mode::Summary, Mode::DataCheck};

std::string modeName(Mode mode) { return mode == Mode::Summary ? "summary" : "data check"; }

// ---------------------------------------------------------------------------------------------
// Every check in its order: breaking a check together with every check after it reports that
// check, so an earlier field always wins.

struct Breakage {
    // The control to change. In the order test the change makes a check fail; in the passing cases
    // below the same pair describes a harmless change.
    const char* name;
    const char* value;
};

struct CheckRow {
    // Used in the trace of a failure; the test's name is built from the row's index.
    const char* label;
    std::vector<Breakage> breaks; // makes this check fail
    const char* message;
    std::optional<InvoiceSection> section; // none: the button's own section stays
    int page;
    const char* focus;
    // True for a check that the summary button does not make.
    bool dataCheckOnly = false;
};

// The order of the rows is itself the expectation: it is the order in which the run must make its
// checks, so a new check has to be entered at its own place. Some rows also switch a condition on,
// since an empty company name is an error only while its option is ticked, and an empty REA number
// only while an office is given. Goods lines are checked one after the other, each for its nature
// or rate before its description.
const std::vector<CheckRow>& checkRows()
{
    // Built once and shared, so the references the tests keep to its rows stay valid.
    static const std::vector<CheckRow> rows = {
        {"document type", {{"txtTipoDocumento", " "}},
         "Attenzione: è obbligatorio indicare la tipologia di documento.", std::nullopt, 0, "txtTipoDocumento"},
        {"number", {{"txtNumero", "   "}},
         "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.", std::nullopt, 0,
         "txtNumero"},
        {"date", {{"txtData", ""}}, "Attenzione: è obbligatorio indicare la data di emissione del documento.",
         std::nullopt, 0, "txtData"},
        {"currency", {{"txtDivisa", ""}},
         "Attenzione: è obbligatorio indicare il tipo di valuta utilizzata per esprimere gli importi.",
         std::nullopt, 0, "txtDivisa"},
        {"issuer company name", {{"txtDenominazioneDitta", ""}, {"optDenominazioneDitta", "1"}},
         "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente oppure togliere il segno di "
         "spunta dalla corrispondente casella per l'inserimento nel file XML.",
         InvoiceSection::Issuer, 0, "txtDenominazioneDitta"},
        {"issuer surname", {{"txtCognomeDitta", "\t"}, {"optCognomeDitta", "1"}},
         "Attenzione: è obbligatorio indicare cognome e nome del titolare della Ditta emittente oppure togliere "
         "il segno di spunta dalla corrispondente casella per l'inserimento nel file XML.",
         InvoiceSection::Issuer, 0, "txtCognomeDitta"},
        {"issuer VAT number", {{"txtIdCodiceDitta", ""}},
         "Attenzione: è obbligatorio indicare la partita IVA della Ditta emittente.", InvoiceSection::Issuer, 0,
         "txtIdCodiceDitta"},
        {"issuer tax code", {{"txtCodFiscDitta", ""}},
         "Attenzione: è obbligatorio indicare il codice fiscale della Ditta emittente.", InvoiceSection::Issuer,
         0, "txtCodFiscDitta"},
        {"tax regime", {{"txtRegimeFiscaleDitta", ""}},
         "Attenzione: è obbligatorio indicare il Regime Fiscale della Ditta emittente.", InvoiceSection::Issuer,
         0, "txtRegimeFiscaleDitta"},
        {"issuer address", {{"txtIndirizzoDitta", ""}},
         "Attenzione: è obbligatorio indicare l'indirizzo e numero civico della sede legale della Ditta "
         "emittente.",
         InvoiceSection::Issuer, 0, "txtIndirizzoDitta"},
        {"issuer municipality", {{"txtComuneDitta", ""}},
         "Attenzione: è obbligatorio indicare il Comune in cui è ubicata la sede legale della Ditta emittente.",
         InvoiceSection::Issuer, 0, "txtComuneDitta"},
        {"issuer postcode", {{"txtCapDitta", ""}},
         "Attenzione: è obbligatorio indicare il CAP del Comune in cui è ubicata la sede legale della Ditta "
         "emittente.",
         InvoiceSection::Issuer, 0, "txtCapDitta"},
        {"issuer province", {{"txtProvDitta", ""}},
         "Attenzione: è obbligatorio indicare la provincia in cui è ubicata la sede legale della Ditta "
         "emittente.",
         InvoiceSection::Issuer, 0, "txtProvDitta"},
        {"REA number", {{"txtUfficioDitta", "TO"}, {"txtNumeroREADitta", ""}},
         "Attenzione: è obbligatorio indicare il Numero REA della Ditta emittente oppure cancellare la provincia "
         "ove ha sede l'Ufficio del Registro delle Imprese.",
         InvoiceSection::Issuer, 0, "txtNumeroREADitta"},
        {"liquidation state", {{"txtUfficioDitta", "TO"}, {"txtStatoLiquidazioneDitta", ""}},
         "Attenzione: è obbligatorio indicare lo Stato di Liquidazione della Ditta emittente oppure cancellare "
         "la provincia ove ha sede l'Ufficio del Registro delle Imprese.",
         InvoiceSection::Issuer, 0, "txtStatoLiquidazioneDitta"},
        {"customer company name", {{"txtDenominazioneCliente", ""}, {"chkDenominazioneCliente", "1"}},
         "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente oppure togliere il segno "
         "di spunta dalla corrispondente casella per l'inserimento nel file XML.",
         InvoiceSection::Customer, 0, "txtDenominazioneCliente"},
        {"customer surname", {{"txtCognomeCliente", ""}, {"chkCognomeCliente", "1"}},
         "Attenzione: è obbligatorio indicare cognome e nome del cliente oppure togliere il segno di spunta "
         "dalla corrispondente casella per l'inserimento nel file XML.",
         InvoiceSection::Customer, 0, "txtCognomeCliente"},
        {"customer identifiers", {{"txtIdCodiceCliente", ""}, {"txtCodFiscCliente", " "}},
         "Attenzione: è obbligatorio indicare la partita IVA e/o il codice fiscale del cliente.",
         InvoiceSection::Customer, 0, "txtIdCodiceCliente"},
        {"customer country", {{"txtPaeseCliente", ""}},
         "Attenzione: è obbligatorio indicare il codice del Paese assegnante l'identifcativo fiscale del "
         "cliente.",
         InvoiceSection::Customer, 0, "txtPaeseCliente"},
        {"recipient code", {{"txtCodiceDest", ""}, {"chkCodiceDest", "1"}},
         "Attenzione: è obbligatorio indicare il Codice Destinatario del cliente oppure togliere il segno di "
         "spunta dalla corrispondente casella per l'inserimento nel file XML.",
         InvoiceSection::Customer, 0, "txtCodiceDest"},
        {"PEC address", {{"txtPecDest", ""}, {"chkPecDest", "1"}},
         "Attenzione: è obbligatorio indicare l'indirizzo della PEC del cliente oppure togliere il segno di "
         "spunta dalla corrispondente casella per l'inserimento nel file XML.",
         InvoiceSection::Customer, 0, "txtPecDest"},
        {"customer address", {{"txtIndirizzoCliente", ""}},
         "Attenzione: è obbligatorio indicare l'indirizzo e numero civico del cliente.", InvoiceSection::Customer,
         0, "txtIndirizzoCliente"},
        {"customer municipality", {{"txtComuneCliente", ""}},
         "Attenzione: è obbligatorio indicare il Comune in cui risiede il cliente.", InvoiceSection::Customer, 0,
         "txtComuneCliente"},
        {"customer postcode", {{"txtCapCliente", ""}},
         "Attenzione: è obbligatorio indicare il CAP del Comune in cui risiede il cliente.",
         InvoiceSection::Customer, 0, "txtCapCliente"},
        {"customer nation", {{"txtNazioneCliente", ""}},
         "Attenzione: è obbligatorio indicare la nazione in cui risiede il cliente.", InvoiceSection::Customer, 0,
         "txtNazioneCliente"},
        {"first goods line", {{"txtPrezzoTot01", " "}},
         "Attenzione: è obbligatorio compilare la prima linea relativa ai beni e servizi forniti.",
         InvoiceSection::Goods, 1, "txtQuant01"},
        {"nature of line 01", {{"txtPercIva01", ""}, {"txtEsenz01", ""}},
         "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui non si "
         "applica l'IVA.",
         InvoiceSection::Goods, 1, "txtEsenz01"},
        {"description of line 01", {{"txtDescBene01", "  "}},
         "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.", InvoiceSection::Goods,
         1, "txtDescBene01"},
        {"nature of line 11", {{"txtPrezzoTot11", "0,00"}, {"txtDescBene11", ""}},
         "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui non si "
         "applica l'IVA.",
         InvoiceSection::Goods, 2, "txtEsenz11"},
        {"description of line 20", {{"txtPrezzoTot20", "5,00"}, {"txtEsenz20", "N2"}, {"txtImponibile20", "5"}},
         "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.", InvoiceSection::Goods,
         2, "txtDescBene20"},
        {"nature of line 21", {{"txtPrezzoTot21", "1,00"}},
         "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui non si "
         "applica l'IVA.",
         InvoiceSection::Goods, 3, "txtEsenz21"},
        // The schema's codes are capitals: a nature stored in lower case is no nature.
        {"nature of line 25 in lower case", {{"txtPrezzoTot25", "1,00"}, {"txtEsenz25", " n2"},
                                             {"txtDescBene25", "Viti"}},
         "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui non si "
         "applica l'IVA.",
         InvoiceSection::Goods, 3, "txtEsenz25"},
        {"rate of line 30", {{"txtPrezzoTot30", "1,00"}, {"txtPercIva30", "21,00"}, {"txtDescBene30", "Viti"}},
         "Attenzione: l'aliquota IVA indicata nella linea 30 non è tra le aliquote IVA impostate.\n\r\n\r"
         "Scegliere un'aliquota dall'elenco della linea oppure modificare le aliquote con Impostazione aliquote IVA.",
         InvoiceSection::Goods, 3, "txtPercIva30"},
        {"description of line 35", {{"txtPrezzoTot35", "1,00"}, {"txtPercIva35", "4"}},
         "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.", InvoiceSection::Goods,
         4, "txtDescBene35"},
        {"description of line 50", {{"txtPrezzoTot50", "1,00"}, {"txtPercIva50", "22,00"},
                                    {"txtEsenz50", "N3"}, {"txtImponibile50", "1"}},
         "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.", InvoiceSection::Goods,
         5, "txtDescBene50"},
        {"transmitter tax code", {{"txtCodFiscTra", "0123456789"}},
         "Attenzione: il codice fiscale del soggetto trasmittente non è corretto.", std::nullopt, 0,
         "txtCodFiscTra", true},
        {"progressive", {{"txtProgressivo", "0007"}},
         "Attenzione: il Progressivo invio deve essere composto da 5 caratteri alfanumerici.", std::nullopt, 0,
         "txtProgressivo", true},
    };
    return rows;
}

// Holds the row's index and not a copy of the row, because the test also needs the rows that
// follow.
struct OrderCase {
    Mode mode;
    size_t row;
};

class CheckOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CheckOrderTest, ReportsTheFirstFailingCheckWithItsSectionPageAndFocus)
{
    const auto [mode, index] = GetParam();
    const CheckRow& row = checkRows()[index];
    FormTexts t = validInvoice();
    // Rows before the index keep their valid texts. A later row may set the same control again, as
    // both REA rows do with the office, so a row's changes must not undo the breakage of an
    // earlier one.
    for (size_t i = index; i < checkRows().size(); ++i)
        for (const Breakage& b : checkRows()[i].breaks)
            t.set(u(b.name), u(b.value));
    const InvoiceCheckResult result = run(mode, t);
    SCOPED_TRACE(std::string(row.label) + ", " + modeName(mode));

    // The rows made only by the data check stand at the end of the table. Starting from one of
    // them, nothing the summary looks at is broken, so that run must complete.
    if (row.dataCheckOnly && mode == Mode::Summary) {
        EXPECT_EQ(result.end, End::Completed);
        return;
    }
    ASSERT_EQ(result.end, End::MissingField) << result.message.toStdString();
    // A check without a section of its own sends the user to the section the button belongs to,
    // which differs between the two modes.
    const CheckFailure expected{u(row.message),
                                row.section.value_or(InvoiceCheckProfile::of(mode).homeSection), row.page,
                                u(row.focus)};
    EXPECT_EQ(result.failure, expected) << result.failure.message.toStdString() << " / "
                                        << result.failure.focus.toStdString();
    EXPECT_EQ(result.message, expected.message);
    // A failed data check turns the creation of the XML file off. The summary gives no value at
    // all, which leaves the state of that button as it was; false would be a different answer.
    if (mode == Mode::DataCheck)
        EXPECT_EQ(result.createXmlEnabled, std::optional<bool>(false));
    else
        EXPECT_FALSE(result.createXmlEnabled.has_value());
}

// Each row is paired with each mode, so a row added to the table is tested under both buttons
// without further work.
std::vector<OrderCase> orderCases()
{
    std::vector<OrderCase> cases;
    for (Mode mode : kModes)
        for (size_t i = 0; i < checkRows().size(); ++i)
            cases.push_back({mode, i});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, CheckOrderTest, ::testing::ValuesIn(orderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the labels with their blanks cannot be used. Summary_0 is the first
                             // row under the summary button; a row inserted in the middle shifts
                             // the names of those after it.
                             return std::string(info.param.mode == Mode::Summary ? "Summary" : "DataCheck") + "_" +
                                    std::to_string(info.param.row);
                         });

// ---------------------------------------------------------------------------------------------
// Conditions that pass: the gates of the option controls, the REA office and the two identifiers.

struct PassCase {
    const char* label;
    // Laid over the valid invoice; the texts not named here keep their passing values.
    std::vector<Breakage> changes;
};

class HeaderPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(HeaderPassTest, Passes)
{
    FormTexts t = validInvoice();
    for (const Breakage& b : GetParam().changes)
        t.set(u(b.name), u(b.value));
    // Completing the data check also covers the transmission checks, which the summary skips.
    for (Mode mode : kModes) {
        const InvoiceCheckResult result = run(mode, t);
        EXPECT_EQ(result.end, End::Completed) << GetParam().label << ", " << modeName(mode) << ": "
                                              << result.message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderPassTest, ::testing::Values(
    PassCase{"company name off, surname on and filled, first name empty",
             {{"optDenominazioneDitta", "0"}, {"txtDenominazioneDitta", ""}, {"optCognomeDitta", "1"},
              {"txtCognomeDitta", "Rossi"}, {"txtNomeDitta", ""}}},
    PassCase{"both customer names off and empty",
             {{"chkDenominazioneCliente", "0"}, {"txtDenominazioneCliente", ""}}},
    PassCase{"no REA office",
             {{"txtUfficioDitta", " "}, {"txtNumeroREADitta", ""}, {"txtStatoLiquidazioneDitta", ""}}},
    PassCase{"tax code alone", {{"txtIdCodiceCliente", ""}, {"txtCodFiscCliente", "BNCMRA80A01F205X"}}},
    PassCase{"neither delivery ticked", {{"chkCodiceDest", "0"}, {"txtCodiceDest", ""}}},
    PassCase{"customer province empty", {{"txtProvCliente", ""}}},
    PassCase{"transmission data counted with their blanks",
             {{"txtCodFiscTra", " 123456789 "}, {"txtProgressivo", " 123 "}}},
    PassCase{"line 01 with both rate and nature; line 05 absent with a gap before line 06",
             {{"txtEsenz01", "N3"}, {"txtDescBene05", ""}, {"txtPercIva05", "22,00"}, {"txtPrezzoTot05", ""},
              {"txtPrezzoTot06", "1,00"}, {"txtEsenz06", "N4"}, {"txtDescBene06", "Ricambi"},
              {"txtImponibile06", "1,00"}}}));

// ---------------------------------------------------------------------------------------------
// The recipient code of a PEC delivery.

TEST(InvoiceCheckRun, APecDeliveryTakesTheRecipientCodeEvenWhenALaterCheckFails)
{
    for (Mode mode : kModes) {
        FormTexts t = validInvoice();
        t.setChecked(QStringLiteral("chkPecDest"), true);
        t.set(QStringLiteral("txtPecDest"), QStringLiteral("fatture@pec.bianchi.it"));
        // The customer's address is checked after the PEC address, so emptying it makes the run
        // fail just past the step under test.
        t.set(QStringLiteral("txtIndirizzoCliente"), QString());
        InvoiceCheckResult result = run(mode, t);
        EXPECT_EQ(result.failure.focus, QStringLiteral("txtIndirizzoCliente"));
        // The seven zeros replace the ABC1234 of the valid invoice, and they are among the written
        // texts although the run ended in a failure.
        EXPECT_EQ(result.written.get(QStringLiteral("txtCodiceDest")), QStringLiteral("0000000"));

        // Not ticked: the code stays; a failure before the step leaves it too.
        t.setChecked(QStringLiteral("chkPecDest"), false);
        result = run(mode, t);
        EXPECT_FALSE(result.written.contains(QStringLiteral("txtCodiceDest")));
        t.setChecked(QStringLiteral("chkPecDest"), true);
        // A ticked but blank PEC address now fails at the very check that precedes the
        // replacement, so the code must not have been written.
        t.set(QStringLiteral("txtPecDest"), QStringLiteral(" "));
        result = run(mode, t);
        EXPECT_EQ(result.failure.focus, QStringLiteral("txtPecDest"));
        EXPECT_FALSE(result.written.contains(QStringLiteral("txtCodiceDest")));
    }
}

// ---------------------------------------------------------------------------------------------
// The finished summary: the worked examples of both buttons.

struct SummaryCase {
    const char* label;
    std::vector<Line> lines;
    std::map<std::string, std::string> rows; // the rows not named are empty
    const char* totalTaxable;                // "CALCOLA  >>" only
    const char* totalTax;
    // A line goes to the first rate that matches. With 10,00 configured in both the first and
    // second place, the lines of 40,00 and 2,50 add up to 42,50 in row 01, and row 02 stays empty.
    std::array<QString, 3> rates = kRates;
};

class FinishedSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(FinishedSummaryTest, HoldsTheRoundedRowsAndTotals)
{
    const SummaryCase& c = GetParam();
    FormTexts t = validInvoice();
    for (const Line& line : c.lines)
        setLine(t, line);
    for (Mode mode : kModes) {
        SCOPED_TRACE(std::string(c.label) + ", " + modeName(mode));
        const InvoiceCheckResult result = run(mode, t, c.rates);
        ASSERT_EQ(result.end, End::Completed) << result.message.toStdString();
        const FormTexts after = applied(t, result);
        // The rows are the same under both buttons; just the section totals below differ.
        ExpectRows(after, c.rows);
        // The rates are shown without surrounding blanks, and also for rows that no line reached.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(after.get(QStringLiteral("repIva0%1").arg(k + 1)), Trim(c.rates[k]));
        if (mode == Mode::Summary) {
            // The totals add the unrounded amounts and are rounded once. In "totals rounded once"
            // each tax is 0,005 and shows as 0,01 in its row, yet their sum is 0,01 and not 0,02.
            EXPECT_EQ(after.get(QStringLiteral("txtTotImponibile")), u(c.totalTaxable));
            EXPECT_EQ(after.get(QStringLiteral("txtTotImposta")), u(c.totalTax));
        } else {
            // Asks whether the text was written at all, since comparing with the dashes could not
            // tell an untouched total from one written with dashes.
            EXPECT_FALSE(result.written.contains(QStringLiteral("txtTotImponibile")));
            EXPECT_FALSE(result.written.contains(QStringLiteral("txtTotImposta")));
        }
    }
}

// Amounts are rounded to cents at the end, and the tax comes from the unrounded amount: 12,3449 at
// 22 gives 2,715878 and so 2,72, while the shown 12,34 would give 2,7148 and so 2,71. A half
// rounds up when the binary number holds it exactly, as 0,125 becomes 0,13; 2,255 and 4,545 are
// held slightly lower and become 2,25 and 4,54. In "every row" the amounts add up to 6 + 28 =
// 34,00 and the taxes to 0,22 + 0,20 + 0,15 = 0,57.
INSTANTIATE_TEST_SUITE_P(Cases, FinishedSummaryTest, ::testing::Values(
    SummaryCase{"one rate row", {{1, "22,00", "", "100"}},
                {{"repImponibile01", "100,00"}, {"repImposta01", "22,00"}}, "100,00", "22,00"},
    SummaryCase{"tax with three decimals", {{1, "22,00", "", "10,55"}},
                {{"repImponibile01", "10,55"}, {"repImposta01", "2,32"}}, "10,55", "2,32"},
    SummaryCase{"tax that rounds up", {{1, "5,00", "", "2,5"}},
                {{"repImponibile03", "2,50"}, {"repImposta03", "0,13"}}, "2,50", "0,13"},
    SummaryCase{"taxable amount with three decimals", {{1, "", "N2", "10,125"}},
                {{"repImponibileN2", "10,13"}}, "10,13", "0,00"},
    SummaryCase{"tax of an exact half stored below it", {{1, "22,00", "", "10,25"}},
                {{"repImponibile01", "10,25"}, {"repImposta01", "2,25"}}, "10,25", "2,25"},
    SummaryCase{"tax from the unrounded taxable amount", {{1, "22,00", "", "12,3449"}},
                {{"repImponibile01", "12,34"}, {"repImposta01", "2,72"}}, "12,34", "2,72"},
    SummaryCase{"4,545 stored below the half", {{1, "10,00", "", "45,45"}},
                {{"repImponibile02", "45,45"}, {"repImposta02", "4,54"}}, "45,45", "4,54"},
    SummaryCase{"totals rounded once", {{1, "10,00", "", "0,05"}, {2, "5,00", "", "0,1"}},
                {{"repImponibile02", "0,05"}, {"repImposta02", "0,01"}, {"repImponibile03", "0,10"},
                 {"repImposta03", "0,01"}},
                "0,15", "0,01"},
    SummaryCase{"negative amount", {{1, "22,00", "", "-1,234"}},
                {{"repImponibile01", "-1,23"}, {"repImposta01", "-0,27"}}, "-1,23", "-0,27"},
    SummaryCase{"negative cent is kept", {{1, "", "N1", "-0,01"}}, {{"repImponibileN1", "-0,01"}}, "-0,01",
                "0,00"},
    // A row that a line reached keeps its zero amounts: the file needs a summary block for every rate
    // and nature of its lines.
    SummaryCase{"zero taxable amount", {{1, "10,00", "", "0"}},
                {{"repImponibile02", "0,00"}, {"repImposta02", "0,00"}}, "0,00", "0,00"},
    SummaryCase{"sum that rounds to zero", {{1, "22,00", "", "0,001"}, {2, "22,00", "", "0,003"}},
                {{"repImponibile01", "0,00"}, {"repImposta01", "0,00"}}, "0,00", "0,00"},
    SummaryCase{"a free line beside a paid one", {{1, "22,00", "", "35,90"}, {2, "4,00", "", "0,00"}},
                {{"repImponibile01", "35,90"}, {"repImposta01", "7,90"}, {"repImponibile03", "0,00"},
                 {"repImposta03", "0,00"}},
                "35,90", "7,90", {QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("4,00")}},
    SummaryCase{"every line free", {{1, "22,00", "", "0,00"}, {2, "", "N4", "0"}, {3, "", "N2", "-0,001"}},
                {{"repImponibile01", "0,00"}, {"repImposta01", "0,00"}, {"repImponibileN4", "0,00"},
                 {"repImponibileN2", "0,00"}},
                "0,00", "0,00"},
    SummaryCase{"rate 0", {{1, "0", "", "100"}}, {{"repImponibile01", "100,00"}, {"repImposta01", "0,00"}},
                "100,00", "0,00", {QStringLiteral("0"), QStringLiteral("10,00"), QStringLiteral("5,00")}},
    SummaryCase{"two lines of one rate", {{1, "22,00", "", "100,00"}, {2, " 22,00 ", "", "50,50"}},
                {{"repImponibile01", "150,50"}, {"repImposta01", "33,11"}}, "150,50", "33,11"},
    // A line goes into one row only: the file declares it at its rate, without its nature.
    SummaryCase{"rate and nature both set", {{1, "22,00", "N3", "80,00"}},
                {{"repImponibile01", "80,00"}, {"repImposta01", "17,60"}},
                "80,00", "17,60"},
    SummaryCase{"two settings give one rate", {{1, "10,00", "", "40,00"}, {2, "10,00", "", "2,50"}},
                {{"repImponibile01", "42,50"}, {"repImposta01", "4,25"}},
                "42,50", "4,25",
                {QStringLiteral("10,00"), QStringLiteral(" 10,00"), QStringLiteral("5,00")}},
    SummaryCase{"every row", {{1, "22,00", "", "1"}, {2, "10,00", "", "2"}, {3, "5,00", "", "3"},
                              {4, "", "N1", "1"}, {5, "", "N2", "2"}, {6, "", "N3", "3"}, {7, "", "N4", "4"},
                              {8, "", "N5", "5"}, {9, "", "N6", "6"}, {10, "", "N7", "7"}},
                {{"repImponibile01", "1,00"}, {"repImposta01", "0,22"}, {"repImponibile02", "2,00"},
                 {"repImposta02", "0,20"}, {"repImponibile03", "3,00"}, {"repImposta03", "0,15"},
                 {"repImponibileN1", "1,00"}, {"repImponibileN2", "2,00"}, {"repImponibileN3", "3,00"},
                 {"repImponibileN4", "4,00"}, {"repImponibileN5", "5,00"}, {"repImponibileN6", "6,00"},
                 {"repImponibileN7", "7,00"}},
                "34,00", "0,57"}));

// ---------------------------------------------------------------------------------------------
// A line whose rate is none of the three configured rates would reach no summary row: both runs stop
// at the first such line, on its page, with the focus on its rate.

struct UnknownRateCase {
    const char* label;
    std::vector<Line> lines;
    // The number of the goods line expected to stop the run, counted from 1 over all pages.
    int failing;
    std::map<std::string, std::string> rows; // what the lines before it added
};

class UnknownRateTest : public ::testing::TestWithParam<UnknownRateCase> {};

TEST_P(UnknownRateTest, StopsAtTheLineWithItsRateFocused)
{
    const UnknownRateCase& c = GetParam();
    FormTexts t = validInvoice();
    for (const Line& line : c.lines)
        setLine(t, line);
    for (Mode mode : kModes) {
        SCOPED_TRACE(std::string(c.label) + ", " + modeName(mode));
        const InvoiceCheckResult result = run(mode, t);
        ASSERT_EQ(result.end, End::MissingField) << result.message.toStdString();
        // Two digits with a leading zero, the form both the message and the control's name use: 1
        // becomes "01".
        const QString number = QStringLiteral("%1").arg(c.failing, 2, 10, QLatin1Char('0'));
        // The page follows from the line number: (14 - 1) / 10 + 1 = 2 and (37 - 1) / 10 + 1 = 4.
        const CheckFailure expected{
            u("Attenzione: l'aliquota IVA indicata nella linea ") + number
                + u(" non è tra le aliquote IVA impostate.\n\r\n\rScegliere un'aliquota dall'elenco della linea "
                    "oppure modificare le aliquote con Impostazione aliquote IVA."),
            InvoiceSection::Goods, (c.failing - 1) / 10 + 1, QStringLiteral("txtPercIva") + number};
        EXPECT_EQ(result.failure, expected) << result.failure.message.toStdString();
        EXPECT_EQ(result.message, expected.message);
        const FormTexts after = applied(t, result);
        // The failing line must add nothing. Earlier sums stand there unrounded, which is why one
        // case expects "5" and not "5,00".
        ExpectRows(after, c.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownRateTest, ::testing::Values(
    UnknownRateCase{"rate written without decimals", {{1, "22", "", "100,00"}}, 1, {}},
    UnknownRateCase{"rate no longer configured", {{1, "22,00", "", "100,00"}, {14, "21,00", "", "5,00"}}, 14,
                    {{"repImponibile01", "100,00"}}},
    UnknownRateCase{"rate written with one decimal, after a nature line",
                    {{1, "", "N2", "10,00"}, {2, "22,00", "", "5"}, {37, "10,0", "N3", "1"}}, 37,
                    {{"repImponibileN2", "10,00"}, {"repImponibile01", "5"}}}));

TEST(InvoiceCheckRun, ABlankRateOrAConfiguredRateWithBlanksAroundItPasses)
{
    FormTexts t = validInvoice();
    // The other side of the text match: blanks around a configured rate are ignored.
    setLine(t, {2, " 10,00 ", "", "5"});
    // A rate made of blanks counts as no rate. The line passes because it has a nature, which is
    // then required.
    setLine(t, {3, "   ", "N3", "7"});
    for (Mode mode : kModes)
        EXPECT_EQ(run(mode, t).end, End::Completed) << modeName(mode);
}

// ---------------------------------------------------------------------------------------------
// A stop at a goods line leaves the unrounded sums of the lines before it.

struct PartialCase {
    const char* label;
    std::vector<Line> lines; // the last line named here has no description
    std::map<std::string, std::string> rows;
};

class PartialSummaryTest : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialSummaryTest, KeepsTheSumsOfTheLinesBeforeTheFailingOne)
{
    const PartialCase& c = GetParam();
    FormTexts t = validInvoice();
    // Fills the rows with an amount no case expects, so a row the run forgot to clear shows up as
    // 9,99.
    for (const char* row : kRows)
        t.set(u(row), QStringLiteral("9,99")); // what a former run left on screen
    for (const Line& line : c.lines)
        setLine(t, line);
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(c.lines.empty());
    const int failing = c.lines.back().number;
    // setLine gave this line a description too, so it has to be blanked after the loop. The
    // description is checked after the rate and nature, and the line still must not reach the
    // sums.
    t.set(QStringLiteral("txtDescBene"), failing, QString());
    for (Mode mode : kModes) {
        SCOPED_TRACE(std::string(c.label) + ", " + modeName(mode));
        const InvoiceCheckResult result = run(mode, t);
        ASSERT_EQ(result.end, End::MissingField);
        EXPECT_EQ(result.failure.focus, FormTexts::line(QStringLiteral("txtDescBene"), failing));
        const FormTexts after = applied(t, result);
        ExpectRows(after, c.rows);
        // Both modes end with dashes, by different ways: the summary resets the total before its
        // checks, while the data check leaves the dashes of the valid invoice untouched.
        EXPECT_EQ(after.get(QStringLiteral("txtTotImponibile")), QStringLiteral("---"));
        EXPECT_EQ(after.get(QStringLiteral("txtTotImposta")), QStringLiteral("---"));
        // The document total is copied before the checks, so it is filled in even though the run
        // stopped.
        EXPECT_EQ(after.get(QStringLiteral("txtTotDocumento")), QStringLiteral("122,00"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PartialSummaryTest, ::testing::Values(
    PartialCase{"line 01 copied as it is", {{1, "10,00", "", " 100,00 "}, {2, "22,00", "", "1"}},
                {{"repImponibile02", "100,00"}}},
    PartialCase{"fractions that add up", {{1, "10,00", "", "0,10"}, {2, "10,00", "", "0,20"},
                                          {3, "10,00", "", "0,30"}, {4, "10,00", "", "1"}},
                {{"repImponibile02", "0,6"}}},
    PartialCase{"nature, then rate; gaps between lines",
                {{1, "", "N2", "100,00"}, {5, "22,00", "", "50,50"}, {12, "22,00", "", "12,3456"},
                 {23, "22,00", "", "1"}},
                {{"repImponibileN2", "100,00"}, {"repImponibile01", "62,8456"}}}));

// ---------------------------------------------------------------------------------------------
// A number of a goods line the summary cannot read ends the run at that line, named as the grid
// names its cell, with the partial state.

struct UnreadableCase {
    const char* label;
    std::vector<Line> lines;
    // Has no default, unlike the summary cases: one case needs a configured rate that is no
    // number.
    std::array<QString, 3> rates;
    const char* cell; // the cell named and focused
    // The content of that cell, which the message quotes. It may be empty.
    const char* text;
    // Only the texts named here are compared, and a name with an empty value demands an empty
    // text.
    std::map<std::string, std::string> summaryMode; // texts after "CALCOLA  >>"
    std::map<std::string, std::string> dataMode;    // texts after the data check
};

class UnreadableLineTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableLineTest, NamesTheCellAndKeepsWhatWasWritten)
{
    const UnreadableCase& c = GetParam();
    FormTexts t = validInvoice();
    for (const Line& line : c.lines)
        setLine(t, line);
    const QString cell = QString::fromUtf8(c.cell);
    // Built with the shared helpers, so the test ties down which cell and which content are
    // reported and leaves the wording to them.
    const QString message = UnreadableNumberMessage(GoodsCellCaption(cell), QString::fromUtf8(c.text));
    for (Mode mode : kModes) {
        SCOPED_TRACE(std::string(c.label) + ", " + modeName(mode));
        const InvoiceCheckResult result = run(mode, t, c.rates);
        ASSERT_EQ(result.end, End::MissingField);
        EXPECT_EQ(result.message, message);
        // Page 1 is fixed because the failing lines of this table are all among the first ten.
        EXPECT_EQ(result.failure, (CheckFailure{message, InvoiceSection::Goods, 1, cell}));
        if (mode == Mode::DataCheck) {
            EXPECT_EQ(result.createXmlEnabled, std::optional<bool>(false));
        }
        const FormTexts after = applied(t, result);
        for (const auto& [name, text] : mode == Mode::Summary ? c.summaryMode : c.dataMode)
            EXPECT_EQ(after.get(u(name.c_str())).toStdString(), text) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableLineTest, ::testing::Values(
    UnreadableCase{"empty amount at line 07",
                   {{1, "22,00", "", "10,00"}, {2, "22,00", "", "5"}, {3, "", "N4", "1"},
                    {5, "22,00", "", "1,5"}, {6, "22,00", "", "1"}, {7, "22,00", "", ""}},
                   kRates, "txtImponibile07", "",
                   {{"repImponibile01", "17,5"}, {"repImponibileN4", "1"}, {"repImposta01", ""},
                    {"txtTotImponibile", "---"}, {"txtTotImposta", "---"}},
                   {{"repImponibile01", "17,5"}, {"repImponibileN4", "1"}, {"repImposta01", ""},
                    {"txtTotImponibile", "---"}}},
    // Line 01 starts its row with its own text: read all the same, it is refused at its own line.
    UnreadableCase{"a copied text on the first line",
                   {{1, "", "N3", "1.000,00"}, {2, "22,00", "", "50,00"}, {3, "", "N3", "50,00"}},
                   kRates, "txtImponibile01", "1.000,00",
                   {{"repImponibile01", ""}, {"repImponibileN3", ""}},
                   {{"repImponibile01", ""}, {"repImponibileN3", ""}}},
    UnreadableCase{"a rate that is not a number, though configured",
                   {{1, "22,00", "", "10"}, {2, "abc", "", "5"}},
                   {QStringLiteral("22,00"), QStringLiteral("abc"), QStringLiteral("5,00")},
                   "txtPercIva02", "abc",
                   {{"repImponibile01", "10"}, {"repImposta01", ""}, {"repImponibile02", ""},
                    {"repImposta02", ""}, {"txtTotImposta", "---"}, {"txtTotImponibile", "---"}},
                   {{"repImponibile01", "10"}, {"repImposta01", ""}, {"repImponibile02", ""},
                    {"repImposta02", ""}}},
    UnreadableCase{"a copied text met by the tax",
                   {{1, "22,00", "N5", "7,5x"}},
                   kRates, "txtImponibile01", "7,5x",
                   {{"repImponibile01", ""}, {"repImponibileN5", ""}, {"repImposta01", ""}},
                   {{"repImponibile01", ""}, {"repImponibileN5", ""}, {"repImposta01", ""}}}));

// The line totals' refusal (a cell no number can be read from, an amount too large) ends the run
// before the copies and the checks, places the cell on its page, and leaves the summary of an
// earlier run on screen.
TEST(InvoiceCheckRun, ARefusalOfTheLineTotalsPlacesItsCellAndChangesNothing)
{
    FormTexts t = validInvoice();
    t.set(QStringLiteral("repIva01"), QStringLiteral("22,00")); // what a former run left on screen
    t.set(QStringLiteral("txtTotDocumento"), QStringLiteral("122,00"));
    const Refusal refusal = UnreadableNumberRefusal(QStringLiteral("Prezzo unitario della linea 12"),
                                                    QStringLiteral("1,,2"), QStringLiteral("txtPrezzoUni12"));
    // Changes a text before it refuses, so the test can see that a refused step's changes are
    // dropped together with the rest.
    const LineTotalsStep failing = [&](FormTexts& texts) {
        texts.set(QStringLiteral("txtImponibile01"), QStringLiteral("100,00"));
        return std::optional<Refusal>(refusal);
    };
    for (Mode mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        const InvoiceCheckResult result = run(mode, t, kRates, failing);
        // An end of its own, apart from MissingField, because the run stopped before making any of
        // its checks.
        EXPECT_EQ(result.end, End::Refused);
        EXPECT_EQ(result.failure, (CheckFailure{refusal.reason, InvoiceSection::Goods, 2, QStringLiteral("txtPrezzoUni12")}));
        EXPECT_EQ(result.message, refusal.reason);
        // Nothing at all is written, so the former rate and document total stay on screen. A
        // failing check, by contrast, leaves partial sums behind.
        EXPECT_TRUE(result.written.values().isEmpty());
    }
    // The totals too large name no cell: the first line's quantity takes the focus.
    const LineTotalsStep tooLarge = [](FormTexts&) {
        // The second member is the cell to focus, left empty here because a total belongs to no
        // single line.
        return std::optional<Refusal>(Refusal{QStringLiteral("Attenzione: il totale"), QString()});
    };
    EXPECT_EQ(run(Mode::Summary, t, kRates, tooLarge).failure,
              (CheckFailure{QStringLiteral("Attenzione: il totale"), InvoiceSection::Goods, 1, QStringLiteral("txtQuant01")}));
}

// ---------------------------------------------------------------------------------------------
// The run as a whole.

TEST(InvoiceCheckRun, CopiesTheLineTotalsResultsAndTheRatesBeforeTheChecks)
{
    FormTexts t = validInvoice();
    // The number is among the first checks, so the run fails almost at once, and whatever is found
    // written below must have come before the checks.
    t.set(QStringLiteral("txtNumero"), QString());
    // Amounts of an earlier run, in a summary row and in both section totals, to tell what is
    // cleared and what is kept.
    t.set(QStringLiteral("repImposta02"), QStringLiteral("3,00"));
    t.set(QStringLiteral("txtTotImponibile"), QStringLiteral("12,00"));
    t.set(QStringLiteral("txtTotImposta"), QStringLiteral("2,64"));
    // Stands in for the calculation of the line totals. What it sets has to come back among the
    // written texts, since the window receives only those.
    const LineTotalsStep totals = [](FormTexts& texts) {
        texts.set(QStringLiteral("txtQuant02"), QStringLiteral("1,00"));
        // The blanks check that the copy into txtTotDocumento is trimmed: the test expects
        // "244,00" there.
        texts.set(QStringLiteral("lblTotFattura"), QStringLiteral(" 244,00 "));
        return std::optional<Refusal>();
    };
    const std::array<QString, 3> rates{QStringLiteral(" 22,00 "), QStringLiteral("10,00"), QStringLiteral("4,00")};

    InvoiceCheckResult result = run(Mode::Summary, t, rates, totals);
    FormTexts after = applied(t, result);
    EXPECT_EQ(result.failure.focus, QStringLiteral("txtNumero"));
    // The number has no section of its own, so the summary button names its own section here and
    // the data check names the Xml section below.
    EXPECT_EQ(result.failure.section, InvoiceSection::Summary);
    EXPECT_EQ(after.get(QStringLiteral("txtTotDocumento")), QStringLiteral("244,00"));
    EXPECT_EQ(after.get(QStringLiteral("txtQuant02")), QStringLiteral("1,00"));
    EXPECT_EQ(after.get(QStringLiteral("repIva01")), QStringLiteral("22,00"));
    EXPECT_EQ(after.get(QStringLiteral("repIva03")), QStringLiteral("4,00"));
    // Cleared to an empty text although no goods line was reached.
    EXPECT_EQ(after.get(QStringLiteral("repImposta02")), QString());
    EXPECT_EQ(after.get(QStringLiteral("txtTotImponibile")), QStringLiteral("---"));
    EXPECT_EQ(after.get(QStringLiteral("txtTotImposta")), QStringLiteral("---"));

    // The data check leaves the section totals as they were shown.
    result = run(Mode::DataCheck, t, rates, totals);
    EXPECT_EQ(result.failure.section, InvoiceSection::Xml);
    EXPECT_FALSE(result.written.contains(QStringLiteral("txtTotImponibile")));
    EXPECT_FALSE(result.written.contains(QStringLiteral("txtTotImposta")));
    // The document total is copied under this button too; only the two section totals are left
    // out.
    EXPECT_EQ(result.written.get(QStringLiteral("txtTotDocumento")), QStringLiteral("244,00"));
}

TEST(InvoiceCheckRun, CompletionDiffersByButton)
{
    const FormTexts t = validInvoice();
    const InvoiceCheckResult summary = run(Mode::Summary, t);
    EXPECT_EQ(summary.end, End::Completed);
    // A completed summary has no message, so an empty message means success here; the data check
    // below announces its success in words.
    EXPECT_TRUE(summary.message.isEmpty());
    EXPECT_FALSE(summary.createXmlEnabled.has_value());

    const InvoiceCheckResult data = run(Mode::DataCheck, t);
    EXPECT_EQ(data.end, End::Completed);
    EXPECT_EQ(data.message, u("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML."));
    // The value true turns the creation of the XML file on, and of the two buttons only the data
    // check gives it.
    EXPECT_EQ(data.createXmlEnabled, std::optional<bool>(true));

    EXPECT_EQ(InvoiceCheckProfile::of(Mode::Summary).statusHint,
              u("Controlla i dati immessi nei campi e visualizza il riepilogo degli importi totali."));
    EXPECT_EQ(InvoiceCheckProfile::of(Mode::DataCheck).statusHint,
              u("Controlla di aver inserito tutti i dati richiesti nei campi di testo."));
}

TEST(InvoiceCheckRun, ASecondRunOnTheSameDataGivesTheSameTexts)
{
    FormTexts t = validInvoice();
    setLine(t, {2, "22,00", "", "50,50"});
    setLine(t, {3, "", "N2", "0,10"});
    for (Mode mode : kModes) {
        const FormTexts first = applied(t, run(mode, t));
        // Feeds the finished texts back in, with rounded sums in the rows and the totals filled
        // in.
        const FormTexts second = applied(first, run(mode, first));
        EXPECT_EQ(first, second) << modeName(mode);
        // 100,00 + 50,50. The equality above shows that a second run begins its sums afresh;
        // adding to the rows on screen would give 301,00.
        EXPECT_EQ(first.get(QStringLiteral("repImponibile01")), QStringLiteral("150,50"));
    }
}

} // namespace
