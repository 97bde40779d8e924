// What the two printed sides of the transport document put into their text objects.
#include "core/ddt/DdtPrint.h"
#include "core/ddt/DdtRecord.h"
#include "support/core/FormWrites.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::WrittenText;

namespace {

// The front prints every header field of the document, and nothing of its goods lines.
TEST(DdtFront, ReadsEveryHeaderEditAndNoGoodsLine)
{
    // A set, so the comparison below does not depend on order. It would also hide a control read
    // twice, which is why the sizes are compared as well.
    QSet<QString> header;
    for (const DdtHeaderField& f : DdtHeaderFields())
        header.insert(QString::fromLatin1(f.control));
    const std::vector<QString>& read = DdtFrontControls();
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()), header);
    EXPECT_EQ(read.size(), header.size());
}

// One text object of the front with the form texts that lead to it. The name becomes the suffix of
// the test, so it must be unique and made of letters and digits.
struct FrontCase {
    const char* name;
    std::vector<std::pair<QString, QString>> window;
    const char* object;
    const char* printed;
};

class DdtFrontTexts : public ::testing::TestWithParam<FrontCase> {};

TEST_P(DdtFrontTexts, PrintsTheWindowAsItStands)
{
    FormTexts form;
    // Controls the case does not list stay empty in the form.
    for (const auto& [control, text] : GetParam().window)
        form.set(control, text);
    // The qualifier is needed: inside the test the plain name means the fixture class, not the
    // function that builds the texts. The time is passed in, so the printed-at line does not
    // depend on the clock.
    const auto texts = tavorin::DdtFrontTexts(form, QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15)));
    EXPECT_EQ(WrittenText(texts, QString::fromLatin1(GetParam().object)), QString::fromUtf8(GetParam().printed));
}

// The customer is trimmed surname, blank, trimmed first name, and the blank stays even when both
// are empty; the company never takes their place. Amounts are trimmed and then get one closing
// blank, so " 100,50 " prints as "100,50 " and an empty balance as a lone blank, while an empty
// number prints nothing. Bracketed words pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdtFrontTexts,
    ::testing::Values(
        FrontCase{"SurnameThenName", {{"txtCognome", "  Rossi "}, {"txtNome", " Mario"}}, "txtCliente", "Rossi Mario"},
        FrontCase{"NoNameKeepsTheBlank", {{"txtDitta", "Rossi Srl"}}, "txtCliente", " "},
        FrontCase{"OnlySurname", {{"txtCognome", "Rossi"}}, "txtCliente", "Rossi "},
        FrontCase{"CompanyInItsOwnBox", {{"txtDitta", " Rossi Srl "}}, "txtDitta", "Rossi Srl"},
        FrontCase{"AmountEndsInABlank", {{"txtPrezzo", "0,00"}}, "txtPrezzo", "0,00 "},
        FrontCase{"AdvanceEndsInABlank", {{"txtAcconto", " 100,50 "}}, "txtAcconto", "100,50 "},
        FrontCase{"EmptyBalanceIsABlank", {}, "txtSaldo", " "},
        FrontCase{"EmptyNumberPrintsNothing", {}, "txtNumero", ""},
        FrontCase{"BracketsPrintAsTyped", {{"txtTelVen", "Tel. [DATE] [TIME] [uff.]"}}, "txtTelVen",
                  "Tel. [DATE] [TIME] [uff.]"},
        FrontCase{"PrintedAtLine", {}, "txtOraStampa", "Stampato e sottoscritto in data 05/03/2024 alle ore 09:30:15"}),
    [](const auto& info) { return std::string(info.param.name); });

// The printed-at line comes after the seller and before the buyer, as on the page.
TEST(DdtFront, FillsTheObjectsFromTopToBottom)
{
    // The form is empty, yet each object gets its write, so the number and order of the objects do
    // not depend on what was filled in.
    const auto texts = tavorin::DdtFrontTexts(FormTexts(), QDateTime(QDate(2024, 1, 2), QTime(23, 5, 0)));
    QStringList objects;
    for (const FormWrite& t : texts)
        objects << t.control;
    EXPECT_EQ(objects.size(), 34);
    EXPECT_EQ(objects.mid(0, 8), (QStringList{"txtNumero", "txtData", "txtVenditore", "txtIndirizzoVen", "txtTelVen",
                                             "txtOraStampa", "txtCliente", "txtDitta"}));
    // With 34 objects, those from index 31 on are the last three.
    EXPECT_EQ(objects.mid(31), (QStringList{"txtPrezzo", "txtAcconto", "txtSaldo"}));
    // Day, month and hour keep two digits, and the day comes first: 2 January gives 02/01/2024.
    EXPECT_EQ(WrittenText(texts, "txtOraStampa"), "Stampato e sottoscritto in data 02/01/2024 alle ore 23:05:00");
}

// The back: 350 cells column by column, then the three totals; no value is reformatted.
TEST(DdtBack, PrintsTheCellsAsTheWindowHoldsThem)
{
    FormTexts form;
    form.set("txtQuant01", " 2,00 ");
    form.set("txtPrezzoUni01", "120,1250");
    form.set("txtEsenz04", "N4");
    form.set("txtDescBene04", "Montaggio");
    form.set("lblAllImponibile", "561,23");
    form.set("lblTotFattura", "---");
    const auto texts = DdtBackTexts(form);
    // Seven columns of 50 lines make 350 cells, and the three totals bring them to 353.
    ASSERT_EQ(texts.size(), 353u);
    EXPECT_EQ(texts[0], (FormWrite{"txtQuant01", "2,00"}));
    // Index 50 is the first line of the second column; a layout line by line would put it
    // elsewhere.
    EXPECT_EQ(texts[50], (FormWrite{"txtDescBene01", ""}));
    // Prices get the closing blank and quantities do not. The four decimals stay as typed.
    EXPECT_EQ(texts[100], (FormWrite{"txtPrezzoUni01", "120,1250 "}));
    EXPECT_EQ(WrittenText(texts, "txtPrezzoUni03"), " ");
    EXPECT_EQ(WrittenText(texts, "txtPercIva04"), "");
    EXPECT_EQ(WrittenText(texts, "txtPrezzoTot03"), " ");
    // The window holds this total in lblAllImponibile, while the printed object has the "txt"
    // prefix.
    EXPECT_EQ(WrittenText(texts, "txtAllImponibile"), "561,23 ");
    EXPECT_EQ(WrittenText(texts, "txtAllImposta"), " ");
    // A text that is no number is printed too, with the same closing blank.
    EXPECT_EQ(WrittenText(texts, "txtTotFattura"), "--- ");
    // The nature code was set in the form, but no object on the back receives it, and the check
    // below shows that its controls are not even read.
    EXPECT_EQ(WrittenText(texts, "txtEsenz04"), "<missing>");
    const std::vector<QString>& read = DdtBackControls();
    EXPECT_EQ(std::count_if(read.begin(), read.end(), [](const QString& c) { return c.startsWith("txtEsenz"); }), 0);
}

} // namespace
