/*
 * Drives the diary's secondary windows against one known year file: the three flag lists, the
 * search, the card's printout and its preview. The fixture writes the records of 2024 and opens
 * that year, so a test starts with an unsaved card on screen. Tests then either build a list or
 * search window directly or click the card's toolbar button and inspect the modal window it opens.
 * A double click in such a window loads a record back into the diary, where the card's fields and
 * position label show which one was taken. Printing goes to PDF files, whose text is read back.
 */
#include "DiaryFixture.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/deadlines/Confermati.h"
#include "ui/deadlines/DeadlineCardReport.h"
#include "ui/deadlines/DaConfermare.h"
#include "ui/deadlines/NonConfermati.h"
#include "ui/deadlines/TrovaScadenzario.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// Positions in the file follow the order of writing: toConfirm is 1, later is 2, twin is 3,
// twinPaid is 4 and odd is 5. Several tests check these numbers through lblPosizione, so a record
// added in the middle shifts them.
class DiaryTools : public DiaryTest {
protected:
    // The year 2024 with four records: two share one list line, the later of them paid.
    void SetUp() override
    {
        // The base step creates and registers the diary that openYear drives. The year file must
        // be written after it and before openYear, because showing the window already reads the
        // current year.
        DiaryTest::SetUp();
        Record toConfirm = MakeDeadline(QStringLiteral("15/01/2024"), QStringLiteral("09:00"), QStringLiteral("1"),
                                        {{"Dettagli", QStringLiteral("Rata mutuo")},
                                         {"chkDaConfermare", QStringLiteral("Sì")},
                                         {"Costo", QStringLiteral("100,00")}});
        Record later = MakeDeadline(QStringLiteral("02/03/2024"), QStringLiteral("09:00"), QStringLiteral("1"),
                                    {{"Dettagli", QStringLiteral("rata mutuo")}, {"Costo", QStringLiteral("7")}});
        // The twins agree in date, time and reason, so their list lines look alike; only the note
        // and the paid flag tell them apart once loaded.
        Record twin = MakeDeadline(QStringLiteral("20/05/2024"), QStringLiteral("10:00"), QStringLiteral("1"),
                                   {{"Dettagli", QStringLiteral("Affitto")}, {"Note", QStringLiteral("primo")}});
        Record twinPaid = twin;
        twinPaid.setText(QStringLiteral("Note"), QStringLiteral("secondo"));
        twinPaid.setText(QStringLiteral("chkEffettuata"), QStringLiteral("Sì"));
        // An empty reason and an empty paid flag: this record is in none of the three flag lists,
        // yet the search without filters lists it first.
        Record odd = MakeDeadline(QStringLiteral("21/05/2024"), QStringLiteral("10:00"), QStringLiteral("1"),
                                  {{"Dettagli", QString()}, {"chkEffettuata", QString()}});
        WriteYearFile(yearPath("2024"), {toConfirm, later, twin, twinPaid, odd});
        openYear("2024");
    }

    // Reduces a list line to its reason, the first 35 characters trimmed, and its date, the 10
    // characters from column 43, giving for example "Affitto|20/05/2024". The columns between and
    // after them are not compared.
    static QStringList reasons(ListBox* list)
    {
        QStringList all;
        for (const QString& line : list->lines())
            all.append(line.left(35).trimmed() + QLatin1Char('|') + line.mid(43, 10));
        return all;
    }
};

// Shows one flag list, copies its lines in the same "reason|date" form as reasons() and closes it.
// The argument is not read.
template <typename Window>
QStringList listOf(DiaryTools& test)
{
    Q_UNUSED(test);
    // The owner is found under the global name that the base fixture registered, so this fails to
    // find the diary if that registration is dropped.
    Window window(WindowRegistry::find(QStringLiteral("frmScadenzario")));
    window.show();
    QStringList all;
    for (const QString& line : window.list()->lines())
        all.append(line.left(35).trimmed() + QLatin1Char('|') + line.mid(43, 10));
    window.close();
    return all;
}

// Record 1 is both to confirm and to pay, so it stands in two lists, while twinPaid is only in the
// paid one. Letter case does not separate the reasons: "rata mutuo" of 02/03 comes before "Rata
// mutuo" of 15/01 since "02" sorts before "15", although January is the earlier month.
TEST_F(DiaryTools, EachFlagListHoldsTheRecordsOfItsFlagInTextOrder)
{
    EXPECT_EQ(listOf<TfrmDaConfermare>(*this), QStringList{QStringLiteral("Rata mutuo|15/01/2024")});
    // The same reason in other capitals: the date text decides, and it begins with the day.
    EXPECT_EQ(listOf<TfrmConfermati>(*this),
              (QStringList{QStringLiteral("Affitto|20/05/2024"), QStringLiteral("rata mutuo|02/03/2024"),
                           QStringLiteral("Rata mutuo|15/01/2024")}));
    EXPECT_EQ(listOf<TfrmNonConfermati>(*this), QStringList{QStringLiteral("Affitto|20/05/2024")});
}

// The windows are built without an owner and never shown, so captions must be set on construction.
// The window title begins with a space, the print title does not.
TEST_F(DiaryTools, TheListsHaveTheirCaptionsAndTitles)
{
    TfrmDaConfermare toConfirm;
    TfrmConfermati toPay;
    TfrmNonConfermati paid;
    EXPECT_EQ(toConfirm.windowTitle(), QStringLiteral(" Riepilogo appuntamenti da confermare"));
    EXPECT_EQ(toPay.windowTitle(), QStringLiteral(" Riepilogo pagamenti da effettuare"));
    EXPECT_EQ(paid.windowTitle(), QStringLiteral(" Riepilogo pagamenti effettuati"));
    EXPECT_EQ(paid.options().printTitle, QStringLiteral("Riepilogo pagamenti effettuati"));
    EXPECT_EQ(toPay.countLabel(), nullptr);
}

// The two "Affitto" records give one line, one in the payments to make, the other in those made:
// each list's line loads its own record, not the later of the two.
TEST_F(DiaryTools, ADoubleClickLoadsTheRecordOfItsLineWithItsPosition)
{
    // Finds the line by its reason, double-clicks it and expects the window to close itself.
    const auto pick = [&](ListWindow& window) {
        window.show();
        int row = -1;
        for (int i = 0; i < window.list()->lineCount(); ++i)
            if (window.list()->lines().at(i).startsWith(QStringLiteral("Affitto")))
                row = i;
        // A failed assertion leaves only the lambda, but it keeps row -1 from reaching the double
        // click.
        ASSERT_GE(row, 0);
        tavorin::testing::DoubleClickLine(&window, row);
        EXPECT_FALSE(window.isVisible());
    };
    {
        TfrmConfermati toPay(diary.get());
        pick(toPay);
    }
    EXPECT_EQ(text("txtNote"), QStringLiteral("primo"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("3"));
    EXPECT_FALSE(check("chkEffettuata")->isChecked());
    EXPECT_EQ(text("txtGiorno"), QStringLiteral("20"));
    {
        TfrmNonConfermati paid(diary.get());
        pick(paid);
    }
    EXPECT_EQ(text("txtNote"), QStringLiteral("secondo"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
    EXPECT_TRUE(check("chkEffettuata")->isChecked());
}

// The filter ignores case: "MUTUO" admits both "rata mutuo" and "Rata mutuo".
TEST_F(DiaryTools, TheSearchListsWhatItsFiltersAdmitAndCountsThem)
{
    TfrmTrovaScadenzario search(diary.get());
    search.memory()->setText(QStringLiteral("Scadenzario"));
    search.show();
    EXPECT_TRUE(search.findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
    EXPECT_FALSE(search.listPage()->isVisible());
    EXPECT_EQ(search.focusWidget(), search.filter(QStringLiteral("txtData")));
    type(search.filter(QStringLiteral("txtDettagli")), QStringLiteral("MUTUO"));
    search.btnCercaClick();
    EXPECT_TRUE(search.listPage()->isVisible());
    // This label reads 1 while two lines are listed, so it is not the number of matches;
    // countLabel gives that.
    EXPECT_EQ(search.findChild<QLabel*>(QStringLiteral("lblConta"))->text(), QStringLiteral("1"));
    EXPECT_EQ(reasons(search.list()),
              (QStringList{QStringLiteral("rata mutuo|02/03/2024"), QStringLiteral("Rata mutuo|15/01/2024")}));
    EXPECT_EQ(search.countLabel()->text(), QStringLiteral("Il presente elenco contiene 2 schede."));
    EXPECT_EQ(search.focusWidget(), search.findEdit());
}

// The window closes on a double click in both rounds; the card is read after the second one.
TEST_F(DiaryTools, TheSearchLoadsOnlyForTheDiarysOwnTag)
{
    for (const char* tag : {"scadenzario", " Scadenzario "}) {
        TfrmTrovaScadenzario search(diary.get());
        search.memory()->setText(QLatin1String(tag));
        search.show();
        search.btnCercaClick();
        search.list()->selectLine(0);
        emit search.list()->doubleClicked();
        EXPECT_FALSE(search.isVisible());
    }
    // Only the second tag, trimmed, is the diary's: the first line (the empty reason) is loaded.
    EXPECT_EQ(text("txtGiorno"), QStringLiteral("21"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("5"));
}

// Closing first brings the diary back to its start panel, where openYear can type another year.
// The single text expected also shows that neither opening 2022 nor searching it raised a box.
TEST_F(DiaryTools, TheSearchOfAYearWithoutAFileListsNothingAndFindSaysSo)
{
    diary->close();
    openYear("2022");
    TfrmTrovaScadenzario search(diary.get());
    search.show();
    search.btnCercaClick();
    EXPECT_EQ(search.countLabel()->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    search.find();
    EXPECT_EQ(platform.dialogs.texts(), QStringList{QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")});
}

TEST_F(DiaryTools, TheCardToolbarOpensTheSearchWithItsTagAndTheLists)
{
    QString tag;
    QString caption;
    // The second callable runs while the modal window is open, so what is needed from it is copied
    // into locals there.
    WhileModal([&] { click("cmdTrova"); },
               [&](QWidget* w) {
                   tag = w->findChild<QLabel*>(QStringLiteral("lblMemory"))->text();
                   caption = w->windowTitle();
               });
    EXPECT_EQ(tag, QStringLiteral("Scadenzario"));
    EXPECT_EQ(caption, QStringLiteral(" Trova scadenze e appuntamenti in archivio"));
    const std::pair<const char*, const char*> lists[] = {
        {"cmdDaConfermare", " Riepilogo appuntamenti da confermare"},
        {"cmdDaEffettuare", " Riepilogo pagamenti da effettuare"},
        {"cmdEffettuate", " Riepilogo pagamenti effettuati"},
    };
    for (const auto& [button, title] : lists) {
        QWidget* owner = nullptr;
        // The name is captured by an initializer because a structured binding cannot be captured
        // directly before C++20.
        WhileModal([&, name = button] { click(name); },
                   [&](QWidget* w) {
                       caption = w->windowTitle();
                       owner = w->parentWidget();
                   });
        EXPECT_EQ(caption, QString::fromUtf8(title)) << button;
        EXPECT_EQ(owner, diary.get());
    }
}

TEST_F(DiaryTools, TheCardPrintsWithItsTextsAndTheMomentOfPrinting)
{
    QTemporaryDir out;
    pick("txtGiorno", QStringLiteral("05"));
    pick("txtMese", QStringLiteral("Marzo"));
    // The minutes are left alone, so the expected "09:00" also checks their starting value; the
    // untouched cost prints as 0,00 in the same way.
    pick("txtOreApp", QStringLiteral("09"));
    type(control("txtPagatore"), QStringLiteral("  Rossi Mario  "));
    type(control("txtOfficina"), QStringLiteral("Bonifico"));
    check("chkDaConfermare")->click();
    const QString pdf = out.filePath(QStringLiteral("scheda.pdf"));
    platform.dialogs.printTo(pdf);
    click("cmdStampa");
    const QString printed = PdfText(pdf);
    for (const char* expected :
         {"SCHEDA SCADENZA O APPUNTAMENTO", "Data scadenza:", "05 Marzo 2024", "Ora appuntamento:", "09:00",
          "Rossi Mario", "Modalità di pagamento:", "Bonifico", "Importo in euro:", "0,00",
          "Appuntamento da confermare:", "Sì", "Pagamento effettuato:", "No",
          "Stampa eseguita in data 10/03/2024 alle ore 11:45:30"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 1);

    const QString preview = out.filePath(QStringLiteral("anteprima.pdf"));
    platform.dialogs.setPreviewFile(preview);
    click("cmdImporta");
    // The two texts can be equal down to the seconds of the printing line only because the fixture
    // holds the clock still.
    EXPECT_EQ(PdfText(preview), printed);
}

// The widest cost the record holds prints with every digit inside its row.
TEST_F(DiaryTools, TheWidestCostPrintsWholeInsideItsRow)
{
    QTemporaryDir out;
    const QString cost = QStringLiteral("1234567890,1234");
    // The text is 15 characters long, 10 digits, a comma and 4 decimals, which fills the 15
    // characters of the cost in the record.
    control<QLineEdit>("txtCosto")->setText(cost);
    const QString pdf = out.filePath(QStringLiteral("scheda.pdf"));
    platform.dialogs.printTo(pdf);
    click("cmdStampa");
    // The printed card laid out again with the cost alone: its rows stand where they always do.
    report::Report layout = report::MakeDeadlineCardReport();
    FormTexts card;
    card.set(QStringLiteral("txtCosto"), cost);
    report::FillDeadlineCardReport(layout, card, QDateTime(QDate(2024, 3, 10), QTime(11, 45, 30)));
    ExpectPrintedInsideTheirObjects(pdf, layout, {cost});
}

} // namespace
