/*
 * Checks the goods line grid by itself, with no line rules bound: its fifty lines on five pages,
 * the names of its cells, paging, Tab order, text limits, rate lists, clearing and whether texts
 * fit. The fixture shows an invoice grid in an active window and the tests act on it through its
 * accessors or by control name. Tests that compare the invoice with the DDT build both grids
 * themselves.
 */
#include "support/core/CaseNames.h"
#include "support/core/QtPrinters.h"
#include "support/ui/WindowTestSupport.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The window owns the grid as its Qt child. Waiting until it is active matters for the tests that
// send Tab or read the focus.
class GoodsGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = new GoodsLineGrid(GoodsLineGrid::InvoiceOptions(), &window);
        window.resize(grid->size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The name of the window's focus widget, or an empty text when nothing has the focus, so that
    // a failed comparison shows which control had it.
    QString focused() const { return window.focusWidget() ? window.focusWidget()->objectName() : QString(); }

    QWidget window;
    GoodsLineGrid* grid = nullptr;
};

} // namespace

// Besides the eight cells, the import button and the number label of each line are looked up. All
// must be direct children of the line's page, so that hiding the page hides the whole line.
TEST_F(GoodsGrid, EveryLineHasItsEightNamedCellsOnItsPage)
{
    for (int line = 1; line <= 50; ++line) {
        QWidget* page = grid->findChild<QWidget*>(QStringLiteral("panLinee0%1").arg((line + 9) / 10));
        for (const char* prefix : {"txtQuant", "txtDescBene", "txtPrezzoUni", "txtPercSconto", "txtImponibile",
                                   "txtPercIva", "txtEsenz", "txtPrezzoTot", "impLinea", "lblRiga"}) {
            const QString name = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
            QWidget* cell = grid->findChild<QWidget*>(name);
            ASSERT_NE(cell, nullptr) << name.toStdString();
            EXPECT_EQ(cell->parentWidget(), page) << name.toStdString();
        }
    }
    EXPECT_EQ(grid->findChild<QLabel*>(QStringLiteral("lblRiga07"))->text(), QStringLiteral("7."));
    EXPECT_EQ(grid->findChild<QLabel*>(QStringLiteral("lblTotFattura"))->text(), QStringLiteral("---"));
    EXPECT_EQ(grid->calculateButton()->text(), QStringLiteral("Calcola Totale Fattura >>"));
}

// The footer's pager and button, and every page's column captions and line numbers ("50." clear of
// its quantity) show whole, in the invoice and in the DDT.
TEST(GoodsGridTexts, EveryPageShowsItsCaptionsAndLineNumbersWhole)
{
    for (const GoodsLineGrid::Options& options : {GoodsLineGrid::InvoiceOptions(), GoodsLineGrid::DdtOptions()}) {
        QWidget window;
        auto* grid = new GoodsLineGrid(options, &window);
        window.resize(grid->size());
        // The cut texts are joined into one string so that a failure prints the texts themselves
        // and not just a count.
        EXPECT_EQ(tavorin::testing::CutTexts(grid).join(QLatin1Char('\n')).toStdString(), ""); // the footer
        for (int page = 1; page <= 5; ++page) {
            QWidget* panel = grid->findChild<QWidget*>(QStringLiteral("panLinee0%1").arg(page));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(tavorin::testing::CutTexts(panel).join(QLatin1Char('\n')).toStdString(), "") << page;
            for (int line = page * 10 - 9; line <= page * 10; ++line) {
                const QString suffix = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
                const QWidget* number = panel->findChild<QLabel*>(QStringLiteral("lblRiga") + suffix);
                const QWidget* quantity = panel->findChild<QWidget*>(QStringLiteral("txtQuant") + suffix);
                ASSERT_TRUE(number && quantity);
                // QRect::right() is the last pixel inside the rectangle, so one is added to get
                // the first free one. A quantity starting exactly there does not overlap.
                const int ink = number->geometry().right() + 1;
                EXPECT_LE(ink, quantity->x()) << line;
            }
        }
    }
}

// Walks up to page 5 and back to page 1. After each turn exactly one page may be visible, the
// buttons must be disabled at the two ends, and the focus must be on the page's first quantity.
TEST_F(GoodsGrid, ThePagerWalksThePagesAndFocusesTheirFirstQuantity)
{
    struct Step {
        bool forward;
        int page;
        const char* focus;
        const char* label;
    };
    const Step steps[] = {
        {true, 2, "txtQuant11", "-----  Linee da 11 a 20  -----"},
        {true, 3, "txtQuant21", "-----  Linee da 21 a 30  -----"},
        {true, 4, "txtQuant31", "-----  Linee da 31 a 40  -----"},
        {true, 5, "txtQuant41", "-----  Linee da 41 a 50  -----"},
        {false, 4, "txtQuant31", "-----  Linee da 31 a 40  -----"},
        {false, 3, "txtQuant21", "-----  Linee da 21 a 30  -----"},
        {false, 2, "txtQuant11", "-----  Linee da 11 a 20  -----"},
        {false, 1, "txtQuant01", "-----  Linee da 1 a 10  -----"},
    };
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_FALSE(grid->previousButton()->isEnabled());
    for (const Step& s : steps) {
        (s.forward ? grid->nextButton() : grid->previousButton())->click();
        EXPECT_EQ(grid->currentPage(), s.page);
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(grid->page(p)->isVisible(), p == s.page);
        EXPECT_EQ(grid->previousButton()->isEnabled(), s.page > 1);
        EXPECT_EQ(grid->nextButton()->isEnabled(), s.page < 5);
        EXPECT_EQ(grid->pageLabel()->text(), QString::fromLatin1(s.label));
        EXPECT_EQ(focused(), QString::fromLatin1(s.focus));
    }
    // Called directly because a click on the disabled button would do nothing anyway; this checks
    // the limit inside the method itself.
    grid->previousPage(); // on the first page: nothing
    EXPECT_EQ(grid->currentPage(), 1);
}

TEST_F(GoodsGrid, TurningPagesKeepsWhatTheLinesHold)
{
    grid->edit(GoodsLineGrid::Description, 12)->setText(QStringLiteral("Viti"));
    grid->nextPage();
    grid->previousPage();
    grid->nextPage();
    EXPECT_EQ(grid->edit(GoodsLineGrid::Description, 12)->text(), QStringLiteral("Viti"));
}

TEST_F(GoodsGrid, TabRunsThroughALineCellByCellAndNeverTurnsThePage)
{
    grid->cell(GoodsLineGrid::Quantity, 1)->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        visited << focused();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, QStringList({"txtQuant01", "txtDescBene01", "txtPrezzoUni01", "txtPercSconto01",
                                    "txtImponibile01", "txtPercIva01", "txtEsenz01", "txtPrezzoTot01"}));
    EXPECT_EQ(focused(), QStringLiteral("txtQuant02"));

    // The last cell of page 1. The next quantity is on a hidden page, so Tab has to go elsewhere
    // and leave the page as it is.
    grid->cell(GoodsLineGrid::LineTotal, 10)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_NE(focused(), QStringLiteral("txtQuant11"));
}

// The limit holds for keys only: ten presses in a quantity leave 8 characters, but setText with 13
// keeps all 13. QLineEdit's own maxLength would cut both, and so shorten a value loaded from code.
TEST_F(GoodsGrid, TypedCellsTakeTheWidthOfTheirColumnAndCodeIsNeverCut)
{
    struct Column {
        GoodsLineGrid::Column column;
        int max;
    };
    for (const Column& c : {Column{GoodsLineGrid::Quantity, 8}, Column{GoodsLineGrid::Description, 250},
                            Column{GoodsLineGrid::UnitPrice, 15}, Column{GoodsLineGrid::Discount, 8}}) {
        LineEdit* edit = grid->edit(c.column, 3);
        edit->setFocus();
        for (int i = 0; i < c.max + 2; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
            QApplication::sendEvent(edit, &press);
        }
        EXPECT_EQ(edit->text().size(), c.max);
        edit->setText(QString(c.max + 5, QLatin1Char('9')));
        EXPECT_EQ(edit->text().size(), c.max + 5);
    }
    for (GoodsLineGrid::Column c : {GoodsLineGrid::Taxable, GoodsLineGrid::VatNature, GoodsLineGrid::LineTotal})
        EXPECT_TRUE(grid->edit(c, 3)->isReadOnly());
}

// The button only reports its line, 17, through the signal; filling the line is left to whoever
// listens, so the description stays empty. Without a focus policy the click leaves the focus where
// it was.
TEST_F(GoodsGrid, AnImportButtonNamesItsLineAndTakesNoFocus)
{
    QSignalSpy spy(grid, &GoodsLineGrid::importRequested);
    grid->nextPage();
    grid->importButton(17)->click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 17);
    EXPECT_EQ(grid->importButton(17)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(grid->currentPage(), 2);
    EXPECT_EQ(grid->edit(GoodsLineGrid::Description, 17)->text(), QString());
}

TEST_F(GoodsGrid, RateListsHoldTheTrimmedRatesAndLeaveEachLinesRate)
{
    grid->configuredRate(0)->setText(QStringLiteral(" 22,00 "));
    grid->configuredRate(1)->setText(QStringLiteral("10,00"));
    grid->configuredRate(2)->setText(QStringLiteral("4,00"));
    // A rate that is not among the configured ones, set before the spy exists so that this change
    // is not counted.
    grid->rate(9)->setText(QStringLiteral("21,00"));
    QSignalSpy changed(grid->rate(9), &ComboEdit::changed);
    grid->fillVatRateLists();
    for (int line : {1, 9, 50}) {
        ComboEdit* rate = grid->rate(line);
        EXPECT_EQ(rate->count(), 3);
        EXPECT_EQ(QStringList({rate->itemText(0), rate->itemText(1), rate->itemText(2)}),
                  QStringList({"22,00", "10,00", "4,00"}));
        // No item is selected after filling, so a line without a rate stays empty instead of
        // taking the first item.
        EXPECT_EQ(rate->currentIndex(), -1);
    }
    EXPECT_EQ(grid->rate(9)->text(), QStringLiteral("21,00"));
    EXPECT_EQ(grid->rate(1)->text(), QString());
    // Filling the lists must not signal a change, or a rule listening for one would treat it as a
    // newly chosen rate.
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(GoodsGrid, ClearingEmptiesEveryCell)
{
    for (int column = 0; column < GoodsLineGrid::ColumnCount; ++column) {
        for (int line : {1, 25, 50}) {
            if (column == GoodsLineGrid::VatRate)
                grid->rate(line)->setText(QStringLiteral("22,00"));
            else
                grid->edit(GoodsLineGrid::Column(column), line)->setText(QStringLiteral("x"));
        }
    }
    grid->clearLines();
    for (int column = 0; column < GoodsLineGrid::ColumnCount; ++column)
        for (int line : {1, 25, 50})
            EXPECT_EQ(column == GoodsLineGrid::VatRate ? grid->rate(line)->text()
                                                        : grid->edit(GoodsLineGrid::Column(column), line)->text(),
                      QString());
}

namespace {

// A column and the longest text it has to show; the name labels the case.
struct LongestValue {
    const char* name;
    GoodsLineGrid::Column column;
    const char* text;
};

// GoogleTest finds this by the type's namespace and prints the name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const LongestValue& c, std::ostream* os) { *os << c.name; }

class LongestValues : public ::testing::TestWithParam<LongestValue> {};

// The longest value each amount of a goods line takes is drawn whole with the caret after it, in
// the invoice and in the DDT: part of a number would read as another number.
TEST_P(LongestValues, AreDrawnWholeInTheInvoiceAndTheDdt)
{
    for (const GoodsLineGrid::Options& options : {GoodsLineGrid::InvoiceOptions(), GoodsLineGrid::DdtOptions()}) {
        QWidget window;
        auto* grid = new GoodsLineGrid(options, &window);
        window.resize(grid->size());
        window.show();
        LineEdit* edit = grid->edit(GetParam().column, 4);
        // Kept from before the long text is set, because fitting that text may change the edit's
        // font. A short value afterwards must bring this font back.
        const QFont own = edit->font();
        edit->setText(QString::fromUtf8(GetParam().text));
        EXPECT_TRUE(tavorin::testing::DrawnWhole(edit)) << edit->objectName().toStdString();
        edit->setText(QStringLiteral("1,00")); // a short value in the edit's own font again
        EXPECT_EQ(edit->font(), own);
    }
}

// The quantity and unit price texts fill their typing limits of 8 and 15 characters. The taxable
// amount and line total are not typed and run longer, the total with a minus sign as well.
INSTANTIATE_TEST_SUITE_P(GoodsLine, LongestValues, ::testing::Values(
    LongestValue{"quantity", GoodsLineGrid::Quantity, "99999,99"},
    LongestValue{"unit price", GoodsLineGrid::UnitPrice, "999999999999,99"},
    LongestValue{"unit price of four decimals", GoodsLineGrid::UnitPrice, "9999999999,9999"},
    LongestValue{"discount", GoodsLineGrid::Discount, "99999,99"},
    LongestValue{"whole discount", GoodsLineGrid::Discount, "100,00"},
    LongestValue{"taxable amount", GoodsLineGrid::Taxable, "99999999999999,99"},
    LongestValue{"line total", GoodsLineGrid::LineTotal, "-99999999999999,99"}),
    tavorin::testing::CaseName());

} // namespace
