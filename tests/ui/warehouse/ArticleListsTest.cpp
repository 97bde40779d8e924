// The article search, the below-minimum and inventory value lists and the inventory by type, on
// fixture archives made from the record layout.
#include "WarehouseFixture.h"

#include "core/storage/RecordFileMessages.h"
#include "support/ui/FaultInjection.h"
#include "support/core/QtPrinters.h"
#include "ui/widgets/ListBox.h"
#include "ui/windows/SearchWindow.h"
#include "ui/warehouse/MenuRiepilogo.h"
#include "ui/warehouse/Riepilogo.h"
#include "ui/warehouse/Sottoscorta.h"
#include "ui/warehouse/TrovaMagazzino.h"
#include "ui/platform/ListReport.h"
#include "ui/warehouse/ValoreTotale.h"

#include <QPushButton>
#include <functional>
#include <memory>

using namespace tavorin;
using namespace tavorin::testing;
using Kind = tavorin::Dialogs::Kind;


namespace {

// Brings a text to exactly `width` characters as the list columns do: "B-200" at 30 gets 25
// blanks, and a longer text is cut.
QString Pad(const char* text, int width) { return QString::fromUtf8(text).leftJustified(width, QLatin1Char(' '), true); }

// The fixture: five articles in file order, one of them unreadable in its numbers.
std::vector<ArticleRecord> Fixture()
{
    // The values are chosen so that the lists differ. Stock against minimum is 1 to 1, 10 to 9, -3
    // to 0, unreadable, and 1 to 0. The readable values 10,10, 20,20 and 0,125 add up to 30,425,
    // while C-300 has a blank value and D-400 has "abc". The mixed case of codes, types and
    // suppliers tests sorting and matching, and the place in this vector is the position the card
    // later shows.
    return {
        Article({{"Codice", "B-200"}, {"Tipologia", "Gomme"}, {"Marca", "Pirelli"}, {"Modello", "P7"},
                 {"Descrizione", "Gomma estiva"}, {"Costo", "10,10"}, {"Giacenza", "1"}, {"Sottoscorta", "1"},
                 {"Valore", "10,10"}, {"Note", "scaffale alto"}}),
        Article({{"Codice", "a-100"}, {"Tipologia", "GOMMISTA"}, {"Marca", "Michelin"}, {"Modello", "X"},
                 {"Descrizione", "Servizio"}, {"Costo", "20,20"}, {"Giacenza", "10"}, {"Sottoscorta", "9"},
                 {"Valore", "20,20"}, {"Fornitore", "Rossi SpA"}}),
        Article({{"Codice", "C-300"}, {"Marca", "Bosch"}, {"Modello", "Spazzola"}, {"Descrizione", "Spazzola"},
                 {"Costo", "2,50"}, {"Giacenza", "-3"}, {"Sottoscorta", "0"}, {"Valore", ""},
                 {"Fornitore", "rossi srl"}}),
        Article({{"Codice", "D-400"}, {"Tipologia", "Gomme"}, {"Marca", "Rotto"}, {"Giacenza", "x"},
                 {"Sottoscorta", "1"}, {"Valore", "abc"}}),
        Article({{"Codice", "E-500"}, {"Tipologia", "Olio"}, {"Marca", "Shell"}, {"Descrizione", "Olio motore"},
                 {"Costo", "0,125"}, {"Giacenza", "1"}, {"Sottoscorta", "0"}, {"Valore", "0,125"}}),
    };
}

// Gives each test an archive of the five known articles, and the means to read a list by its
// codes, choose a line with the mouse and read back what a window prints. A test that needs other
// articles writes its own archive before it opens a window.
class ArticleLists : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        // Comes after the base set-up, which prepares the surroundings the archive is written
        // into.
        writeArchive(Fixture());
    }
    // Relies on the code column being the first 30 characters of a line. Comparing codes alone
    // checks which articles are listed and in what order, without the rest of the line.
    static QStringList codes(const ListBox* list)
    {
        QStringList result;
        for (const QString& line : list->lines())
            result << line.left(30).trimmed();
        return result;
    }
    // The window must be showing, since the click goes to the middle of the row as it is laid out.
    // It is sent to the viewport, the child widget in which an item view receives its mouse
    // events.
    static void doubleClickLine(ListBox* list, int row)
    {
        list->selectLine(row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                           list->visualItemRect(list->item(row)).center());
    }
    // The print dialog's answer is set before `print` runs. Each call uses the same file name, so
    // the text is read at once, before a later print can replace it.
    QString printedTo(const std::function<void()>& print)
    {
        const QString pdf = DataFolder::file(QStringLiteral("stampa.pdf"));
        platform.dialogs.printTo(pdf);
        print();
        return PdfText(pdf);
    }
};

} // namespace

// Three windows in turn: no filter, two filters together, and one filter ending in a blank. Each
// is a new window, so no filter text carries over.
TEST_F(ArticleLists, SearchListsTheArticlesMatchingEveryFilledFilterInListOrder)
{
    TfrmTrovaMagazzino search(card.get());
    search.memory()->setText(QStringLiteral("magazzino"));
    search.show();
    EXPECT_TRUE(search.filterPage()->isVisible());
    EXPECT_FALSE(search.listPage()->isVisible());
    EXPECT_EQ(search.focusWidget()->objectName(), "txtCodice");

    // All filters blank: every article, sorted with a..z as A..Z.
    search.btnCercaClick();
    // D-400 is here although its numbers cannot be read: the search does not need them, unlike the
    // value and minimum lists.
    EXPECT_EQ(codes(search.list()), QStringList({"a-100", "B-200", "C-300", "D-400", "E-500"}));
    EXPECT_EQ(search.findChild<QLabel*>("lblTrovate")->text(), "Il presente elenco contiene 5 schede.");
    EXPECT_EQ(search.findChild<QLabel*>("lblConta")->text(), "0");
    EXPECT_FALSE(search.filterPage()->isVisible());
    EXPECT_EQ(search.focusWidget()->objectName(), "txtTrova");
    ASSERT_EQ(search.list()->lineCount(), 5);
    // Brand and model share one column of 40. The note comes last and is not padded.
    EXPECT_EQ(search.list()->lines().at(1),
              Pad("B-200", 30) + "  " + Pad("Pirelli P7", 40) + "  Costo: " + Pad("10,10", 15) + "  Giacenza: " +
                  Pad("1", 15) + "  Note: scaffale alto");
    const QString printed = printedTo([&] { search.printButton()->click(); });
    EXPECT_TRUE(printed.contains("Riepilogo articoli in magazzino"));
    EXPECT_TRUE(printed.contains("Costo: 10,10"));
    EXPECT_LT(printed.indexOf("a-100"), printed.indexOf("E-500"));
    search.close();

    TfrmTrovaMagazzino twoFilters(card.get());
    twoFilters.show();
    // "ROSSI" matches the suppliers of a-100 and C-300, and "o" the brands Bosch and Rotto. Only
    // C-300 meets both, which shows that filters are joined by "and", ignore case and match inside
    // a text.
    SetTextOf(twoFilters.findChild<QWidget*>("txtFornitore"), "ROSSI");
    SetTextOf(twoFilters.findChild<QWidget*>("txtMarca"), "o");
    twoFilters.btnCercaClick();
    EXPECT_EQ(codes(twoFilters.list()), QStringList({"C-300"}));
    // Counts the filters filled in, not the articles found: here 2 filters give 1 article, and
    // above no filter gave 0 with 5 articles.
    EXPECT_EQ(twoFilters.findChild<QLabel*>("lblConta")->text(), "2");
    twoFilters.close();

    TfrmTrovaMagazzino trailingBlank(card.get());
    trailingBlank.show();
    // Both "Rossi SpA" and "rossi srl" have a blank after the name, so the trailing blank shuts
    // neither out.
    SetTextOf(trailingBlank.findChild<QWidget*>("txtFornitore"), "rossi ");
    trailingBlank.btnCercaClick();
    EXPECT_EQ(codes(trailingBlank.list()), QStringList({"a-100", "C-300"}));
    trailingBlank.close();
}

TEST_F(ArticleLists, SearchOnAnEmptyArchiveCountsNoneAndPrintsTheTitle)
{
    // Replaces the five articles from the set-up before the window is made.
    writeArchive({});
    TfrmTrovaMagazzino search(card.get());
    search.show();
    search.btnCercaClick();
    EXPECT_EQ(search.findChild<QLabel*>("lblTrovate")->text(), "Il presente elenco contiene 0 schede.");
    search.findButton()->click();
    EXPECT_EQ(platform.dialogs.shown().at(0).what, RecordingDialogs::What::Message);
    const QString printed = printedTo([&] { search.printButton()->click(); });
    EXPECT_TRUE(printed.contains("Riepilogo articoli in magazzino"));
    search.close();
}

// Two articles whose lines read alike in the search, the below-minimum list and the value list
// (they differ only in their supplier, which no line shows): each line loads its own card.
TEST_F(ArticleLists, EachOfIdenticalLinesLoadsItsOwnArticle)
{
    std::vector<ArticleRecord> records = Fixture();
    // The twin is added at the end, so it is the sixth record of the file. Only this copy gets a
    // supplier; the first B-200 has none.
    records.push_back(Fixture()[0]);
    records.back().setText(QStringLiteral("Fornitore"), QStringLiteral("Copia successiva"));
    writeArchive(records);
    // One pass of the loop: the button that opens a list, the line to choose, and what the card
    // must then show. Position and supplier are the two values that tell the twins apart.
    struct Case {
        const char* command;
        int twin; // which of the two B-200 lines
        const char* position;
        const char* supplier;
    };
    for (const Case& c : {Case{"cmdTrova", 0, "1", ""}, Case{"cmdTrova", 1, "6", "Copia successiva"},
                          Case{"cmdSottoscorta", 0, "1", ""}, Case{"cmdSottoscorta", 1, "6", "Copia successiva"},
                          Case{"cmdWeb", 0, "1", ""}, Case{"cmdWeb", 1, "6", "Copia successiva"}}) {
        SCOPED_TRACE(QStringLiteral("%1, line %2").arg(QLatin1String(c.command)).arg(c.twin).toStdString());
        // Empties the card first, so that the values left by the previous pass cannot satisfy the
        // checks.
        click("cmdNuovo");
        WhileModal([&] { click(c.command); }, [&](QWidget* modal) {
            // Holds because the three commands of the table all open a window derived from
            // ListWindow.
            auto* list = static_cast<ListWindow*>(modal);
            // The search opens on its filters and has no lines until its button is pressed; the
            // other two lists are filled when they open.
            if (auto* search = qobject_cast<SearchWindow*>(modal))
                search->searchButton()->click();
            // The twins sort next to each other, in file order. In the value list `first` is 1,
            // after a-100; in the below-minimum list it is 0. The text of the lines is equal, so
            // the card must be found by the line's own record and not by its code.
            const int first = int(codes(list->list()).indexOf(QStringLiteral("B-200")));
            ASSERT_GE(first, 0);
            ASSERT_EQ(list->list()->lines().at(first), list->list()->lines().at(first + 1));
            doubleClickLine(list->list(), first + c.twin);
            EXPECT_FALSE(list->isVisible());
        });
        EXPECT_EQ(text("txtCodice"), "B-200");
        EXPECT_EQ(text("lblPosizione"), QLatin1String(c.position));
        EXPECT_EQ(text("txtFornitore"), QLatin1String(c.supplier));
    }

    // Another tag writes nothing, and the window still closes.
    click("cmdNuovo");
    TfrmTrovaMagazzino other(card.get());
    // Differs from the tag "magazzino" in its capital alone, so the tag is compared with regard to
    // case.
    other.memory()->setText(QStringLiteral("Magazzino"));
    other.show();
    other.btnCercaClick();
    doubleClickLine(other.list(), 0);
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(text("txtCodice"), "");
}

TEST_F(ArticleLists, TheCardsFindButtonOpensTheSearchWithItsTag)
{
    WhileModal([&] { click("cmdTrova"); }, [&](QWidget* modal) {
        auto* search = qobject_cast<TfrmTrovaMagazzino*>(modal);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->windowTitle(), " Trova articoli in magazzino");
        EXPECT_EQ(search->memory()->text(), "magazzino");
    });
}

// An article is listed when its stock is not above its minimum: B-200 with 1 against 1 and C-300
// with -3 against 0 are in, a-100 with 10 against 9 and E-500 with 1 against 0 are out.
TEST_F(ArticleLists, BelowMinimumListsStockAtOrUnderTheMinimumAndLoadsTheChosenOne)
{
    TfrmSottoscorta* list = nullptr;
    WhileModal([&] { click("cmdSottoscorta"); }, [&](QWidget* modal) {
        list = qobject_cast<TfrmSottoscorta*>(modal);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(modal->windowTitle(), " Materiali in esaurimento");
        // The unreadable stock of D-400 is passed over; the list goes on.
        EXPECT_EQ(codes(list->list()), QStringList({"B-200", "C-300"}));
        // This window has no label counting the articles found, unlike the search.
        EXPECT_EQ(modal->findChild<QLabel*>("lblTrovate"), nullptr);
        const QString printed = printedTo([&] { list->printButton()->click(); });
        EXPECT_TRUE(printed.contains("Materiali in esaurimento"));
        EXPECT_TRUE(printed.contains("C-300"));
        EXPECT_TRUE(printed.contains("Bosch Spazzola"));
        doubleClickLine(list->list(), 1);
    });
    EXPECT_EQ(text("txtCodice"), "C-300");
    EXPECT_EQ(text("txtGiacenza"), "-3");
    // C-300 is the second line of the list but the third record of the file; the card shows the
    // file position.
    EXPECT_EQ(text("lblPosizione"), "3");
}

// The total adds the value field as stored, not cost times stock: a-100 counts 20,20 although its
// stock is 10. With 10,10 and 0,125 that makes 30,425, and the third decimal is kept.
TEST_F(ArticleLists, InventoryValueListsArticlesWithAValueAndTotalsWhatItLists)
{
    WhileModal([&] { click("cmdWeb"); }, [&](QWidget* modal) {
        auto* list = qobject_cast<TfrmValoreTotale*>(modal);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(modal->windowTitle(), " Inventario articoli in magazzino");
        EXPECT_EQ(codes(list->list()), QStringList({"a-100", "B-200", "E-500"}));
        EXPECT_EQ(list->total()->text(), "€ 30,425");
        EXPECT_EQ(modal->findChild<QLabel*>("titValoreTotale")->text(), "VALORE TOTALE:");
        // The second column holds the description in 50 characters, not brand and model as in the
        // search; the brand "Shell" does not appear.
        EXPECT_EQ(list->list()->lines().at(2),
                  Pad("E-500", 30) + "  " + Pad("Olio motore", 50) + "  Costo: € " + Pad("0,125", 15) +
                      "  Giacenza: " + Pad("1", 15) + "  Valore: € 0,125");
        const QString printed = printedTo([&] { list->printButton()->click(); });
        EXPECT_TRUE(printed.contains("Valore totale articoli in giacenza: € 30,425"));
        EXPECT_TRUE(printed.contains("Olio motore"));
        doubleClickLine(list->list(), 0);
    });
    EXPECT_EQ(text("txtCodice"), "a-100");
    // First in the sorted list, yet second in the file.
    EXPECT_EQ(text("lblPosizione"), "2");

    // The windows above are closed by now; the list made next reads the emptied archive.
    writeArchive({});
    TfrmValoreTotale empty(card.get());
    empty.show();
    EXPECT_EQ(empty.total()->text(), "€ 0,00");
    empty.findButton()->click();
    EXPECT_EQ(platform.dialogs.texts().last(), "Ricerca non applicabile: la lista non contiene nessuna voce.");
    empty.close();
}

// A list prints its lines as it shows them: with the widest code, description, cost, stock and value
// the record holds, the line of the inventory list and the total in its title print whole on the sheet.
TEST_F(ArticleLists, TheWidestLineOfTheInventoryListPrintsWhole)
{
    // The code is exactly 30 characters, the description 65 for a column of 50, and cost and stock
    // 15 each, so the columns are filled to their limit.
    writeArchive({Article({{"Codice", "CODICE-ARTICOLO-LUNGO-30-CARAT"},
                           {"Descrizione", "Descrizione molto lunga di un articolo, oltre cinquanta caratteri"},
                           {"Costo", "123456789012,34"}, {"Giacenza", "-12345678901234"},
                           {"Valore", "987654321098,76"}})});
    WhileModal([&] { click("cmdWeb"); }, [&](QWidget* modal) {
        auto* list = qobject_cast<TfrmValoreTotale*>(modal);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->list()->lines().size(), 1);
        const QString line = list->list()->lines().at(0);
        // Checked before printing, so that a value cut in the list itself is not mistaken for one
        // cut on paper.
        EXPECT_TRUE(line.endsWith("  Valore: € 987654321098,76")) << line.toStdString();
        const QString title = QStringLiteral("Valore totale articoli in giacenza: ") + list->total()->text();
        const QString pdf = DataFolder::file(QStringLiteral("stampa.pdf"));
        platform.dialogs.printTo(pdf);
        list->printButton()->click();
        // Builds the same layout again from the title and lines the window shows, to know the
        // objects inside which the printed text must lie.
        report::Report layout = report::MakeListReport();
        report::FillListReport(layout, title, list->list()->lines());
        tavorin::testing::ExpectPrintedInsideTheirObjects(pdf, layout, {title, line});
    });
}

// Adds the menu from which the inventory by type takes its filter. The menu is a member, so it
// outlives the inventory windows a test makes with a pointer to it.
class InventoryByType : public ArticleLists {
protected:
    void SetUp() override
    {
        ArticleLists::SetUp();
        // Registered under its name for the length of the test, after the base set-up has run.
        WindowRegistry::add(QStringLiteral("frmMenuRiepilogo"), &menu);
    }
    void TearDown() override
    {
        // Taken out before the menu is destroyed with the fixture, so the registry is not left
        // with a pointer to a dead window.
        WindowRegistry::remove(QStringLiteral("frmMenuRiepilogo"));
        ArticleLists::TearDown();
    }
    TfrmMenuRiepilogo menu;
};

TEST_F(InventoryByType, ListsEveryArticleOrThoseOfTheTypeWithCountAndTotal)
{
    menu.show();
    EXPECT_EQ(menu.windowTitle(), " Tavorin - Inventario Merce");
    // Blanks alone count as no type, so the whole inventory is listed.
    menu.txtTipologia()->setText(QStringLiteral("  "));
    {
        // The block ends this window's life before the menu's type is changed for the next one.
        TfrmRiepilogo all(&menu);
        all.show();
        EXPECT_EQ(all.titTipologia()->text(), "Tutti gli articoli in magazzino.");
        // D-400's value cannot be read and C-300 has none: both are passed over.
        EXPECT_EQ(codes(all.list()), QStringList({"a-100", "B-200", "E-500"}));
        EXPECT_EQ(all.findChild<QLabel*>("panInfo")->text(), "Il presente inventario contiene 3 articoli.");
        EXPECT_EQ(all.total()->text(), "€ 30,425");
        ASSERT_EQ(all.list()->lineCount(), 3);
        EXPECT_EQ(all.list()->lines().at(1),
                  Pad("B-200", 30) + "  " + Pad("Pirelli P7", 40) + "  Costo: € " + Pad("10,10", 15) + "  Giacenza: " +
                      Pad("1", 15) + "  Valore: € 10,10");
        all.close();
    }
    // Matches "Gomme" and "GOMMISTA" without regard to case. D-400 is of type "Gomme" too, but its
    // unreadable value keeps it out, so 2 articles make 10,10 + 20,20 = 30,30.
    menu.txtTipologia()->setText(QStringLiteral("gom"));
    TfrmRiepilogo typed(&menu);
    typed.show();
    EXPECT_EQ(typed.titTipologia()->text(), "gom");
    EXPECT_EQ(codes(typed.list()), QStringList({"a-100", "B-200"}));
    EXPECT_EQ(typed.total()->text(), "€ 30,30");
    EXPECT_EQ(typed.findChild<QLabel*>("panInfo")->text(), "Il presente inventario contiene 2 articoli.");
    const QString printed = printedTo([&] { typed.printButton()->click(); });
    EXPECT_TRUE(printed.contains("Inventario merce - Tipologia: gom"));
    EXPECT_TRUE(printed.contains("--------------------------"));
    EXPECT_TRUE(printed.contains("VALORE TOTALE: € 30,30"));
    // Shown by hand, because the inventory was not opened from the menu's button here; closing the
    // inventory must hide it again.
    menu.lblAttendere()->show();
    typed.close();
    EXPECT_FALSE(menu.lblAttendere()->isVisible());
}

TEST_F(InventoryByType, AnEmptyInventoryFindsWithAnInformationBox)
{
    writeArchive({});
    menu.txtTipologia()->setText(QStringLiteral("gom"));
    TfrmRiepilogo inventory(&menu);
    inventory.show();
    // With no articles the title speaks of all of them, even though "gom" is typed in the menu.
    EXPECT_EQ(inventory.titTipologia()->text(), "Tutti gli articoli in magazzino.");
    EXPECT_EQ(inventory.total()->text(), "€ 0,00");
    EXPECT_EQ(inventory.findChild<QLabel*>("panInfo")->text(), "Il presente inventario contiene 0 articoli.");
    // Set beforehand, since the box is answered while the click on the find button is being
    // handled.
    platform.dialogs.answer(Dialogs::Answer::Ok);
    inventory.findButton()->click();
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Information);
    inventory.close();
}

TEST_F(InventoryByType, TheMenuOpensTheInventoryAndClosesToTheMainMenu)
{
    menu.show();
    // The keys and clicks below go to a real window, so it must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClicks(menu.txtTipologia(), "Olio");
    // Return in the field must neither change the type nor stand in for the button, which is
    // clicked next.
    QTest::keyClick(menu.txtTipologia(), Qt::Key_Return);
    EXPECT_EQ(menu.txtTipologia()->text(), "Olio");
    WhileModal([&] { QTest::mouseClick(menu.findChild<QPushButton*>("btnVisualizza"), Qt::LeftButton); },
               [&](QWidget* modal) {
                   auto* inventory = qobject_cast<TfrmRiepilogo*>(modal);
                   ASSERT_NE(inventory, nullptr);
                   // The waiting label stays up as long as the inventory is open, and is hidden
                   // once it has closed.
                   EXPECT_TRUE(menu.lblAttendere()->isVisible());
                   EXPECT_EQ(codes(inventory->list()), QStringList({"E-500"}));
               });
    EXPECT_FALSE(menu.lblAttendere()->isVisible());
    EXPECT_EQ(menu.txtTipologia()->text(), "Olio");
    menu.close();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(mainMenu.window.isVisible());
}

// A list whose archive cannot be read tells the archive error; its empty list is not "nothing found".
TEST_F(ArticleLists, ListsOverAnArchiveThatCannotBeReadTellTheArchiveError)
{
    // Holds functions that make the windows, not the windows themselves, so that each is made
    // after its archive has become unreadable.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> lists[] = {
        {"below minimum", [this] { return std::unique_ptr<QWidget>(new TfrmSottoscorta(card.get())); }},
        {"inventory value", [this] { return std::unique_ptr<QWidget>(new TfrmValoreTotale(card.get())); }},
    };
    for (const auto& [name, open] : lists) {
        SCOPED_TRACE(name);
        // Messages from the earlier pass stay in the record; counting from here leaves those of
        // this list alone.
        const qsizetype before = platform.dialogs.texts().size();
        // Made before the list and living to the end of the pass, so the file is unreadable both
        // when the window is made and when it is shown.
        UnreadableFile unreadable(QStringLiteral("Magazzino.pro"));
        const std::unique_ptr<QWidget> list = open();
        list->show();
        // Compares the whole list of new messages, so a second one, such as "nothing found", would
        // fail as well.
        EXPECT_EQ(platform.dialogs.texts().mid(before), QStringList{RefusedArchiveMessage(ArticleArchivePath())});
    }
}
