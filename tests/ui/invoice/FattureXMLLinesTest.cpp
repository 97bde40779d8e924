#include "InvoiceWindowTestSupport.h"

#include "ui/invoice/FattureXML.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tavorin;
using tavorin::testing::InvoiceWindowTest;
using tavorin::testing::RecordingDialogs;
using tavorin::testing::pickItem;
using tavorin::testing::type;

namespace {

using Col = GoodsLineGrid::Column;

struct TypedLine {
    int line;
    const char* quantity;
    const char* description;
    const char* price;
    const char* discount;
    int rate; // item of the drop-down; -1: none
};

class InvoiceLines : public InvoiceWindowTest {
protected:
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        writeSettings("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n");
        open();
        clickTab("03");
        goods = window->goods();
    }

    using InvoiceWindowTest::text;
    QString text(Col column, int line) const { return text(GoodsLineGrid::cellName(column, line)); }

    // Turns the pages with the pager until `line` is on show, then clicks into its cell.
    QWidget* clickInto(Col column, int line)
    {
        const int page = (line + 9) / 10;
        while (goods->currentPage() < page)
            QTest::mouseClick(goods->nextButton(), Qt::LeftButton);
        while (goods->currentPage() > page)
            QTest::mouseClick(goods->previousButton(), Qt::LeftButton);
        QWidget* cell = goods->cell(column, line);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(5, cell->height() / 2));
        EXPECT_TRUE(cell->hasFocus()) << GoodsLineGrid::cellName(column, line).toStdString();
        return cell;
    }

    void typeLine(const TypedLine& l)
    {
        QWidget* cell = clickInto(Col::Quantity, l.line);
        // Along the line with Tab, as the user goes.
        for (const char* typed : {l.quantity, l.description, l.price, l.discount}) {
            type(cell, QString::fromUtf8(typed));
            QTest::keyClick(cell, Qt::Key_Tab);
            cell = window->focusWidget();
        }
        if (l.rate >= 0) {
            pickItem(goods->rate(l.line), l.rate);
            // The offscreen platform leaves the closed list active: give the window back its activation.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
    }

    GoodsLineGrid* goods = nullptr;
};

} // namespace

TEST_F(InvoiceLines, LinesTypedOnThreePagesAreComputedByTheButton)
{
    typeLine({1, "2", "Viti", "10,5", "", 0});
    typeLine({11, "1,5", "Bulloni", "3,3333", "10", 1});
    typeLine({50, "3", "Posa in opera", "0,3333", "", -1});
    EXPECT_EQ(text(Col::Quantity, 1), QStringLiteral("2,00"));
    EXPECT_EQ(text(Col::UnitPrice, 11), QStringLiteral("3,3333"));
    EXPECT_EQ(text(Col::Discount, 11), QStringLiteral("10,00"));
    EXPECT_EQ(text(Col::VatRate, 11), QStringLiteral("10,00"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));

    QTest::mouseMove(goods->calculateButton());
    EXPECT_EQ(text("panInfo"), QStringLiteral("Calcola il totale degli importi in fattura IVA inclusa."));
    QTest::mouseClick(goods->calculateButton(), Qt::LeftButton);

    const struct {
        int line;
        const char* taxable;
        const char* total;
    } lines[] = {{1, "21,00", "25,62"}, {11, "4,50", "4,95"}, {50, "0,9999", "0,9999"}, {2, "", ""}};
    for (const auto& l : lines) {
        EXPECT_EQ(text(Col::Taxable, l.line), QString::fromLatin1(l.taxable)) << l.line;
        EXPECT_EQ(text(Col::LineTotal, l.line), QString::fromLatin1(l.total)) << l.line;
    }
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("31,57"));
    EXPECT_EQ(text("lblAllImponibile"), QStringLiteral("26,50"));
    EXPECT_EQ(text("lblAllImposta"), QStringLiteral("5,07"));
    EXPECT_EQ(goods->currentPage(), 5);
    EXPECT_TRUE(platform.dialogs.shown().empty());

    // A key in line 11's price makes that line stale again, and only the document total with it.
    QWidget* price = clickInto(Col::UnitPrice, 11);
    QTest::keyClick(price, Qt::Key_X);
    EXPECT_EQ(text(Col::Taxable, 11), QString());
    EXPECT_EQ(text(Col::LineTotal, 11), QString());
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
    EXPECT_EQ(text("lblAllImponibile"), QStringLiteral("26,50"));
    EXPECT_EQ(text("lblAllImposta"), QStringLiteral("5,07"));
    EXPECT_EQ(text(Col::LineTotal, 1), QStringLiteral("25,62"));
    EXPECT_EQ(text(Col::LineTotal, 50), QStringLiteral("0,9999"));
}

TEST_F(InvoiceLines, AQuantityThatIsNoNumberIsReportedAndTheWindowGoesOn)
{
    typeLine({1, "2", "Viti", "10,5", "", 0});
    typeLine({2, "1", "Dadi", "4", "", -1});
    // As a load would leave them: no field refused them when it was left.
    goods->edit(Col::Quantity, 3)->setText(QStringLiteral("1,2,3"));
    goods->edit(Col::Quantity, 4)->setText(QStringLiteral("5"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    goods->calculateButton()->click();
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QStringLiteral("Attenzione: il valore \"1,2,3\" indicato in \"Quant. della linea 3\" non è un numero "
                             "valido.\n\r\n\rCorreggere il valore oppure cancellarlo."));
    EXPECT_EQ(text(Col::LineTotal, 1), QStringLiteral("25,62"));
    EXPECT_EQ(text(Col::LineTotal, 2), QStringLiteral("4,00"));
    EXPECT_EQ(text(Col::Quantity, 3), QStringLiteral("1,2,3"));
    EXPECT_EQ(text(Col::UnitPrice, 3), QString()); // the line stops before its defaults are written
    EXPECT_EQ(text(Col::Taxable, 3), QString());
    EXPECT_EQ(text(Col::UnitPrice, 4), QString());
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
    EXPECT_EQ(text("lblAllImponibile"), QStringLiteral("---"));
}

// A quantity typed that cannot be read is told when it is left, naming its column and line; it
// keeps the focus and its text, and the button that took the focus works nothing out from it.
TEST_F(InvoiceLines, AQuantityTypedThatIsNoNumberIsToldAndNeverBecomesZero)
{
    typeLine({1, "2", "Viti", "10,5", "", 0});
    QWidget* quantity = clickInto(Col::Quantity, 3);
    type(quantity, QStringLiteral("1,2,3"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    QTest::mouseClick(goods->calculateButton(), Qt::LeftButton);
    QCoreApplication::processEvents(); // the box comes once the focus has settled
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QStringLiteral("Attenzione: il valore \"1,2,3\" indicato in \"Quant. della linea 3\" non è un numero "
                             "valido.\n\r\n\rCorreggere il valore oppure cancellarlo."));
    EXPECT_EQ(window->focusWidget(), quantity);
    EXPECT_EQ(text(Col::Quantity, 3), QStringLiteral("1,2,3"));
    EXPECT_EQ(static_cast<QLineEdit*>(quantity)->selectedText(), QStringLiteral("1,2,3"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));

    // Typed again, the quantity replaces what was refused, and the totals count it.
    type(quantity, QStringLiteral("3"));
    QTest::mouseClick(goods->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(text(Col::Quantity, 3), QStringLiteral("3,00"));
    EXPECT_EQ(platform.dialogs.shown().size(), 1u);
}

// A goods cell entered by Tab has its amount selected: a price typed replaces the one a load left;
// a click puts the caret where it clicked.
TEST_F(InvoiceLines, TabIntoAnAmountSelectsItAndAClickPlacesTheCaret)
{
    goods->edit(Col::UnitPrice, 1)->setText(QStringLiteral("10,00")); // as a load leaves it
    QWidget* description = clickInto(Col::Description, 1);
    QTest::keyClick(description, Qt::Key_Tab);
    QWidget* price = window->focusWidget();
    ASSERT_EQ(price, goods->cell(Col::UnitPrice, 1));
    type(price, QStringLiteral("12,5"));
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_EQ(text(Col::UnitPrice, 1), QStringLiteral("12,50"));
    // Clicked before its first digit: the digit typed goes in front.
    auto* edit = static_cast<QLineEdit*>(price);
    QPoint first(edit->width() - 1, edit->height() / 2);
    while (first.x() > 0 && edit->cursorPositionAt(first) != 0)
        first.rx()--;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, first);
    ASSERT_TRUE(edit->hasFocus());
    type(edit, QStringLiteral("1"));
    EXPECT_EQ(text(Col::UnitPrice, 1), QStringLiteral("112,50"));
}

TEST_F(InvoiceLines, ChoosingARateEmptiesTheLinesNatureAndTheResetLeavesEveryLineEmpty)
{
    typeLine({7, "1", "Consulenza", "100", "", -1});
    goods->calculateButton()->click();
    goods->edit(Col::VatNature, 7)->setText(QStringLiteral("N2")); // as the picker writes it
    EXPECT_EQ(text(Col::LineTotal, 7), QStringLiteral("100,00"));
    typeLine({7, "", "", "", "", 0});
    EXPECT_EQ(text(Col::VatRate, 7), QStringLiteral("22,00"));
    EXPECT_EQ(text(Col::VatNature, 7), QString());
    EXPECT_EQ(text(Col::LineTotal, 7), QString());
    EXPECT_EQ(text(Col::Taxable, 7), QStringLiteral("100,00"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));

    window->ResetInvoiceForm();
    for (Col column : {Col::Quantity, Col::Description, Col::VatRate, Col::Taxable, Col::LineTotal})
        EXPECT_EQ(text(column, 7), QString()) << GoodsLineGrid::cellName(column, 7).toStdString();
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
}

TEST_F(InvoiceLines, ThePagerAndImportButtonsWriteTheirHintsAndThePageBackgroundEmptiesThem)
{
    goods->nextButton()->click(); // both page buttons enabled
    auto status = [this] { return text(QStringLiteral("panInfo")); };
    QTest::mouseMove(goods->nextButton());
    EXPECT_EQ(status(), QStringLiteral("Visualizza la pagina successiva dell'elenco dei beni e servizi."));
    QTest::mouseMove(goods->previousButton());
    EXPECT_EQ(status(), QStringLiteral("Visualizza la pagina precedente dell'elenco dei beni e servizi."));

    // From an import button across the cells of its row the hint stays; the page background empties it.
    QTest::mouseMove(goods->importButton(14));
    EXPECT_EQ(status(), QStringLiteral("Importa i dati dal magazzino."));
    for (Col column : {Col::Description, Col::UnitPrice, Col::LineTotal}) {
        QWidget* cell = goods->cell(column, 14);
        QTest::mouseMove(cell, QPoint(4, cell->height() / 2));
        EXPECT_EQ(status(), QStringLiteral("Importa i dati dal magazzino."));
    }
    QTest::mouseMove(goods->page(2), QPoint(8, 20));
    EXPECT_EQ(status(), QString());

    QTest::mouseMove(goods->importButton(20));
    QTest::mouseMove(window->findChild<QWidget*>(QStringLiteral("sfoCalcola")), QPoint(4, 4));
    EXPECT_EQ(status(), QString());
}
