// The goods lines of the transport-document window on the shared grid and totals calculator: the
// worked examples of the totals through "Calcola Totale >>", and the line rules the window binds.
#include "core/common/Numbers.h"
#include "DdtWindowTest.h"

#include "ui/ddt/DDT.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tavorin;
using tavorin::testing::type;

namespace {

// Every test here starts with the goods section already on show: the window is opened first,
// because the section's button can only be pressed once it exists.
class DdtLines : public tavorin::testing::DdtWindow {
protected:
    void SetUp() override
    {
        DdtWindow::SetUp();
        open();
        click(QStringLiteral("btnBeni"));
    }
    // Presses the grid's own button, so a test goes through the same handler as the clerk. The
    // click returns after the handler has run, so the texts can be read at once.
    void calculate() const { window->goods()->calculateButton()->click(); }
};

struct Example {
    const char* quantity;
    const char* price;
    const char* discount;
    const char* rate;
    const char* taxable;
    const char* lineTotal;
    const char* total;
    const char* allTaxable;
    const char* allTax;
};

class DdtTotalsExamples : public DdtLines, public ::testing::WithParamInterface<Example> {};

TEST_P(DdtTotalsExamples, TheButtonWritesTheLineAndDocumentTexts)
{
    const Example& e = GetParam();
    setText("txtQuant01", e.quantity);
    setText("txtPrezzoUni01", e.price);
    setText("txtPercSconto01", e.discount);
    setText("txtPercIva01", e.rate);
    calculate();
    // Line amounts keep up to four decimals and document amounts two. For 3,00 x 0,3333 at 22 %
    // the line shows 0,9999 and 1,2199 (from 1,219878), while the document shows 1,00, 0,22 and
    // 1,22.
    EXPECT_EQ(text("txtImponibile01"), QString::fromLatin1(e.taxable));
    EXPECT_EQ(text("txtPrezzoTot01"), QString::fromLatin1(e.lineTotal));
    EXPECT_EQ(text("lblTotFattura"), QString::fromLatin1(e.total));
    EXPECT_EQ(text("lblAllImponibile"), QString::fromLatin1(e.allTaxable));
    EXPECT_EQ(text("lblAllImposta"), QString::fromLatin1(e.allTax));
    EXPECT_EQ(text("txtPercSconto01"), QString::fromLatin1(e.discount)); // read, never written
    EXPECT_EQ(text("txtPercIva01"), QString::fromLatin1(e.rate));
    calculate(); // twice gives the same
    EXPECT_EQ(text("lblTotFattura"), QString::fromLatin1(e.total));
}

// A discount over 100 gives negative amounts, rounded half away from zero as every amount is.
INSTANTIATE_TEST_SUITE_P(
    Rows, DdtTotalsExamples,
    ::testing::Values(Example{"2,00", "10,00", "10,00", "22,00", "18,00", "21,96", "21,96", "18,00", "3,96"},
                      Example{"1,00", "2,75", "", "10,00", "2,75", "3,025", "3,02", "2,75", "0,28"},
                      Example{"3,00", "0,3333", "", "22,00", "0,9999", "1,2199", "1,22", "1,00", "0,22"},
                      Example{"", "12,50", "", "", "12,50", "12,50", "12,50", "12,50", "0,00"},
                      Example{"5,00", "", "", "22,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                      Example{"1,00", "10,00", "150,00", "", "-5,00", "-5,00", "-5,00", "-5,00", "0,00"}));

TEST_F(DdtLines, TwoLinesAreSummedAndBlankDefaultsAreWritten)
{
    setText("txtQuant01", "2,00");
    setText("txtPrezzoUni01", "10,00");
    setText("txtPercSconto01", "10,00");
    setText("txtPercIva01", "22,00");
    setText("txtPrezzoUni02", "2,75");
    setText("txtPercIva02", "10,00");
    calculate();
    EXPECT_EQ(text("txtQuant02"), QStringLiteral("1,00"));
    // The total is not the sum of the two labels below it: the lines add up to 24,985 and show
    // 24,98, while 20,75 and 4,24 (from 4,235) would make 24,99.
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("24,98"));
    EXPECT_EQ(text("lblAllImponibile"), QStringLiteral("20,75"));
    EXPECT_EQ(text("lblAllImposta"), QStringLiteral("4,24"));
}

// The quantity no exit rule read (the program set it) is told naming its field.
TEST_F(DdtLines, AnUnreadableQuantityStopsTheButtonWithTheConversionError)
{
    setText("txtQuant01", "1,00");
    setText("txtPrezzoUni01", "3,00");
    setText("txtQuant03", "1,2,3");
    // A known text set beforehand: finding it unchanged after the click proves that the totals
    // were not written.
    setText("lblTotFattura", "---");
    // The answer is queued before the click because the warning comes up while the click is still
    // running.
    platform.dialogs.answer(tavorin::Dialogs::Answer::Ok);
    calculate();
    EXPECT_EQ(text("txtImponibile01"), QStringLiteral("3,00"));
    EXPECT_EQ(text("txtPrezzoUni03"), QString()); // the line stops before its defaults are written
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, tavorin::Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              tavorin::UnreadableNumberMessage(QStringLiteral("Quant. della linea 3"), QStringLiteral("1,2,3")));
}

TEST_F(DdtLines, KeysInAnAmountAndARateChangeMakeTheResultsStale)
{
    setText("txtQuant04", "1,00");
    setText("txtPrezzoUni04", "10,00");
    setText("txtPercIva04", "22,00");
    calculate();
    ASSERT_EQ(text("txtPrezzoTot04"), QStringLiteral("12,20"));

    control("txtPercSconto04")->setFocus();
    // The "x" is dropped and the "5" accepted. That key alone clears the line's results and resets
    // the total, before the field is left.
    type(control("txtPercSconto04"), "x5");
    EXPECT_EQ(text("txtPercSconto04"), QStringLiteral("5"));
    EXPECT_EQ(text("txtImponibile04"), QString());
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
    // Moving the focus away runs the exit rule, which turns "5" into "5,00".
    control("txtQuant05")->setFocus();
    EXPECT_EQ(text("txtPercSconto04"), QStringLiteral("5,00"));

    calculate();
    setText("txtEsenz04", "N2");
    auto* rate = window->findChild<ComboEdit*>("txtPercIva04");
    rate->setText(QStringLiteral("10,00"));
    EXPECT_EQ(text("txtPrezzoTot04"), QString());
    EXPECT_EQ(text("txtEsenz04"), QString()); // a line has a rate or a nature
    // The taxable amount does not depend on the rate, so it stays: 10,00 less 5 % is 9,50.
    EXPECT_EQ(text("txtImponibile04"), QStringLiteral("9,50"));
}

// A goods cell entered by Shift+Tab has its amount selected: the quantity typed replaces the one
// shown.
TEST_F(DdtLines, TabIntoAGoodsAmountSelectsItAndTypingReplacesIt)
{
    setText(QStringLiteral("txtQuant02"), QStringLiteral("1,00"));
    control("txtDescBene02")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control("txtDescBene02"), Qt::Key_Backtab, Qt::ShiftModifier);
    // The keys below go to whichever widget has the focus, so a wrong one must end the test here.
    ASSERT_EQ(QApplication::focusWidget(), control("txtQuant02"));
    // Without the selection these keys would join the "1,00" already there instead of replacing
    // it.
    type(QApplication::focusWidget(), QStringLiteral("2,5"));
    EXPECT_EQ(text("txtQuant02"), QStringLiteral("2,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(text("txtQuant02"), QStringLiteral("2,50"));
}

TEST_F(DdtLines, TheGoodsSectionOpensOnPageOneWithTheFocusInTheFirstQuantity)
{
    window->findChild<QPushButton*>("btnAvanti")->click();
    window->findChild<QPushButton*>("btnAvanti")->click();
    EXPECT_EQ(text("lblScorri"), QStringLiteral("-----  Linee da 21 a 30  -----"));
    window->findChild<QPushButton*>("btnCondizioni")->click();
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("txtCognome"));
    window->findChild<QPushButton*>("btnBeni")->click();
    EXPECT_EQ(text("lblScorri"), QStringLiteral("-----  Linee da 1 a 10  -----"));
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("txtQuant01"));
    EXPECT_EQ(window->findChild<QPushButton*>("btnCalcolaTotFattura")->text(), QStringLiteral("Calcola Totale >>"));
}

} // namespace
