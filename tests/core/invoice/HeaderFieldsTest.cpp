/*
 * Pins the table that describes the entry fields of an invoice header: where each field sits, how
 * much text it takes, which key, typing and exit rules it follows and how many characters the
 * record keeps. The whole-table tests walk InvoiceHeaderFields() and check counts and relations
 * between columns, while the parameterised rows look single controls up with FindHeaderField() and
 * check exact values. The closing cases cover ProposeTransmissionFields(), which derives two
 * transmission values from the issuer's code and the invoice number. The tests only read the table
 * and share no state, so they may run in any order.
 */
#include "core/invoice/HeaderFields.h"

#include <gtest/gtest.h>

using namespace tavorin;

TEST(HeaderFields, EveryPlaceHoldsItsEditsInTabOrder)
{
    // The places checked below add up to the whole table: 4 fields outside any section, then 17,
    // 13, 2 and 10 in the sections, make 46. A field added to one place therefore changes both
    // that place's expectation and this total.
    EXPECT_EQ(InvoiceHeaderFields().size(), 46u);
    EXPECT_EQ(HeaderControls(std::nullopt),
              QStringList({"txtTipoDocumento", "txtNumero", "txtData", "txtDivisa"}));
    EXPECT_EQ(HeaderControls(InvoiceSection::Issuer).size(), 17);
    EXPECT_EQ(HeaderControls(InvoiceSection::Customer).size(), 13);
    EXPECT_EQ(HeaderControls(InvoiceSection::Xml), QStringList({"txtCodFiscTra", "txtProgressivo"}));
    EXPECT_EQ(HeaderControls(InvoiceSection::OtherData),
              QStringList({"txtCausale", "txtImportoBollo", "txtBeneficiario", "txtCondizioniPagamento",
                           "txtModalitaPagamento", "txtImportoPagamento", "txtIBAN", "txtNumeroDDT", "txtDataDDT",
                           "txtAnnotazioni"}));
    // A section without header fields answers with an empty list.
    EXPECT_EQ(HeaderControls(InvoiceSection::Goods), QStringList());
}

TEST(HeaderFields, RulesAreSpreadAsTheWindowNeedsThem)
{
    int coloured = 0, typing = 0, amount = 0, readOnly = 0;
    for (const HeaderField& f : InvoiceHeaderFields()) {
        coloured += f.coloured();
        typing += f.typingRule != HeaderTypingRule::None;
        amount += f.exitRule == HeaderExitRule::ColouringAmount;
        readOnly += f.readOnly();
        // A field that only a picker fills takes no typed text, so it has no limit of its own.
        if (f.readOnly()) {
            EXPECT_EQ(f.maxLength, HeaderField::NoLimit) << f.control.toStdString();
        }
        // Amount fields are the ones with the amount key filter.
        EXPECT_EQ(f.exitRule == HeaderExitRule::ColouringAmount, f.keyRule == HeaderKeyRule::Amount)
            << f.control.toStdString();
    }
    // 44 is the whole table of 46 less txtCodFiscTra and txtProgressivo, which a later test
    // expects to be uncoloured.
    EXPECT_EQ(coloured, 44);
    EXPECT_EQ(typing, 13);
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(readOnly, 13);
}

// A typed field takes as many characters as the invoice record keeps, so nothing typed is lost on
// saving; only the e-mail (which the settings file keeps whole) and the share capital differ.
TEST(HeaderFields, TypedFieldsTakeWhatTheRecordKeeps)
{
    for (const HeaderField& f : InvoiceHeaderFields()) {
        // Picker fields have no typing limit and unstored fields have no record width, so for
        // neither is there a pair of widths to compare.
        if (f.readOnly() || f.storedWidth == HeaderField::NotStored)
            continue;
        // The two exceptions are pinned to exact numbers instead of being skipped, so a change to
        // either of their widths still fails here.
        if (f.control == QLatin1String("txtEmailDitta")) {
            EXPECT_EQ(f.maxLength, 200);
            EXPECT_EQ(f.storedWidth, 120);
        } else if (f.control == QLatin1String("txtCapitaleSociale")) {
            EXPECT_EQ(f.maxLength, HeaderField::NoLimit);
            EXPECT_EQ(f.storedWidth, 15);
        } else {
            EXPECT_EQ(f.maxLength, f.storedWidth) << f.control.toStdString();
        }
    }
}

// One control with the values expected in four of its columns. The admitted characters are UTF-16,
// so that a sign such as the degree sign is compared as one character, whatever encoding the
// narrow strings have.
struct FieldCase {
    const char* control;
    int maxLength;
    HeaderKeyRule keyRule;
    const char16_t* admitted;
    HeaderTypingRule typingRule;
};

class HeaderFieldRow : public testing::TestWithParam<FieldCase> {};

TEST_P(HeaderFieldRow, HasItsRules)
{
    const FieldCase& c = GetParam();
    const HeaderField* f = FindHeaderField(QString::fromLatin1(c.control));
    // Stops the row when the control is not in the table, because the lines below dereference the
    // pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->maxLength, c.maxLength);
    EXPECT_EQ(f->keyRule, c.keyRule);
    EXPECT_EQ(f->admitted, QString::fromUtf16(c.admitted));
    EXPECT_EQ(f->typingRule, c.typingRule);
}

// The rows set contrasting rules side by side. An empty admitted string means the key rule stands
// without extra characters, and NoLimit appears on the date and picker rows, where no length is
// set.
INSTANTIATE_TEST_SUITE_P(Fields, HeaderFieldRow, testing::Values(
    FieldCase{"txtDenominazioneDitta", 80, HeaderKeyRule::Text, u"&", HeaderTypingRule::None},
    FieldCase{"txtDenominazioneCliente", 80, HeaderKeyRule::Text, u"&", HeaderTypingRule::None},
    FieldCase{"txtAnnotazioni", 250, HeaderKeyRule::Text, u"°", HeaderTypingRule::None},
    FieldCase{"txtCausale", 200, HeaderKeyRule::Text, u"", HeaderTypingRule::None},
    FieldCase{"txtIdCodiceCliente", 28, HeaderKeyRule::Text, u"", HeaderTypingRule::UpperCase},
    FieldCase{"txtPecDest", 250, HeaderKeyRule::Text, u"", HeaderTypingRule::Trim},
    FieldCase{"txtCapCliente", 5, HeaderKeyRule::Digit, u"", HeaderTypingRule::None},
    FieldCase{"txtProvCliente", 2, HeaderKeyRule::Letter, u"", HeaderTypingRule::UpperCase},
    FieldCase{"txtNumero", 10, HeaderKeyRule::Code, u"", HeaderTypingRule::UpperCase},
    FieldCase{"txtProgressivo", 5, HeaderKeyRule::Code, u"", HeaderTypingRule::UpperCase},
    FieldCase{"txtImportoBollo", 15, HeaderKeyRule::Amount, u"", HeaderTypingRule::None},
    FieldCase{"txtData", HeaderField::NoLimit, HeaderKeyRule::Date, u"", HeaderTypingRule::None},
    FieldCase{"txtNazioneCliente", HeaderField::NoLimit, HeaderKeyRule::Picker, u"", HeaderTypingRule::None}));

TEST(HeaderFields, TheTransmissionFieldsHaveNoColouringAndAreNotStored)
{
    for (const char* name : {"txtCodFiscTra", "txtProgressivo"}) {
        const HeaderField* f = FindHeaderField(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->coloured());
        EXPECT_EQ(f->storedWidth, HeaderField::NotStored);
    }
    // A control name that is not a header field gives a null pointer, so callers have to test the
    // result before using it.
    EXPECT_EQ(FindHeaderField(QStringLiteral("txtQuant01")), nullptr);
}

// The first two members are the inputs, the last two the proposal expected from them.
struct TransmissionCase {
    const char* codFiscDitta;
    const char* numero;
    const char* codFiscTra;
    const char* progressivo;
};

class Transmission : public testing::TestWithParam<TransmissionCase> {};

TEST_P(Transmission, TakesTheIssuerCodeAndTheEndOfTheNumber)
{
    const TransmissionCase& c = GetParam();
    EXPECT_EQ(ProposeTransmissionFields(QString::fromLatin1(c.codFiscDitta), QString::fromLatin1(c.numero)),
              (TransmissionFields{QString::fromLatin1(c.codFiscTra), QString::fromLatin1(c.progressivo)}));
}

// Both inputs are trimmed, and the number is trimmed before its last five characters are taken: "
// 2024000123 " becomes "2024000123" and then "00123", whereas cutting first would leave "0123 ". A
// shorter number such as "42" is kept without padding, and an empty input gives an empty field.
// Five is also the length limit of txtProgressivo in the rows above.
INSTANTIATE_TEST_SUITE_P(Cases, Transmission, testing::Values(
    TransmissionCase{"  RSSMRA80A01H501U ", "00042", "RSSMRA80A01H501U", "00042"},
    TransmissionCase{"", "42", "", "42"},
    TransmissionCase{"X", " 2024000123 ", "X", "00123"},
    TransmissionCase{"X", "", "X", ""}));
