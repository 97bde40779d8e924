#include "core/invoice/InvoiceSummary.h"
#include "support/core/QtPrinters.h"
#include "support/core/FormWrites.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::WrittenText;

namespace {

// Every control the summary reads, holding its own name between blanks: a text that comes out
// untrimmed or from the wrong control shows at once.
FormTexts NamedForm()
{
    FormTexts form;
    for (const QString& control : InvoiceSummaryControls())
        form.set(control, QStringLiteral("  ") + control + QStringLiteral(" "));
    return form;
}

TEST(InvoiceSummary, ReadsTheHeaderTheSevenPrintedColumnsAndTheTotalsButNoNatureCode)
{
    const std::vector<QString>& controls = InvoiceSummaryControls();
    EXPECT_EQ(controls.size(), 41u + 350u + 3u);
    EXPECT_EQ(QSet<QString>(controls.begin(), controls.end()).size(), qsizetype(controls.size())) << "no repeats";
    for (const char* name : {"txtNomeDitta", "txtCapCliente", "txtModalitaPagamento", "txtImportoPagamento",
                             "txtDataDDT", "txtPercIva50", "txtPrezzoTot01", "lblTotFattura"})
        EXPECT_NE(std::find(controls.begin(), controls.end(), QString::fromLatin1(name)), controls.end()) << name;
    for (const char* name : {"txtEsenz01", "txtCapitaleSociale", "txtBollo", "lblPosizione"})
        EXPECT_EQ(std::find(controls.begin(), controls.end(), QString::fromLatin1(name)), controls.end()) << name;
}

TEST(InvoiceSummary, FillsPageOneThenTheLinesColumnByColumnThenTheTotals)
{
    const std::vector<FormWrite> texts = InvoiceSummaryTexts(NamedForm());
    ASSERT_EQ(texts.size(), 386u);
    EXPECT_EQ(texts[0].control, QStringLiteral("txtTipoDocumento"));
    EXPECT_EQ(texts[32].control, QStringLiteral("txtAnnotazioni"));
    EXPECT_EQ(texts[33].control, QStringLiteral("txtQuant01"));
    EXPECT_EQ(texts[82].control, QStringLiteral("txtQuant50"));
    EXPECT_EQ(texts[83].control, QStringLiteral("txtDescBene01"));
    EXPECT_EQ(texts[382].control, QStringLiteral("txtPrezzoTot50"));
    EXPECT_EQ(texts[383].control, QStringLiteral("txtAllImponibile"));
    EXPECT_EQ(texts[385].control, QStringLiteral("txtTotFattura"));
}

struct SummaryCase {
    const char* object;
    const char* expected;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.object; }

class SummaryText : public ::testing::TestWithParam<SummaryCase> {};

// Plain objects print their control trimmed; composed ones join the trimmed parts with their exact
// separators; amounts end in one blank, nothing else does.
TEST_P(SummaryText, PrintsTheTrimmedControlsWithTheirSeparators)
{
    EXPECT_EQ(WrittenText(InvoiceSummaryTexts(NamedForm()), QString::fromLatin1(GetParam().object)),
              QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, SummaryText,
    ::testing::Values(SummaryCase{"txtNumero", "txtNumero"},
                      SummaryCase{"txtCognomeDitta", "txtCognomeDitta txtNomeDitta"},
                      SummaryCase{"txtComuneDitta", "txtComuneDitta   CAP: txtCapDitta"},
                      SummaryCase{"txtCognomeCliente", "txtCognomeCliente txtNomeCliente"},
                      SummaryCase{"txtComuneCliente", "txtComuneCliente   txtProvCliente   CAP: txtCapCliente"},
                      SummaryCase{"txtPagamento", "txtCondizioniPagamento   txtModalitaPagamento"},
                      SummaryCase{"txtIBAN", "txtIBAN  -   IMPORTO: txtImportoPagamento"},
                      SummaryCase{"txtDDT", "Numero: txtNumeroDDT   -   Data: txtDataDDT"},
                      SummaryCase{"txtQuant07", "txtQuant07"}, SummaryCase{"txtDescBene50", "txtDescBene50"},
                      SummaryCase{"txtPrezzoUni03", "txtPrezzoUni03 "},
                      SummaryCase{"txtPercSconto03", "txtPercSconto03"},
                      SummaryCase{"txtImponibile03", "txtImponibile03 "}, SummaryCase{"txtPercIva03", "txtPercIva03"},
                      SummaryCase{"txtPrezzoTot03", "txtPrezzoTot03 "},
                      SummaryCase{"txtAllImponibile", "lblAllImponibile "},
                      SummaryCase{"txtAllImposta", "lblAllImposta "}, SummaryCase{"txtTotFattura", "lblTotFattura "}));

// Empty parts leave their separators in place: the joined text is not trimmed again.
TEST(InvoiceSummary, EmptyPartsLeaveTheSeparatorsAlone)
{
    FormTexts form;
    form.set(QStringLiteral("txtComuneCliente"), QStringLiteral("Roma"));
    form.set(QStringLiteral("txtProvCliente"), QStringLiteral("  "));
    form.set(QStringLiteral("txtCapCliente"), QStringLiteral("00100"));
    const std::vector<FormWrite> texts = InvoiceSummaryTexts(form);
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtComuneCliente")), QStringLiteral("Roma      CAP: 00100"));
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtDDT")), QStringLiteral("Numero:    -   Data: "));
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtIBAN")), QStringLiteral("  -   IMPORTO: "));
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtPagamento")), QStringLiteral("   "));
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtCognomeDitta")), QStringLiteral(" "));
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtQuant04")), QString());
    EXPECT_EQ(WrittenText(texts, QStringLiteral("txtPrezzoTot04")), QStringLiteral(" "));
}

} // namespace
