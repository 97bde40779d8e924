// The customer search and picker, the customers to contact again and the customer export, opened
// from the customer card and from the invoice window.
#include "support/core/FaultInjection.h"
#include "support/core/TestFiles.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/SampleInvoice.h"
#include "support/core/Spreadsheets.h"
#include "CustomerWindowTest.h"
#include "core/app/ErrorReport.h"
#include "core/customers/CustomerRecord.h"

#include "ui/customers/ExpClienti.h"
#include "ui/customers/Ricontatta.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/ddt/DDT.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/GridExportWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace tavorin;
using tavorin::testing::CustomerBytes;
using tavorin::testing::CustomerWindowTest;
using tavorin::testing::DoubleClickLine;
using tavorin::testing::ModalsDuring;
using Answer = Dialogs::Answer;

namespace {

// Four customers: two give the same list line (the later one carries an attachment), one is flagged
// to be called back.
class CustomerArchive : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        writeArchive(CustomerBytes({{0, "Verdi"}, {51, "Anna"}, {155, "011 5"}, {260, "Torino"}, {1383, "Nota"}})
                     + CustomerBytes({{0, "bianchi"}, {51, "Luca"}, {102, "Bianchi & C."}, {257, "RM"},
                                      {260, "Roma"}, {1132, "Preventivo caldaia"}, {1642, "S\xEC"},
                                      {686, "01234567897"}, {495, "b@pec.it"}})
                     + CustomerBytes({{0, "Verdi"}, {51, "Anna"}, {155, "011 5"}, {260, "Torino"}, {1383, "Nota"},
                                      {1645, "/seconda.pdf"}, {1642, "No"}})
                     + CustomerBytes({{0, "Aranci"}, {260, "Roma"}}));
    }

    // Runs a search from the card's "Trova" with `filters` (edit name and text), then hands the
    // window to `act` while it is still open.
    void searchFromCard(const std::vector<std::pair<const char*, QString>>& filters,
                        const std::function<void(TfrmTrovaClienti*)>& act)
    {
        const QStringList opened = ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
            auto* search = static_cast<TfrmTrovaClienti*>(modal);
            EXPECT_EQ(search->memory()->text(), QStringLiteral("clienti"));
            for (const auto& [name, text] : filters)
                search->filter(QLatin1String(name))->setText(text);
            search->searchButton()->click();
            act(search);
        });
        EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaClienti")});
    }
};

// Two customers whose lines read alike in the search and in the list to contact again; their
// attachments tell them apart.
QByteArray TwinCustomers()
{
    return CustomerBytes({{0, "Verdi"}, {51, "Anna"}, {260, "Torino"}, {1132, "Caldaia"}, {1642, "S\xEC"},
                          {1645, "/primo.pdf"}})
           + CustomerBytes({{0, "Verdi"}, {51, "Anna"}, {260, "Torino"}, {1132, "Caldaia"}, {1642, "S\xEC"},
                            {1645, "/secondo.pdf"}});
}

QStringList names(const QStringList& lines)
{
    QStringList found;
    for (const QString& line : lines)
        found.append(line.left(30).trimmed());
    return found;
}

} // namespace

TEST_F(CustomerArchive, SearchingListsTheAdmittedCustomersSortedWithTheCountLine)
{
    searchFromCard({}, [](TfrmTrovaClienti* search) {
        EXPECT_EQ(names(search->list()->lines()),
                  (QStringList{QStringLiteral("Aranci"), QStringLiteral("bianchi Luca"), QStringLiteral("Verdi Anna"),
                               QStringLiteral("Verdi Anna")}));
        EXPECT_EQ(search->countLabel()->text(), QStringLiteral("Il presente riepilogo contiene 4 schede."));
        EXPECT_TRUE(search->filterPage()->isHidden());
    });
    searchFromCard({{"txtComuneRes", QStringLiteral("ROMA")}, {"txtCognome", QStringLiteral("BIAN")}},
                   [](TfrmTrovaClienti* search) {
                       EXPECT_EQ(names(search->list()->lines()), QStringList{QStringLiteral("bianchi Luca")});
                       EXPECT_EQ(search->countLabel()->text(),
                                 QStringLiteral("Il presente riepilogo contiene 1 schede."));
                   });
    searchFromCard({{"txtNote", QStringLiteral("nessuna")}}, [](TfrmTrovaClienti* search) {
        EXPECT_EQ(search->list()->lineCount(), 0);
        EXPECT_EQ(search->countLabel()->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    });
}

// Another workstation saves a customer (its lock held for a while) as this one searches and
// browses: on a share whose locks are mandatory (SMB) every read meets that save; the search
// still lists all four customers and "Primo" shows the first, with no box.
TEST_F(CustomerArchive, TheSearchAndTheBrowseShowEveryCustomerWhileAnotherWorkstationSaves)
{
    {
        const tavorin::testing::LockHeldElsewhere other(archivePath());
        ASSERT_TRUE(other.held());
        searchFromCard({}, [](TfrmTrovaClienti* search) {
            EXPECT_EQ(search->list()->lineCount(), 4);
            EXPECT_EQ(search->countLabel()->text(), QStringLiteral("Il presente riepilogo contiene 4 schede."));
        });
    }
    {
        const tavorin::testing::LockHeldElsewhere other(archivePath());
        ASSERT_TRUE(other.held());
        click(QStringLiteral("cmdPrimo"));
    }
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Verdi"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList());
}

// An archive cut inside its fifth record: the search shows the four whole customers and tells the
// cut, naming the file, its whole records and the file its tail was set aside in, so that the
// customer it cannot show is not taken for missing; the list to contact again then reads a whole
// archive, told nothing more.
TEST_F(CustomerArchive, ACutArchiveIsToldAtTheSearchAndTheListWithItsWholeCustomers)
{
    writeArchive(archive() + CustomerBytes({{0, "Neri"}, {1642, "S\xEC"}}).left(2000));
    const QString told = QString::fromUtf8("Attenzione: l'archivio \"%1\" è incompleto: contiene 4 schede intere, "
                                           "seguite da 2000 byte di una scheda tronca che non si può leggere.\n\r\n\r"
                                           "I byte della scheda tronca sono stati messi da parte nel file \"%1.scheda-tronca\", "
                                           "a disposizione di un tecnico; l'archivio prosegue con le sue schede intere.")
                             .arg(archivePath());
    platform.dialogs.answer(Answer::Ok);
    searchFromCard({}, [](TfrmTrovaClienti* search) {
        EXPECT_EQ(search->list()->lineCount(), 4);
        search->close();
    });
    EXPECT_EQ(platform.dialogs.texts(), QStringList{told});
    EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning);
    ModalsDuring([&] { click(QStringLiteral("cmdRicontatta")); }, [&](QWidget* modal) {
        EXPECT_EQ(static_cast<TfrmRicontatta*>(modal)->list()->lineCount(), 1);
        modal->close();
    });
    EXPECT_EQ(platform.dialogs.texts(), QStringList{told});
}

// A filter of the search gets the focus back after a message box with its text selected, and so
// does the card's focused field with the text loaded from the search: the text typed replaces it.
TEST_F(CustomerArchive, TheTextIsSelectedWhenTheFocusComesBack)
{
    ASSERT_EQ(focused(), QStringLiteral("txtCognome"));
    ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
        auto* search = static_cast<TfrmTrovaClienti*>(modal);
        ASSERT_TRUE(tavorin::testing::WaitUntilActive(search));
        QWidget* filter = search->filter(QStringLiteral("txtCognome"));
        ASSERT_EQ(QApplication::focusWidget(), filter);
        tavorin::testing::type(filter, QStringLiteral("Aranc"));
        QTest::keyClick(filter, Qt::Key_Home);
        tavorin::testing::ComeBackAfterAnotherWindow(search);
        ASSERT_EQ(QApplication::focusWidget(), filter);
        tavorin::testing::type(filter, QStringLiteral("Aranci"));
        EXPECT_EQ(TextOf(filter).value_or(QString()), QStringLiteral("Aranci"));
        search->searchButton()->click();
        ASSERT_EQ(search->list()->lineCount(), 1);
        DoubleClickLine(search, 0);
    });
    ASSERT_TRUE(tavorin::testing::WaitUntilActive(window.get()));
    ASSERT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Aranci"));
    ASSERT_EQ(QApplication::focusWidget(), control(QStringLiteral("txtCognome")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString());
}

// Two customers whose lines read alike in the search and in the list to contact again: each line
// loads its own card, and "Salva" then writes that card and leaves the other as stored.
TEST_F(CustomerArchive, EachOfIdenticalLinesLoadsItsOwnCustomerAndTheSaveWritesThatOne)
{
    const QByteArray twins = TwinCustomers();
    struct Case {
        const char* command;
        int row;
        const char* attachment;
    };
    for (const Case& c : {Case{"cmdTrova", 0, "/primo.pdf"}, Case{"cmdTrova", 1, "/secondo.pdf"},
                          Case{"cmdRicontatta", 0, "/primo.pdf"}, Case{"cmdRicontatta", 1, "/secondo.pdf"}}) {
        SCOPED_TRACE(QStringLiteral("%1, line %2").arg(QLatin1String(c.command)).arg(c.row).toStdString());
        writeArchive(twins);
        ModalsDuring([&] { click(QLatin1String(c.command)); }, [&](QWidget* modal) {
            auto* list = static_cast<ListWindow*>(modal);
            if (auto* search = qobject_cast<SearchWindow*>(modal))
                search->searchButton()->click();
            ASSERT_EQ(list->list()->lineCount(), 2);
            ASSERT_EQ(list->list()->lines()[0], list->list()->lines()[1]);
            DoubleClickLine(list, c.row);
            EXPECT_FALSE(list->isVisible());
        });
        EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString::number(c.row + 1));
        EXPECT_EQ(text(QStringLiteral("lblFile01")), QLatin1String(c.attachment));

        setText(QStringLiteral("txtNote"), QStringLiteral("Richiamata"));
        answerOk();
        click(QStringLiteral("cmdSalva"));
        const QByteArray stored = archive();
        ASSERT_EQ(stored.size(), twins.size());
        const int other = 1 - c.row;
        EXPECT_TRUE(stored.mid(c.row * 3151, 3151).contains("Richiamata"));
        EXPECT_EQ(stored.mid(other * 3151, 3151), twins.mid(other * 3151, 3151));
    }
}

// "Trova" over the two customers whose lines read alike, pressed once or twice, then a
// double-click on the line it found: the card loads the customer of that very line, not the first
// of the two.
TEST_F(CustomerArchive, APickAfterTrovaLoadsTheCustomerOfTheLineFound)
{
    for (const int presses : {1, 2}) {
        SCOPED_TRACE(presses);
        writeArchive(TwinCustomers());
        ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
            auto* search = static_cast<TfrmTrovaClienti*>(modal);
            search->searchButton()->click();
            auto* find = search->findChild<LineEdit*>(QStringLiteral("txtTrova"));
            auto* press = search->findChild<QPushButton*>(QStringLiteral("btnTrova"));
            auto* list = search->findChild<ListBox*>(QStringLiteral("lstRecords"));
            ASSERT_TRUE(find && press && list);
            ASSERT_EQ(list->lineCount(), 2);
            find->setText(QStringLiteral("verdi"));
            for (int i = 0; i < presses; ++i)
                press->click();
            ASSERT_NE(list->currentItem(), nullptr);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualItemRect(list->currentItem()).center());
            EXPECT_FALSE(search->isVisible());
        });
        EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString::number(presses));
        EXPECT_EQ(text(QStringLiteral("lblFile01")), presses == 1 ? QStringLiteral("/primo.pdf") : QStringLiteral("/secondo.pdf"));
    }
}

// Another workstation leaves the archive cut inside a fifth customer after the search listed four:
// the pick loads its customer and leaves the cut tail where it is, for a pick tells nothing of what
// it met, and a tail set aside untold would be lost to the clerk; the next read that tells, the
// search again, sets it aside and says so.
TEST_F(CustomerArchive, APickLeavesATailCutAfterTheSearchAsItIs)
{
    const QDir folder = QFileInfo(archivePath()).dir();
    const QStringList files = folder.entryList(QDir::Files);
    searchFromCard({}, [&](TfrmTrovaClienti* search) {
        ASSERT_EQ(search->list()->lineCount(), 4);
        writeArchive(archive() + CustomerBytes({{0, "Neri"}}).left(2000));
        const QByteArray cut = archive();
        DoubleClickLine(search, 0);
        EXPECT_FALSE(search->isVisible());
        EXPECT_EQ(archive(), cut);
        EXPECT_EQ(folder.entryList(QDir::Files), files);
    });
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Aranci"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("4"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList());

    platform.dialogs.answer(Answer::Ok);
    searchFromCard({}, [](TfrmTrovaClienti* search) { search->close(); });
    ASSERT_EQ(platform.dialogs.texts().size(), 1);
    EXPECT_TRUE(platform.dialogs.texts()[0].contains(archivePath() + QStringLiteral(".scheda-tronca")));
    EXPECT_EQ(archive().size(), 4 * 3151);
}

// What a pick meets, other than a record it cannot read, reaches the error boundary's box; the
// search still closes and the card stays as it was.
TEST_F(CustomerArchive, AFaultInsideAPickReachesTheErrorBoxAndTheSearchStillCloses)
{
    searchFromCard({}, [&](TfrmTrovaClienti* search) {
        ASSERT_EQ(search->list()->lineCount(), 4);
        const tavorin::testing::NestedPlan mistyped([](const filecalls::CallSite& site) -> filecalls::Verdict {
            if (site.call == filecalls::Call::Read)
                throw std::out_of_range("campo sconosciuto");
            return {};
        });
        DoubleClickLine(search, 0);
        EXPECT_FALSE(search->isVisible());
    });
    EXPECT_EQ(platform.dialogs.texts(), QStringList{ErrorReportText(QStringLiteral("campo sconosciuto"))});
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString());
}

TEST_F(CustomerArchive, APickForATagThatDiffersInCaseWritesNothing)
{
    TfrmTrovaClienti search(window.get());
    search.memory()->setText(QStringLiteral("Clienti"));
    search.show();
    search.searchButton()->click();
    DoubleClickLine(&search, 0);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString());
}

TEST_F(CustomerArchive, PickingFromTheInvoiceFillsTheInvoiceCustomerFields)
{
    TfrmFattureXML invoice;
    WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoice);
    invoice.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&invoice));
    invoice.header(QStringLiteral("txtPaeseCliente"))->setText(QStringLiteral("IT"));
    const QStringList opened =
        ModalsDuring([&] { invoice.findChild<QAbstractButton*>(QStringLiteral("impDenominazioneCliente"))->click(); },
                     [&](QWidget* modal) {
                         auto* search = static_cast<TfrmTrovaClienti*>(modal);
                         EXPECT_EQ(search->memory()->text(), QStringLiteral("fatturexml"));
                         search->filter(QStringLiteral("txtDitta"))->setText(QStringLiteral("&"));
                         search->searchButton()->click();
                         ASSERT_EQ(search->list()->lineCount(), 1);
                         DoubleClickLine(search, 0);
                     });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaClienti")});
    const std::pair<const char*, const char*> filled[] = {
        {"txtDenominazioneCliente", "Bianchi & C."}, {"txtCognomeCliente", "bianchi"},
        {"txtNomeCliente", "Luca"},                  {"txtIdCodiceCliente", "01234567897"},
        {"txtCodFiscCliente", ""},                   {"txtPecDest", "b@pec.it"},
        {"txtComuneCliente", "Roma"},                {"txtProvCliente", "RM"},
        {"txtPaeseCliente", "IT"}, // not the picker's
    };
    for (const auto& [name, value] : filled)
        EXPECT_EQ(invoice.header(QLatin1String(name))->text(), QString::fromUtf8(value)) << name;
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString()); // the card is not touched
    WindowRegistry::remove(QStringLiteral("frmFattureXML"));
}

// A customer abroad whose card keeps the digits of its VAT number (DE123456789 as 123456789) and the
// province "EE": picked into an invoice, its digits would go out under IT, which the exchange system
// refuses. The invoice's data check stops on the customer's country instead.
TEST_F(CustomerWindowTest, ACardOfACustomerAbroadPickedIntoAnInvoiceIsStoppedOnItsCountryByTheDataCheck)
{
    writeArchive(CustomerBytes({{0, "Schulz"}, {51, "Anna"}, {102, "Schulz GmbH"}, {206, "Hauptstrasse 1"},
                                {257, "EE"}, {260, "Berlino"}, {311, "10115"}, {495, "schulz@pec.example.de"},
                                {686, "123456789"}}));
    TfrmFattureXML invoice;
    WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoice);
    invoice.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&invoice));
    const auto in = [&invoice](const char* name) { return invoice.findChild<QWidget*>(QLatin1String(name)); };
    QTest::mouseClick(in("optDenominazioneDitta"), Qt::LeftButton);
    for (const auto& [name, value] : tavorin::testing::SampleInvoiceTyped())
        EXPECT_TRUE(SetTextOf(in(name), QString::fromUtf8(value))) << name;
    invoice.ShowSection(InvoiceSection::Customer);
    ModalsDuring([&] { QTest::mouseClick(in("impDenominazioneCliente"), Qt::LeftButton); }, [](QWidget* modal) {
        auto* search = static_cast<TfrmTrovaClienti*>(modal);
        search->searchButton()->click();
        ASSERT_EQ(search->list()->lineCount(), 1);
        DoubleClickLine(search, 0);
    });
    // The offscreen platform does not give the activation back when a modal window closes.
    invoice.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&invoice));
    ASSERT_EQ(invoice.header(QStringLiteral("txtIdCodiceCliente"))->text(), QStringLiteral("123456789"));
    ASSERT_EQ(invoice.header(QStringLiteral("txtProvCliente"))->text(), QStringLiteral("EE"));
    ASSERT_EQ(invoice.header(QStringLiteral("txtPaeseCliente"))->text(), QStringLiteral("IT - Italia"));

    QTest::mouseClick(in("btnSezioneBlu_05"), Qt::LeftButton);
    platform.dialogs.answer(Answer::Ok);
    QTest::mouseClick(in("btnControlloDati"), Qt::LeftButton);
    EXPECT_EQ(platform.dialogs.texts().last(),
              QStringLiteral("Attenzione: il cliente ha sede all'estero (provincia \"EE\"), ma il campo \"Paese\" del "
                             "cliente indica l'Italia: l'identificativo fiscale \"123456789\" sarebbe riportato nel file "
                             "XML come partita IVA italiana e il Sistema di Interscambio rifiuterebbe il file.\n\r\n\r"
                             "Scegliere nel campo \"Paese\" il Paese che ha attribuito l'identificativo fiscale del "
                             "cliente e indicare nel campo \"Partita IVA italiana / ID fiscale estero\" "
                             "l'identificativo completo."));
    EXPECT_TRUE(in("panSezione02")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), invoice.header(QStringLiteral("txtPaeseCliente")));
    EXPECT_FALSE(in("btnCreaXML")->isEnabled());
    WindowRegistry::remove(QStringLiteral("frmFattureXML"));
}

TEST_F(CustomerArchive, TheListToContactAgainHoldsTheFlaggedAndLoadsTheChosenIntoTheCard)
{
    const QStringList opened = ModalsDuring([&] { click(QStringLiteral("cmdRicontatta")); }, [&](QWidget* modal) {
        auto* list = static_cast<TfrmRicontatta*>(modal);
        EXPECT_EQ(list->windowTitle(), QStringLiteral(" Riepilogo clienti da ricontattare"));
        ASSERT_EQ(list->list()->lineCount(), 1);
        EXPECT_TRUE(list->list()->lines()[0].endsWith(QStringLiteral("  Preventivo caldaia")));
        EXPECT_EQ(list->countLabel(), nullptr);
        DoubleClickLine(list, 0);
        EXPECT_FALSE(list->isVisible());
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmRicontatta")});
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("txtDitta")), QStringLiteral("Bianchi & C."));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkRicontatta"))->isChecked());
}

// --- The export -----------------------------------------------------------------------------------

namespace {

// Clienti.xls as the format gives it, written out here on its own.
QByteArray ExpectedWorkbook(const QList<QStringList>& rows)
{
    QByteArray file =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Riepilogo Clienti</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
        "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
        "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
        "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
        "<body><table x:str><tr>";
    const std::pair<const char*, int> header[] = {
        {"Cliente", 250}, {"Denominazione Ditta", 250}, {"Sesso", 150}, {"Telefono preferenziale", 250},
        {"Indirizzo di residenza", 300}, {"Comune di residenza", 250}, {"CAP", 180}, {"Tel. casa", 250},
        {"Tel. ufficio", 250}, {"Tel. cellulare", 250}, {"Indirizzo PEC", 250}, {"E-mail", 250},
        {"Codice fiscale", 250}, {"Partita IVA", 250}, {"Carta di credito n.", 300}, {"IBAN", 300},
        {"Tipo documento", 250}, {"Numero documento", 200}, {"Ente rilascio", 250}, {"Data rilascio", 200},
        {"Data scadenza", 200}, {"Prodotti e servizi di interesse", 350}, {"Questioni in sospeso", 350},
        {"Note", 350}, {"Codice Destinatario", 200},
    };
    for (const auto& [title, width] : header)
        file += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" + title
                + "</td>";
    file += "</tr>";
    for (const QStringList& row : rows) {
        file += "<tr>";
        for (int c = 0; c < 25; ++c)
            file += tavorin::testing::TextCell(c < row.size() ? row[c].toLatin1() : QByteArray());
        file += "</tr>";
    }
    return file + "</table></body></html>";
}

class CustomerExport : public CustomerWindowTest {
protected:
    QString workbook() const { return DataFolder::file(QStringLiteral("Clienti.xls")); }
    QByteArray exportFromCard()
    {
        platform.dialogs.answer(Answer::Yes);
        platform.dialogs.answer(Answer::No);
        ModalsDuring([&] { click(QStringLiteral("cmdEsporta")); }, [](QWidget* modal) {
            static_cast<GridExportWindow*>(modal)->findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"))->click();
        });
        return tavorin::testing::ReadTestFile(workbook());
    }
};

} // namespace

TEST_F(CustomerExport, AnEmptyArchiveGivesTenRowsOfEmptyCells)
{
    const QByteArray file = exportFromCard();
    EXPECT_EQ(file, ExpectedWorkbook(QList<QStringList>(10)));
    EXPECT_FALSE(file.contains('\n'));
    EXPECT_TRUE(platform.shell.opened.isEmpty()); // answered No
}

TEST_F(CustomerExport, EveryCustomerIsOneRowTrimmedInWindows1252WithMarkupEscaped)
{
    writeArchive(CustomerBytes({{0, "Rossi"}, {102, "Rossi & Figli"}, {153, "M"}, {260, "Forl\xEC"}, {257, "FC"},
                                {1383, "<urgente>"}, {1634, "ABC1234"}, {317, "non esportata"}})
                 + CustomerBytes({{0, "Neri"}, {51, "Ugo"}, {624, "4111"}, {698, "IT60X"}}));
    TfrmExpClienti window;
    window.show();
    EXPECT_EQ(window.grid()->rowCount(), 2);
    EXPECT_EQ(window.cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(window.cell(0, 1), QStringLiteral("Rossi ")); // trimmed only when written
    EXPECT_EQ(window.cell(0, 6), QStringLiteral("Forlì FC"));
    window.close();

    QStringList first(25);
    first[0] = QStringLiteral("Rossi");
    first[1] = QStringLiteral("Rossi &amp; Figli");
    first[2] = QStringLiteral("M");
    first[5] = QStringLiteral("Forl\u00EC FC");
    first[23] = QStringLiteral("&lt;urgente&gt;");
    first[24] = QStringLiteral("ABC1234");
    QStringList second(25);
    second[0] = QStringLiteral("Neri Ugo");
    second[14] = QStringLiteral("4111");
    second[15] = QStringLiteral("IT60X");
    EXPECT_EQ(exportFromCard(), ExpectedWorkbook({first, second}));
}

// The shop opens its exports in a spreadsheet: LibreOffice (libreoffice-calc-nogui, which
// scripts/install-deps.sh installs) must read the workbook, every code with its leading zeros.
// Its absence fails the test, so that the check is never quietly left out.
TEST_F(CustomerExport, LibreOfficeReadsTheWorkbookWithEveryCodeAsShown)
{
    using namespace tavorin::testing;
    const auto at = [](const char* name) { return CustomerRecord::Layout().field(QLatin1String(name)).offset; };
    writeArchive(CustomerBytes({{at("Cognome"), "Rossi"}, {at("Nome"), "Mario"}, {at("ComuneRes"), "Forl\xEC"},
                                {at("CapRes"), "00184"}, {at("TelCasa"), "0612345678"}, {at("TelCel"), "3331234567"},
                                {at("CodFisc"), "RSSMRA80A01H501U"}, {at("PartitaIva"), "02468135799"},
                                {at("CodiceDest"), "0000000"}, {at("DataRil"), "01/02/2020"}}));
    exportFromCard();
    const std::vector<ReadSheet> read = ReadWithLibreOffice({workbook()});
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].size(), 2u);
    const std::vector<ReadCell>& row = read[0][1];
    ASSERT_EQ(row.size(), 25u);
    EXPECT_EQ(row[0], Text(QStringLiteral("Rossi Mario")));
    EXPECT_EQ(row[5], Text(QString::fromUtf8("Forlì")));
    EXPECT_EQ(row[6], Text(QStringLiteral("00184")));
    EXPECT_EQ(row[7], Text(QStringLiteral("0612345678")));
    EXPECT_EQ(row[9], Text(QStringLiteral("3331234567")));
    EXPECT_EQ(row[12], Text(QStringLiteral("RSSMRA80A01H501U")));
    EXPECT_EQ(row[13], Text(QStringLiteral("02468135799")));
    EXPECT_EQ(row[19], Text(QStringLiteral("01/02/2020")));
    EXPECT_EQ(row[24], Text(QStringLiteral("0000000")));
}

// --- Picks into the transport document and the diary ------------------------------------------------

namespace {

struct PickCase {
    const char* name;
    const char* tag;
    std::function<std::unique_ptr<QWidget>()> make; // the caller window, registered under `window`
    const char* window;
    const char* button; // the caller's customer-search button
    std::vector<std::pair<const char*, const char*>> filled;
};

class CustomerPickInto : public CustomerArchive, public ::testing::WithParamInterface<PickCase> {};

} // namespace

TEST_P(CustomerPickInto, TheCallersButtonOpensTheSearchWithItsTagAndThePickFillsItsFields)
{
    const PickCase& c = GetParam();
    std::unique_ptr<QWidget> caller = c.make();
    WindowRegistry::add(QLatin1String(c.window), caller.get());
    caller->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caller.get()));
    auto* button = caller->findChild<QAbstractButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    const QStringList opened = ModalsDuring([&] { button->click(); }, [&](QWidget* modal) {
        auto* search = static_cast<TfrmTrovaClienti*>(modal);
        EXPECT_EQ(search->memory()->text(), QLatin1String(c.tag));
        search->filter(QStringLiteral("txtDitta"))->setText(QStringLiteral("&"));
        search->searchButton()->click();
        ASSERT_EQ(search->list()->lineCount(), 1);
        DoubleClickLine(search, 0);
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaClienti")});
    const FormControls controls(caller.get());
    for (const auto& [name, value] : c.filled)
        EXPECT_EQ(TextOf(controls.find(QLatin1String(name))).value_or(QStringLiteral("<none>")),
                  QString::fromUtf8(value))
            << name;
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString()); // the customer card is not touched
    WindowRegistry::remove(QLatin1String(c.window));
}

INSTANTIATE_TEST_SUITE_P(
    Callers, CustomerPickInto,
    ::testing::Values(
        PickCase{"Ddt", "ddt", [] { return std::unique_ptr<QWidget>(new TfrmDDT); }, "frmDDT", "impCliente",
                 {{"txtCognome", "bianchi"}, {"txtNome", "Luca"}, {"txtDitta", "Bianchi & C."},
                  {"txtComuneRes", "Roma"}, {"txtProvRes", "RM"}, {"txtCodFisc", ""}}},
        PickCase{"Scadenzario", "scadenzario",
                 [] { return std::unique_ptr<QWidget>(new TfrmScadenzario); },
                 "frmScadenzario", "impPag", {{"txtPagatore", "bianchi Luca"}, {"txtNumTessera", "Roma"}, {"txtCodFisc", ""}}}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });
