#include "core/storage/FileErrors.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/FaultInjection.h"
#include "support/core/WaitingPassOver.h"
#include "InvoiceWindowTestSupport.h"

#include "core/storage/FileCalls.h"
#include "core/storage/RecordFileMessages.h"
#include "support/core/ArticleFixtures.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/widgets/ListBox.h"

#include <QDir>
#include <cerrno>
#include <optional>
#include <QPushButton>

using namespace tavorin;
using tavorin::testing::InvoiceOnScreenTest;
using tavorin::testing::ReadFileBytes;
using tavorin::testing::StoredArticle;

namespace {

const std::vector<StoredArticle> kArticles = {
    {"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
    {"FL-002", "Filtro olio", "12,50", "22,00", "10"},
};

class ArticleImport : public InvoiceOnScreenTest {
protected:
    void SetUp() override
    {
        InvoiceOnScreenTest::SetUp();
        original = tavorin::testing::ArticleFileBytes(kArticles);
        tavorin::testing::WriteArticleFile(articles(), original);
        // Line 7 as the user left it: a quantity, a discount, a rate with its total and a nature.
        setText(QStringLiteral("txtQuant07"), QStringLiteral("3,00"));
        setText(QStringLiteral("txtPercSconto07"), QStringLiteral("5,00"));
        setText(QStringLiteral("txtPercIva07"), QStringLiteral("10,00"));
        setText(QStringLiteral("txtPrezzoTot07"), QStringLiteral("33,00"));
        setText(QStringLiteral("txtEsenz07"), QStringLiteral("N2"));
        setText(QStringLiteral("lblTotFattura"), QStringLiteral("33,00"));
    }
    QString articles() const { return DataFolder::file(QStringLiteral("Magazzino.pro")); }

    // Opens the import of line 7, searches every article, clicks the filter (whose stock the list
    // shows as `stock`) and runs `act`.
    QStringList importFilter(const std::function<void(TfrmImportaMagazzino*)>& act, const char* stock = "10")
    {
        window->goods()->showGoodsPage(1);
        return ModalsDuring([&] { click(QStringLiteral("impLinea07")); }, [&](QWidget* modal) {
            auto* import = qobject_cast<TfrmImportaMagazzino*>(modal);
            ASSERT_NE(import, nullptr);
            EXPECT_EQ(import->memory()->text(), QStringLiteral("linea07"));
            import->searchButton()->click();
            EXPECT_EQ(import->countLabel()->text(), QStringLiteral("Il presente elenco contiene 2 schede."));
            ListBox* list = import->list();
            const int row = list->lines().indexOf(QRegularExpression(QStringLiteral("^FL-002.*")));
            ASSERT_GE(row, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(row)).center());
            EXPECT_EQ(import->findChild<QLabel*>(QStringLiteral("lblGiacenza"))->text(), QLatin1String(stock));
            EXPECT_EQ(import->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
            act(import);
        });
    }

    QByteArray original;
};

} // namespace

TEST_F(ArticleImport, ImportingWithTheStockUpdateFillsTheLineAndRewritesOnlyThatArticle)
{
    bool closed = false;
    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("2,5"));
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        closed = !import->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QStringLiteral("Filtro olio"));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoUni07")), QStringLiteral("12,50"));
    EXPECT_EQ(text(QStringLiteral("txtPercIva07")), QStringLiteral("22,00"));
    EXPECT_EQ(text(QStringLiteral("txtQuant07")), QStringLiteral("2,50"));      // what the stock gave
    EXPECT_EQ(text(QStringLiteral("txtPercSconto07")), QStringLiteral("5,00"));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot07")), QString());               // the rate changed
    EXPECT_EQ(text(QStringLiteral("txtEsenz07")), QString());
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));

    StoredArticle lowered = kArticles[1];
    lowered.stock = QStringLiteral("7,5");
    lowered.value = QStringLiteral("23,25");
    EXPECT_EQ(ReadFileBytes(articles()), tavorin::testing::ArticleFileBytes({kArticles[0], lowered}));
}

// Twelve tyres in stock, four taken: the line bills four and the warehouse keeps eight.
TEST_F(ArticleImport, TheQuantityTakenFromTheStockIsTheLinesQuantity)
{
    std::vector<StoredArticle> articles = kArticles;
    articles[1].stock = QStringLiteral("12");
    tavorin::testing::WriteArticleFile(this->articles(), tavorin::testing::ArticleFileBytes(articles));
    setText(QStringLiteral("txtImponibile07"), QStringLiteral("35,63"));
    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("4"));
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    }, "12");
    EXPECT_EQ(text(QStringLiteral("txtQuant07")), QStringLiteral("4,00"));
    EXPECT_EQ(text(QStringLiteral("txtImponibile07")), QString()); // to be worked out again
    articles[1].stock = QStringLiteral("8");
    articles[1].value = QStringLiteral("24,80");
    EXPECT_EQ(ReadFileBytes(this->articles()), tavorin::testing::ArticleFileBytes(articles));

    // The totals bill four filters, less the line's 5 % discount.
    click(QStringLiteral("btnCalcolaTotFattura"));
    EXPECT_EQ(text(QStringLiteral("txtImponibile07")), QStringLiteral("47,50"));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot07")), QStringLiteral("57,95"));
}

TEST_F(ArticleImport, TheStockValueIsRoundedThroughItsText)
{
    // 1,07 x 2,5 in double precision lies just above 2,675, its text "2,675" just below: the
    // invoice's import stores 2,67 where the transport document's stores 2,68.
    std::vector<StoredArticle> articles = kArticles;
    articles[1].cost = QStringLiteral("1,07");
    tavorin::testing::WriteArticleFile(this->articles(), tavorin::testing::ArticleFileBytes(articles));
    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("7,5"));
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    });
    articles[1].stock = QStringLiteral("2,5");
    articles[1].value = QStringLiteral("2,67");
    EXPECT_EQ(ReadFileBytes(this->articles()), tavorin::testing::ArticleFileBytes(articles));
}

TEST_F(ArticleImport, AQuantityAboveTheStockIsRefusedAndChangesNothing)
{
    platform.dialogs.answer(Dialogs::Answer::Ok);
    bool open = false;
    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("11"));
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        open = import->isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: la quantità da scaricare non può essere superiore alla giacenza "
                                         "in magazzino.\n\r\n\rIndicare una quantità inferiore oppure utilizzare il "
                                         "pulsante per importare l'articolo senza aggiornare la giacenza.")});
    EXPECT_EQ(ReadFileBytes(articles()), original);
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QString());
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot07")), QStringLiteral("33,00"));
}

TEST_F(ArticleImport, ImportingWithoutTheStockUpdateLeavesTheFile)
{
    importFilter([&](TfrmImportaMagazzino* import) {
        import->findChild<QPushButton*>(QStringLiteral("btnNonAggiornare"))->click();
    });
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QStringLiteral("Filtro olio"));
    EXPECT_EQ(ReadFileBytes(articles()), original);
}

// The article was read, but its stock cannot be written (the disk fails at the write, which the
// file puts back): the clerk is told why, with no word of privileges, and the line stays empty.
TEST_F(ArticleImport, AStockThatCannotBeWrittenIsToldWithItsReason)
{
    bool failed = false;
    bool closed = false;
    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("2"));
        tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
            if (site.call == filecalls::Call::Write && !failed) {
                failed = true; // the put-back's own write goes through
                return filecalls::Verdict{EIO};
            }
            return filecalls::Verdict{};
        });
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        faultPlan.remove();
        closed = !import->isVisible();
    });
    ASSERT_TRUE(failed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(platform.dialogs.shown().back().text,
              QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                             "Impossibile scrivere il file \"%1\": errore di lettura o scrittura del disco.")
                  .arg(articles()));
    EXPECT_EQ(ReadFileBytes(articles()), original);
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QString());
}

// Another workstation (a process of its own) keeps the warehouse locked half a minute: the import
// waits a few seconds, tells the archive is busy, lowers no stock and fills no line; once the lock
// is gone, the same import goes through.
TEST_F(ArticleImport, AStockWriteMeetingAnotherWorkstationsLockTellsItIsBusy)
{
    std::optional<tavorin::testing::LockHeldElsewhere> other;
    std::optional<tavorin::testing::WaitsCounted> waits;
    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("2"));
        other.emplace(articles(), tavorin::testing::PastThePatience{}); // once the article is chosen
        ASSERT_TRUE(other->held());
        waits.emplace();
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    });
    ASSERT_TRUE(waits.has_value());
    // One wait of the press's patience, not the other workstation's whole stall.
    EXPECT_EQ(waits->begun(), 1);
    EXPECT_FALSE(waits->waiting());
    waits.reset();
    // Busy, whether the import met the lock reading the article or taking it to write.
    const QString told = platform.dialogs.shown().back().text;
    EXPECT_TRUE(told.startsWith(BusyArchiveHeadText() + QStringLiteral("\n\r\n\rImpossibile ")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(" il file \"%1\": %2.").arg(articles(), BusyArchiveReason()))) << told.toStdString();
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QString());
    other->letGo(); // (a share whose locks are mandatory lets no one read the file before)
    EXPECT_EQ(ReadFileBytes(articles()), original);

    importFilter([&](TfrmImportaMagazzino* import) {
        import->quantity()->setText(QStringLiteral("2"));
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    });
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QStringLiteral("Filtro olio"));
}

TEST_F(ArticleImport, AnArchiveThatCannotBeReadOrWrittenIsToldAndFillsNothing)
{
    for (const char* button : {"btnAggiorna", "btnNonAggiornare"}) {
        SCOPED_TRACE(button);
        tavorin::testing::WriteArticleFile(articles(), original);
        const auto shown = platform.dialogs.shown().size();
        bool closed = false;
        importFilter([&](TfrmImportaMagazzino* import) {
            ASSERT_TRUE(QFile::remove(articles()));
            ASSERT_TRUE(QDir().mkdir(articles())); // a folder in place of the archive
            import->findChild<QPushButton*>(QLatin1String(button))->click();
            closed = !import->isVisible();
        });
        ASSERT_TRUE(QDir().rmdir(articles()));
        EXPECT_TRUE(closed);
        ASSERT_EQ(platform.dialogs.shown().size(), shown + 1);
        EXPECT_EQ(platform.dialogs.shown().back().what, tavorin::testing::RecordingDialogs::What::Message);
        EXPECT_EQ(platform.dialogs.shown().back().text,
                  QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                 "Impossibile aprire il file \"%1\": al suo posto c'è una cartella.")
                      .arg(articles()));
        EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QString());
        EXPECT_EQ(text(QStringLiteral("txtPrezzoTot07")), QStringLiteral("33,00"));
    }
}

// A line selected without a click (by the keyboard) is read when the import is pressed: an archive
// that cannot be read then is told with its reason, and the import closes with the line unfilled.
TEST_F(ArticleImport, ALineSelectedWithoutAClickFromAnArchiveThatCannotBeReadIsToldAndFillsNothing)
{
    const auto shown = platform.dialogs.shown().size();
    bool closed = false;
    window->goods()->showGoodsPage(1);
    ModalsDuring([&] { click(QStringLiteral("impLinea07")); }, [&](QWidget* modal) {
        auto* import = qobject_cast<TfrmImportaMagazzino*>(modal);
        ASSERT_NE(import, nullptr);
        import->searchButton()->click();
        ListBox* list = import->list();
        ASSERT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        ASSERT_EQ(list->selectedLine(), 1);
        ASSERT_TRUE(QFile::remove(articles()));
        ASSERT_TRUE(QDir().mkdir(articles())); // a folder in place of the archive
        import->quantity()->setText(QStringLiteral("1"));
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        closed = !import->isVisible();
    });
    ASSERT_TRUE(QDir().rmdir(articles()));
    EXPECT_TRUE(closed);
    ASSERT_EQ(platform.dialogs.shown().size(), shown + 1);
    EXPECT_EQ(platform.dialogs.shown().back().what, tavorin::testing::RecordingDialogs::What::Message);
    const QString told = platform.dialogs.shown().back().text;
    EXPECT_TRUE(told.contains(QLatin1Char('"') + articles() + QLatin1Char('"'))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("al suo posto c'è una cartella"))) << told.toStdString();
    EXPECT_EQ(text(QStringLiteral("txtDescBene07")), QString());
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot07")), QStringLiteral("33,00"));
}

TEST_F(ArticleImport, NoArticleChosenGivesTheWarning)
{
    TfrmImportaMagazzino import(window.get());
    import.memory()->setText(QStringLiteral("linea07"));
    import.show();
    import.searchButton()->click();
    platform.dialogs.answer(Dialogs::Answer::Ok);
    platform.dialogs.answer(Dialogs::Answer::Ok);
    import.importLoweringStock();
    import.importKeepingStock();
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList(2, QStringLiteral("Attenzione: selezionare un articolo dall'elenco prima di premere il "
                                            "pulsante di importazione.")));
    EXPECT_TRUE(import.isVisible());
    EXPECT_EQ(ReadFileBytes(articles()), original);
}

TEST(ArticleImportTag, NamesOneOfTheFiftyLines)
{
    EXPECT_EQ(ArticleImportWindow::LineOfTag(QStringLiteral("linea01")), 1);
    EXPECT_EQ(ArticleImportWindow::LineOfTag(QStringLiteral(" linea50 ")), 50);
    EXPECT_EQ(ArticleImportWindow::LineOfTag(QStringLiteral("linea51")), 0);
    EXPECT_EQ(ArticleImportWindow::LineOfTag(QStringLiteral("Linea07")), 0);
    EXPECT_EQ(ArticleImportWindow::LineOfTag(QStringLiteral("linea7")), 0);
}

// What the clerk chooses is read whole: a code of thirty characters, a long description (wrapped),
// a stock of fifteen digits; the quantity's focus frame stands whole inside the page, and the count
// line at the bottom between "Chiudi" and "Stampa".
TEST_F(ArticleImport, TheChosenArticleIsShownWholeAndTheCountLineStandsBetweenTheButtons)
{
    const StoredArticle longest{QStringLiteral("PNE-101-55-R16-91H-XL-WWWWWWWW"),
                                QString(QStringLiteral("Pneumatico invernale lamellato per furgoni e veicoli commerciali "))
                                    .repeated(4).left(250),
                                "80,00", "22,00", "999999999999999"};
    tavorin::testing::WriteArticleFile(articles(), tavorin::testing::ArticleFileBytes({longest}));
    window->goods()->showGoodsPage(1);
    ModalsDuring([&] { click(QStringLiteral("impLinea07")); }, [&](QWidget* modal) {
        auto* import = qobject_cast<TfrmImportaMagazzino*>(modal);
        ASSERT_NE(import, nullptr);
        import->searchButton()->click();
        ListBox* list = import->list();
        ASSERT_EQ(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
        for (const char* name : {"lblCodice", "lblGiacenza"}) {
            auto* label = import->findChild<QLabel*>(QLatin1String(name));
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width() - 8)
                << name;
        }
        auto* description = import->findChild<QLabel*>(QStringLiteral("lblDescrizione"));
        EXPECT_EQ(description->text(), longest.description);
        EXPECT_TRUE(description->wordWrap());
        const QRect wrapped = QFontMetrics(description->font())
                                  .boundingRect(QRect(0, 0, description->contentsRect().width() - 8, 10000),
                                                Qt::TextWordWrap, description->text());
        EXPECT_LE(wrapped.height(), description->contentsRect().height() - 4);

        // The focus frame stands four pixels round the quantity, inside the page.
        QWidget* quantity = import->quantity();
        EXPECT_TRUE(quantity->parentWidget()->rect().contains(quantity->geometry().adjusted(-4, -4, 4, 4)))
            << quantity->geometry().right();

        QWidget* count = import->countLabel();
        const QRect close = import->closeButton()->geometry(), print = import->printButton()->geometry();
        EXPECT_GT(count->geometry().left(), close.right());
        EXPECT_LT(count->geometry().right(), print.left());
        EXPECT_LT(std::abs(count->geometry().center().y() - close.center().y()), 4);
        import->close();
    });
}
