// The article import into a goods line of the transport-document window: opened by the picture
// button beside the line, it writes description, price and rate into that line of frmDDT and
// lowers the chosen article's stock in Magazzino.pro, rewriting that record alone.
#include "DdtWindowTest.h"
#include "core/common/Numbers.h"

#include "support/core/ArticleFixtures.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

using namespace tavorin;
using tavorin::testing::ArticleFileBytes;
using tavorin::testing::ReadFileBytes;
using tavorin::testing::StoredArticle;

namespace {

const QString kAboveStock = QStringLiteral(
    "Attenzione: la quantità da scaricare non può essere superiore alla giacenza in magazzino.\n\r\n\rIndicare una "
    "quantità inferiore oppure utilizzare il pulsante per importare l'articolo senza aggiornare la giacenza.");
const QString kNoneChosen =
    QStringLiteral("Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");

// Two cards of the same screws (a duplicated card gives the same list line) between a tyre and a
// filter. 1,07 x 2,5 is a product whose cents the two imports round apart.
const std::vector<StoredArticle> kArticles = {
    {"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
    {"VT-010", "Viti M6 zincate, scatola da 100", "0,20", "22,00", "10", "1,07", "10,70"},
    {"FL-002", "Filtro olio", "12,50", "", "4"},
    {"VT-010", "Viti M6 zincate, scatola da 100", "0,20", "22,00", "10", "1,07", "10,70"},
};

class DdtArticleImport : public tavorin::testing::DdtWindow {
protected:
    void SetUp() override
    {
        DdtWindow::SetUp();
        original = ArticleFileBytes(kArticles);
        tavorin::testing::WriteArticleFile(DataFolder::file(QStringLiteral("Magazzino.pro")), original);
        open();
        click(QStringLiteral("btnBeni"));
        window->goods()->showGoodsPage(2);
        // Line 12 as the user left it, and its neighbours.
        for (const auto& [name, value] : {std::pair{"txtQuant12", "3,00"}, {"txtPercSconto12", "5,00"},
                                          {"txtImponibile12", "28,50"}, {"txtPercIva12", "10,00"},
                                          {"txtPrezzoTot12", "31,35"}, {"txtEsenz12", "N2"},
                                          {"txtDescBene11", "Consegna"}, {"txtDescBene13", "Montaggio"},
                                          {"lblTotFattura", "31,35"}})
            setText(QLatin1String(name), QLatin1String(value));
    }
    QString articles() const { return DataFolder::file(QStringLiteral("Magazzino.pro")); }

    // Presses the picture button of line 12, searches with every filter blank and clicks the line
    // of `code`; `act` then works on the window. Returns the windows opened.
    QStringList importInto12(const char* code, const std::function<void(TfrmImportaMagazzinoDDT*)>& act)
    {
        return tavorin::testing::ModalsDuring(
            [&] { clickImport(12); },
            [&](QWidget* modal) {
                auto* import = qobject_cast<TfrmImportaMagazzinoDDT*>(modal);
                ASSERT_NE(import, nullptr);
                EXPECT_EQ(import->parentWidget(), window.get());
                EXPECT_EQ(import->memory()->text(), QStringLiteral("linea12"));
                import->searchButton()->click();
                EXPECT_EQ(import->countLabel()->text(), QStringLiteral("Il presente elenco contiene 4 schede."));
                clickLine(import, code);
                act(import);
            });
    }
    void clickImport(int line) const
    {
        auto* button = window->findChild<QWidget*>(QStringLiteral("impLinea") + LineSuffix(line));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void clickLine(TfrmImportaMagazzinoDDT* import, const char* code)
    {
        ListBox* list = import->list();
        const int row = list->lines().indexOf(QRegularExpression(QLatin1String(code) + QStringLiteral(".*")));
        ASSERT_GE(row, 0) << code;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }
    static QString label(TfrmImportaMagazzinoDDT* import, const char* name)
    {
        return TextOf(import->findChild<QWidget*>(QLatin1String(name))).value_or(QStringLiteral("<none>"));
    }
    static void press(TfrmImportaMagazzinoDDT* import, const char* button)
    {
        import->findChild<QPushButton*>(QLatin1String(button))->click();
    }

    QByteArray original;
};

TEST_F(DdtArticleImport, WithTheStockUpdateFillsTheLineAndLowersThatArticleOnce)
{
    bool closed = false;
    const QStringList opened = importInto12("VT-010", [&](TfrmImportaMagazzinoDDT* import) {
        // Of the two identical lines the first is chosen, and its card with it.
        EXPECT_EQ(label(import, "lblCodice"), QStringLiteral("VT-010"));
        EXPECT_EQ(label(import, "lblDescrizione"), QStringLiteral("Viti M6 zincate, scatola da 100"));
        EXPECT_EQ(label(import, "lblGiacenza"), QStringLiteral("10"));
        EXPECT_EQ(label(import, "lblPosizione"), QStringLiteral("2"));
        import->quantity()->setText(QStringLiteral("7,5"));
        press(import, "btnAggiorna");
        closed = !import->isVisible();
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmImportaMagazzinoDDT")});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());

    EXPECT_EQ(text("txtDescBene12"), QStringLiteral("Viti M6 zincate, scatola da 100"));
    EXPECT_EQ(text("txtPrezzoUni12"), QStringLiteral("0,20"));
    EXPECT_EQ(text("txtPercIva12"), QStringLiteral("22,00"));
    // The line takes the quantity the stock gave, so its taxable amount is to be worked out
    // again; the rate change empties the total and the nature.
    EXPECT_EQ(text("txtQuant12"), QStringLiteral("7,50"));
    EXPECT_EQ(text("txtPercSconto12"), QStringLiteral("5,00"));
    EXPECT_EQ(text("txtImponibile12"), QString());
    EXPECT_EQ(text("txtPrezzoTot12"), QString());
    EXPECT_EQ(text("txtEsenz12"), QString());
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
    EXPECT_EQ(text("txtDescBene11"), QStringLiteral("Consegna"));
    EXPECT_EQ(text("txtDescBene13"), QStringLiteral("Montaggio"));

    // 10 - 7,5 once, valued 1,07 x 2,5 = 2,675 rounded as it stands; the other card of the same
    // screws and every other byte of the file stay as stored.
    std::vector<StoredArticle> expected = kArticles;
    expected[1].stock = QStringLiteral("2,5");
    expected[1].value = QStringLiteral("2,68");
    EXPECT_EQ(ReadFileBytes(articles()), ArticleFileBytes(expected));
}

// Twelve filters in stock, four taken: the line carries four and the warehouse keeps eight.
TEST_F(DdtArticleImport, TheQuantityTakenFromTheStockIsTheLinesQuantity)
{
    std::vector<StoredArticle> articles = kArticles;
    articles[2].stock = QStringLiteral("12");
    tavorin::testing::WriteArticleFile(this->articles(), ArticleFileBytes(articles));
    importInto12("FL-002", [&](TfrmImportaMagazzinoDDT* import) {
        import->quantity()->setText(QStringLiteral("4"));
        press(import, "btnAggiorna");
    });
    EXPECT_EQ(text("txtQuant12"), QStringLiteral("4,00"));
    articles[2].stock = QStringLiteral("8");
    articles[2].value = QStringLiteral("24,80");
    EXPECT_EQ(ReadFileBytes(this->articles()), ArticleFileBytes(articles));

    // Four filters at 12,50 less the line's 5 %; the filter's card gives no rate.
    click("btnCalcolaTotFattura");
    EXPECT_EQ(text("txtImponibile12"), QStringLiteral("47,50"));
    EXPECT_EQ(text("txtPrezzoTot12"), QStringLiteral("47,50"));
}

// A blank or zero quantity takes nothing: the line keeps the quantity it had.
TEST_F(DdtArticleImport, AnImportThatTakesNothingLeavesTheLinesQuantity)
{
    importInto12("FL-002", [&](TfrmImportaMagazzinoDDT* import) { press(import, "btnAggiorna"); });
    EXPECT_EQ(text("txtDescBene12"), QStringLiteral("Filtro olio"));
    EXPECT_EQ(text("txtQuant12"), QStringLiteral("3,00"));
    EXPECT_EQ(text("txtImponibile12"), QStringLiteral("28,50"));
}

TEST_F(DdtArticleImport, TheQuantityTakesDigitsAndACommaAndIsRoundedWhenLeft)
{
    TfrmImportaMagazzinoDDT import(window.get());
    import.show();
    // Shown over the transport-document window, it becomes the active window a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return import.isActiveWindow(); }));
    import.searchButton()->click();
    LineEdit* quantity = import.quantity();
    EXPECT_EQ(quantity->text(), QStringLiteral("0"));
    const struct {
        const char* typed;
        const char* shown;
        const char* left;
    } cases[] = {
        {"a2.5,50", "25,50", "25,5"}, {"007", "007", "7"}, {"1,23456", "1,2345", "1,2345"},
        {"1,2,3", "1,2,3", nullptr}, // refused and told: the quantity keeps the focus
        {"", "", ""},
    };
    for (const auto& c : cases) {
        quantity->setFocus();
        quantity->clear();
        tavorin::testing::type(quantity, QString::fromUtf8(c.typed));
        EXPECT_EQ(quantity->text(), QLatin1String(c.shown)) << c.typed;
        if (!c.left)
            platform.dialogs.answer(Dialogs::Answer::Ok);
        QTest::keyClick(quantity, Qt::Key_Return); // moves the focus, presses nothing
        QCoreApplication::processEvents();
        EXPECT_EQ(import.focusWidget()->objectName(), c.left ? QStringLiteral("btnAggiorna") : QStringLiteral("txtQuant"))
            << c.typed;
        EXPECT_EQ(quantity->text(), QLatin1String(c.left ? c.left : c.shown)) << c.typed;
    }
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{UnreadableNumberMessage(QStringLiteral("Quantità da scaricare"), QStringLiteral("1,2,3"))});
    EXPECT_EQ(ReadFileBytes(articles()), original);
}

TEST_F(DdtArticleImport, AQuantityAboveTheStockIsRefusedAndChangesNothing)
{
    platform.dialogs.answer(Dialogs::Answer::Cancel); // the answer is not looked at
    bool open = false;
    importInto12("FL-002", [&](TfrmImportaMagazzinoDDT* import) {
        import->quantity()->setText(QStringLiteral("4,5"));
        press(import, "btnAggiorna");
        open = import->isVisible();
        EXPECT_EQ(label(import, "lblGiacenza"), QStringLiteral("4"));
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kAboveStock});
    EXPECT_EQ(ReadFileBytes(articles()), original);
    EXPECT_EQ(text("txtDescBene12"), QString());
    EXPECT_EQ(text("txtPrezzoTot12"), QStringLiteral("31,35"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("31,35"));
}

TEST_F(DdtArticleImport, AQuantityEqualToTheStockEmptiesIt)
{
    importInto12("FL-002", [&](TfrmImportaMagazzinoDDT* import) {
        import->quantity()->setText(QStringLiteral("4"));
        press(import, "btnAggiorna");
    });
    std::vector<StoredArticle> expected = kArticles;
    expected[2].stock = QStringLiteral("0");
    expected[2].value = QStringLiteral("0,00");
    EXPECT_EQ(ReadFileBytes(articles()), ArticleFileBytes(expected));
    // A blank rate runs no change rule: the line keeps its rate, total and nature.
    EXPECT_EQ(text("txtDescBene12"), QStringLiteral("Filtro olio"));
    EXPECT_EQ(text("txtPrezzoUni12"), QStringLiteral("12,50"));
}

TEST_F(DdtArticleImport, WithoutTheStockUpdateFillsTheLineAndLeavesTheFile)
{
    importInto12("PN-001", [&](TfrmImportaMagazzinoDDT* import) {
        import->quantity()->setText(QStringLiteral("99")); // neither read nor checked
        press(import, "btnNonAggiornare");
    });
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());
    EXPECT_EQ(ReadFileBytes(articles()), original);
    EXPECT_EQ(text("txtDescBene12"), QStringLiteral("Pneumatico 205/55 R16"));
    EXPECT_EQ(text("txtPrezzoUni12"), QStringLiteral("80,0000")); // as stored: no rounding
    EXPECT_EQ(text("txtPercIva12"), QStringLiteral("4,00"));
    EXPECT_EQ(text("txtQuant12"), QStringLiteral("3,00"));
}

// The rate is written last; only a different text runs the line's rate change.
TEST_F(DdtArticleImport, TheRateDecidesWhatTheLineKeeps)
{
    const struct {
        const char* lineRate;
        const char* code; // the article's rate: PN-001 4,00, FL-002 none
        const char* rate;
        const char* total;
        const char* nature;
        const char* documentTotal;
    } cases[] = {
        {"10,00", "PN-001", "4,00", "", "", "---"},       // another rate
        {"4,00", "PN-001", "4,00", "31,35", "N2", "31,35"}, // the same rate: nothing runs
        {"10,00", "FL-002", "", "", "N2", "---"},          // no rate: the nature stays
    };
    for (const auto& c : cases) {
        setText("txtPercIva12", QLatin1String(c.lineRate));
        setText("txtPrezzoTot12", "31,35");
        setText("txtEsenz12", "N2");
        setText("lblTotFattura", "31,35");
        importInto12(c.code, [&](TfrmImportaMagazzinoDDT* import) { press(import, "btnNonAggiornare"); });
        EXPECT_EQ(text("txtPercIva12"), QLatin1String(c.rate)) << c.lineRate << " " << c.code;
        EXPECT_EQ(text("txtPrezzoTot12"), QLatin1String(c.total)) << c.lineRate << " " << c.code;
        EXPECT_EQ(text("txtEsenz12"), QLatin1String(c.nature)) << c.lineRate << " " << c.code;
        EXPECT_EQ(text("lblTotFattura"), QLatin1String(c.documentTotal)) << c.lineRate << " " << c.code;
    }
}

TEST_F(DdtArticleImport, NoArticleChosenGivesTheWarningFromEitherButton)
{
    TfrmImportaMagazzinoDDT import(window.get());
    import.memory()->setText(QStringLiteral("linea12"));
    import.show();
    import.searchButton()->click();
    platform.dialogs.answer(Dialogs::Answer::Ok);
    platform.dialogs.answer(Dialogs::Answer::Cancel);
    press(&import, "btnAggiorna");
    press(&import, "btnNonAggiornare");
    EXPECT_EQ(platform.dialogs.texts(), QStringList(2, kNoneChosen));
    EXPECT_TRUE(import.isVisible());
    EXPECT_EQ(ReadFileBytes(articles()), original);
    EXPECT_EQ(text("txtDescBene12"), QString());
}

TEST_F(DdtArticleImport, ATagOfNoLineStillLowersTheStockButFillsNothing)
{
    TfrmImportaMagazzinoDDT import(window.get());
    import.memory()->setText(QStringLiteral("linea51"));
    import.show();
    import.searchButton()->click();
    clickLine(&import, "FL-002");
    import.quantity()->setText(QStringLiteral("1"));
    press(&import, "btnAggiorna");
    EXPECT_FALSE(import.isVisible());
    std::vector<StoredArticle> expected = kArticles;
    expected[2].stock = QStringLiteral("3");
    expected[2].value = QStringLiteral("9,30");
    EXPECT_EQ(ReadFileBytes(articles()), ArticleFileBytes(expected));
    for (int line = 1; line <= 50; ++line)
        EXPECT_EQ(text(QStringLiteral("txtDescBene") + LineSuffix(line)),
                  line == 11 ? QStringLiteral("Consegna") : line == 13 ? QStringLiteral("Montaggio") : QString());
}

// A missing register is created empty and lists nothing.
TEST_F(DdtArticleImport, AnEmptyRegisterListsNoCard)
{
    QFile::remove(articles());
    TfrmImportaMagazzinoDDT import(window.get());
    import.show();
    import.searchButton()->click();
    EXPECT_TRUE(QFile::exists(articles()));
    EXPECT_EQ(import.list()->count(), 0);
    EXPECT_EQ(import.countLabel()->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    EXPECT_TRUE(import.listPage()->isVisible());
}

} // namespace
