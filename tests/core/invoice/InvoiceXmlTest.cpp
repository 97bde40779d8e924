/*
 * Checks how the texts of the invoice form become the XML file sent to the exchange system, from
 * the conversion of one value up to the bytes on disk. The document tests take a fresh copy of one
 * sample invoice, change a few controls, and pass the result to the export check, the document
 * builder or the file writer. What was written is compared with golden files or fragments, then
 * judged by a schema check and by further exchange rules. Where the data check runs first, the
 * values it computes must be copied into the form before the export is tried. The last tests make
 * the write fail and look at what is left in the folder.
 */
#include "core/invoice/InvoiceXml.h"
#include "support/core/TestFiles.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "core/common/LineTotals.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "support/core/SampleInvoice.h"
#include "support/core/FaultInjection.h"
#include "support/core/XmlLint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::ExchangeSystemRules;
using tavorin::testing::XmlLint;

namespace {

// Literals here hold accented letters and symbols, so they are decoded as UTF-8. The text ends at
// the first zero byte, as with any C string.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Returns a copy by value, so a test can change its invoice without touching the next one's. The
// cases count on its contents: one goods line of 100,00 at 22%, hence a total of 122,00.
FormTexts BaseInvoice() { return tavorin::testing::SampleInvoiceTexts(); }

// Overwrites the named controls and leaves the others with the sample's values. A case therefore
// has to empty a control explicitly when it wants it missing.
void Set(FormTexts& t, std::initializer_list<std::pair<const char*, const char*>> values)
{
    for (const auto& [name, value] : values)
        t.set(S(name), S(value));
}

// Replaces a whole goods line: an empty argument clears its column, so nothing of the sample or of
// an earlier call survives. The amounts are stored as given, and a caller that skips the data
// check has to pass a taxable amount and a total that agree with quantity, price, discount and
// rate.
void SetLine(FormTexts& t, int line, const char* quant, const char* desc, const char* price, const char* discount,
             const char* taxable, const char* rate, const char* nature, const char* total)
{
    // This table alone ties the parameters to the form's columns. They are all of type `const
    // char*`, so two swapped entries would compile and put, say, a rate into the nature column.
    const std::pair<const char*, const char*> columns[] = {
        {"txtQuant", quant}, {"txtDescBene", desc}, {"txtPrezzoUni", price}, {"txtPercSconto", discount},
        {"txtImponibile", taxable}, {"txtPercIva", rate}, {"txtEsenz", nature}, {"txtPrezzoTot", total},
    };
    // The column and the line go in separately here, while other cases reach the same kind of cell
    // by its full name, with the line as two digits: `txtEsenz01`.
    for (const auto& [column, value] : columns)
        t.set(S(column), line, S(value));
}

QByteArray ReadFile(const QString& path) { return tavorin::testing::ReadTestFile(path); }

// ---------------------------------------------------------------------------------------------
// Value rules

struct ValueCase {
    // Goes into the failure message alone; it does not choose the conversion.
    const char* rule;
    // A `std::function`, so that the plain conversion functions and the closures that carry a code
    // length fit in one table.
    std::function<QString(const QString&)> convert;
    const char* input;
    const char* expected;
};

// The rules are tried one value at a time, before any escaping: "A&B" leaves the text rule as it
// came, and the name rule turns the "&" into "e" without adding blanks, so " A&B " gives "AeB".
TEST(InvoiceXmlValues, EachRuleConvertsAsTheDocumentNeeds)
{
    // Binds the length of a code, since `XmlCodeValue` takes two arguments and the table's
    // functions take one. `code(4)` turns "TD01 - Fattura" into "TD01". The length is captured by
    // copy because the inner lambda outlives the call that made it.
    const auto code = [](quint16 n) { return [n](const QString& v) { return XmlCodeValue(v, n); }; };
    // Amounts change their comma to a point and keep their digits: "1,5" gives "1.5" with no zero
    // added, and "---" passes through. Dates are put together as year, month and day even when a
    // part is missing, so "05/03" gives "-03-05" and an empty date "--". Codes are trimmed before
    // they are cut: "  SM - Più soci" at length 2 gives "SM", where cutting first would leave two
    // blanks.
    const ValueCase cases[] = {
        {"text", XmlTextValue, " \t Via Roma 1 \x01", "Via Roma 1"},
        {"text", XmlTextValue, "A&B", "A&B"},
        {"amount", XmlAmountValue, "1234,5000", "1234.5000"},
        {"amount", XmlAmountValue, " 22,00 ", "22.00"},
        {"amount", XmlAmountValue, "0,00", "0.00"},
        {"amount", XmlAmountValue, "1,5", "1.5"},
        {"amount", XmlAmountValue, "---", "---"},
        {"amount", XmlAmountValue, "-5,0000", "-5.0000"},
        {"date", XmlDateValue, "05/03/2019", "2019-03-05"},
        {"date", XmlDateValue, " 31/12/2019 ", "2019-12-31"},
        {"date", XmlDateValue, "05/03", "-03-05"},
        {"date", XmlDateValue, "", "--"},
        {"code 4", code(4), "TD01 - Fattura", "TD01"},
        {"code 3", code(3), "EUR - Euro", "EUR"},
        {"code 1", code(1), "I - Esigibilità immediata", "I"},
        {"code 2", code(2), "  SM - Più soci", "SM"},
        {"code 4", code(4), "RF", "RF"},
        {"name", XmlNameValue, "Alfa & Beta", "Alfa e Beta"},
        {"name", XmlNameValue, " A&B ", "AeB"},
        {"name", XmlNameValue, "  Rossi Srl  ", "Rossi Srl"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(c.convert(S(c.input)), S(c.expected)) << c.rule << " of \"" << c.input << "\"";
}

// Escaping is the last step before the file, and it has two jobs: markup characters become
// entities, and characters XML 1.0 does not admit disappear. Line breaks become numeric
// references, which keeps the document on one line and lets a reader get the breaks back.
TEST(InvoiceXmlValues, EscapingKeepsTheDocumentWellFormedAndOnOneLine)
{
    // Below 0x20 the tab stays, line feed and carriage return become references and the other
    // tested codes vanish; 0x7F is admitted and stays. A surrogate without its partner is dropped,
    // while the four-byte character of the last row, which a QString holds as a pair, comes
    // through whole. The first control row is split into pieces because a hex escape takes all the
    // hex digits that follow: "\x01b" would be a single escape.
    const struct {
        // A QString and not a UTF-8 literal, because lone surrogates have no valid UTF-8 form and
        // must be built from a QChar.
        QString input;
        QString expected;
    } cases[] = {
        {S("Viti <M6> & dadi"), S("Viti &lt;M6&gt; &amp; dadi")},
        {S("a\x01" "b\x1F" "c\x7F"), S("abc\x7F")},
        {S("colonna\tdue"), S("colonna\tdue")},
        {S("riga uno\nriga due\r"), S("riga uno&#10;riga due&#13;")},
        {S("€ 5, già"), S("€ 5, già")},
        {QString(QChar(0xD800)) + S("x") + QString(QChar(0xDC00)), S("x")},
        {S("a") + QString(QChar(0xFFFF)) + QString(QChar(0xFFFE)), S("a")},
        {S("\xF0\x9F\x94\xA7"), S("\xF0\x9F\x94\xA7")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlEscape(c.input), c.expected) << c.input.toStdString();
}

// ---------------------------------------------------------------------------------------------
// The button's checks and the proposed name

struct CheckCase {
    // Names the case in a failure message.
    const char* what;
    // Works on the complete sample invoice, so what it changes is the only reason for a refusal.
    std::function<void(FormTexts&)> change;
    const char* message; // nullptr: the checks pass
    // The control that should take the focus on a refusal; it is not looked at when the checks
    // pass.
    const char* focus;
};

// The checks stop at the first fault, so their order is part of what the user sees. Two cases
// carry a second fault to fix that order: with the number blank and the date empty the number is
// reported, and with the currency blank and the transmitter's code empty the currency is.
TEST(InvoiceXmlChecks, TheFirstFailingCheckIsReported)
{
    // Blanks alone count as empty for the number and the currency. The transmitter's code is
    // measured as typed: ten characters are refused, and the same ten followed by a blank count as
    // eleven and pass. An entirely empty form is refused for its document type, which makes that
    // the first check.
    const CheckCase cases[] = {
        {"complete invoice", [](FormTexts&) {}, nullptr, ""},
        {"everything empty", [](FormTexts& t) { t = FormTexts(); },
         "Attenzione: è obbligatorio indicare la tipologia di documento.", "txtTipoDocumento"},
        {"number of blanks", [](FormTexts& t) { Set(t, {{"txtNumero", "   "}, {"txtData", ""}}); },
         "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.", "txtNumero"},
        {"no date", [](FormTexts& t) { Set(t, {{"txtData", ""}}); },
         "Attenzione: è obbligatorio indicare la data di emissione del documento.", "txtData"},
        {"no currency", [](FormTexts& t) { Set(t, {{"txtDivisa", " "}, {"txtCodFiscTra", ""}}); },
         "Attenzione: è obbligatorio indicare il tipo di valuta utilizzata per esprimere gli importi.", "txtDivisa"},
        {"transmitter code of 10", [](FormTexts& t) { Set(t, {{"txtCodFiscTra", "0123456789"}}); },
         "Attenzione: il codice fiscale del soggetto trasmittente non è corretto.", "txtCodFiscTra"},
        {"transmitter code of 10 and a blank", [](FormTexts& t) { Set(t, {{"txtCodFiscTra", "0123456789 "}}); },
         nullptr, ""},
        {"progressive of 4", [](FormTexts& t) { Set(t, {{"txtProgressivo", "0042"}}); },
         "Attenzione: il Progressivo invio deve essere composto da 5 caratteri alfanumerici.", "txtProgressivo"},
        {"progressive of 6", [](FormTexts& t) { Set(t, {{"txtProgressivo", "000042"}}); }, nullptr, ""},
        // Five characters, but the file would hold an empty progressive, which the schema refuses.
        {"progressive of five blanks", [](FormTexts& t) { Set(t, {{"txtProgressivo", "     "}}); },
         "Attenzione: è obbligatorio indicare il campo \"Progressivo invio\".",
         "txtProgressivo"},
    };
    for (const CheckCase& c : cases) {
        // A new copy for each case; reusing one would carry a fault over into the cases after it.
        FormTexts t = BaseInvoice();
        c.change(t);
        const std::optional<CheckFailure> failure = CheckInvoiceXmlExport(t);
        if (!c.message) {
            // The streamed text is evaluated only if the expectation fails, that is when `failure`
            // holds a value, so reading its message there never touches an empty optional.
            EXPECT_FALSE(failure.has_value()) << c.what << ": " << failure->message.toStdString();
            continue;
        }
        // An ASSERT because the next line reads through the optional. It ends the whole test, so
        // the cases after a missing refusal are not run.
        ASSERT_TRUE(failure.has_value()) << c.what;
        // Compares the whole refusal: the words, the section of the window, goods page 0 because
        // no goods line is concerned, and the control to focus.
        EXPECT_EQ(*failure, (CheckFailure{S(c.message), InvoiceSection::Xml, 0, S(c.focus)})) << c.what;
    }
}

// The name is "IT", the code, an underscore, the progressive and ".xml".
TEST(InvoiceXmlChecks, TheProposedNameJoinsTheTrimmedCodeAndProgressive)
{
    FormTexts t = BaseInvoice();
    Set(t, {{"txtCodFiscTra", "ABCDEF12G34H567I"}, {"txtProgressivo", "00042"}});
    EXPECT_EQ(InvoiceXmlFileName(t), S("ITABCDEF12G34H567I_00042.xml"));
    // Both parts are trimmed for the name: "0123456789 " and " 00007 " give
    // IT0123456789_00007.xml. A blank that counted in the length check therefore does not end up
    // in the file's name.
    Set(t, {{"txtCodFiscTra", "0123456789 "}, {"txtProgressivo", " 00007 "}});
    EXPECT_EQ(InvoiceXmlFileName(t), S("IT0123456789_00007.xml"));
}

// ---------------------------------------------------------------------------------------------
// Whole documents

struct GoldenCase {
    // The golden file's name without folder and extension. It also becomes the end of the test's
    // name, so it must be unique and made of letters, digits and underscores.
    const char* golden;
    std::function<void(FormTexts&)> change;
    const char* lastLineNumber;
};

// These cases do not go through the data check, so nothing recomputes the amounts. A case that
// changes a goods line must itself set the totals and the summary rows to match, or the golden
// file would hold figures that disagree.
const GoldenCase kGoldenCases[] = {
    {"one_line", [](FormTexts&) {}, "1"},
    {"lines_with_gaps",
     [](FormTexts& t) {
         // 3,00 at 3,3333 makes 9,9999, and 10,9999 with 10% tax. The line keeps its four
         // decimals, while summary row 02 below holds the rounded 10,00 and 1,00.
         SetLine(t, 3, "3,00", "Manuale d'uso stampato", "3,3333", "", "9,9999", "10,00", "", "10,9999");
         // A note line: no quantity and no price, so neither the totals nor the document take it.
         SetLine(t, 5, "", "Nota: consegna al piano", "", "", "", "", "", "");
         SetLine(t, 7, "1,00", "Spedizione con corriere", "15,00", "", "15,00", "4,00", "", "15,60");
         Set(t, {{"lblAllImponibile", "125,00"}, {"lblAllImposta", "23,60"}, {"lblTotFattura", "148,60"},
                 {"txtTotDocumento", "148,60"}, {"repImponibile02", "10,00"}, {"repImposta02", "1,00"},
                 {"repImponibile03", "15,00"}, {"repImposta03", "0,60"}});
     },
     "3"},
    {"nature_line",
     [](FormTexts& t) {
         // A line with a nature and no rate adds to the taxable amount and not to the tax: 100,00
         // + 8,50 = 108,50, the tax stays 22,00 and the total is 130,50. Its summary row is found
         // by the nature, as in `repImponibileN1`, and not by a row number.
         SetLine(t, 2, "1,00", "Anticipazione spese di spedizione per conto del cliente", "8,50", "", "8,50", "",
                 "N1", "8,50");
         Set(t, {{"lblAllImponibile", "108,50"}, {"lblAllImposta", "22,00"}, {"lblTotFattura", "130,50"},
                 {"txtTotDocumento", "130,50"}, {"repImponibileN1", "8,50"},
                 {"RepRifeN1", "Escluse ex art. 15 DPR 633/72"}});
     },
     "2"},
    {"discount",
     [](FormTexts& t) {
         // Two pieces at 50,00 make 100,00; less 10% that is 90,00, the tax at 22% is 19,80 and
         // the total 109,80. The unit price stays the undiscounted one.
         SetLine(t, 1, "2,00", "Trapano a percussione 800 W", "50,00", "10,00", "90,00", "22,00", "", "109,80");
         Set(t, {{"lblAllImponibile", "90,00"}, {"lblAllImposta", "19,80"}, {"lblTotFattura", "109,80"},
                 {"txtTotDocumento", "109,80"}, {"repImponibile01", "90,00"}, {"repImposta01", "19,80"}});
     },
     "1"},
    {"pec_recipient",
     [](FormTexts& t) {
         // The data check has put the zero code in place of the recipient code.
         Set(t, {{"txtCodiceDest", "0000000"}, {"txtPecDest", "bianchicostruzioni@pec.it"}});
         // The form's texts hold the two ticks separately, with no group that clears one when the
         // other is set, so a case that switches recipient sets both.
         t.setChecked(QStringLiteral("chkCodiceDest"), false);
         t.setChecked(QStringLiteral("chkPecDest"), true);
     },
     "1"},
    {"person_customer",
     [](FormTexts& t) {
         // A private customer: the company name and the VAT number are emptied, and the person's
         // names and tax code take their place. The province is empty too, and for a customer that
         // leaves the element out.
         Set(t, {{"txtDenominazioneCliente", ""}, {"txtCognomeCliente", "Verdi"}, {"txtNomeCliente", "Giuseppe"},
                 {"txtIdCodiceCliente", ""}, {"txtCodFiscCliente", "VRDGPP80A01H501K"}, {"txtCodiceDest", "0000000"},
                 {"txtIndirizzoCliente", "Viale Trastevere 41"}, {"txtComuneCliente", "Roma"},
                 {"txtCapCliente", "00153"}, {"txtProvCliente", ""}});
         // Filling in the names is not enough; these ticks decide whether the company name or the
         // person's names are written.
         t.setChecked(QStringLiteral("chkDenominazioneCliente"), false);
         t.setChecked(QStringLiteral("chkCognomeCliente"), true);
     },
     "1"},
    {"payment_and_ddt",
     [](FormTexts& t) {
         // Fills the optional groups together: register office, contacts, stamp duty, reason,
         // delivery note and payment. This shows their order in one document. The paid amount of
         // 122,00 equals the sample's total.
         Set(t, {{"txtUfficioDitta", "AG - Agrigento"}, {"txtNumeroREADitta", "AG-123456"},
                 {"txtCapitaleSociale", "10000,00"}, {"txtSocioUnico", "SM - Più soci"},
                 {"txtStatoLiquidazioneDitta", "LN - La società NON è in stato di liquidazione"},
                 {"txtTelefonoDitta", "0922123456"}, {"txtEmailDitta", "info@ferramentarossi.it"},
                 {"txtImportoBollo", "2,00"}, {"txtCausale", "Fornitura come da ordine n. 15 del 01/03/2019"},
                 {"txtNumeroDDT", "DDT 27"}, {"txtDataDDT", "04/03/2019"},
                 {"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
                 {"txtBeneficiario", "Ferramenta Rossi e Figli S.r.l."}, {"txtImportoPagamento", "122,00"},
                 {"txtIBAN", "IT60X0542811101000000123456"}, {"txtAnnotazioni", "Cliente puntuale nei pagamenti"}});
     },
     "1"},
};

// Carries nothing but the parameter. As a parameterised suite, each golden document is a test with
// its own name and result, so one that differs does not hide the others.
class InvoiceXmlGolden : public ::testing::TestWithParam<GoldenCase> {};

// Follows the button from start to end: build the form, pass the export check, write over an
// existing file, compare the bytes, let the schema judge the file, then press again. The golden
// file fixes the exact output, and the schema check guards against a golden file that is itself
// not valid.
TEST_P(InvoiceXmlGolden, WritesExactlyTheExpectedDocumentAndTheSchemaAcceptsIt)
{
    const GoldenCase& c = GetParam();
    // The golden files are read from the source tree. The build must define `TAVORIN_SOURCE_DIR`
    // as a string literal, because it is joined to the next literal at compile time.
    const QString goldenPath =
        QStringLiteral(TAVORIN_SOURCE_DIR "/tests/core/invoice/golden/") + S(c.golden) + QStringLiteral(".xml");
    const QByteArray expected = ReadFile(goldenPath);
    // Stops here with the path in the message, instead of reporting every written byte as a
    // difference from an empty golden file.
    ASSERT_FALSE(expected.isEmpty()) << goldenPath.toStdString();

    FormTexts texts = BaseInvoice();
    texts.set(QStringLiteral("lblNumVoce"), QStringLiteral("9")); // a counter left by an earlier export
    c.change(texts);
    // The export check comes before the write, as it does for the button; a case refused here
    // could never lead to a file.
    ASSERT_FALSE(CheckInvoiceXmlExport(texts).has_value());

    // The chosen file exists already and is longer than the document: it is replaced whole.
    QTemporaryDir dir;
    // Taken after the case's change, because the name is made from the form's own texts.
    const QString path = dir.filePath(InvoiceXmlFileName(texts));
    {
        // The inner scope closes the file, which flushes the old content to disk before the export
        // replaces it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(20000, 'x'));
    }
    ASSERT_FALSE(WriteInvoiceXmlFile(path, texts).failed());
    const QByteArray written = ReadFile(path);
    // Compared byte for byte, as std::string so that a failure prints the two documents as text.
    EXPECT_EQ(written.toStdString(), expected.toStdString());
    EXPECT_TRUE(written.startsWith("<?xml ")); // no byte-order mark
    // Holds because line breaks inside values are written as references and the builder adds none
    // between elements.
    EXPECT_FALSE(written.contains('\n') || written.contains('\r'));
    EXPECT_TRUE(written.endsWith("</FatturaElettronicaBody></p:FatturaElettronica>"));
    // The write changes the form it is given: the counter is left at the last line number. It
    // started at "9" above, so this also shows that counting begins again with each export.
    EXPECT_EQ(texts.get(QStringLiteral("lblNumVoce")), S(c.lastLineNumber));

    // With `true` the file is checked against the schema and with `false` for well-formedness
    // alone. The verdict is the list of complaints, so an empty one means the file was accepted.
    const QString verdict = XmlLint(path, true);
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();

    // Pressing the button again at once writes the same document.
    ASSERT_FALSE(WriteInvoiceXmlFile(path, texts).failed());
    // The second write starts from a counter left by the first and replaces a finished document.
    // If either leaked into the result, the bytes would differ.
    EXPECT_EQ(ReadFile(path), written);
    EXPECT_EQ(texts.get(QStringLiteral("lblNumVoce")), S(c.lastLineNumber));
}

// The golden name becomes the test's suffix, so a failing document can be run alone by its name.
INSTANTIATE_TEST_SUITE_P(Invoices, InvoiceXmlGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.golden); });

// ---------------------------------------------------------------------------------------------
// Conditions of single elements, on the base invoice

struct FragmentCase {
    // Tells which condition failed; the whole document is printed after it.
    const char* what;
    std::function<void(FormTexts&)> change;
    const char* present; // a piece of the document that must be there
    const char* absent;  // and one that must not
};

// Each case bends one condition of the sample and looks for one fragment. The fragments often run
// over the neighbouring closing tags, because that proves a gap: "</Sede></CedentePrestatore>" can
// only appear if neither register data nor contacts were written between them.
TEST(InvoiceXmlDocument, EachElementFollowsItsCondition)
{
    const FragmentCase cases[] = {
        {"recipient code ticked but empty",
         [](FormTexts& t) { Set(t, {{"txtCodiceDest", ""}}); },
         "<CodiceDestinatario></CodiceDestinatario></DatiTrasmissione>", "<PECDestinatario>"},
        {"PEC chosen but empty",
         [](FormTexts& t) { t.setChecked(QStringLiteral("chkCodiceDest"), false); },
         "<CodiceDestinatario>0000000</CodiceDestinatario><PECDestinatario></PECDestinatario></DatiTrasmissione>",
         "M5UXCR1"},
        {"owner's names instead of the company name",
         [](FormTexts& t) {
             // In a person's name the "&" is escaped, unlike in a company name, where it becomes
             // "e". The surname in the expected fragment comes from the sample.
             Set(t, {{"txtNomeDitta", "Mario & C"}});
             t.setChecked(QStringLiteral("optDenominazioneDitta"), false);
             t.setChecked(QStringLiteral("optCognomeDitta"), true);
         },
         "<Anagrafica><Nome>Mario &amp; C</Nome><Cognome>Rossi</Cognome></Anagrafica><RegimeFiscale>",
         "Ferramenta"},
        {"register data without an office",
         [](FormTexts& t) {
             // The office decides for the whole register block: without it, number, capital, sole
             // shareholder and liquidation state are all left out, even when filled in.
             Set(t, {{"txtNumeroREADitta", "123"}, {"txtCapitaleSociale", "10000,00"}, {"txtSocioUnico", "SU - Socio unico"},
                     {"txtStatoLiquidazioneDitta", "LN - x"}});
         },
         "</Sede></CedentePrestatore><CessionarioCommittente>", "<IscrizioneREA>"},
        {"register office with only its required data",
         [](FormTexts& t) { Set(t, {{"txtUfficioDitta", "AG - Agrigento"}, {"txtNumeroREADitta", "123"}}); },
         "<IscrizioneREA><Ufficio>AG</Ufficio><NumeroREA>123</NumeroREA><StatoLiquidazione></StatoLiquidazione>"
         "</IscrizioneREA>",
         "<CapitaleSociale>"},
        {"telephone only",
         [](FormTexts& t) { Set(t, {{"txtTelefonoDitta", " 0922123456 "}, {"txtEmailDitta", "  "}}); },
         "<Contatti><Telefono>0922123456</Telefono></Contatti></CedentePrestatore>", "<Email>"},
        {"e-mail only", [](FormTexts& t) { Set(t, {{"txtEmailDitta", "a@b.it"}}); },
         "</Sede><Contatti><Email>a@b.it</Email></Contatti></CedentePrestatore>", "<Telefono>"},
        {"issuer's province empty", [](FormTexts& t) { Set(t, {{"txtProvDitta", ""}}); },
         "<Comune>Agrigento</Comune><Provincia></Provincia><Nazione>IT</Nazione>", "<Provincia>AG"},
        {"customer without VAT number",
         [](FormTexts& t) { Set(t, {{"txtIdCodiceCliente", " "}, {"txtPaeseCliente", "FR - Francia"}}); },
         "<CessionarioCommittente><DatiAnagrafici><CodiceFiscale>09876543210</CodiceFiscale><Anagrafica>", "FR"},
        {"customer with neither code",
         [](FormTexts& t) { Set(t, {{"txtIdCodiceCliente", ""}, {"txtCodFiscCliente", ""}}); },
         "<CessionarioCommittente><DatiAnagrafici><Anagrafica>", "09876543210"},
        {"customer's province empty", [](FormTexts& t) { Set(t, {{"txtProvCliente", ""}}); },
         "<Comune>Palermo</Comune><Nazione>IT</Nazione>", "<Provincia>PA"},
        {"customer's company name with markup",
         [](FormTexts& t) { Set(t, {{"txtDenominazioneCliente", "Alfa & <Beta>"}}); },
         "<Denominazione>Alfa e &lt;Beta&gt;</Denominazione>", "Alfa &amp;"},
        {"line 01 without a price",
         [](FormTexts& t) { SetLine(t, 1, "", "", "", "", "", "", "", ""); },
         "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione></Descrizione><Quantita></Quantita>"
         "<PrezzoUnitario></PrezzoUnitario><PrezzoTotale></PrezzoTotale><AliquotaIVA>0.00</AliquotaIVA>"
         "<Natura></Natura></DettaglioLinee>",
         "<NumeroLinea>2"},
        {"later line without a price",
         [](FormTexts& t) { SetLine(t, 2, "1,00", "Manodopera", " ", "", "30,00", "22,00", "", "36,60"); },
         "</DettaglioLinee><DatiRiepilogo>", "Manodopera"},
        {"line with both a rate and a nature",
         [](FormTexts& t) { SetLine(t, 50, "1,00", "Ultima", "1,00", "", "1,00", "22,00", "N4", "1,22"); },
         "<NumeroLinea>2</NumeroLinea><Descrizione>Ultima</Descrizione><Quantita>1.00</Quantita>"
         "<PrezzoUnitario>1.00</PrezzoUnitario><PrezzoTotale>1.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA>"
         "</DettaglioLinee>",
         "<Natura>N4"},
        {"DDT number without a date", [](FormTexts& t) { Set(t, {{"txtNumeroDDT", "27"}}); },
         "</DatiGeneraliDocumento></DatiGenerali>", "<DatiDDT>"},
        {"DDT date without a number", [](FormTexts& t) { Set(t, {{"txtDataDDT", "04/03/2019"}}); },
         "</DatiGeneraliDocumento></DatiGenerali>", "<DatiDDT>"},
        {"payment without an amount",
         [](FormTexts& t) {
             // The amount decides for the payment block: conditions, method and IBAN are filled
             // in, and still nothing is written without it.
             Set(t, {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP01 - Contanti"},
                     {"txtIBAN", "IT60X0542811101000000123456"}});
         },
         "</DatiBeniServizi></FatturaElettronicaBody>", "<DatiPagamento>"},
        {"IBAN of 26 characters",
         [](FormTexts& t) {
             // An Italian IBAN has 27 characters. This one has 26, so its element is left out
             // while the rest of the payment block is written.
             Set(t, {{"txtCondizioniPagamento", "TP02 - x"}, {"txtModalitaPagamento", "MP05 - x"},
                     {"txtImportoPagamento", "122,00"}, {"txtIBAN", "IT60X054281110100000012345"}});
         },
         "<ModalitaPagamento>MP05</ModalitaPagamento><ImportoPagamento>122.00</ImportoPagamento></DettaglioPagamento>",
         "<IBAN>"},
        {"IBAN of 26 characters and a blank",
         [](FormTexts& t) {
             // The length is taken from the text as typed: 26 characters and a blank count as 27,
             // so the element is written, and its value is trimmed to the 26.
             Set(t, {{"txtCondizioniPagamento", "TP02 - x"}, {"txtModalitaPagamento", "MP05 - x"},
                     {"txtImportoPagamento", "122,00"}, {"txtIBAN", "IT60X054281110100000012345 "}});
         },
         "<IBAN>IT60X054281110100000012345</IBAN></DettaglioPagamento>", "<Beneficiario>"},
        {"total not computed", [](FormTexts& t) { Set(t, {{"lblTotFattura", "---"}}); },
         "<ImportoTotaleDocumento>---</ImportoTotaleDocumento>", "122.00</ImportoTotale"},
        {"summary row without amount but with a reference",
         [](FormTexts& t) { Set(t, {{"RepRife02", "Art. 10"}, {"RepRifeN3", "Art. 8"}}); },
         "</DatiRiepilogo></DatiBeniServizi>", "Art."},
    };
    for (const FragmentCase& c : cases) {
        FormTexts t = BaseInvoice();
        c.change(t);
        // The document is built in memory here, with no file and no schema check, because several
        // of these forms are incomplete on purpose.
        const QString document = QString::fromUtf8(InvoiceXmlDocument(t));
        EXPECT_TRUE(document.contains(S(c.present))) << c.what << "\n" << document.toStdString();
        // The absent piece must never be an empty string: every text contains the empty one, so
        // the case would fail whatever the document held.
        EXPECT_FALSE(document.contains(S(c.absent))) << c.what << "\n" << document.toStdString();
    }
}

// Takes the escaping through the real writer and has the file parsed, so that it is tested where
// the values stand inside their elements and not on single strings alone.
TEST(InvoiceXmlDocument, MarkupAndControlCharactersInValuesGiveAWellFormedFile)
{
    FormTexts t = BaseInvoice();
    // The four controls follow different paths: the company name turns "&" into "e", the others
    // escape it, and the control characters 0x07 and 0x1B must vanish without leaving a blank of
    // their own.
    Set(t, {{"txtDenominazioneDitta", "Rossi & <Figli>"}, {"txtDescBene01", "Viti <M6> & dadi\x07 zincati"},
            {"txtCausale", "Prezzi \"netti\" & IVA > 0\x1B"}, {"RepRife01", "Art. 1 <bis>"}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("escaped.xml"));
    ASSERT_FALSE(WriteInvoiceXmlFile(path, t).failed());
    const QByteArray written = ReadFile(path);
    EXPECT_TRUE(written.contains("<Denominazione>Rossi e &lt;Figli&gt;</Denominazione>"));
    EXPECT_TRUE(written.contains("<Descrizione>Viti &lt;M6&gt; &amp; dadi zincati</Descrizione>"));
    // Double quotes stay as they are, since element content needs no escape for them; ">" is
    // escaped nevertheless.
    EXPECT_TRUE(written.contains("<Causale>Prezzi \"netti\" &amp; IVA &gt; 0</Causale>"));
    EXPECT_TRUE(written.contains("<RiferimentoNormativo>Art. 1 &lt;bis&gt;</RiferimentoNormativo>"));
    EXPECT_FALSE(written.contains('\x07') || written.contains('\x1B'));
    // Two passes, so that a failure tells broken markup from a document that is well formed but
    // against the schema.
    const QString wellFormed = XmlLint(path, false);
    EXPECT_TRUE(wellFormed.isEmpty()) << wellFormed.toStdString();
    const QString valid = XmlLint(path, true);
    EXPECT_TRUE(valid.isEmpty()) << valid.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Characters the schema does not admit: every text the user types reaches the file in its element's
// character set (Latin-1 for names, addresses and descriptions, Basic Latin for numbers and codes),
// cut at the element's length, and the window keeps what was typed.

struct TypedField {
    // The control that receives the typed text.
    const char* control;
    // The element's name without brackets. It may stand in more than one block, as "Indirizzo"
    // does for issuer and customer.
    const char* element;
    // Chooses which of a character case's two expected texts applies: true for Latin-1, false for
    // Basic Latin.
    bool latin1;
    // The most characters the element may hold, counted after the replacements. A sign that grows
    // into several letters can therefore be cut in the middle of them.
    int length;
};

// Two arrangements, so that both the company name and the first name and surname of each party are
// written.
const TypedField kIssuerByNameFields[] = {
    {"txtDenominazioneDitta", "Denominazione", true, 80}, {"txtIndirizzoDitta", "Indirizzo", true, 60},
    {"txtComuneDitta", "Comune", true, 60},               {"txtNumeroREADitta", "NumeroREA", false, 20},
    {"txtTelefonoDitta", "Telefono", false, 12},          {"txtNomeCliente", "Nome", true, 60},
    {"txtCognomeCliente", "Cognome", true, 60},           {"txtIdCodiceCliente", "IdCodice", false, 28},
    {"txtIndirizzoCliente", "Indirizzo", true, 60},       {"txtComuneCliente", "Comune", true, 60},
    {"txtNumero", "Numero", false, 20},                   {"txtCausale", "Causale", true, 200},
    {"txtNumeroDDT", "NumeroDDT", false, 20},             {"txtDescBene01", "Descrizione", true, 1000},
    {"RepRife01", "RiferimentoNormativo", true, 100},     {"txtBeneficiario", "Beneficiario", true, 200},
};
// Just the names that the first arrangement leaves out of the document; the other fields are
// covered there already.
const TypedField kIssuerByPersonFields[] = {
    {"txtNomeDitta", "Nome", true, 60},
    {"txtCognomeDitta", "Cognome", true, 60},
    {"txtDenominazioneCliente", "Denominazione", true, 80},
};

// One typed text with its two expected forms. They differ where a letter exists in Latin-1 but not
// in Basic Latin: "N° 12 Più" stays as it is in the first and becomes "No 12 Piu" in the second.
struct CharacterCase {
    const char* name;
    const char* typed;
    const char* latin1;
    const char* basicLatin;
    bool fillToLength; // the typed text goes after enough "x" to fill the field to its element's length
};

// None of the texts holds "&" or "<", so the expected values can be searched for in the file
// without escaping them first. In the row outside every table, the second sign is a surrogate pair
// and must still give one "?", so replacement goes by character and not by UTF-16 unit.
const CharacterCase kCharacterCases[] = {
    {"Euro", "10 € incluso", "10 EUR incluso", "10 EUR incluso", false},
    {"SingleQuotes", "dell’ufficio ‘x’ ‚y", "dell'ufficio 'x' 'y", "dell'ufficio 'x' 'y", false},
    {"DoubleQuotes", "“netti” „z”", "\"netti\" \"z\"", "\"netti\" \"z\"", false},
    {"Dashes", "1 – 15 — marzo", "1 - 15 - marzo", "1 - 15 - marzo", false},
    {"Ellipsis", "ecc…", "ecc...", "ecc...", false},
    {"Bullet", "• voce", "- voce", "- voce", false},
    {"TradeMark", "Marca™", "MarcaTM", "MarcaTM", false},
    {"MarkedLetters", "Œœ Šš Žž Ÿ", "OEoe Ss Zz Y", "OEoe Ss Zz Y", false},
    {"Latin1Letters", "N° 12 Più", "N° 12 Più", "No 12 Piu", false},
    {"OutsideEveryTable", "☺ 😀", "? ?", "? ?", false},
    {"LongerFormCutAtTheEnd", "€", "E", "E", true},
};

// Types the case's text into all the given fields at once, writes one file, and expects the
// converted and cut text in each element. `arrange` sets the ticks that decide which names are
// written; a field whose element the arrangement leaves out would fail here.
void ExpectCharactersReachTheFile(const std::vector<TypedField>& fields, const CharacterCase& c,
                                  const std::function<void(FormTexts&)>& arrange)
{
    FormTexts t = BaseInvoice();
    // Several of the tested fields sit in optional blocks. The register number needs an office,
    // the delivery note's number a date, and the beneficiary a payment with its amount; without
    // these values their elements would not be written at all.
    Set(t, {{"txtUfficioDitta", "AG - Agrigento"}, {"txtNumeroREADitta", "AG-123456"},
            {"txtStatoLiquidazioneDitta", "LN - Non in liquidazione"},
            {"txtDataDDT", "04/03/2019"}, {"txtCondizioniPagamento", "TP02 - Pagamento completo"},
            {"txtModalitaPagamento", "MP05 - Bonifico"}, {"txtImportoPagamento", "122,00"}});
    arrange(t);
    for (const TypedField& f : fields) {
        // For a field of 12 characters the filler is eleven "x", so the typed "€" takes the last
        // place. It becomes "EUR", and the cut at 12 leaves "xxxxxxxxxxxE". In the other cases the
        // filler is a short "1234 ", and the text follows it.
        const QString filler = c.fillToLength ? QString(f.length - 1, QLatin1Char('x')) : QStringLiteral("1234 ");
        t.set(S(f.control), filler + S(c.typed));
    }
    // A copy taken before the write, because the writer gets `t` by reference and does change it:
    // the line counter lives in the same form.
    const FormTexts typed = t;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("caratteri.xml"));
    ASSERT_FALSE(WriteInvoiceXmlFile(path, t).failed());
    const QString verdict = XmlLint(path, true);
    EXPECT_TRUE(verdict.isEmpty()) << c.name << ": " << verdict.toStdString();
    // Rules of the exchange system that go beyond the schema; as with the schema check, an empty
    // answer means no complaint.
    const QString amounts = ExchangeSystemRules(path);
    EXPECT_TRUE(amounts.isEmpty()) << amounts.toStdString();
    const QString written = QString::fromUtf8(ReadFile(path));
    for (const TypedField& f : fields) {
        const QString filler = c.fillToLength ? QString(f.length - 1, QLatin1Char('x')) : QStringLiteral("1234 ");
        // Converts first and cuts afterwards, the order the file must show. A telephone number of
        // at most 12 characters, typed as "1234 10 € incluso", gives "1234 10 EUR ", with the
        // blank at the cut kept.
        const QString value = (filler + S(f.latin1 ? c.latin1 : c.basicLatin)).left(f.length);
        // Both texts go into one call of `arg`, which replaces the markers in a single pass, so
        // the value is not searched for markers again.
        const QString element = QStringLiteral("<%1>%2</%1>").arg(S(f.element), value);
        EXPECT_TRUE(written.contains(element)) << c.name << ", " << f.control << ": " << element.toStdString();
        EXPECT_EQ(t.get(S(f.control)), typed.get(S(f.control))) << f.control; // the window keeps its text
    }
}

class CharacterSets : public ::testing::TestWithParam<CharacterCase> {};

// The two arrangements together cover the company name and the personal names of both parties,
// which one document cannot hold at once.
TEST_P(CharacterSets, EveryTypedTextGivesAFileTheSchemaAccepts)
{
    ExpectCharactersReachTheFile(
        {std::begin(kIssuerByNameFields), std::end(kIssuerByNameFields)}, GetParam(), [](FormTexts& t) {
            // The issuer keeps its company name, and the customer is written by first name and
            // surname.
            t.setChecked(QStringLiteral("chkDenominazioneCliente"), false);
            t.setChecked(QStringLiteral("chkCognomeCliente"), true);
        });
    // Runs even if an ASSERT stopped the first call, since a fatal failure returns from the helper
    // and not from the test.
    ExpectCharactersReachTheFile(
        {std::begin(kIssuerByPersonFields), std::end(kIssuerByPersonFields)}, GetParam(), [](FormTexts& t) {
            // The reverse of the first arrangement: the issuer by name and surname, the customer
            // by company name.
            t.setChecked(QStringLiteral("optDenominazioneDitta"), false);
            t.setChecked(QStringLiteral("optCognomeDitta"), true);
        });
}

INSTANTIATE_TEST_SUITE_P(Invoices, CharacterSets, ::testing::ValuesIn(kCharacterCases),
                         [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Invoices as a shop types them, through the data check that enables the button, into the file

// What the user types on a goods line; the data check computes the rest.
void TypeLine(FormTexts& t, int line, const char* quant, const char* desc, const char* price, const char* discount,
              const char* rate, const char* nature)
{
    // Taxable amount and total are cleared and not merely left alone, so the figures found in the
    // file must come from the data check and not from the sample.
    SetLine(t, line, quant, desc, price, discount, "", rate, nature, "");
}

// `change` plays the user's typing, without computed amounts. The name becomes part of the test's
// name, so it may hold no blanks or punctuation.
struct CheckedCase {
    const char* name;
    std::function<void(FormTexts&)> change;
    std::vector<const char*> pieces; // what the document must hold for the case
};

// The amounts expected here are computed by the program, including the rounding: 0,05 at 4% is
// 0,002 of tax, which is written as 0.00 and not left out.
const CheckedCase kCheckedCases[] = {
    {"ForeignCompanyWithANatureLineAndItsReference",
     [](FormTexts& t) {
         // The codes before the dash reach the file: "FR - Francia" gives "FR" both for the VAT
         // identifier and for the address. The empty tax code and province leave no elements.
         Set(t, {{"txtDenominazioneCliente", "Dupont & Fils SARL"}, {"txtPaeseCliente", "FR - Francia"},
                 {"txtIdCodiceCliente", "12345678901"}, {"txtCodFiscCliente", ""}, {"txtCodiceDest", "XXXXXXX"},
                 {"txtIndirizzoCliente", "Rue de Rivoli 10"}, {"txtComuneCliente", "Parigi"},
                 {"txtCapCliente", "75001"}, {"txtProvCliente", ""}, {"txtNazioneCliente", "FR - Francia"},
                 {"RepRifeN7", "Art. 41 DL 331/93"}});
         // Two pieces at 50,00 with a nature and no rate: 100.00 taxable, rate 0.00 and tax 0.00,
         // in the line as well as in the summary.
         TypeLine(t, 1, "2,00", "Trapano a percussione 800 W", "50,00", "", "", "N7");
     },
     {"<IdFiscaleIVA><IdPaese>FR</IdPaese><IdCodice>12345678901</IdCodice></IdFiscaleIVA><Anagrafica>"
      "<Denominazione>Dupont e Fils SARL</Denominazione>",
      "<Comune>Parigi</Comune><Nazione>FR</Nazione></Sede></CessionarioCommittente>",
      "<PrezzoTotale>100.00</PrezzoTotale><AliquotaIVA>0.00</AliquotaIVA><Natura>N7</Natura></DettaglioLinee>",
      "<DatiRiepilogo><AliquotaIVA>0.00</AliquotaIVA><Natura>N7</Natura><ImponibileImporto>100.00</ImponibileImporto>"
      "<Imposta>0.00</Imposta><RiferimentoNormativo>Art. 41 DL 331/93</RiferimentoNormativo></DatiRiepilogo>"
      "</DatiBeniServizi>"}},
    {"SoleTraderWithStampDutyAndPaymentByTransfer",
     [](FormTexts& t) {
         // The recipient code is left empty on purpose; with the PEC chosen, the file must show
         // seven zeros in its place. The lines make 500,00 + 2 × 75,00 = 650,00, and the stamp
         // duty of 2,00 is written in its own block without being added to that total.
         Set(t, {{"txtCognomeDitta", "Rossi"}, {"txtNomeDitta", "Mario"}, {"txtCodFiscDitta", "RSSMRA70A01A089X"},
                 {"txtRegimeFiscaleDitta", "RF19 - Regime forfettario"}, {"txtDenominazioneCliente", ""},
                 {"txtCognomeCliente", "Verdi"}, {"txtNomeCliente", "Giulia"}, {"txtIdCodiceCliente", ""},
                 {"txtCodFiscCliente", "VRDGLI85M41H501Z"}, {"txtCodiceDest", ""}, {"txtPecDest", "giulia.verdi@pec.it"},
                 {"txtImportoBollo", "2,00"}, {"txtCondizioniPagamento", "TP02 - Pagamento completo"},
                 {"txtModalitaPagamento", "MP05 - Bonifico"}, {"txtBeneficiario", "Mario Rossi"},
                 {"txtImportoPagamento", "650,00"}, {"txtIBAN", "IT60X0542811101000000123456"},
                 {"RepRifeN4", "Operazione esente art. 10 DPR 633/72"},
                 {"txtCodFiscTra", "RSSMRA70A01A089X"}});
         t.setChecked(QStringLiteral("optDenominazioneDitta"), false);
         t.setChecked(QStringLiteral("optCognomeDitta"), true);
         t.setChecked(QStringLiteral("chkDenominazioneCliente"), false);
         t.setChecked(QStringLiteral("chkCognomeCliente"), true);
         t.setChecked(QStringLiteral("chkCodiceDest"), false);
         t.setChecked(QStringLiteral("chkPecDest"), true);
         TypeLine(t, 1, "1,00", "Consulenza informatica", "500,00", "", "", "N4");
         TypeLine(t, 2, "2,00", "Manutenzione del sito web", "75,00", "", "", "N4");
     },
     {"<CodiceDestinatario>0000000</CodiceDestinatario><PECDestinatario>giulia.verdi@pec.it</PECDestinatario>",
      "<CodiceFiscale>RSSMRA70A01A089X</CodiceFiscale><Anagrafica><Nome>Mario</Nome><Cognome>Rossi</Cognome>"
      "</Anagrafica><RegimeFiscale>RF19</RegimeFiscale>",
      "<CodiceFiscale>VRDGLI85M41H501Z</CodiceFiscale><Anagrafica><Nome>Giulia</Nome><Cognome>Verdi</Cognome>",
      "<DatiBollo><BolloVirtuale>SI</BolloVirtuale><ImportoBollo>2.00</ImportoBollo></DatiBollo>"
      "<ImportoTotaleDocumento>650.00</ImportoTotaleDocumento>",
      "<DatiRiepilogo><AliquotaIVA>0.00</AliquotaIVA><Natura>N4</Natura><ImponibileImporto>650.00</ImponibileImporto>"
      "<Imposta>0.00</Imposta><RiferimentoNormativo>Operazione esente art. 10 DPR 633/72"
      "</RiferimentoNormativo></DatiRiepilogo></DatiBeniServizi>",
      "<DettaglioPagamento><Beneficiario>Mario Rossi</Beneficiario><ModalitaPagamento>MP05</ModalitaPagamento>"
      "<ImportoPagamento>650.00</ImportoPagamento><IBAN>IT60X0542811101000000123456</IBAN></DettaglioPagamento>"}},
    {"ThreeRatesADiscountAndRegisterData",
     [](FormTexts& t) {
         // The suffix 02 belongs to the second rate, 10%, so the deferred liability appears in
         // that block alone. No liability is set for the third rate, and its block has no such
         // element.
         Set(t, {{"txtUfficioDitta", "AG - Agrigento"}, {"txtNumeroREADitta", "AG-123456"},
                 {"txtCapitaleSociale", "10000,00"}, {"txtSocioUnico", "SU - Socio unico"},
                 {"txtStatoLiquidazioneDitta", "LN - La società NON è in stato di liquidazione"},
                 {"txtTelefonoDitta", "0922123456"}, {"RepEsigibilita02", "D - Esigibilità differita"},
                 {"txtNumeroDDT", "27"}, {"txtDataDDT", "04/03/2019"}});
         // 100,00 less 10% is 90,00 with 19,80 of tax. The next line, 9,9999, goes into the
         // summary as 10,00 with 1,00 of tax, and the last is 15,00 with 0,60. The document's
         // total is therefore 109,80 + 11,00 + 15,60 = 136,40.
         TypeLine(t, 1, "2,00", "Trapano a percussione 800 W", "50,00", "10,00", "22,00", "");
         TypeLine(t, 2, "3,00", "Manuale d'uso stampato", "3,3333", "", "10,00", "");
         TypeLine(t, 4, "1,00", "Spedizione con corriere", "15,00", "", "4,00", "");
     },
     {"<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10.00</Percentuale></ScontoMaggiorazione>"
      "<PrezzoTotale>90.00</PrezzoTotale>",
      "<ImportoTotaleDocumento>136.40</ImportoTotaleDocumento>",
      "<NumeroLinea>3</NumeroLinea><Descrizione>Spedizione con corriere</Descrizione>",
      "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>90.00</ImponibileImporto>"
      "<Imposta>19.80</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>"
      "<DatiRiepilogo><AliquotaIVA>10.00</AliquotaIVA><ImponibileImporto>10.00</ImponibileImporto>"
      "<Imposta>1.00</Imposta><EsigibilitaIVA>D</EsigibilitaIVA></DatiRiepilogo>"
      "<DatiRiepilogo><AliquotaIVA>4.00</AliquotaIVA><ImponibileImporto>15.00</ImponibileImporto>"
      "<Imposta>0.60</Imposta></DatiRiepilogo></DatiBeniServizi>"}},
    {"ATaxThatRoundsToZeroIsWrittenAsZero",
     [](FormTexts& t) { TypeLine(t, 1, "1,00", "Busta per documenti", "0,05", "", "4,00", ""); },
     {"<DatiRiepilogo><AliquotaIVA>4.00</AliquotaIVA><ImponibileImporto>0.05</ImponibileImporto>"
      "<Imposta>0.00</Imposta></DatiRiepilogo></DatiBeniServizi>"}},
    {"AFreeLineFullyDiscountedKeepsItsRatesBlock",
     [](FormTexts& t) {
         TypeLine(t, 1, "1,00", "Riparazione caldaia", "35,90", "", "22,00", "");
         // 1,25 at 62,50 makes 78,125, and the full discount brings it to zero. The 4% rate must
         // keep its summary block all the same, because a line with that rate is in the document.
         // On the paid line, 35,90 at 22% is 7,898, rounded to 7.90.
         TypeLine(t, 2, "1,25", "Sopralluogo gratuito", "62,50", "100,00", "4,00", "");
     },
     {"<PrezzoTotale>0.00</PrezzoTotale><AliquotaIVA>4.00</AliquotaIVA></DettaglioLinee>",
      "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>35.90</ImponibileImporto>"
      "<Imposta>7.90</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>"
      "<DatiRiepilogo><AliquotaIVA>4.00</AliquotaIVA><ImponibileImporto>0.00</ImponibileImporto>"
      "<Imposta>0.00</Imposta></DatiRiepilogo></DatiBeniServizi>"}},
    {"AFreeLineAtPriceZeroKeepsItsRatesBlock",
     [](FormTexts& t) {
         TypeLine(t, 1, "1,00", "Riparazione caldaia", "35,90", "", "22,00", "");
         // A price of "0,00" is a price, unlike an empty one: the line is written, and its rate
         // gets a block of zeros.
         TypeLine(t, 2, "1,00", "Sopralluogo gratuito", "0,00", "", "4,00", "");
     },
     {"<DatiRiepilogo><AliquotaIVA>4.00</AliquotaIVA><ImponibileImporto>0.00</ImponibileImporto>"
      "<Imposta>0.00</Imposta></DatiRiepilogo></DatiBeniServizi>"}},
    {"EveryLineFreeStillHasItsSummaryBlocks",
     [](FormTexts& t) {
         // The reference reaches the block of N4 although its amount is 0.00. A row whose amount
         // is empty is left out even with a reference, so a computed zero and an empty amount must
         // stay distinct.
         Set(t, {{"RepRifeN4", "Art. 10 DPR 633/72"}});
         TypeLine(t, 1, "1,00", "Sopralluogo gratuito", "0,00", "", "22,00", "");
         TypeLine(t, 2, "2,00", "Campione omaggio", "15,00", "100,00", "", "N4");
     },
     {"<ImportoTotaleDocumento>0.00</ImportoTotaleDocumento>",
      "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>0.00</ImponibileImporto>"
      "<Imposta>0.00</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>"
      "<DatiRiepilogo><AliquotaIVA>0.00</AliquotaIVA><Natura>N4</Natura><ImponibileImporto>0.00</ImponibileImporto>"
      "<Imposta>0.00</Imposta><RiferimentoNormativo>Art. 10 DPR 633/72</RiferimentoNormativo></DatiRiepilogo>"
      "</DatiBeniServizi>"}},
};

class CheckedInvoice : public ::testing::TestWithParam<CheckedCase> {};

// Joins the two buttons: the data check must complete, its values go into the form, and the export
// must then accept the form and write a valid file. It shows that whatever the first button lets
// through, in these cases, the second can write.
TEST_P(CheckedInvoice, PassesTheDataCheckAndTheSchemaAcceptsItsFile)
{
    FormTexts texts = BaseInvoice();
    GetParam().change(texts);
    // The order matters: the first, second and third rate belong to the summary rows 01, 02 and
    // 03.
    const std::array<QString, 3> rates{QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("4,00")};
    // The computation of the line totals is passed in as a function, and the check calls it on the
    // form it works on.
    const InvoiceCheckResult check = RunInvoiceCheck(InvoiceCheckMode::DataCheck, texts, rates,
                                                     [](FormTexts& t) { return ComputeLineTotals(t); });
    ASSERT_EQ(check.end, InvoiceCheckResult::End::Completed) << check.message.toStdString();
    // The check hands over its results in `written`. The export reads the form's texts, so the
    // amounts must be copied there first, in place of the empty ones that `TypeLine` left.
    for (auto it = check.written.values().cbegin(); it != check.written.values().cend(); ++it)
        texts.set(it.key(), it.value());
    ASSERT_FALSE(CheckInvoiceXmlExport(texts).has_value());

    QTemporaryDir dir;
    const QString path = dir.filePath(InvoiceXmlFileName(texts));
    ASSERT_FALSE(WriteInvoiceXmlFile(path, texts).failed());
    const QString verdict = XmlLint(path, true);
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
    // The schema looks at the shape of the file; this second check covers what the schema cannot
    // express, so a file must satisfy both.
    const QString amounts = ExchangeSystemRules(path);
    EXPECT_TRUE(amounts.isEmpty()) << amounts.toStdString();
    const QByteArray written = ReadFile(path);
    // Compares bytes with the file, not decoded text, so a piece must be written exactly as the
    // file holds it, entities included.
    for (const char* piece : GetParam().pieces)
        EXPECT_TRUE(written.contains(piece)) << piece << "\n" << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Invoices, CheckedInvoice, ::testing::ValuesIn(kCheckedCases),
                         [](const ::testing::TestParamInfo<CheckedCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The VAT identifiers, as the exchange system checks them and the schema cannot

QString IssuerVatNumberWarning(const char* number, const char* fault)
{
    // The expected words are spelled out in full, down to the "\n\r\n\r" between the paragraphs,
    // because refusals are compared character by character. `fault` is the end of the sentence.
    return S("Attenzione: il campo \"Partita IVA\" della Ditta emittente (\"%1\") %2\n\r\n\rIl Sistema di "
             "Interscambio rifiuterebbe il file XML: correggere la partita IVA.")
        .arg(S(number), S(fault));
}

QString CustomerVatNumberWarning(const char* number, const char* fault)
{
    // Differs from the issuer's warning in its advice: a customer's number may be a foreign one
    // filed under the wrong country, so the country is offered as the other thing to correct.
    return S("Attenzione: il campo \"Partita IVA italiana / ID fiscale estero\" del cliente (\"%1\") %2\n\r\n\rIl "
             "Sistema di Interscambio rifiuterebbe il file XML: correggere la partita IVA oppure, per un "
             "identificativo fiscale estero, scegliere nel campo \"Paese\" il Paese che lo ha attribuito.")
        .arg(S(number), S(fault));
}

QString AbroadUnderItalyWarning(const char* abroad, const char* id)
{
    // `abroad` is a ready phrase that names the control giving the customer away, such as:
    // provincia "EE".
    return S("Attenzione: il cliente ha sede all'estero (%1), ma il campo \"Paese\" del cliente indica l'Italia: "
             "l'identificativo fiscale \"%2\" sarebbe riportato nel file XML come partita IVA italiana e il Sistema "
             "di Interscambio rifiuterebbe il file.\n\r\n\rScegliere nel campo \"Paese\" il Paese che ha attribuito "
             "l'identificativo fiscale del cliente e indicare nel campo \"Partita IVA italiana / ID fiscale estero\" "
             "l'identificativo completo.")
        .arg(S(abroad), S(id));
}

// Used when the length is wrong or something other than a digit is present, so "0123456789A"
// belongs here although it has eleven characters.
const char* const kElevenDigits = "deve contenere una partita IVA italiana di 11 cifre.";
// Used for eleven digits whose last does not fit. For 0123456789 the digits in odd places add up
// to 20, and those in even places, doubled and less 9 when above 9, to 2 + 6 + 1 + 5 + 9 = 23. The
// sum of 43 needs 7 to reach the next ten, so 01234567897 is right and 01234567890 is not.
const char* const kCheckDigit =
    "non contiene una partita IVA italiana valida: l'ultima cifra non è quella di controllo delle prime dieci.";

// Serves the VAT identifiers and also the natures, postcodes and recipient codes further down.
struct VatIdCase {
    const char* name;
    // Applied in order on top of the sample, so a later pair for the same control replaces an
    // earlier one.
    std::vector<std::pair<const char*, const char*>> changes;
    // Also decides which half of the helper runs, so a refused case must name a control here.
    const char* focus; // nullptr: the data check completes
    InvoiceSection section;
    // Left empty when the check completes, since it is compared only on a refusal.
    QString message;
    // This and the next member have defaults, so a case may stop at the message.
    const char* written = nullptr; // a piece of the file a completed check leads to
    int page = 0;                  // the goods page a refused line is on
};

// The data check ("Controlla dati inseriti") of the base invoice changed by the case, then the check
// of "Crea file XML": both refuse alike, or the check completes and the file holds `written`.
void ExpectCheckedByTheDataCheckAndAgainByCreaFileXml(const VatIdCase& c, bool sameAtCreaFileXml = true)
{
    // The helper goes through the same steps as the two buttons: the data check on the changed
    // form, its values copied back, then the export check on what the form holds by then.
    FormTexts texts = BaseInvoice();
    for (const auto& [name, value] : c.changes)
        texts.set(S(name), S(value));
    const std::array<QString, 3> rates{QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("4,00")};
    const InvoiceCheckResult check = RunInvoiceCheck(InvoiceCheckMode::DataCheck, texts, rates,
                                                     [](FormTexts& t) { return ComputeLineTotals(t); });
    // Done before the outcome is looked at, for refusals too, so the export check sees the form
    // with whatever the data check wrote in it.
    for (auto it = check.written.values().cbegin(); it != check.written.values().cend(); ++it)
        texts.set(it.key(), it.value());
    if (!c.focus) {
        ASSERT_EQ(check.end, InvoiceCheckResult::End::Completed) << check.message.toStdString();
        EXPECT_FALSE(CheckInvoiceXmlExport(texts).has_value());
        // A case may complete without naming a piece; then it is enough that both checks let it
        // through.
        if (c.written) {
            EXPECT_TRUE(InvoiceXmlDocument(texts).contains(c.written)) << c.written;
        }
        return;
    }
    // The same value is expected from both checks: words, section, goods page and control to
    // focus.
    const CheckFailure refused{c.message, c.section, c.page, S(c.focus)};
    // `MissingField` is the outcome for a wrong value as well, not just for an empty control.
    EXPECT_EQ(check.end, InvoiceCheckResult::End::MissingField);
    EXPECT_EQ(check.failure, refused) << check.failure.message.toStdString();
    EXPECT_EQ(check.message, c.message);
    // The optional must hold a value, and that value must be false: the check has to order the
    // button off, and leaving its state unmentioned would not do.
    EXPECT_EQ(check.createXmlEnabled, std::optional<bool>(false));
    // With `sameAtCreaFileXml` false the export must still refuse, but the words and the control
    // may differ from the data check's.
    if (sameAtCreaFileXml)
        EXPECT_EQ(CheckInvoiceXmlExport(texts), std::optional<CheckFailure>(refused));
    else
        EXPECT_TRUE(CheckInvoiceXmlExport(texts).has_value());
}

class VatIdentifier : public ::testing::TestWithParam<VatIdCase> {};

TEST_P(VatIdentifier, IsCheckedByTheDataCheckAndAgainByCreaFileXml)
{
    ExpectCheckedByTheDataCheckAndAgainByCreaFileXml(GetParam());
}

using Sec = InvoiceSection;

// The country is looked at before the number. Nine digits under IT with the province "EE" get the
// warning about the country, not the one about eleven digits, and a nation abroad is refused even
// when the number is a right Italian one. Under DE the same nine digits pass, since the Italian
// rule does not apply. "IT" typed in front of a right number makes it thirteen characters, so it
// is refused, while blanks around a right number are dropped.
INSTANTIATE_TEST_SUITE_P(Numbers, VatIdentifier, ::testing::Values(
    VatIdCase{"IssuerOfTenDigits", {{"txtIdCodiceDitta", "0123456789"}}, "txtIdCodiceDitta", Sec::Issuer,
              IssuerVatNumberWarning("0123456789", kElevenDigits)},
    VatIdCase{"IssuerOfTwelveDigits", {{"txtIdCodiceDitta", "012345678970"}}, "txtIdCodiceDitta", Sec::Issuer,
              IssuerVatNumberWarning("012345678970", kElevenDigits)},
    VatIdCase{"IssuerWithAWrongCheckDigit", {{"txtIdCodiceDitta", "01234567890"}}, "txtIdCodiceDitta", Sec::Issuer,
              IssuerVatNumberWarning("01234567890", kCheckDigit)},
    VatIdCase{"IssuerWithALetter", {{"txtIdCodiceDitta", "0123456789A"}}, "txtIdCodiceDitta", Sec::Issuer,
              IssuerVatNumberWarning("0123456789A", kElevenDigits)},
    VatIdCase{"IssuerRightBetweenBlanks", {{"txtIdCodiceDitta", " 01234567897 "}}, nullptr, Sec::Issuer, {},
              "<IdPaese>IT</IdPaese><IdCodice>01234567897</IdCodice></IdFiscaleIVA><CodiceFiscale>"},
    VatIdCase{"CustomerOfNineDigitsUnderIT", {{"txtIdCodiceCliente", "123456789"}}, "txtIdCodiceCliente",
              Sec::Customer, CustomerVatNumberWarning("123456789", kElevenDigits)},
    VatIdCase{"CustomerOfTenDigits", {{"txtIdCodiceCliente", "0987654321"}}, "txtIdCodiceCliente", Sec::Customer,
              CustomerVatNumberWarning("0987654321", kElevenDigits)},
    VatIdCase{"CustomerOfTwelveDigits", {{"txtIdCodiceCliente", "098765432170"}}, "txtIdCodiceCliente",
              Sec::Customer, CustomerVatNumberWarning("098765432170", kElevenDigits)},
    VatIdCase{"CustomerWithAWrongCheckDigit", {{"txtIdCodiceCliente", "09876543210"}}, "txtIdCodiceCliente",
              Sec::Customer, CustomerVatNumberWarning("09876543210", kCheckDigit)},
    VatIdCase{"CustomerWithTheCountryInFront", {{"txtIdCodiceCliente", "IT09876543217"}}, "txtIdCodiceCliente",
              Sec::Customer, CustomerVatNumberWarning("IT09876543217", kElevenDigits)},
    VatIdCase{"CustomerRight", {}, nullptr, Sec::Customer, {},
              "<IdPaese>IT</IdPaese><IdCodice>09876543217</IdCodice>"},
    // A card of a customer abroad keeps only the digits of its VAT number; picked into the invoice,
    // they would go out under IT.
    VatIdCase{"ForeignCardsDigitsUnderIT", {{"txtIdCodiceCliente", "123456789"}, {"txtProvCliente", "EE"}},
              "txtPaeseCliente", Sec::Customer, AbroadUnderItalyWarning("provincia \"EE\"", "123456789")},
    VatIdCase{"ANationAbroadUnderITEvenWithARightItalianNumber", {{"txtNazioneCliente", "DE - Germania"}},
              "txtPaeseCliente", Sec::Customer, AbroadUnderItalyWarning("nazione \"DE - Germania\"", "09876543217")},
    VatIdCase{"ForeignCustomerUnderItsOwnCountry",
              {{"txtPaeseCliente", "DE - Germania"}, {"txtIdCodiceCliente", "123456789"},
               {"txtNazioneCliente", "DE - Germania"}, {"txtProvCliente", ""}},
              nullptr, Sec::Customer, {}, "<IdPaese>DE</IdPaese><IdCodice>123456789</IdCodice>"}),
    [](const ::testing::TestParamInfo<VatIdCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What the exchange system refuses and the schema takes: a nature without its sub-code, a foreign
// postcode, a recipient code

QString NatureWithoutSubCode(const char* nature)
{
    return S("Attenzione: la natura IVA della linea 01 (\"%1\") non è accettata dal Sistema di Interscambio senza "
             "il sottocodice (ad esempio %1.1), che il file XML creato da questo programma (formato FatturaPA 1.2) "
             "non può riportare.\n\r\n\rScegliere per la linea la natura o l'aliquota IVA adatta all'operazione: "
             "con la natura %1 la fattura non si può creare con questo programma.")
        .arg(S(nature));
}

const QString kNoNature = S("Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a "
                            "cui non si applica l'IVA.");

// Line 01 without a rate, of nature `nature`.
VatIdCase Nature(const char* name, const char* nature, const QString& refused, const char* written = nullptr)
{
    // The rate is cleared because a nature beside a rate is not used. The empty focus makes this a
    // case that completes until the next lines turn it into a refusal.
    VatIdCase c{name, {{"txtPercIva01", ""}, {"txtEsenz01", nature}}, nullptr, Sec::Goods, refused, written};
    if (!refused.isEmpty()) {
        c.focus = "txtEsenz01";
        c.page = 1;
    }
    return c;
}

class ExchangeSystemRule : public ::testing::TestWithParam<VatIdCase> {};

TEST_P(ExchangeSystemRule, IsCheckedByTheDataCheckAndAgainByCreaFileXml)
{
    // A text that is no nature code is told by the data check's line rule; "Crea file XML" refuses it
    // in words of its own.
    ExpectCheckedByTheDataCheckAndAgainByCreaFileXml(GetParam(), GetParam().message != kNoNature);
}

// N1, N4, N5 and N7 pass. N2, N3 and N6 need a sub-code and are refused for it, and typing the
// sub-code does not help: "N2.1" is no code the program knows, and neither is "n3" in lower case.
// The last case keeps the sample's rate of 22,00, so its N3 is ignored and the check completes.
INSTANTIATE_TEST_SUITE_P(Natures, ExchangeSystemRule, ::testing::Values(
    Nature("N1", "N1", {}, "<Natura>N1</Natura>"), Nature("N2", "N2", NatureWithoutSubCode("N2")), Nature("N3", "N3", NatureWithoutSubCode("N3")),
    Nature("N4", "N4", {}, "<Natura>N4</Natura>"), Nature("N5", "N5", {}, "<Natura>N5</Natura>"), Nature("N6", "N6", NatureWithoutSubCode("N6")),
    Nature("N7", "N7", {}, "<Natura>N7</Natura>"), Nature("ASubCode", "N2.1", kNoNature), Nature("Blank", "", kNoNature),
    Nature("LowerCase", "n3", kNoNature),
    // A nature beside a rate does not reach the file.
    VatIdCase{"N3BesideARate", {{"txtEsenz01", "N3"}}, nullptr, Sec::Goods, {}, "<AliquotaIVA>22.00</AliquotaIVA>"}),
    [](const ::testing::TestParamInfo<VatIdCase>& info) { return std::string(info.param.name); });

// A customer abroad who is consistent in country, nation and province, so neither the Italian
// number rule nor the warning about Italy comes first and the postcode alone decides.
const std::vector<std::pair<const char*, const char*>> kInAustria = {
    {"txtPaeseCliente", "AT - Austria"}, {"txtIdCodiceCliente", "U12345678"}, {"txtNazioneCliente", "AT - Austria"},
    {"txtProvCliente", ""}, {"txtComuneCliente", "Wien"}};

std::vector<std::pair<const char*, const char*>> InAustria(const char* postcode)
{
    // Works on a copy, so the shared list stays as it is for the next case.
    auto changes = kInAustria;
    changes.emplace_back("txtCapCliente", postcode);
    return changes;
}

// The opening of the postcode refusals. A case abroad appends a paragraph about "00000", while an
// Italian postcode gets these words alone.
const QString kPostcode = S("Attenzione: il campo \"CAP\" del cliente deve essere composto da 5 cifre.");
const QString kRecipientCode =
    S("Attenzione: il campo \"Codice Destinatario (attribuito da SdI)\" del cliente deve essere composto da 7 lettere "
      "maiuscole o cifre.");

// A foreign address must carry five zeros: "1010" is refused and "00000" reaches the file. A
// recipient code needs seven characters, all capitals or digits: "ABC-12#" has the length but not
// the characters, "ABC12" is short, and "abc1234" is not converted to capitals. Six characters are
// refused with an added paragraph, because that is the length of a public office's code.
INSTANTIATE_TEST_SUITE_P(Addresses, ExchangeSystemRule, ::testing::Values(
    VatIdCase{"AnAustrianPostcode", InAustria("1010"), "txtCapCliente", Sec::Customer,
              kPostcode + S("\n\r\n\rIl cliente ha sede all'estero (nazione \"AT - Austria\"): per un indirizzo "
                            "estero il Sistema di Interscambio chiede il CAP \"00000\".")},
    VatIdCase{"AnAustrianAddressWithFiveZeros", InAustria("00000"), nullptr, Sec::Customer, {}, "<CAP>00000</CAP>"},
    VatIdCase{"AnItalianPostcodeOfFour", {{"txtCapCliente", "9014"}}, "txtCapCliente", Sec::Customer, kPostcode},
    VatIdCase{"ARecipientCodeWithSymbols", {{"txtCodiceDest", "ABC-12#"}}, "txtCodiceDest", Sec::Customer,
              kRecipientCode},
    VatIdCase{"ARecipientCodeOfFive", {{"txtCodiceDest", "ABC12"}}, "txtCodiceDest", Sec::Customer, kRecipientCode},
    VatIdCase{"ARecipientCodeInLowerCase", {{"txtCodiceDest", "abc1234"}}, "txtCodiceDest", Sec::Customer,
              kRecipientCode},
    VatIdCase{"APublicOfficesCodeOfSix", {{"txtCodiceDest", "UFK2LT"}}, "txtCodiceDest", Sec::Customer,
              kRecipientCode + S("\n\r\n\rUn codice di 6 caratteri è quello di un ufficio della Pubblica "
                                 "Amministrazione: le fatture alla Pubblica Amministrazione (formato FPA12) non si "
                                 "creano con questo programma.")}),
    [](const ::testing::TestParamInfo<VatIdCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Files that cannot be written

TEST(InvoiceXmlFile, APathThatCannotBeWrittenFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("file"));
    {
        // Opening for writing is enough to create the file, empty; the scope closes it again.
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Three ways for the target to be impossible: its folder does not exist, its parent is a file,
    // or the target is itself a folder.
    const QString paths[] = {
        dir.filePath(QStringLiteral("missing/IT01234567890_00042.xml")),
        plainFile + QStringLiteral("/IT01234567890_00042.xml"),
        dir.filePath(QStringLiteral("folder")),
    };
    for (const QString& path : paths) {
        FormTexts t = BaseInvoice();
        EXPECT_TRUE(WriteInvoiceXmlFile(path, t).failed()) << path.toStdString();
        // Asks for a file and not for mere existence, because the last path does exist, as a
        // folder.
        EXPECT_FALSE(QFileInfo(path).isFile()) << path.toStdString();
    }
    // Hidden entries are listed too, so a temporary file left beside the target would show. The
    // missing folder must not have been created either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("file"), QStringLiteral("folder")}));
    // The folder given as the target must stay empty, with nothing written inside it in place of
    // the file.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

TEST(InvoiceXmlFile, AReadOnlyFolderFailsAndKeepsTheFileThatWasThere)
{
    // An export that fails must leave the earlier invoice as it was, so the folder refuses changes
    // while a file with known content is already there.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sola-lettura"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sola-lettura")));
    const QString path = folder + QStringLiteral("/IT01234567890_00042.xml");
    {
        // Closed at the end of the scope, so the old content is on disk before the folder loses
        // its write permission.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("fattura precedente");
    }
    // Without write permission on the folder, no entry can be created, renamed or removed in it,
    // while the file inside can still be read. The requirements that could end the test early all
    // come before this line, so the permission is given back at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Where the folder stays writable for this user (root), the file layer refuses what would
    // change it instead.
    std::optional<tavorin::testing::DeniedFolder> denied;
    // Finds out by trying, since the permission bits do not hold back root. If the probe can be
    // created it is removed at once, or it would turn up in the folder's listing below.
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        // The denial lasts as long as this object, which is why it sits in an optional: it is made
        // only where needed and ended at a chosen moment.
        denied.emplace();
    }

    FormTexts t = BaseInvoice();
    EXPECT_TRUE(WriteInvoiceXmlFile(path, t).failed());
    // Ends the denial before the test reads the file and the folder itself.
    denied.reset();
    EXPECT_EQ(ReadFile(path), QByteArray("fattura precedente"));
    // Only the old invoice may be there: neither the probe nor a half-written temporary file.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("IT01234567890_00042.xml")});
    // Write permission is needed again so that the temporary folder can delete its contents when
    // it goes out of scope.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
