/*
 * Pins what FirstPrintCheckFailure reports for an invoice form: the message, the section to open,
 * the page and the control to focus. A form that passes serves as the baseline, and a table of
 * expected failures drives two parameterized tests. One blanks a single field; the other blanks
 * that field and those in the rows after it, so the table's order is also the expected order of
 * the checks. Two plain tests cover the extremes, a form with nothing to report and one with no
 * text at all.
 */
#include "core/invoice/PrintChecks.h"

#include <gtest/gtest.h>
#include <string>

using namespace tavorin;

namespace {

// A saved invoice that may be printed: the checked fields filled, line 2 holding only a description.
FormTexts printableInvoice()
{
    // Every field named in kFailures has to be filled here: a case blanks one of them and expects
    // that failure, which an earlier empty field would hide.
    FormTexts form;
    form.set(QStringLiteral("lblPosizione"), QStringLiteral("3"));
    form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    form.set(QStringLiteral("txtNumero"), QStringLiteral("00007"));
    form.set(QStringLiteral("txtData"), QStringLiteral("05/03/2019"));
    form.set(QStringLiteral("txtDenominazioneDitta"), QStringLiteral("Officina Rossi"));
    form.set(QStringLiteral("txtDenominazioneCliente"), QStringLiteral("Bianchi srl"));
    form.set(QStringLiteral("txtQuant01"), QStringLiteral("1,00"));
    form.set(QStringLiteral("txtDescBene01"), QStringLiteral("Revisione"));
    form.set(QStringLiteral("txtPrezzoUni01"), QStringLiteral("80,00"));
    form.set(QStringLiteral("txtDescBene02"), QStringLiteral("Nota"));
    return form;
}

struct FailCase {
    // Also becomes the gtest case name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* emptied;
    const char* message;
    InvoiceSection section;
    int page;
    // Differs from the emptied control only for lblPosizione, whose failure sends the focus to
    // txtNumero.
    const char* focus;
};

// The section on screen while printing in these cases: a field of the top row or the missing
// record position must leave it open.
constexpr InvoiceSection kOpen = InvoiceSection::OtherData;

const FailCase kFailures[] = {
    {"lblPosizione", "Attenzione: è obbligatorio salvare la fattura in archivio prima di procedere alla stampa.", kOpen,
     0, "txtNumero"},
    {"txtTipoDocumento", "Attenzione: è obbligatorio indicare la tipologia di documento.", kOpen, 0,
     "txtTipoDocumento"},
    {"txtNumero", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.", kOpen, 0,
     "txtNumero"},
    {"txtData", "Attenzione: è obbligatorio indicare la data di emissione del documento.", kOpen, 0, "txtData"},
    {"txtDenominazioneDitta",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.\n\r\n\rSe tale denominazione non "
     "esiste, ripetere il cognome e nome del titolare nello stesso campo.",
     InvoiceSection::Issuer, 0, "txtDenominazioneDitta"},
    {"txtDenominazioneCliente",
     "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\rSe tale denominazione non "
     "esiste, ripetere il cognome e nome del cliente nello stesso campo.",
     InvoiceSection::Customer, 0, "txtDenominazioneCliente"},
    {"txtQuant01",
     "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai beni e servizi "
     "forniti.",
     InvoiceSection::Goods, 1, "txtQuant01"},
    {"txtDescBene01",
     "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa ai beni e servizi "
     "forniti.",
     InvoiceSection::Goods, 1, "txtDescBene01"},
    {"txtPrezzoUni01",
     "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa ai beni e "
     "servizi forniti.",
     InvoiceSection::Goods, 1, "txtPrezzoUni01"},
};

class PrintCheckFails : public testing::TestWithParam<FailCase> {};

TEST_P(PrintCheckFails, OnAnEmptyOrBlankField)
{
    const FailCase& c = GetParam();
    const CheckFailure expected{QString::fromUtf8(c.message), c.section, c.page, QString::fromLatin1(c.focus)};
    for (const char* text : {"", "  \t"}) {
        // A fresh form for each text, so the second round starts from a printable invoice again.
        FormTexts form = printableInvoice();
        form.set(QString::fromLatin1(c.emptied), QString::fromLatin1(text));
        EXPECT_EQ(FirstPrintCheckFailure(form, kOpen), expected) << "text '" << text << "'";
    }
}

// Every later field emptied too: the check of the field itself still comes first.
TEST_P(PrintCheckFails, BeforeEveryLaterCheck)
{
    const FailCase& c = GetParam();
    FormTexts form = printableInvoice();
    bool later = false;
    for (const FailCase& other : kFailures) {
        // Once the case's own row is met the flag stays set. For txtData the first three rows are
        // left filled and the six from txtData on are emptied. The std::string makes this compare
        // characters, not pointers.
        later = later || std::string(other.emptied) == c.emptied;
        if (later)
            form.set(QString::fromLatin1(other.emptied), QString());
    }
    const auto failure = FirstPrintCheckFailure(form, kOpen);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->focus, QString::fromLatin1(c.focus));
    EXPECT_EQ(failure->message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(Checks, PrintCheckFails, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.emptied); });

TEST(PrintChecks, ASavedCompleteInvoicePassesWhateverTheOtherLinesHold)
{
    EXPECT_FALSE(FirstPrintCheckFailure(printableInvoice(), InvoiceSection::Goods));
}

TEST(PrintChecks, ANeverSavedInvoiceGetsOnlyTheSaveWarning)
{
    // Every check would fail on an empty form, so the result shows that the position comes first.
    // Passing Summary instead of kOpen shows that the section reported is the one handed in, not a
    // fixed one.
    const auto failure = FirstPrintCheckFailure(FormTexts(), InvoiceSection::Summary);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->focus, QStringLiteral("txtNumero"));
    EXPECT_EQ(failure->section, InvoiceSection::Summary);
}

} // namespace
