// Two workstations on one data folder, each a process of its own driving the windows: a card or
// document saved after the other changed its record keeps the other's change where the clerk left
// a field as shown, writes the clerk's where the clerk changed it, and asks where both changed one
// field (what belongs together, as an invoice's lines or its customer, asked as one). A card
// renamed or a document renumbered elsewhere is the same record still: the change made here is
// saved beside the new name or number.
#include "support/core/ArticleFixtures.h"
#include "support/core/TestFiles.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/Stations.h"
#include "ui/customers/Clienti.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/invoice/InvoiceWindowsFixture.h"
#include "ui/widgets/LineEdit.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/warehouse/Magazzino.h"

#include "core/common/LineTotals.h"
#include "core/app/CardMessages.h"
#include "core/customers/CustomerRecord.h"
#include "core/deadlines/DeadlineRecord.h"
#include "core/ddt/DdtRecord.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/warehouse/ArticleImport.h"
#include "core/warehouse/ArticleRecord.h"

#include <QScopeGuard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <tuple>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;

namespace {

// ---- one workstation, run as a child process of this test program ----------------------------
//
// It reads one command a line and answers "ok" followed by the boxes the command showed:
//   card Magazzino|Clienti|Scadenzario   the card comes up (the diary on its start page)        ddt|invoice the transport document or invoice comes up
//   press NAME [y|n ...]     a button, with the answers to its questions
//   set NAME TEXT            a field's text           fill        a new document's mandatory fields
//   import CODE QUANTITY     the article imported into line 1 of the document, its stock lowered
//   load QUANTITY            the article card's "+": the quantity added to the stock it shows
//   show NAME                the field's text         quit
//   ask NAME                 a button whose questions the test answers while they stay open:
//                            each one is told as "asked <text>", the test's next line ("y" or "n")
//                            answers it
class Station : public InvoiceWindowsTest, protected DrivesWindow {
protected:
    void TearDown() override
    {
        windows.clear();
        InvoiceWindowsTest::TearDown();
    }
    QWidget* drivenWindow() const override { return current; }
    template <typename W>
    void bringUp(const char* name)
    {
        windows.push_back(std::make_unique<W>());
        current = windows.back().get();
        registerAndShow(QLatin1String(name), current);
    }
    std::vector<std::unique_ptr<QWidget>> windows;
    QWidget* current = nullptr;
};

QString OneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char('|')).remove(QLatin1Char('\r')); }

// A clerk who keeps each question open until the test answers it, so that another workstation can
// save meanwhile; every box is still recorded where the station's reply reads it.
class ClerkAskedByTest : public Dialogs {
public:
    explicit ClerkAskedByTest(RecordingDialogs& recorded)
        : m_recorded(recorded)
    {
    }
    Answer box(Kind kind, const QString& text, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo) {
            TellTest(QStringLiteral("asked ") + OneLine(text));
            m_recorded.answer(tavorin::testing::ReadTestLine() == "y" ? Answer::Yes : Answer::No);
        } else {
            m_recorded.answer(Answer::Ok);
        }
        return m_recorded.box(kind, text, buttons);
    }
    void message(const QString& text) override { m_recorded.message(text); }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFile(const FileOptions&) override { return QString(); }
    QString saveFile(const FileOptions&) override { return QString(); }
    bool print(QPrinter&) override { return false; }
    void preview(QPrinter&, const PaintPages&) override {}

private:
    RecordingDialogs& m_recorded;
};

TEST_F(Station, Runs)
{
    if (!JoinSharedFolder())
        GTEST_SKIP() << "run by TwoWorkstations only";
    const auto leave = qScopeGuard(LeaveSharedFolder);
    for (std::string line = tavorin::testing::ReadTestLine(); !line.empty(); line = tavorin::testing::ReadTestLine()) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        const QString command = words.value(0);
        const size_t from = platform.dialogs.shown().size();
        QString reply;
        if (command == QLatin1String("quit"))
            break;
        if (command == QLatin1String("card") && words.value(1) == QLatin1String("Magazzino"))
            bringUp<TfrmMagazzino>("frmMagazzino");
        else if (command == QLatin1String("card") && words.value(1) == QLatin1String("Scadenzario"))
            bringUp<TfrmScadenzario>("frmScadenzario");
        else if (command == QLatin1String("card"))
            bringUp<TfrmClienti>("frmClienti");
        else if (command == QLatin1String("ddt"))
            bringUp<TfrmDDT>("frmDDT");
        else if (command == QLatin1String("invoice"))
            bringUp<TfrmFattureXML>("frmFattureXML");
        else if (command == QLatin1String("set"))
            setText(words.value(1), words.mid(2).join(QLatin1Char(' ')));
        else if (command == QLatin1String("show"))
            reply = text(words.value(1));
        else if (command == QLatin1String("fill"))
            FillMandatoryDdt(current);
        else if (command == QLatin1String("import")) {
            std::unique_ptr<ArticleImportWindow> import;
            if (qobject_cast<TfrmFattureXML*>(current))
                import = std::make_unique<TfrmImportaMagazzino>(current);
            else
                import = std::make_unique<TfrmImportaMagazzinoDDT>(current);
            ChooseArticleToImport(import.get(), QStringLiteral("linea01"), words.value(1), words.value(2));
            platform.dialogs.answer(Answer::Ok);
            import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
            platform.dialogs.dropAnswers();
        } else if (command == QLatin1String("load")) {
            WhileModal([&] { click(QStringLiteral("btnAggiungi")); }, [&](QWidget* modal) {
                auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->txtAggiunta->setText(words.value(1));
                dialog->btnTotale->click();
                dialog->btnAggiorna->click();
            });
        } else if (command == QLatin1String("ask")) {
            ClerkAskedByTest clerk(platform.dialogs);
            const tavorin::testing::DialogsInstalled installed(&clerk);
            click(words.value(1));
        } else if (command == QLatin1String("press")) {
            for (const QString& answer : words.mid(2))
                platform.dialogs.answer(answer == QLatin1String("y") ? Answer::Yes : answer == QLatin1String("n") ? Answer::No : Answer::Ok);
            platform.dialogs.answer(Answer::Ok); // the last word, should one come
            click(words.value(1));
            platform.dialogs.dropAnswers();
        }
        const auto& shown = platform.dialogs.shown();
        for (size_t i = from; i < shown.size(); ++i)
            reply += QStringLiteral("[%1]").arg(OneLine(shown[i].text));
        tavorin::testing::TellTest(QStringLiteral("ok ") + reply);
    }
}

// ---- the test: two stations driven in turn ---------------------------------------------------

class Workstation {
public:
    explicit Workstation(const QString& folder)
        : m_station(SharedFolderStation(QStringLiteral("Station.Runs"), folder))
    {
        m_station.started();
    }
    ~Workstation()
    {
        // "quit", or the end of its input, ends the station's loop: it must end well.
        m_station.send("quit");
        m_station.process().closeWriteChannel();
        EXPECT_TRUE(m_station.ended(10000));
    }
    // Opens its window (`window`, a command such as "card Clienti") on the first stored record.
    void onFirstRecord(const QString& window)
    {
        (*this)(window);
        (*this)(QStringLiteral("press cmdPrimo"));
    }
    // Runs one command; what it showed (or "<no reply>").
    QString operator()(const QString& command)
    {
        if (m_station.send(command.toUtf8()))
            if (const std::optional<QString> reply = m_station.expect("ok", 60000))
                return reply->mid(3);
        return QStringLiteral("<no reply> ") + m_station.passedOver();
    }
    // Presses `button` ("ask" command); the first question it keeps open, as the station shows it.
    QString ask(const QString& button)
    {
        if (m_station.send(QStringLiteral("ask %1").arg(button).toUtf8()))
            if (const std::optional<QString> asked = m_station.expect("asked", 60000))
                return asked->mid(6);
        return QStringLiteral("<not asked>");
    }
    // Answers the open question: the next question, as "asked <text>", or the end of the press as
    // "ok <boxes>".
    QString answer(const char* yesOrNo)
    {
        if (m_station.send(yesOrNo))
            if (const std::optional<QString> reply = m_station.expect("", 60000))
                return *reply;
        return QStringLiteral("<no reply>");
    }

private:
    tavorin::testing::StationProcess m_station;
};

QString Box(const QString& text) { return QStringLiteral("[%1]").arg(OneLine(text)); }
const QString Overwritten = Box(RecordOverwrittenMessage());

class TwoWorkstations : public ::testing::Test {
protected:
    QString file(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
    void lay(const char* name, const QByteArray& bytes) { tavorin::testing::WriteTestFile(file(name), bytes); }
    QByteArray stored(const char* name, int index, int size) const
    {
        return tavorin::testing::ReadTestFile(file(name)).mid(index * size, size);
    }
    QTemporaryDir folder;
};

const StoredArticle Screws{QStringLiteral("VT-010"), QStringLiteral("Viti M6"), QStringLiteral("0,20"),
                           QStringLiteral("22,00"), QStringLiteral("1000"), QStringLiteral("0,10"),
                           QStringLiteral("100,00")};

TEST_F(TwoWorkstations, ACardSavedAfterAnothersImportKeepsTheImportedStock)
{
    lay("Magazzino.pro", ArticleFileBytes({Screws}));
    Workstation a(folder.path()), b(folder.path());
    a.onFirstRecord(QStringLiteral("card Magazzino"));
    ASSERT_EQ(a("show txtGiacenza"), QStringLiteral("1000"));
    b("ddt");
    b("import VT-010 5");
    ASSERT_EQ(ArticleRecord(stored("Magazzino.pro", 0, ArticleRecordSize))["Giacenza"].trimmed(), QStringLiteral("995"));
    a("set txtNote urgente");
    EXPECT_EQ(a("press cmdSalva"), Overwritten);
    const ArticleRecord after(stored("Magazzino.pro", 0, ArticleRecordSize));
    EXPECT_EQ(after["Giacenza"].trimmed(), QStringLiteral("995"));
    EXPECT_EQ(after["Note"], QStringLiteral("urgente"));
    EXPECT_EQ(a("show txtGiacenza"), QStringLiteral("995")); // the window shows what was stored
}

// The stock moves by quantities: A's card loaded 10 with "+" onto the stock it showed (1000), or
// changed the cost, while B imported 5 into an invoice and C 7 into a transport document; A's save
// applies its own movement to the stock as stored, never asks about it, and works the value out
// from what it stores.
TEST_F(TwoWorkstations, ACardsStockMovementGoesOntoTheStockAsStored)
{
    struct Change {
        const char* laid; // the stock A shows
        const char* command;
        const char* stock;
        const char* value;
        const char* cost = "0,10";
    };
    // A save that did not touch the stock keeps the one stored, decimals and all.
    for (const Change& change : {Change{"1000", "load 10", "998", "1996,00", "2,00"},
                                 Change{"1000", "set txtCosto 3,00", "988", "2964,00"},
                                 Change{"1000,5", "set txtNote urgente", "988,5", "98,85"}}) {
        StoredArticle article = Screws;
        article.stock = QLatin1String(change.laid);
        article.cost = QLatin1String(change.cost);
        lay("Magazzino.pro", ArticleFileBytes({article}));
        Workstation a(folder.path()), b(folder.path()), c(folder.path());
        a.onFirstRecord(QStringLiteral("card Magazzino"));
        a(QLatin1String(change.command));
        b("invoice");
        b("import VT-010 5");
        c("ddt");
        c("import VT-010 7");
        EXPECT_EQ(a("press cmdSalva"), Overwritten) << change.command;
        const ArticleRecord after(stored("Magazzino.pro", 0, ArticleRecordSize));
        EXPECT_EQ(after["Giacenza"].trimmed(), QLatin1String(change.stock)) << change.command;
        EXPECT_EQ(after["Valore"].trimmed(), QLatin1String(change.value)) << change.command;
        EXPECT_EQ(a("show txtGiacenza"), QLatin1String(change.stock)) << change.command;
    }
}

// The stock an import took for a document left unsaved goes back onto the stock as the file holds
// it then: B's load of 10, made on the card between A's import and A's "Esci", stays.
// A stock that a movement would push past its field is refused alike from the card and from an
// import: A's card loads 9 onto the stock it showed, which fits, while B's card has raised the
// stored stock to the top of its field; C's import would leave decimals past the field. Each is
// told the same and nothing is written over B's stock.
TEST_F(TwoWorkstations, AStockThatWouldNotFitIsRefusedAlikeFromTheCardAndFromAnImport)
{
    StoredArticle article = Screws;
    article.stock = QStringLiteral("99999999999990");
    article.cost = QStringLiteral("0,00");
    article.value = QStringLiteral("0,00");
    lay("Magazzino.pro", ArticleFileBytes({article}));
    Workstation a(folder.path()), b(folder.path()), c(folder.path());
    a.onFirstRecord(QStringLiteral("card Magazzino"));
    a("load 9");
    ASSERT_EQ(a("show txtGiacenza"), QStringLiteral("99999999999999"));
    b.onFirstRecord(QStringLiteral("card Magazzino"));
    b("set txtGiacenza 999999999999995");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    const QByteArray raised = stored("Magazzino.pro", 0, ArticleRecordSize);
    ASSERT_EQ(ArticleRecord(raised)["Giacenza"], QStringLiteral("999999999999995"));

    const QString refused = Box(StockTooLargeMessage());
    EXPECT_EQ(a("press cmdSalva"), refused);
    EXPECT_EQ(stored("Magazzino.pro", 0, ArticleRecordSize), raised);
    EXPECT_EQ(a("show txtGiacenza"), QStringLiteral("99999999999999")); // the card keeps what the clerk loaded

    // A stock of fourteen digits lowered by a quarter would need seventeen characters.
    b("set txtGiacenza 99999999999999");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    const QByteArray fourteen = stored("Magazzino.pro", 0, ArticleRecordSize);
    c("ddt");
    EXPECT_EQ(c("import VT-010 0,25"), refused);
    EXPECT_EQ(stored("Magazzino.pro", 0, ArticleRecordSize), fourteen);
}

// A merge whose worked-out value would not fit is refused, and told as a refusal: A's card changes
// the cost of an article of stock 1000 to 1000000 (a value of 1000000000,00, which fits), while B
// raises the stock to 37000000; A's save moves nothing onto that stock, but its value would need 17
// characters. A is told that alone, in a plain warning, never under the head of an archive that
// cannot be reached; nothing is written over B's save, and the card keeps what A typed.
TEST_F(TwoWorkstations, AMergedValueThatWouldNotFitIsToldAsARefusal)
{
    StoredArticle article = Screws;
    article.cost = QStringLiteral("1,00");
    article.value = QStringLiteral("1000,00");
    lay("Magazzino.pro", ArticleFileBytes({article}));
    Workstation a(folder.path()), b(folder.path());
    a.onFirstRecord(QStringLiteral("card Magazzino"));
    b.onFirstRecord(QStringLiteral("card Magazzino"));
    b("set txtGiacenza 37000000");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    const QByteArray raised = stored("Magazzino.pro", 0, ArticleRecordSize);
    ASSERT_EQ(ArticleRecord(raised)["Giacenza"].trimmed(), QStringLiteral("37000000"));

    a("set txtCosto 1000000,00");
    EXPECT_EQ(a("press cmdSalva"), Box(ValueTooLargeMessage(QStringLiteral("il valore della merce in giacenza"))));
    EXPECT_EQ(stored("Magazzino.pro", 0, ArticleRecordSize), raised);
    EXPECT_EQ(a("show txtCosto"), QStringLiteral("1000000,00"));
    EXPECT_EQ(a("show txtGiacenza"), QStringLiteral("1000"));
}

TEST_F(TwoWorkstations, StockPutBackKeepsAnothersMovementSinceTheImport)
{
    for (const char* document : {"invoice", "ddt"}) {
        lay("Magazzino.pro", ArticleFileBytes({Screws}));
        Workstation a(folder.path()), b(folder.path());
        a(QLatin1String(document));
        a("import VT-010 5");
        ASSERT_EQ(ArticleRecord(stored("Magazzino.pro", 0, ArticleRecordSize))["Giacenza"], QStringLiteral("995"));
        b.onFirstRecord(QStringLiteral("card Magazzino"));
        b("load 10");
        ASSERT_EQ(b("press cmdSalva"), Overwritten) << document;
        ASSERT_EQ(ArticleRecord(stored("Magazzino.pro", 0, ArticleRecordSize))["Giacenza"], QStringLiteral("1005"));
        EXPECT_EQ(a("press cmdEsci y"), Box(PutBackStockQuestion({TakenStock{1, 1, Screws.code, QStringLiteral("5,00")}})))
            << document;
        const ArticleRecord after(stored("Magazzino.pro", 0, ArticleRecordSize));
        EXPECT_EQ(after["Giacenza"], QStringLiteral("1010")) << document;
        EXPECT_EQ(after["Valore"], QStringLiteral("101,00")) << document;
    }
}

// A's price and B's rate are each one side's input: the price with VAT is worked out from both.
TEST_F(TwoWorkstations, APriceWithVatIsWorkedOutFromThePriceAndTheRateAsStored)
{
    lay("Magazzino.pro", ArticleFileBytes({Screws}));
    Workstation a(folder.path()), b(folder.path());
    a.onFirstRecord(QStringLiteral("card Magazzino"));
    b.onFirstRecord(QStringLiteral("card Magazzino"));
    b("set txtPercIva 10");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    a("set txtPrezzo 20,00");
    EXPECT_EQ(a("press cmdSalva"), Overwritten);
    const ArticleRecord after(stored("Magazzino.pro", 0, ArticleRecordSize));
    EXPECT_EQ(after["Prezzo"].trimmed(), QStringLiteral("20,00"));
    EXPECT_EQ(after["PercIva"].trimmed(), QStringLiteral("10"));
    EXPECT_EQ(after["Prezzo_con_Iva"].trimmed(), QStringLiteral("22,00"));
    EXPECT_EQ(a("show txtPrezzo_con_Iva"), QStringLiteral("22,00"));
}

CustomerRecord Customer()
{
    CustomerRecord r{QByteArray()};
    r.setText(QStringLiteral("Cognome"), QStringLiteral("Rossi"));
    r.setText(QStringLiteral("Nome"), QStringLiteral("Mario"));
    r.setText(QStringLiteral("Note"), QStringLiteral("cliente storico"));
    return r;
}

// Both workstations show the stored customer; B sets a field (`set`, "NAME TEXT") and saves it.
::testing::AssertionResult BothOnTheCustomerAndBSaves(Workstation& a, Workstation& b, const char* set)
{
    a.onFirstRecord(QStringLiteral("card Clienti"));
    b.onFirstRecord(QStringLiteral("card Clienti"));
    b(QStringLiteral("set ") + QLatin1String(set));
    const QString told = b(QStringLiteral("press cmdSalva"));
    if (told != Overwritten)
        return ::testing::AssertionFailure() << "B's save told " << told.toStdString();
    return ::testing::AssertionSuccess();
}

TEST_F(TwoWorkstations, ACardSavedAfterAnothersChangeOfAnotherFieldKeepsBoth)
{
    lay("Clienti.pro", Customer().bytes());
    Workstation a(folder.path()), b(folder.path());
    ASSERT_TRUE(BothOnTheCustomerAndBSaves(a, b, "txtTelCasa 051 123456"));
    a("set txtNote da richiamare");
    EXPECT_EQ(a("press cmdSalva"), Overwritten);
    const CustomerRecord after(stored("Clienti.pro", 0, CustomerRecordSize));
    EXPECT_EQ(after.text(QStringLiteral("TelCasa")), QStringLiteral("051 123456"));
    EXPECT_EQ(after.text(QStringLiteral("Note")), QStringLiteral("da richiamare"));
    EXPECT_EQ(a("show txtTelCasa"), QStringLiteral("051 123456"));
}

// Both changed the note: the clerk is asked, naming the field and both values; "Sì" keeps the
// screen's, "No" the archive's, and the window shows what was stored.
TEST_F(TwoWorkstations, ACardSavedAfterAnothersChangeOfTheSameFieldAsksWhichToKeep)
{
    for (const auto& [answer, kept] : {std::pair{"y", "mia nota"}, std::pair{"n", "sua nota"}}) {
        lay("Clienti.pro", Customer().bytes());
        Workstation a(folder.path()), b(folder.path());
        ASSERT_TRUE(BothOnTheCustomerAndBSaves(a, b, "txtNote sua nota"));
        a("set txtNote mia nota");
        EXPECT_EQ(a(QStringLiteral("press cmdSalva ") + QLatin1String(answer)),
                  Box(FieldChangedElsewhereQuestion(QStringLiteral("Note"), QStringLiteral("sua nota"),
                                                    QStringLiteral("mia nota"))) + Overwritten)
            << answer;
        EXPECT_EQ(CustomerRecord(stored("Clienti.pro", 0, CustomerRecordSize)).text(QStringLiteral("Note")),
                  QLatin1String(kept)) << answer;
        EXPECT_EQ(a("show txtNote"), QLatin1String(kept)) << answer;
    }
}

// Another workstation corrected the stored document's number: the record at a position is always
// the same document, so the number merges as any other field, and a note changed here is saved
// beside it without a question about the number.
TEST_F(TwoWorkstations, ADocumentRenumberedElsewhereIsTheSameDocument)
{
    Workstation a(folder.path()), b(folder.path());
    a("ddt");
    a("press cmdNuovo");
    a("fill");
    ASSERT_EQ(a("show txtNumero"), QStringLiteral("1"));
    ASSERT_EQ(a("press cmdSalva"), Box(RecordAppendedMessage()));
    b.onFirstRecord(QStringLiteral("ddt"));
    b("set txtNumero 7");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    a("set txtCausale Reso");
    EXPECT_EQ(a("press cmdSalva"), Overwritten);
    const QByteArray after = stored("Archivio_DDT.pro", 0, DdtRecordSize);
    const RecordLayout& layout = DdtRecord::Layout();
    EXPECT_EQ(FieldText(after.constData(), layout.field(QStringLiteral("Numero"))).trimmed(), QStringLiteral("7"));
    EXPECT_EQ(FieldText(after.constData(), layout.field(QStringLiteral("Causale"))).trimmed(), QStringLiteral("Reso"));
    EXPECT_EQ(a("show txtNumero"), QStringLiteral("7"));
}

// An archive holding two transport documents of one number, stored before the number was checked:
// a note changed on one of them is saved without a question about its number.
TEST_F(TwoWorkstations, AnOldDuplicateNumberLetsANoteBeSaved)
{
    {
        Workstation a(folder.path());
        a("ddt");
        a("press cmdNuovo");
        a("fill");
        ASSERT_EQ(a("press cmdSalva"), Box(RecordAppendedMessage()));
    }
    const QByteArray first = stored("Archivio_DDT.pro", 0, DdtRecordSize);
    lay("Archivio_DDT.pro", first + first);
    Workstation a(folder.path());
    a.onFirstRecord(QStringLiteral("ddt"));
    a("set txtCausale Reso");
    EXPECT_EQ(a("press cmdSalva"), Overwritten);
    EXPECT_EQ(FieldText(stored("Archivio_DDT.pro", 0, DdtRecordSize).constData(),
                        DdtRecord::Layout().field(QStringLiteral("Causale"))).trimmed(),
              QStringLiteral("Reso"));
}

// A document the window came to by a browse is merged like a card: another workstation's change of
// another field stays beside the clerk's.
TEST_F(TwoWorkstations, ABrowsedDocumentSavedAfterAnothersChangeKeepsBoth)
{
    Workstation a(folder.path()), b(folder.path());
    a("ddt");
    a("press cmdNuovo");
    a("fill");
    ASSERT_EQ(a("press cmdSalva"), Box(RecordAppendedMessage()));
    b.onFirstRecord(QStringLiteral("ddt"));
    a("set txtCausale Reso");
    ASSERT_EQ(a("press cmdSalva"), Overwritten);
    b("set txtVenditore Ditta Verdi");
    EXPECT_EQ(b("press cmdSalva"), Overwritten);
    const QByteArray after = stored("Archivio_DDT.pro", 0, DdtRecordSize);
    const RecordLayout& layout = DdtRecord::Layout();
    EXPECT_EQ(FieldText(after.constData(), layout.field(QStringLiteral("Causale"))).trimmed(), QStringLiteral("Reso"));
    EXPECT_EQ(FieldText(after.constData(), layout.field(QStringLiteral("Venditore"))).trimmed(),
              QStringLiteral("Ditta Verdi"));
}

// An invoice of two lines, 2 x 100,00 and 1 x 50,00 at 22 %, as stored before either station
// changed it.
QByteArray TwoLineInvoice()
{
    InvoiceRecord r;
    for (const auto& [field, value] :
         {std::pair{"TipoDocumento", "TD01 - Fattura"}, std::pair{"Numero", "1"}, std::pair{"Data", "05/03/2024"},
          std::pair{"DenominazioneDitta", "Rossi Srl"}, std::pair{"DenominazioneCliente", "Bianchi Spa"},
          std::pair{"Quant01", "2"}, std::pair{"DescBene01", "Consulenza"}, std::pair{"PrezzoUni01", "100,00"},
          std::pair{"PercIva01", "22,00"}, std::pair{"Quant02", "1"}, std::pair{"DescBene02", "Assistenza"},
          std::pair{"PrezzoUni02", "50,00"}, std::pair{"PercIva02", "22,00"}})
        r.setText(QLatin1String(field), QLatin1String(value));
    return r.bytes();
}

// Each station changes another goods line of one invoice and saves, the totals worked out anew:
// both lines are stored, with no question, and the stored totals are those of both lines; the
// window shows them, and lets go of the VAT summary it had worked out from its own lines.
TEST_F(TwoWorkstations, AnInvoiceWhoseOtherLinesEachChangedStoresBothWithTheirTotals)
{
    const QString total = QStringLiteral("lblTotFattura");
    lay("Archivio_Fatture.sdi", TwoLineInvoice());
    Workstation a(folder.path()), b(folder.path());
    a.onFirstRecord(QStringLiteral("invoice"));
    b.onFirstRecord(QStringLiteral("invoice"));
    a("set txtQuant01 3");
    ASSERT_EQ(a("press cmdSalva"), Overwritten);
    ASSERT_EQ(a(QStringLiteral("show ") + total), QStringLiteral("427,00"));
    b("set txtQuant02 4");
    // The summary worked out from the lines on this screen (its data check finds the invoice
    // incomplete for a file, which does not matter here).
    b("press btnSezioneBlu_04");
    b("press btnRiepilogo");
    ASSERT_EQ(b("show txtTotDocumento"), QStringLiteral("488,00"));
    EXPECT_EQ(b("press cmdSalva"), Overwritten);
    const InvoiceRecord after(stored("Archivio_Fatture.sdi", 0, InvoiceRecordSize));
    const auto field = [&after](const char* name) { return after.text(QLatin1String(name)).trimmed(); };
    EXPECT_EQ(field("Quant01"), QStringLiteral("3"));
    EXPECT_EQ(field("Quant02"), QStringLiteral("4"));
    EXPECT_EQ(field("lblAllImponibile"), QStringLiteral("500,00"));
    EXPECT_EQ(field("lblAllImposta"), QStringLiteral("110,00"));
    EXPECT_EQ(field("lblTotFattura"), QStringLiteral("610,00"));
    EXPECT_EQ(b("show txtQuant01"), QStringLiteral("3"));
    EXPECT_EQ(b(QStringLiteral("show ") + total), QStringLiteral("610,00"));
    // and no summary of lines it may no longer hold: worked out again when asked, as after a browse.
    EXPECT_EQ(b("show txtTotDocumento"), QStringLiteral("---"));
}

// Both stations change the same goods line: the second is asked once about that line, named by its
// number and shown by each side's quantity, description and amount; whichever it keeps, the stored
// totals are those of the stored lines.
TEST_F(TwoWorkstations, AnInvoiceLineBothChangedIsAskedOnceByItsNumber)
{
    struct Kept {
        const char* answer;
        const char* second;
        const char* total;
    };
    for (const Kept& kept : {Kept{"n", "3", "427,00"}, Kept{"y", "4", "488,00"}}) {
        lay("Archivio_Fatture.sdi", TwoLineInvoice());
        Workstation a(folder.path()), b(folder.path());
        a.onFirstRecord(QStringLiteral("invoice"));
        b.onFirstRecord(QStringLiteral("invoice"));
        a("set txtQuant02 3");
        ASSERT_EQ(a("press cmdSalva"), Overwritten);
        b("set txtQuant02 4");
        EXPECT_EQ(b(QStringLiteral("press cmdSalva ") + QLatin1String(kept.answer)),
                  Box(FieldChangedElsewhereQuestion(QStringLiteral("Riga 2"), QStringLiteral("3, Assistenza, 183,00"),
                                                    QStringLiteral("4, Assistenza, 244,00")))
                      + Overwritten)
            << kept.answer;
        const InvoiceRecord after(stored("Archivio_Fatture.sdi", 0, InvoiceRecordSize));
        EXPECT_EQ(after.text(QStringLiteral("Quant02")).trimmed(), QLatin1String(kept.second)) << kept.answer;
        EXPECT_EQ(after.text(QStringLiteral("lblTotFattura")).trimmed(), QLatin1String(kept.total)) << kept.answer;
        EXPECT_EQ(b("show txtQuant02"), QLatin1String(kept.second)) << kept.answer;
    }
}

// A goods line that went back: B stores line 2 with 3, A (asked about B's 3) is still asking when C
// puts the 1 first shown back. A's answer was about 3: it is asked again about C's line, and "No"
// keeps C's line with its totals.
TEST_F(TwoWorkstations, AnInvoiceLineThatWentBackIsAskedAgain)
{
    struct Kept {
        const char* answer;
        const char* second;
        const char* total;
    };
    const QString line = QStringLiteral("Riga 2");
    const QString mine = QStringLiteral("4, Assistenza, 244,00");
    for (const Kept& kept : {Kept{"n", "1", "305,00"}, Kept{"y", "4", "488,00"}}) {
        lay("Archivio_Fatture.sdi", TwoLineInvoice());
        Workstation a(folder.path()), b(folder.path()), c(folder.path());
        a.onFirstRecord(QStringLiteral("invoice"));
        b.onFirstRecord(QStringLiteral("invoice"));
        b("set txtQuant02 3");
        ASSERT_EQ(b("press cmdSalva"), Overwritten);
        c.onFirstRecord(QStringLiteral("invoice"));
        a("set txtQuant02 4");
        EXPECT_EQ(a.ask(QStringLiteral("cmdSalva")),
                  OneLine(FieldChangedElsewhereQuestion(line, QStringLiteral("3, Assistenza, 183,00"), mine)));
        c("set txtQuant02 1");
        ASSERT_EQ(c("press cmdSalva"), Overwritten);
        EXPECT_EQ(a.answer(kept.answer),
                  QStringLiteral("asked ") + OneLine(FieldChangedElsewhereQuestion(line, QStringLiteral("1, Assistenza, 61,00"), mine)))
            << kept.answer;
        EXPECT_TRUE(a.answer(kept.answer).startsWith(QStringLiteral("ok "))) << kept.answer;
        const InvoiceRecord after(stored("Archivio_Fatture.sdi", 0, InvoiceRecordSize));
        EXPECT_EQ(after.text(QStringLiteral("Quant02")).trimmed(), QLatin1String(kept.second)) << kept.answer;
        EXPECT_EQ(after.text(QStringLiteral("lblTotFattura")).trimmed(), QLatin1String(kept.total)) << kept.answer;
    }
}

// After a merged save the window starts from the stored invoice: the issuer's phone another
// workstation put into it is the invoice's, as if loaded, and "Esci" leaves it out of the settings.
TEST_F(TwoWorkstations, AMergedSaveLeavesTheOthersIssuerValuesOutOfTheSettings)
{
    lay("Archivio_Fatture.sdi", TwoLineInvoice());
    Workstation a(folder.path()), b(folder.path());
    a.onFirstRecord(QStringLiteral("invoice"));
    b.onFirstRecord(QStringLiteral("invoice"));
    b("set txtTelefonoDitta 051999");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    a("set txtAnnotazioni consegnare al mattino");
    ASSERT_EQ(a("press cmdSalva"), Overwritten);
    ASSERT_EQ(a("show txtTelefonoDitta"), QStringLiteral("051999"));
    a("press cmdEsci");
    const QByteArray written = tavorin::testing::ReadTestFileIfThere(file("Zerorudezavi_Vadavirezov_A2D.ini"), {});
    EXPECT_FALSE(written.contains("051999")) << written.constData();
}

CustomerRecord CustomerWithMobile(const char* mobile)
{
    CustomerRecord r = Customer();
    r.setText(QStringLiteral("TelCel"), QLatin1String(mobile));
    return r;
}

// A question stays open while a third workstation saves the field again: the clerk's answer was
// about the value then stored, so the save asks again with the new value; "No" keeps what the file
// holds, never the clerk's value, and never loses the third workstation's without a question. The
// same where the third puts back the value first shown: the record then equals, byte for byte, the
// one the clerk's window showed, yet the answer was about another value.
TEST_F(TwoWorkstations, AnAnswerHoldsOnlyForTheValueItWasAskedAbout)
{
    const QString mobile = QStringLiteral("Tel. cellulare");
    for (const char* first : {"0000000", "1111111"}) {
        for (const auto& [answer, kept] : {std::pair{"n", "1111111"}, std::pair{"y", "3333333"}}) {
            SCOPED_TRACE(std::string(first) + ", " + answer);
            lay("Clienti.pro", CustomerWithMobile(first).bytes());
            Workstation a(folder.path()), b(folder.path()), c(folder.path());
            a.onFirstRecord(QStringLiteral("card Clienti"));
            b.onFirstRecord(QStringLiteral("card Clienti"));
            b("set txtTelCel 2222222");
            ASSERT_EQ(b("press cmdSalva"), Overwritten);
            c.onFirstRecord(QStringLiteral("card Clienti"));
            a("set txtTelCel 3333333");
            EXPECT_EQ(a.ask(QStringLiteral("cmdSalva")),
                      OneLine(FieldChangedElsewhereQuestion(mobile, QStringLiteral("2222222"), QStringLiteral("3333333"))));
            c("set txtTelCel 1111111");
            ASSERT_EQ(c("press cmdSalva"), Overwritten);
            EXPECT_EQ(a.answer(answer), QStringLiteral("asked ") + OneLine(FieldChangedElsewhereQuestion(
                                                                      mobile, QStringLiteral("1111111"), QStringLiteral("3333333"))));
            EXPECT_TRUE(a.answer(answer).startsWith(QStringLiteral("ok ")));
            EXPECT_EQ(CustomerRecord(stored("Clienti.pro", 0, CustomerRecordSize)).text(QStringLiteral("TelCel")),
                      QLatin1String(kept));
            EXPECT_EQ(a("show txtTelCel"), QLatin1String(kept));
        }
    }
}

// A surname corrected elsewhere is the same customer's: the note changed here is saved beside it.
TEST_F(TwoWorkstations, ACardRenamedElsewhereIsTheSameCard)
{
    lay("Clienti.pro", Customer().bytes());
    Workstation a(folder.path()), b(folder.path());
    a.onFirstRecord(QStringLiteral("card Clienti"));
    b.onFirstRecord(QStringLiteral("card Clienti"));
    b("set txtCognome Rossini");
    ASSERT_EQ(b("press cmdSalva"), Overwritten);
    a("set txtNote da richiamare");
    EXPECT_EQ(a("press cmdSalva"), Overwritten);
    const CustomerRecord after(stored("Clienti.pro", 0, CustomerRecordSize));
    EXPECT_EQ(after.text(QStringLiteral("Cognome")), QStringLiteral("Rossini"));
    EXPECT_EQ(after.text(QStringLiteral("Note")), QStringLiteral("da richiamare"));
    EXPECT_EQ(a("show txtCognome"), QStringLiteral("Rossini"));
}

// The invoice's customer is one: A chose another customer while B corrected the first one's town;
// A is asked once about the customer, each side whole, and the invoice names one of the two.
TEST_F(TwoWorkstations, AnInvoicesCustomerIsAskedAsOne)
{
    InvoiceRecord invoice(TwoLineInvoice());
    invoice.setText(QStringLiteral("DenominazioneCliente"), QStringLiteral("Alfa Srl"));
    invoice.setText(QStringLiteral("ComuneCliente"), QStringLiteral("Bologna"));
    for (const auto& [answer, name, town] :
         {std::tuple{"y", "Beta Spa", "Bologna"}, std::tuple{"n", "Alfa Srl", "Modena"}}) {
        lay("Archivio_Fatture.sdi", invoice.bytes());
        Workstation a(folder.path()), b(folder.path());
        a.onFirstRecord(QStringLiteral("invoice"));
        b.onFirstRecord(QStringLiteral("invoice"));
        b("set txtComuneCliente Modena");
        ASSERT_EQ(b("press cmdSalva"), Overwritten);
        a("set txtDenominazioneCliente Beta Spa");
        EXPECT_EQ(a(QStringLiteral("press cmdSalva ") + QLatin1String(answer)),
                  Box(FieldChangedElsewhereQuestion(QStringLiteral("Cliente"), QStringLiteral("Alfa Srl, Modena"),
                                                    QStringLiteral("Beta Spa, Bologna")))
                      + Overwritten)
            << answer;
        const InvoiceRecord after(stored("Archivio_Fatture.sdi", 0, InvoiceRecordSize));
        EXPECT_EQ(after.text(QStringLiteral("DenominazioneCliente")).trimmed(), QLatin1String(name)) << answer;
        EXPECT_EQ(after.text(QStringLiteral("ComuneCliente")).trimmed(), QLatin1String(town)) << answer;
    }
}

// A diary card of 10 March, 09:30: B moved it to April, A to the 15th and to 09:45. The date is one
// thing, asked as one with each side whole; whichever A keeps, the date field is that date's, never
// a day of one side with the month of the other, and the time field is A's time.
TEST_F(TwoWorkstations, ADiaryCardsDateIsAskedAsOneAndItsFieldsFollowIt)
{
    Record card(DeadlineLayout());
    for (const auto& [field, value] :
         {std::pair{"Giorno", "10"}, std::pair{"Mese", "marzo"}, std::pair{"lblAnno", "2026"},
          std::pair{"lblData", "10/03/2026"}, std::pair{"OreApp", "09"}, std::pair{"MinutiApp", "30"},
          std::pair{"lblOra", "09:30"}, std::pair{"Avviso", "3"}, std::pair{"Pagatore", "Rossi Mario"}, std::pair{"Dettagli", "Bollo auto"},
          std::pair{"Costo", "0,00"}})
        card.setText(QLatin1String(field), QLatin1String(value));
    struct Kept {
        const char* answer;
        const char* day;
        const char* month;
        const char* date;
    };
    for (const Kept& kept : {Kept{"y", "15", "marzo", "15/03/2026"}, Kept{"n", "10", "aprile", "10/04/2026"}}) {
        lay("2026.sca", card.bytes());
        Workstation a(folder.path()), b(folder.path());
        for (Workstation* station : {&a, &b}) {
            (*station)(QStringLiteral("card Scadenzario"));
            (*station)(QStringLiteral("set txtAnno 2026"));
            (*station)(QStringLiteral("press btnApri"));
            (*station)(QStringLiteral("press cmdPrimo"));
        }
        ASSERT_EQ(a("show txtGiorno"), QStringLiteral("10"));
        b("set txtMese aprile");
        ASSERT_EQ(b("press cmdSalva"), Overwritten);
        a("set txtGiorno 15");
        a("set txtMinutiApp 45");
        EXPECT_EQ(a(QStringLiteral("press cmdSalva ") + QLatin1String(kept.answer)),
                  Box(FieldChangedElsewhereQuestion(QStringLiteral("Data scadenza"), QStringLiteral("10, aprile"),
                                                    QStringLiteral("15, marzo")))
                      + Overwritten)
            << kept.answer;
        const Record after(DeadlineLayout(), stored("2026.sca", 0, DeadlineLayout().size()));
        EXPECT_EQ(after.text(QStringLiteral("Giorno")).trimmed(), QLatin1String(kept.day)) << kept.answer;
        EXPECT_EQ(after.text(QStringLiteral("Mese")).trimmed(), QLatin1String(kept.month)) << kept.answer;
        EXPECT_EQ(after.text(QStringLiteral("lblData")).trimmed(), QLatin1String(kept.date)) << kept.answer;
        EXPECT_EQ(after.text(QStringLiteral("lblOra")).trimmed(), QStringLiteral("09:45")) << kept.answer;
        EXPECT_EQ(a("show lblData"), QLatin1String(kept.date)) << kept.answer;
    }
}

} // namespace
