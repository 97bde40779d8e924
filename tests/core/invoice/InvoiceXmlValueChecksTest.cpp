// The values of the invoice file against the types of the FatturaPA schema: the check that the data
// check and "Crea file XML" run last, and the writer's own guard, libxml2 with the shipped schema.
#include <gtest/gtest.h>

#include "core/invoice/FatturaPaSchema.h"
#include "core/invoice/InvoiceXml.h"
#include "support/core/SampleInvoice.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <string>

using namespace tavorin;

namespace {

// Decodes as UTF-8 because the expected warnings hold accented letters, such as "modalità" and
// "è", and must equal the program's text character for character.
QString S(const char* text) { return QString::fromUtf8(text); }

// One refusal: the changes laid over the valid sample invoice, and where the check must point the
// clerk. The changed field and the focus need not be the same: the twelve-digit line amount is set
// in txtImponibile01, but the focus expected is txtQuant01.
struct ValueCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> changes;
    const char* focus;
    InvoiceSection section;
    int page;
    const char* message; // the whole warning, or its start when it ends in "..."
};

// A case's name for the test's: its words run together, each capitalised ("a telephone of three":
// ATelephoneOfThree).
std::string CaseName(const char* what)
{
    // GoogleTest takes only letters, digits and underscores in a parameter's name and wants the
    // names unique within a suite, so two descriptions differing only in punctuation or spacing
    // would clash. "a letter in the issuer's postcode" gives ALetterInTheIssuersPostcode.
    std::string name;
    bool startsWord = true;
    for (const char* c = what; *c; ++c) {
        // Skipping before startsWord is touched keeps the next letter small: "issuer's" gives
        // Issuers, where treating the apostrophe as a separator would give IssuerS.
        if (*c == '\'') // "the issuer's" is one word
            continue;
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold for a byte outside ASCII.
        const bool letter = std::isalnum(static_cast<unsigned char>(*c));
        if (letter)
            name += startsWord ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        // A separator is dropped from the name and marks the next character as the start of a
        // word, so "one-digit" gives OneDigit. A run of separators has the same effect as one.
        startsWord = !letter;
    }
    return name;
}

class XmlValueCheck : public ::testing::TestWithParam<ValueCase> {};

// Starts from an invoice that passes and changes just what the case lists, so the failure found
// can be put down to that change. That the unchanged sample passes is established by
// TheSampleAndTheEdgesThatFitPass.
TEST_P(XmlValueCheck, RefusesTheValueOnItsField)
{
    const ValueCase& c = GetParam();
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    for (const auto& [name, value] : c.changes)
        t.set(S(name), S(value));
    const std::optional<CheckFailure> failure = CheckInvoiceXmlValues(t, InvoiceSection::Xml);
    // An assertion that ends the test, since the lines below dereference the optional.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->focus, S(c.focus));
    EXPECT_EQ(failure->section, c.section);
    EXPECT_EQ(failure->goodsPage, c.page);
    QString expected = S(c.message);
    // The three dots are a marker and are cut off before the comparison. A case ending in four
    // dots, as "gg/mm/aaaa....", therefore still requires the full stop that closes the first
    // sentence.
    if (expected.endsWith(QStringLiteral("..."))) {
        EXPECT_TRUE(failure->message.startsWith(expected.chopped(3))) << failure->message.toStdString();
    } else {
        EXPECT_EQ(failure->message, expected);
    }
    // What the check refuses, the schema refuses too, but for the code lists, of which the schema
    // knows only the form.
    if (!failure->message.contains(QStringLiteral("dell'elenco")) && !failure->message.contains(QStringLiteral("provincia italiana"))) {
        // The same texts go through the writer's document and the schema, so the check is held to
        // be no stricter than the schema for these cases. A new case that the schema accepts, such
        // as a width kept only by the record, belongs in KeptLengths instead.
        EXPECT_FALSE(FatturaPaSchemaErrors(InvoiceXmlDocument(t)).isEmpty());
    }
}

// Most rows change one field. Some need others set first: the PEC address is tried with
// chkCodiceDest at 0 and chkPecDest at 1, the first name with the surname option on, the IBAN with
// terms, method and amount filled. The dates are well formed but absent from the calendar: April
// has 30 days, and 2019 is no leap year. A blank first name and a transmission number of five
// blanks must count as missing.
INSTANTIATE_TEST_SUITE_P(Cases, XmlValueCheck, ::testing::Values(
    ValueCase{"one-digit customer postcode", {{"txtCapCliente", "2"}}, "txtCapCliente", InvoiceSection::Customer, 0,
              "Attenzione: il campo \"CAP\" del cliente deve essere composto da 5 cifre."},
    ValueCase{"a letter in the issuer's postcode", {{"txtCapDitta", "9210O"}}, "txtCapDitta", InvoiceSection::Issuer, 0,
              "Attenzione: il campo \"CAP\" della Ditta emittente deve essere composto da 5 cifre."},
    ValueCase{"a stored date that does not exist", {{"txtData", "31/04/2019"}}, "txtData", InvoiceSection::Xml, 0,
              "Attenzione: il campo \"Data emissione\" deve contenere una data esistente, non anteriore al 01/01/1970, "
              "nella forma gg/mm/aaaa.\n\r\n\rIl dato proviene dalla scheda archiviata o dalle impostazioni e nella "
              "finestra non si scrive a mano: sceglierla di nuovo con il calendario."},
    ValueCase{"a transport document of 29 February 2019", {{"txtNumeroDDT", "12"}, {"txtDataDDT", "29/02/2019"}},
              "txtDataDDT", InvoiceSection::OtherData, 0,
              "Attenzione: il campo \"Data DDT\" deve contenere una data esistente nella forma gg/mm/aaaa...."},
    ValueCase{"a province not in the list", {{"txtProvDitta", "XX - Nessuna"}}, "txtProvDitta",
              InvoiceSection::Issuer, 0, "Attenzione: il campo \"Provincia\" della Ditta emittente deve contenere la sigla..."},
    ValueCase{"a customer province in lower case", {{"txtProvCliente", "pa"}}, "txtProvCliente",
              InvoiceSection::Customer, 0, "Attenzione: il campo \"Sigla prov.\" del cliente deve contenere la sigla..."},
    ValueCase{"a country not in the list", {{"txtNazioneCliente", "XY - Nessuno"}}, "txtNazioneCliente",
              InvoiceSection::Customer, 0, "Attenzione: il campo \"Nazione\" del cliente deve contenere il codice di un Paese..."},
    ValueCase{"a recipient code of five", {{"txtCodiceDest", "M5UXC"}}, "txtCodiceDest", InvoiceSection::Customer, 0,
              "Attenzione: il campo \"Codice Destinatario (attribuito da SdI)\" del cliente deve essere composto da 7 "
              "lettere maiuscole o cifre...."},
    ValueCase{"a tax code with a small letter", {{"txtCodFiscDitta", "0123456789a"}}, "txtCodFiscDitta",
              InvoiceSection::Issuer, 0, "Attenzione: il campo \"Codice fiscale\" della Ditta emittente deve essere composto da 11 a 16..."},
    ValueCase{"a PEC address without a domain",
              {{"chkCodiceDest", "0"}, {"chkPecDest", "1"}, {"txtPecDest", "bianchi@pec"}}, "txtPecDest",
              InvoiceSection::Customer, 0, "Attenzione: il campo \"Indirizzo PEC Destinatario\" del cliente deve contenere un indirizzo..."},
    ValueCase{"a telephone of three", {{"txtTelefonoDitta", "123"}}, "txtTelefonoDitta", InvoiceSection::Issuer, 0,
              "Attenzione: il campo \"Telefono\" della Ditta emittente deve essere composto da 5 a 12 caratteri."},
    ValueCase{"an empty first name under the surname option",
              {{"optDenominazioneDitta", "0"}, {"optCognomeDitta", "1"}, {"txtNomeDitta", " "}}, "txtNomeDitta",
              InvoiceSection::Issuer, 0, "Attenzione: è obbligatorio indicare il campo \"Nome\" della Ditta emittente."},
    ValueCase{"a negative quantity from a record", {{"txtQuant01", "-2,00"}}, "txtQuant01", InvoiceSection::Goods, 1,
              "Attenzione: la quantità della linea 01 deve contenere una quantità non negativa..."},
    ValueCase{"a line amount of twelve digits", {{"txtImponibile01", "123456789012,00"}}, "txtQuant01",
              InvoiceSection::Goods, 1, "Attenzione: l'imponibile della linea 01 deve contenere un importo di al massimo 11..."},
    ValueCase{"a discount over a hundred", {{"txtPercSconto01", "150,00"}}, "txtPercSconto01", InvoiceSection::Goods, 1,
              "Attenzione: lo sconto della linea 01 deve contenere una percentuale da 0,00 a 100,00 con due decimali."},
    ValueCase{"a stamp duty with a thousands point", {{"txtImportoBollo", "1.000,00"}}, "txtImportoBollo",
              InvoiceSection::OtherData, 0, "Attenzione: il campo \"Importo bollo virtuale\" deve contenere un importo..."},
    ValueCase{"an IBAN of the right length and the wrong form",
              {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
               {"txtImportoPagamento", "122,00"}, {"txtIBAN", "ITX0X0542811101000000123456"}},
              "txtIBAN", InvoiceSection::OtherData, 0, "Attenzione: il campo \"IBAN\" deve contenere un IBAN valido..."},
    ValueCase{"a summary row of twelve digits", {{"repImponibile01", "123456789012,00"}}, "repImponibile01",
              InvoiceSection::Summary, 0, "Attenzione: un importo del riepilogo IVA deve contenere un importo..."},
    ValueCase{"a transmission number of blanks only", {{"txtProgressivo", "     "}}, "txtProgressivo",
              InvoiceSection::Xml, 0, "Attenzione: è obbligatorio indicare il campo \"Progressivo invio\"."}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return CaseName(info.param.what); });

// A length the check states is one the program keeps: where the invoice record keeps a field
// narrower than the schema's type, its width is the longest (an issuer e-mail keeps 120 of 256, a
// PEC address 250, an IBAN 23 after its first four), and a text stopped at its width is refused
// with a limit it can meet. Where the record keeps the schema's length, the schema's stands.
struct KeptLengthCase {
    const char* what;
    // The values are QString and not literals, as several are built to an exact length.
    std::vector<std::pair<const char*, QString>> changes;
    const char* message; // the whole warning; none: the value passes
};

class KeptLengths : public ::testing::TestWithParam<KeptLengthCase> {};

// Works in both directions: values at the limit must pass and those beyond it must be refused with
// the limit spelled out in the warning. The whole text is compared, so a changed number in it
// fails the test.
TEST_P(KeptLengths, AreTheLimitsTheCheckStates)
{
    const KeptLengthCase& c = GetParam();
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    for (const auto& [name, value] : c.changes)
        t.set(S(name), value);
    const std::optional<CheckFailure> failure = CheckInvoiceXmlValues(t, InvoiceSection::Xml);
    // Compares whether there is a failure with whether one is expected, and prints the warning
    // when a value that should pass is refused. Past this line a failure implies a message, so S
    // below is not handed a null pointer.
    ASSERT_EQ(failure.has_value(), c.message != nullptr) << (failure ? failure->message.toStdString() : "");
    if (failure) {
        EXPECT_EQ(failure->message, S(c.message));
    }
}

// 119 letters and the 11 characters of "@dominio.it" make 130. Cut to 120 it keeps the letters and
// the bare "@", which is the right length for the record but no longer an address.
const QString kTyped130 = QString(119, u'x') + QStringLiteral("@dominio.it");
// 110 and 11 make 121, one more than the record keeps. Its mid(1) drops the first letter and
// leaves a valid address of exactly 120.
const QString kLongestEmail = QString(110, u'x') + QStringLiteral("@dominio.it"); // 121
// "@pec.it" takes 7 characters, so a length of 251 gives 244 letters before it. The length asked
// for must be at least 7.
QString PecOfLength(int length) { return QString(length - 7, u'p') + QStringLiteral("@pec.it"); }
// Put before the address in the PEC cases, so that the invoice is addressed by PEC and not by
// recipient code.
const std::vector<std::pair<const char*, QString>> kPec{{"chkCodiceDest", QStringLiteral("0")},
                                                        {"chkPecDest", QStringLiteral("1")}};
// Terms, method and amount, filled so that the IBAN is the one thing wrong with the payment data.
// Without them even a valid IBAN is refused for another reason, as AnIbanAlone shows.
const std::vector<std::pair<const char*, QString>> kPaid{
    {"txtCondizioniPagamento", QStringLiteral("TP02 - Pagamento completo")},
    {"txtModalitaPagamento", QStringLiteral("MP05 - Bonifico")},
    {"txtImportoPagamento", QStringLiteral("122,00")}};

// Appends the further changes in the order given. The base is taken by value, so kPec and kPaid
// stay as they are for the next case: With(kPec, ...) with one pair returns three changes and
// leaves kPec with two.
template <typename... More>
std::vector<std::pair<const char*, QString>> With(std::vector<std::pair<const char*, QString>> base, More... more)
{
    (base.push_back(more), ...);
    return base;
}

// Shared by two cases, since an address cut at 120 and a whole one of 121 must get the same
// warning.
const char* const kEmail120 = "Attenzione: il campo \"Email\" della Ditta emittente deve contenere un indirizzo di posta "
                              "elettronica valido, da 7 a 120 caratteri (ad esempio nome@dominio.it).";

// The e-mail and the PEC address are tried on both sides of their upper limit: 121 and 120, 251
// and 250. The telephone, tax code and postcode fall one short of their lower limit. For the IBAN
// the stated 11 to 23 come after two letters and two digits, so the longest is 27; the one tried
// has 27 characters but a letter where the first check digit belongs.
INSTANTIATE_TEST_SUITE_P(Cases, KeptLengths, ::testing::Values(
    // Typed to its edit's bound, the e-mail stops at the record's width and loses its domain.
    KeptLengthCase{"an issuer e-mail stopped at its width", {{"txtEmailDitta", kTyped130.left(120)}}, kEmail120},
    KeptLengthCase{"an issuer e-mail a character past its width", {{"txtEmailDitta", kLongestEmail}}, kEmail120},
    KeptLengthCase{"an issuer e-mail of its width", {{"txtEmailDitta", kLongestEmail.mid(1)}}, nullptr},
    KeptLengthCase{"a PEC address a character past its width", With(kPec, std::pair{"txtPecDest", PecOfLength(251)}),
                   "Attenzione: il campo \"Indirizzo PEC Destinatario\" del cliente deve contenere un indirizzo di "
                   "posta elettronica valido, da 7 a 250 caratteri (ad esempio nome@dominio.it)."},
    KeptLengthCase{"a PEC address of its width", With(kPec, std::pair{"txtPecDest", PecOfLength(250)}), nullptr},
    KeptLengthCase{"an IBAN of the right length and the wrong form",
                   With(kPaid, std::pair{"txtIBAN", QStringLiteral("ITX0X0542811101000000123456")}),
                   "Attenzione: il campo \"IBAN\" deve contenere un IBAN valido: due lettere, due cifre e da 11 a 23 "
                   "lettere o cifre."},
    KeptLengthCase{"a telephone of four", {{"txtTelefonoDitta", QStringLiteral("1234")}},
                   "Attenzione: il campo \"Telefono\" della Ditta emittente deve essere composto da 5 a 12 caratteri."},
    KeptLengthCase{"a tax code of ten", {{"txtCodFiscCliente", QStringLiteral("0123456789")}},
                   "Attenzione: il campo \"Codice fiscale\" del cliente deve essere composto da 11 a 16 lettere "
                   "maiuscole o cifre."},
    KeptLengthCase{"a recipient code of five", {{"txtCodiceDest", QStringLiteral("M5UXC")}},
                   "Attenzione: il campo \"Codice Destinatario (attribuito da SdI)\" del cliente deve essere composto "
                   "da 7 lettere maiuscole o cifre."},
    KeptLengthCase{"a postcode of four", {{"txtCapDitta", QStringLiteral("9210")}},
                   "Attenzione: il campo \"CAP\" della Ditta emittente deve essere composto da 5 cifre."}),
    [](const ::testing::TestParamInfo<KeptLengthCase>& info) { return CaseName(info.param.what); });

// Payment data the clerk filled that the file would leave out, valid as the rest of it is: the
// check names it instead of letting the file go without it.
struct DroppedCase {
    // Used as the test's name just as it stands, without CaseName, so it must be a single word of
    // letters and digits.
    const char* what;
    std::vector<std::pair<const char*, const char*>> changes;
    const char* focus;
    const char* message;
    const char* leftOut; // what the document would not hold; nullptr: it holds a wrong IBAN
};

class DroppedPaymentChoice : public ::testing::TestWithParam<DroppedCase> {};

// The opposite of the first suite: here the schema accepts the document, so the clerk would get no
// sign of the lost payment data unless the check gave it.
TEST_P(DroppedPaymentChoice, IsToldByNameOnItsField)
{
    const DroppedCase& c = GetParam();
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    for (const auto& [name, value] : c.changes)
        t.set(S(name), S(value));
    // A precondition of the case. If the schema refused the document, the case would not show a
    // silent omission, so the test stops here.
    ASSERT_EQ(FatturaPaSchemaErrors(InvoiceXmlDocument(t)), QString()) << "the schema takes the file without it";
    if (c.leftOut) {
        // Searches the finished XML for the opening tag, which proves that the data is really
        // absent from the file and that the warning is not a false alarm.
        EXPECT_FALSE(QString::fromUtf8(InvoiceXmlDocument(t)).contains(S(c.leftOut)));
    }
    const std::optional<CheckFailure> failure = CheckInvoiceXmlValues(t, InvoiceSection::Xml);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message, S(c.message));
    // Fixed for the whole suite, as the payment fields belong to this section.
    EXPECT_EQ(failure->section, InvoiceSection::OtherData);
    EXPECT_EQ(failure->focus, S(c.focus));
}

// When parts are missing, the focus goes to the first gap in the order terms, method, amount: an
// amount alone points to the terms, terms and method together point to the amount. When the three
// are filled, the IBAN is at fault and takes the focus. In the last row 60 becomes 61: the check
// digits count last in the modulo 97 sum, so the remainder is 2 where a valid IBAN gives 1. The
// length and form stay right, so the schema cannot notice.
INSTANTIATE_TEST_SUITE_P(Cases, DroppedPaymentChoice, ::testing::Values(
    DroppedCase{"TermsAndMethodWithoutAmount",
                {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"}},
                "txtImportoPagamento",
                "Attenzione: i dati di pagamento indicati (condizioni \"TP02 - Pagamento completo\", modalità \"MP05 - "
                "Bonifico\") non possono essere riportati nel file XML senza l'importo del pagamento.\n\r\n\r"
                "Completare i dati di pagamento oppure cancellarli.",
                "<DatiPagamento>"},
    DroppedCase{"AnAmountAlone", {{"txtImportoPagamento", "122,00"}}, "txtCondizioniPagamento",
                "Attenzione: i dati di pagamento indicati (importo \"122,00\") non possono essere riportati nel file XML "
                "senza le condizioni di pagamento e la modalità di pagamento.\n\r\n\rCompletare i dati di pagamento "
                "oppure cancellarli.",
                "<DatiPagamento>"},
    DroppedCase{"AnIbanAlone", {{"txtIBAN", "IT60X0542811101000000123456"}}, "txtCondizioniPagamento",
                "Attenzione: i dati di pagamento indicati (IBAN \"IT60X0542811101000000123456\") non possono essere "
                "riportati nel file XML senza le condizioni di pagamento, la modalità di pagamento e l'importo del "
                "pagamento.\n\r\n\rCompletare i dati di pagamento oppure cancellarli.",
                "<IBAN>"},
    DroppedCase{"AnIbanOf26",
                {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
                 {"txtImportoPagamento", "122,00"}, {"txtIBAN", "IT60X054281110100000012345"}},
                "txtIBAN",
                "Attenzione: il campo \"IBAN\" (\"IT60X054281110100000012345\") non contiene un IBAN valido di 27 "
                "caratteri e il file XML non può riportarlo.\n\r\n\rCorreggerlo oppure cancellarlo.",
                "<IBAN>"},
    // A valid IBAN of another country: the file takes only one of 27 characters.
    DroppedCase{"AValidIbanOf22",
                {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
                 {"txtImportoPagamento", "122,00"}, {"txtIBAN", "DE89370400440532013000"}},
                "txtIBAN",
                "Attenzione: il campo \"IBAN\" (\"DE89370400440532013000\") non contiene un IBAN valido di 27 "
                "caratteri e il file XML non può riportarlo.\n\r\n\rCorreggerlo oppure cancellarlo.",
                "<IBAN>"},
    // 27 characters with the blank: written, but as the 26 that are no IBAN; so is one of 27 whose
    // check digits are wrong.
    DroppedCase{"AnIbanOf26AndABlank",
                {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
                 {"txtImportoPagamento", "122,00"}, {"txtIBAN", "IT60X054281110100000012345 "}},
                "txtIBAN",
                "Attenzione: il campo \"IBAN\" (\"IT60X054281110100000012345\") non contiene un IBAN valido di 27 "
                "caratteri e il file XML non può riportarlo.\n\r\n\rCorreggerlo oppure cancellarlo.",
                nullptr},
    DroppedCase{"AnIbanWithWrongCheckDigits",
                {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
                 {"txtImportoPagamento", "122,00"}, {"txtIBAN", "IT61X0542811101000000123456"}},
                "txtIBAN",
                "Attenzione: il campo \"IBAN\" (\"IT61X0542811101000000123456\") non contiene un IBAN valido di 27 "
                "caratteri e il file XML non può riportarlo.\n\r\n\rCorreggerlo oppure cancellarlo.",
                nullptr}),
    [](const ::testing::TestParamInfo<DroppedCase>& info) { return std::string(info.param.what); });

// Shares its suite name with the parameterised tests but does not clash with them, because
// GoogleTest registers those as Cases/XmlValueCheck. A filter of XmlValueCheck.* runs this one
// alone.
TEST(XmlValueCheck, TheSampleAndTheEdgesThatFitPass)
{
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    // The baseline the other tests rest on: were the sample itself refused, their failures might
    // come from a field they did not change.
    EXPECT_FALSE(CheckInvoiceXmlValues(t, InvoiceSection::Xml).has_value());
    // 2024 is a leap year, so this is the accepted counterpart of the refused 29/02/2019.
    t.set(QStringLiteral("txtData"), QStringLiteral("29/02/2024"));
    // The leading zeros count as digits, so a postcode handled as a number would fail here.
    t.set(QStringLiteral("txtCapCliente"), QStringLiteral("00010"));
    // Five characters, the fewest in the stated range of 5 to 12.
    t.set(QStringLiteral("txtTelefonoDitta"), QStringLiteral("12345"));
    t.set(QStringLiteral("txtEmailDitta"), QStringLiteral("ab@c.it")); // seven, the fewest
    // Eleven digits before the comma, the most allowed; the case of twelve is refused above. The
    // four decimals must not make the amount too long either.
    t.set(QStringLiteral("txtImponibile01"), QStringLiteral("12345678901,9999"));
    EXPECT_FALSE(CheckInvoiceXmlValues(t, InvoiceSection::Xml).has_value());
    // Payment data whole, with a valid IBAN.
    t.set(QStringLiteral("txtCondizioniPagamento"), QStringLiteral("TP02 - Pagamento completo"));
    t.set(QStringLiteral("txtModalitaPagamento"), QStringLiteral("MP05 - Bonifico"));
    t.set(QStringLiteral("txtImportoPagamento"), QStringLiteral("122,00"));
    t.set(QStringLiteral("txtIBAN"), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_FALSE(CheckInvoiceXmlValues(t, InvoiceSection::Xml).has_value());
    // Passing the check is not enough: the IBAN must also reach the file, which is what the
    // dropped payment cases find missing.
    EXPECT_TRUE(InvoiceXmlDocument(t).contains("<IBAN>IT60X0542811101000000123456</IBAN>"));
    // The texts still carry the edge values set above, so this also shows that the schema accepts
    // all of them together.
    EXPECT_EQ(FatturaPaSchemaErrors(InvoiceXmlDocument(t)), QString());
}

// The guard itself: a document that breaks any kind of rule of the schema is refused.
TEST(FatturaPaSchemaGuard, RefusesEveryKindOfBrokenRule)
{
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    const QString valid = QString::fromUtf8(InvoiceXmlDocument(t));
    // Needed for the rest to mean anything: if the untouched document were refused, every breakage
    // below would seem to be caught.
    ASSERT_EQ(FatturaPaSchemaErrors(valid.toUtf8()), QString());
    // Each row holds one pair, the text to find and its replacement, hence the breakage[0] in the
    // loop. The values miss narrowly: 1969-12-31 is the day before the earliest date accepted, and
    // 1E2 is 100 in floating point, but an XML Schema decimal takes no exponent.
    const std::pair<const char*, const char*> breakages[][1] = {
        {{"<CAP>90143</CAP>", "<CAP>2</CAP>"}},                                        // pattern
        {{"<Data>2019-03-05</Data>", "<Data>2019-04-31</Data>"}},                      // a date that does not exist
        {{"<Data>2019-03-05</Data>", "<Data>1969-12-31</Data>"}},                      // minimum
        {{"<TipoDocumento>TD01</TipoDocumento>", "<TipoDocumento>TD99</TipoDocumento>"}}, // enumeration
        {{"<ImponibileImporto>100.00</ImponibileImporto>", "<ImponibileImporto>1E2</ImponibileImporto>"}}, // decimal
        {{"<AliquotaIVA>22.00</AliquotaIVA>", "<AliquotaIVA>122.00</AliquotaIVA>"}},   // maximum
        {{"<Comune>Palermo</Comune>", "<Comune></Comune>"}},                           // length
        {{"<Numero>00042</Numero>", ""}},                                              // a missing element
        {{"<Comune>Palermo</Comune>", "<Comune>Palermo</Comun>"}},                     // not well-formed
    };
    for (const auto& breakage : breakages) {
        // A fresh copy for each row, so that one breakage cannot hide whether the next is caught.
        QString broken = valid;
        // QString::replace does nothing when the text is absent, and the still valid document
        // would then look like a rule the guard missed. Stopping here names the text that the
        // sample no longer contains.
        ASSERT_TRUE(broken.contains(S(breakage[0].first))) << breakage[0].first;
        broken.replace(S(breakage[0].first), S(breakage[0].second));
        EXPECT_FALSE(FatturaPaSchemaErrors(broken.toUtf8()).isEmpty()) << breakage[0].second;
    }
    // 81 characters where the schema takes 80.
    QString longName = valid;
    // Relies on this name being in the sample's document. If the sample changes its customer,
    // nothing is replaced and the expectation below fails on a valid document.
    longName.replace(QStringLiteral("Bianchi Costruzioni S.p.A."), QString(81, QLatin1Char('x')));
    EXPECT_FALSE(FatturaPaSchemaErrors(longName.toUtf8()).isEmpty());
}

TEST(FatturaPaSchemaGuard, TheWriterWritesNothingTheSchemaRefuses)
{
    // Removed with its contents at the end of the test, so the path starts without a file on each
    // run.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("IT01234567890_00042.xml"));
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    // The same one-digit postcode that the schema refuses in the test before.
    t.set(QStringLiteral("txtCapCliente"), QStringLiteral("2"));
    EXPECT_TRUE(WriteInvoiceXmlFile(path, t).failed());
    // A refusal must not leave an empty or partial file behind either.
    EXPECT_FALSE(QFile::exists(path));

    // A file that was there stays as it was.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier invoice");
    // Closing flushes the text to disk and frees the file before the writer is given the same
    // path.
    old.close();
    // The refusal has to come before the existing file is truncated or replaced, which the read
    // below confirms byte for byte.
    EXPECT_TRUE(WriteInvoiceXmlFile(path, t).failed());
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("an earlier invoice"));
}

// A public office's code of six characters passes the schema, and the exchange system refuses it in a
// file between private parties: the writer refuses it as the data check does.
TEST(FatturaPaSchemaGuard, TheWriterWritesNoPublicOfficeRecipientCode)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("IT01234567890_00042.xml"));
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    t.set(QStringLiteral("txtCodiceDest"), QStringLiteral("UFK2LT"));
    // Shows that the schema has no objection, so the refusal that follows must come from a
    // separate rule in the writer.
    EXPECT_EQ(FatturaPaSchemaErrors(InvoiceXmlDocument(t)), QString());
    const FileFailure failure = WriteInvoiceXmlFile(path, t);
    EXPECT_TRUE(failure.failed());
    EXPECT_FALSE(QFile::exists(path));
    // The reason is checked as well, since a failure to write for some other cause would satisfy
    // the two expectations above.
    EXPECT_TRUE(failure.reason.contains(QStringLiteral("formato FPA12"))) << failure.reason.toStdString();
}

// Without its schema the guard refuses even a valid document, and the writer writes nothing.
TEST(FatturaPaSchemaGuard, WithoutItsSchemaTheWriterWritesNothing)
{
    // Serves twice: as a schema folder with no schema in it and as the folder the invoice would be
    // written to.
    QTemporaryDir empty;
    const QString path = QDir(empty.path()).filePath(QStringLiteral("IT01234567890_00042.xml"));
    // The folder is a setting shared by the whole process, so left in place it would make later
    // tests in the same run fail.
    SetFatturaPaSchemaFolder(empty.path());
    // Restores the setting even if a call below throws. Declared after the directory, it runs
    // before the directory is deleted.
    const auto schemaBack = qScopeGuard([] { SetFatturaPaSchemaFolder(QString()); });
    FormTexts t = tavorin::testing::SampleInvoiceTexts();
    // The results are gathered while the schema is unavailable and judged after the folder is
    // restored.
    const QString report = FatturaPaSchemaErrors(InvoiceXmlDocument(t));
    const bool written = !WriteInvoiceXmlFile(path, t).failed();
    SetFatturaPaSchemaFolder(QString());
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFile::exists(path));
    // The report must say that the schema could not be read, so that the clerk is not told of
    // faults in a valid invoice.
    EXPECT_TRUE(report.contains(QStringLiteral("cannot be read"))) << report.toStdString();
    // The same document passes again once the folder is reset, so a failed load must not be
    // remembered.
    EXPECT_EQ(FatturaPaSchemaErrors(InvoiceXmlDocument(t)), QString());
}

} // namespace
