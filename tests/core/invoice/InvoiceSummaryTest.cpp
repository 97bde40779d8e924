#include "core/common/Text.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceSummary.h"
#include "support/core/QtPrinters.h"
#include "support/core/FormWrites.h"
#include "support/core/SampleInvoice.h"

#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::SampleInvoiceTexts;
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

// The print copies from the invoice window only the controls the summary names: holding every
// control of the window, each with its own name, what it reads prints as the whole window would. A
// control it prints but does not name would print blank; the table below holds what each prints.
TEST(InvoiceSummary, PrintsFromTheControlsItNamesWhatTheWholeWindowHolds)
{
    FormTexts window;
    QStringList every(InvoiceRecord::Controls().cbegin(), InvoiceRecord::Controls().cend());
    every += SampleInvoiceTexts().values().keys();
    for (const QString& control : every)
        window.set(control, QStringLiteral("  ") + control + QStringLiteral(" "));
    FormTexts read;
    for (const QString& control : InvoiceSummaryControls())
        read.set(control, window.get(control));
    const std::vector<FormWrite> printed = InvoiceSummaryTexts(window);
    EXPECT_EQ(InvoiceSummaryTexts(read), printed);
    // Every goods line's columns and the totals are among what it prints.
    for (const char* object : {"txtQuant50", "txtDescBene01", "txtPrezzoTot50", "txtTotFattura", "txtDDT"})
        EXPECT_FALSE(Trim(WrittenText(printed, QLatin1String(object))).isEmpty()) << object;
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
