/*
 * Drives a real goods line grid with mouse and keyboard and checks the rules bound to it: which
 * results go stale, how amounts are rounded on leaving, how a chosen rate or nature empties the
 * other, and how totals are computed. The fixture builds the grid in an active window, binds the
 * rules with a callback that records picker tags, then fills the rate lists. A test writes a known
 * state, sends an action and reads the cells back as texts. The order of the writes matters: a
 * changed rate runs its rule, so nature and results are written after it.
 */
#include "core/common/GoodsLineRules.h"
#include "core/common/Numbers.h"
#include "core/invoice/CodeLists.h"
#include "support/ui/PlatformDoubles.h"
#include "support/core/QtPrinters.h"
#include "support/ui/WindowTestSupport.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/GoodsLineGridRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/platform/ErrorBoundary.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::RecordingDialogs;
using tavorin::testing::pickItem;
using tavorin::testing::type;

namespace {

using Col = GoodsLineGrid::Column;

// Gives each test a fresh grid, owned by the window as its Qt child. Cells are read and written by
// control name; clickInto is the way to reach one as a user would.
class GridRules : public ::testing::Test {
protected:
    void SetUp() override { build(InvoiceGoodsLineRules()); }

    // The configured rates are set before fillVatRateLists, which copies them into the list of
    // each line. Their order fixes the item numbers the tests pick by: 0 is 22,00, 1 is 10,00 and
    // 2 is 4,00. The window must be active before a test starts, as the key and focus checks
    // depend on it.
    void build(const GoodsLineRules& rules)
    {
        grid = new GoodsLineGrid(GoodsLineGrid::InvoiceOptions(), &window);
        // Takes the place of the picker window. The tag is recorded first, then onOpen runs if a
        // test has set it; it is looked up at each call, so a test may set it after SetUp.
        ApplyGoodsLineRules(*grid, rules, [this](QWidget* owner, const QString& tag) {
            EXPECT_EQ(owner, &window);
            opened.append(tag);
            if (onOpen)
                onOpen(tag);
        });
        const char* rates[] = {"22,00", "10,00", "4,00"};
        for (int i = 0; i < 3; ++i)
            grid->configuredRate(i)->setText(QString::fromLatin1(rates[i]));
        grid->fillVatRateLists();
        window.resize(grid->size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString text(const QString& name) const { return GoodsLineTexts(*grid).get(name); }
    QString text(Col column, int line) const { return text(GoodsLineGrid::cellName(column, line)); }
    // Goes through WriteGoodsLineControls, so writing a rate that differs from the one shown runs
    // the rate rule, while writing the same rate does not.
    void write(const QString& name, const char* value) { WriteGoodsLineControls(*grid, {{name, QString::fromUtf8(value)}}); }
    void write(Col column, int line, const char* value) { write(GoodsLineGrid::cellName(column, line), value); }

    // Pages forward with "Avanti >>" until `line` is on show, then clicks into its cell.
    QWidget* clickInto(Col column, int line)
    {
        while (grid->currentPage() < (line + 9) / 10)
            grid->nextButton()->click();
        QWidget* cell = grid->cell(column, line);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(5, cell->height() / 2));
        EXPECT_TRUE(cell->hasFocus()) << GoodsLineGrid::cellName(column, line).toStdString();
        return cell;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // A line whose amounts were computed, and document totals to match.
    void computed(int line)
    {
        // The figures agree with each other: 8,00 at 22 % gives 1,76 of tax and 9,76 in all. Call
        // this after writing a new rate, whose rule would empty the line total again.
        write(Col::Taxable, line, "8,00");
        write(Col::LineTotal, line, "9,76");
        write(QStringLiteral("lblTotFattura"), "9,76");
        write(QStringLiteral("lblAllImponibile"), "8,00");
        write(QStringLiteral("lblAllImposta"), "1,76");
    }

    QWidget window;
    GoodsLineGrid* grid = nullptr;
    QStringList opened;
    // Empty unless a test sets it; an opening is then recorded and changes no cell.
    std::function<void(const QString&)> onOpen;
};

// One key press on an amount field and the text it must leave there.
struct AmountKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* textAfter; // the field held "12"
};

// Digits and the comma are taken, while the letter, the point and the minus are refused. The
// refused keys and those that only move the caret are listed too, because they make the results
// stale just the same.
const AmountKey kAmountKeys[] = {
    {"digit", Qt::Key_5, Qt::NoModifier, "125"},
    {"comma", Qt::Key_Comma, Qt::NoModifier, "12,"},
    {"letter", Qt::Key_A, Qt::NoModifier, "12"},
    {"point", Qt::Key_Period, Qt::NoModifier, "12"},
    {"minus", Qt::Key_Minus, Qt::NoModifier, "12"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "12"},
    {"Left", Qt::Key_Left, Qt::NoModifier, "12"},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "1"},
    {"Home", Qt::Key_Home, Qt::NoModifier, "12"},
    {"Shift alone", Qt::Key_Shift, Qt::NoModifier, "12"},
    {"paste", Qt::Key_V, Qt::ControlModifier, "12"},
};

struct AmountCell {
    Col column;
    int line;
};

class AmountKeys : public GridRules, public ::testing::WithParamInterface<AmountCell> {};

// Staleness follows the key press, not a change of text: Left or Shift alone empties the line's
// taxable amount and total although the field still reads 12.
TEST_P(AmountKeys, EveryKeyMakesOnlyItsLinesResultsStale)
{
    const AmountCell c = GetParam();
    const int other = c.line == 50 ? 49 : c.line + 1;
    QWidget* cell = clickInto(c.column, c.line);
    for (const AmountKey& k : kAmountKeys) {
        SCOPED_TRACE(k.what);
        write(c.column, c.line, "12");
        // With the caret after the 2, the digit appends to give 125 and Backspace leaves 1.
        static_cast<QLineEdit*>(cell)->end(false);
        computed(c.line);
        write(Col::Taxable, other, "5,00");
        write(Col::LineTotal, other, "6,10");
        QTest::keyClick(cell, k.key, k.modifiers);
        EXPECT_EQ(text(c.column, c.line), QString::fromLatin1(k.textAfter));
        EXPECT_EQ(text(Col::Taxable, c.line), QString());
        EXPECT_EQ(text(Col::LineTotal, c.line), QString());
        EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
        // Of the document figures only the grand total falls back to dashes; the taxable and tax
        // sums keep their old values until the next computation.
        EXPECT_EQ(text(QStringLiteral("lblAllImponibile")), QStringLiteral("8,00"));
        EXPECT_EQ(text(QStringLiteral("lblAllImposta")), QStringLiteral("1,76"));
        EXPECT_EQ(text(Col::Taxable, other), QStringLiteral("5,00"));
        EXPECT_EQ(text(Col::LineTotal, other), QStringLiteral("6,10"));
        EXPECT_EQ(focused(), cell);
    }

    // Tab leaves the field without making anything stale.
    computed(c.line);
    // The field holds 12 here, so leaving it runs the exit rule. That rule may rewrite the amount,
    // but it must not be taken for typing and empty the results.
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_NE(focused(), cell);
    EXPECT_EQ(text(Col::LineTotal, c.line), QStringLiteral("9,76"));
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("9,76"));
}

// One cell of each typed amount column, on the first, second and last page.
INSTANTIATE_TEST_SUITE_P(Cells, AmountKeys, ::testing::Values(
    AmountCell{Col::Quantity, 1}, AmountCell{Col::UnitPrice, 11}, AmountCell{Col::Discount, 50}));

// What is typed into an empty field and what the field reads once Tab has left it.
struct ExitCase {
    Col column;
    int line;
    const char* typed;
    const char* left;
};

class AmountExit : public GridRules, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AmountExit, LeavingTheFieldRoundsItToItsColumnsDecimals)
{
    const ExitCase c = GetParam();
    computed(c.line);
    QWidget* cell = clickInto(c.column, c.line);
    QTest::keyClicks(cell, QString::fromLatin1(c.typed));
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(text(c.column, c.line), QString::fromLatin1(c.left));
    // The exit rule leaves the stale state as the keys left it.
    EXPECT_EQ(text(Col::Taxable, c.line), QString());
    EXPECT_EQ(text(QStringLiteral("lblAllImponibile")), QStringLiteral("8,00"));
}

// Quantity and discount end with two decimals, the unit price with two to four: 1,23456 becomes
// 1,2346 but 1,5 becomes 1,50. Leading zeros go, and rounding may carry into the whole part, as
// 99,999 does. Note that 2,675 gives 2,67 and not 2,68.
INSTANTIATE_TEST_SUITE_P(Cells, AmountExit, ::testing::Values(
    ExitCase{Col::Quantity, 1, "2,675", "2,67"},
    ExitCase{Col::Quantity, 12, "007", "7,00"},
    ExitCase{Col::UnitPrice, 21, "1,23456", "1,2346"},
    ExitCase{Col::UnitPrice, 31, "1,5", "1,50"},
    ExitCase{Col::Discount, 41, "7,5", "7,50"},
    ExitCase{Col::Discount, 50, "99,999", "100,00"}));

// The button is clicked from code, so no mouse press takes the focus away first. The field loses
// it because its page is hidden, and the amount must be rounded on that path as well.
TEST_F(GridRules, TheExitRuleRunsWhenAPageTurnHidesTheField)
{
    QWidget* cell = clickInto(Col::UnitPrice, 3);
    QTest::keyClicks(cell, QStringLiteral("5"));
    grid->nextButton()->click();
    EXPECT_EQ(text(Col::UnitPrice, 3), QStringLiteral("5,00"));
    EXPECT_EQ(focused(), grid->cell(Col::Quantity, 11));
    // An empty field stays empty.
    grid->previousButton()->click();
    grid->nextButton()->click();
    EXPECT_EQ(text(Col::Quantity, 1), QString());
}

// The refused è and & simply drop out, so the spaces on both sides of the & end up next to each
// other in the expected text.
TEST_F(GridRules, DescriptionsRefuseTheFilteredCharactersAndIgnoreEnter)
{
    QWidget* cell = clickInto(Col::Description, 11);
    type(cell, QStringLiteral("Caffè & latte ßØ"));
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::keyClick(cell, Qt::Key_Backspace);
    EXPECT_EQ(text(Col::Description, 11), QStringLiteral("Caff  latte ß"));
    EXPECT_EQ(focused(), cell);
}

TEST_F(GridRules, ChoosingARateEmptiesTheNatureAndTheLineTotal)
{
    computed(7);
    write(Col::VatNature, 7, "N2");
    ComboEdit* rate = grid->rate(7);
    clickInto(Col::VatRate, 7);
    EXPECT_EQ(text(Col::VatNature, 7), QStringLiteral("N2")); // entering an empty rate keeps the nature
    // Entering the rate runs its rule, which empties the line total, so the total is written again
    // to show that the pick empties it too.
    write(Col::LineTotal, 7, "9,76");
    pickItem(rate, 0);
    EXPECT_EQ(rate->text(), QStringLiteral("22,00"));
    EXPECT_EQ(text(Col::VatNature, 7), QString());
    EXPECT_EQ(text(Col::LineTotal, 7), QString());
    EXPECT_EQ(text(Col::Taxable, 7), QStringLiteral("8,00"));
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
    EXPECT_EQ(text(QStringLiteral("lblAllImposta")), QStringLiteral("1,76"));

    // The item already shown, picked again, runs the rule all the same.
    computed(7);
    write(Col::VatNature, 7, "N3");
    // A pick counts as a choice even when the text stays 22,00. Writing the same text from code
    // does not, as a later test shows.
    pickItem(rate, 0);
    EXPECT_EQ(text(Col::VatNature, 7), QString());
    EXPECT_EQ(text(Col::LineTotal, 7), QString());

    // Backspace empties the rate and the line total; an empty rate keeps the nature.
    computed(7);
    write(Col::VatNature, 7, "N3");
    // A typed digit and the Down key leave the rate at 22,00 and therefore the total at 9,76.
    // Backspace is the one key here that gets through to the text.
    QTest::keyClick(rate, Qt::Key_2);
    QTest::keyClick(rate, Qt::Key_Down);
    EXPECT_EQ(rate->text(), QStringLiteral("22,00"));
    EXPECT_EQ(text(Col::LineTotal, 7), QStringLiteral("9,76"));
    QTest::keyClick(rate, Qt::Key_Backspace);
    EXPECT_EQ(rate->text(), QString());
    EXPECT_EQ(text(Col::LineTotal, 7), QString());
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
    EXPECT_EQ(text(Col::VatNature, 7), QStringLiteral("N3"));
}

// A rate may only come from its list, so each way of pasting with the mouse is tried in turn, and
// a pick at the end shows that the list still works.
TEST_F(GridRules, NoPasteReachesARate)
{
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    ComboEdit* rate = grid->rate(6);
    write(Col::VatRate, 6, "10,00");
    clickInto(Col::VatRate, 6);
    // The edit's context menu offers no paste.
    const std::unique_ptr<QMenu> menu(rate->lineEdit()->createStandardContextMenu());
    const QAction* paste = LineEdit::pasteActionOf(*menu);
    EXPECT_TRUE(!paste || !paste->isEnabled());
    // On X11 a middle click pastes the selection, which is kept apart from the ordinary clipboard
    // and so has to be filled separately.
    QApplication::clipboard()->setText(QStringLiteral("abc"), QClipboard::Selection);
    QTest::mouseClick(rate->lineEdit(), Qt::MiddleButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(rate->text(), QStringLiteral("10,00"));
    pickItem(rate, 2);
    EXPECT_EQ(rate->text(), QStringLiteral("4,00"));
}

// A plain QComboBox steps through its items on a wheel turn. Here that would change a rate by
// accident while scrolling and empty the line's nature and total with it.
TEST_F(GridRules, TheMouseWheelNeverChangesARate)
{
    ComboEdit* rate = grid->rate(5);
    for (const char* before : {"", "10,00"}) {
        SCOPED_TRACE(before);
        write(Col::VatRate, 5, before);
        // Written after the rate, since the change to 10,00 runs the rule that empties the total
        // and the nature.
        computed(5);
        write(Col::VatNature, 5, "N2");
        // One notch each way, 120 being Qt's value for a usual wheel step. Both directions are
        // needed, as a list at its end could move in one only.
        for (int delta : {-120, 120}) {
            const QPointF at(10, rate->height() / 2);
            QWheelEvent wheel(at, rate->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(rate, &wheel);
        }
        EXPECT_EQ(rate->text(), QString::fromLatin1(before));
        EXPECT_EQ(text(Col::LineTotal, 5), QStringLiteral("9,76"));
        EXPECT_EQ(text(Col::VatNature, 5), QStringLiteral("N2"));
    }
}

TEST_F(GridRules, TakingTheFocusRunsTheRateRuleButWritingTheSameRateDoesNot)
{
    write(Col::VatRate, 4, "10,00");
    write(Col::VatNature, 4, "N1"); // a loaded line may carry both
    computed(4);
    // The text is the one already shown, so the rule stays quiet and a loaded line keeps its
    // nature and total.
    write(Col::VatRate, 4, "10,00");
    EXPECT_EQ(text(Col::LineTotal, 4), QStringLiteral("9,76"));
    EXPECT_EQ(text(Col::VatNature, 4), QStringLiteral("N1"));

    QWidget* discount = clickInto(Col::Discount, 4);
    QTest::keyClick(discount, Qt::Key_Tab); // onto the taxable amount
    EXPECT_EQ(text(Col::LineTotal, 4), QStringLiteral("9,76"));
    QTest::keyClick(focused(), Qt::Key_Tab); // onto the rate: the focus step
    EXPECT_EQ(focused(), grid->rate(4));
    // The rate was written as text, so no list item counts as selected although 10,00 is in the
    // list. The focus rule works from the text.
    EXPECT_EQ(grid->rate(4)->selectedIndex(), -1);
    EXPECT_EQ(text(Col::VatRate, 4), QStringLiteral("10,00"));
    EXPECT_EQ(text(Col::LineTotal, 4), QString());
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
    EXPECT_EQ(text(Col::VatNature, 4), QString());
    EXPECT_EQ(text(Col::Taxable, 4), QStringLiteral("8,00"));
}

// One key press on the nature field: whether it opens the picker and what the field holds
// afterwards.
struct NatureKey {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
    const char* natureAfter; // the field held "N4"
};

// Left and Right pass, Backspace and Delete clear, and the other keys listed open the picker, a
// lone Shift included. The nature stays N4 on opening because onOpen is not set, so nothing is
// picked. Clearing it leaves rate and totals alone.
TEST_F(GridRules, NatureKeysClearPassOrOpenThePickerWithTheLinesTag)
{
    const NatureKey keys[] = {
        {"Left", Qt::Key_Left, Qt::NoModifier, false, "N4"},
        {"Right", Qt::Key_Right, Qt::NoModifier, false, "N4"},
        {"letter", Qt::Key_A, Qt::NoModifier, true, "N4"},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true, "N4"},
        {"Up", Qt::Key_Up, Qt::NoModifier, true, "N4"},
        {"Shift alone", Qt::Key_Shift, Qt::NoModifier, true, "N4"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, ""},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false, ""},
    };
    write(Col::VatRate, 50, "22,00");
    QWidget* nature = clickInto(Col::VatNature, 50);
    for (const NatureKey& k : keys) {
        SCOPED_TRACE(k.what);
        write(Col::VatNature, 50, "N4");
        computed(50);
        opened.clear();
        QTest::keyClick(nature, k.key, k.modifiers);
        EXPECT_EQ(opened, k.opens ? QStringList{QStringLiteral("esenz50")} : QStringList());
        EXPECT_EQ(text(Col::VatNature, 50), QString::fromLatin1(k.natureAfter));
        // Nothing else of the line changes.
        EXPECT_EQ(text(Col::VatRate, 50), QStringLiteral("22,00"));
        EXPECT_EQ(text(Col::LineTotal, 50), QStringLiteral("9,76"));
        EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("9,76"));
    }
}

TEST_F(GridRules, APickedNatureEmptiesTheRateAndTheLineTotal)
{
    // The picker writes what its data says for the tag: the code, then the empty rate.
    onOpen = [this](const QString& tag) {
        QList<FormWrite> writes;
        // Row 1 is the second of the list, whose code is the N2 expected below.
        for (const PickAssignment& a : PickAssignments(CodeList::VatNatures, tag, CodeListRows(CodeList::VatNatures).at(1)))
            writes.append({a.control, a.value});
        // The empty rate, written last, runs the rate rule and so empties the line total. An empty
        // rate leaves the nature alone, which is why the N2 written just before it survives.
        WriteGoodsLineControls(*grid, writes);
    };
    write(Col::VatRate, 7, "22,00");
    computed(7);
    QWidget* nature = clickInto(Col::VatNature, 7);
    QTest::keyClick(nature, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("esenz07")});
    EXPECT_EQ(text(Col::VatNature, 7), QStringLiteral("N2"));
    EXPECT_EQ(text(Col::VatRate, 7), QString());
    EXPECT_EQ(text(Col::LineTotal, 7), QString());
    EXPECT_EQ(text(Col::Taxable, 7), QStringLiteral("8,00"));
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
}

// Uses the invoice layout with the transport document's rules, which shows that the tag comes from
// the rules and not from the grid's options: esenz_ddt_07 here, esenz07 for an invoice.
TEST(GridRulesDdt, TheTransportDocumentSendsItsOwnNatureTag)
{
    QWidget window;
    auto* grid = new GoodsLineGrid(GoodsLineGrid::InvoiceOptions(), &window);
    QStringList opened;
    ApplyGoodsLineRules(*grid, DdtGoodsLineRules(), [&](QWidget*, const QString& tag) { opened.append(tag); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->cell(Col::VatNature, 7)->setFocus();
    QTest::keyClick(grid->cell(Col::VatNature, 7), Qt::Key_Space);
    EXPECT_EQ(opened, QStringList{QStringLiteral("esenz_ddt_07")});
}

// Types a line through the keyboard, as the user does: each text into its cell, then Tab.
struct TypedLine {
    int line;
    const char* quantity;
    const char* price;
    const char* discount;
    int rate; // item of the drop-down, -1 for none
};

// Adds typing of whole lines and recorded dialogs to the grid fixture. Its type member hides the
// helper of the same name that the file imports.
class GridTotals : public GridRules {
protected:
    // Each Tab runs the exit rule, so 10,5 is already 10,50 when the totals are computed. An empty
    // text is still clicked and left, and stays empty. Lines must come in ascending page order, as
    // clickInto never pages back.
    void type(const TypedLine& l)
    {
        const std::pair<Col, const char*> cells[] = {
            {Col::Quantity, l.quantity}, {Col::UnitPrice, l.price}, {Col::Discount, l.discount}};
        for (const auto& [column, typed] : cells) {
            QWidget* cell = clickInto(column, l.line);
            QTest::keyClicks(cell, QString::fromLatin1(typed));
            QTest::keyClick(cell, Qt::Key_Tab);
        }
        if (l.rate >= 0) {
            clickInto(Col::VatRate, l.line);
            pickItem(grid->rate(l.line), l.rate);
        }
    }

    // A member of the derived fixture, so it is in place before SetUp builds the grid and is
    // destroyed before the window.
    PlatformDoubles doubles;
};

TEST_F(GridTotals, LinesTypedOnThreePagesAreComputed)
{
    type({1, "2", "10,5", "", 0});
    type({11, "1,5", "3,3333", "10", 1});
    type({50, "3", "0,3333", "", -1});
    CalculateGoodsLineTotals(*grid);

    const struct {
        int line;
        const char* taxable;
        const char* total;
    } lines[] = {{1, "21,00", "25,62"}, {11, "4,50", "4,95"}, {50, "0,9999", "0,9999"}, {2, "", ""}};
    for (const auto& l : lines) {
        EXPECT_EQ(text(Col::Taxable, l.line), QString::fromLatin1(l.taxable)) << l.line;
        EXPECT_EQ(text(Col::LineTotal, l.line), QString::fromLatin1(l.total)) << l.line;
    }
    // The lines add up to 31,5699 and their taxable amounts to 26,4999; both are shown with two
    // decimals, and the tax is 4,62 + 0,45 = 5,07.
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("31,57"));
    EXPECT_EQ(text(QStringLiteral("lblAllImponibile")), QStringLiteral("26,50"));
    EXPECT_EQ(text(QStringLiteral("lblAllImposta")), QStringLiteral("5,07"));
    EXPECT_EQ(grid->currentPage(), 5); // the computation turns no page
}

TEST_F(GridTotals, ATextThatIsNoNumberStopsAtItsLineAndIsReported)
{
    type({1, "2", "10,5", "", 0});
    type({2, "1", "", "", -1});
    write(Col::Taxable, 3, "7,00");
    write(Col::LineTotal, 3, "8,54");
    write(Col::Quantity, 4, "1");
    write(Col::UnitPrice, 4, "1");
    // A marker that no computation of these lines would give; finding it afterwards proves that
    // the sums were left alone.
    write(QStringLiteral("lblAllImponibile"), "9,99");
    QWidget* quantity = clickInto(Col::Quantity, 3);
    QTest::keyClicks(quantity, QStringLiteral("1,2,3")); // not left: no exit rule has run

    // Returned, named as the grid names the cell, for the caller to tell.
    EXPECT_EQ(CalculateGoodsLineTotals(*grid), UnreadableNumberRefusal(QStringLiteral("Quant. della linea 3"),
                                                                       QStringLiteral("1,2,3"), QStringLiteral("txtQuant03")));
    // The calculation only returns the refusal. The dialog comes later, from leaving the field.
    EXPECT_TRUE(doubles.dialogs.shown().empty());

    EXPECT_EQ(text(Col::LineTotal, 1), QStringLiteral("25,62"));
    EXPECT_EQ(text(Col::UnitPrice, 2), QStringLiteral("0,00")); // its default, written before line 3
    EXPECT_EQ(text(Col::Taxable, 2), QStringLiteral("0,00"));
    EXPECT_EQ(text(Col::Quantity, 3), QStringLiteral("1,2,3"));
    EXPECT_EQ(text(Col::UnitPrice, 3), QString()); // the line stops before its defaults are written
    EXPECT_EQ(text(Col::Taxable, 3), QString()); // emptied by the keys, not computed
    EXPECT_EQ(text(Col::Taxable, 4), QString());
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
    EXPECT_EQ(text(QStringLiteral("lblAllImponibile")), QStringLiteral("9,99"));

    // The program goes on. Left, the quantity is refused, told and keeps the focus; a quantity
    // typed over it is taken, and the totals run through.
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    // The answer is queued beforehand because the warning is asked for while the field is being
    // left.
    QTest::keyClick(quantity, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_TRUE(doubles.dialogs.shown()[0].text.contains(QStringLiteral("\"Quant. della linea 3\"")));
    EXPECT_EQ(text(Col::Quantity, 3), QStringLiteral("1,2,3"));
    // Asks the window for its own focus widget, which it remembers even while it is not the active
    // window.
    EXPECT_EQ(window.focusWidget(), quantity);
    // The refused text is replaced as a whole: the single 0 typed here leaves 0,00 and not a
    // longer text.
    QTest::keyClicks(quantity, QStringLiteral("0"));
    QTest::keyClick(quantity, Qt::Key_Tab);
    EXPECT_EQ(text(Col::Quantity, 3), QStringLiteral("0,00"));
    EXPECT_EQ(CalculateGoodsLineTotals(*grid), std::nullopt);
    EXPECT_EQ(text(Col::Taxable, 4), QStringLiteral("1,00"));
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("26,62"));
}

} // namespace
