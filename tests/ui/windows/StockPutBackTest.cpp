// The stock an article import took for an invoice or transport document that is then left unsaved:
// leaving it ("Esci", "Nuovo", a browse, another document loaded from the search) asks whether the
// stock goes back, and "Sì" puts it back as a movement; a second import over a line an import
// filled puts that line's earlier quantity back first; the invoice's "Importa DDT", replacing every
// goods line, settles what the lines took as a leave does; a saved document keeps what its imports
// took, and the article card keeps the stock they left, decimals and all.
#include "ArticleImportOwners.h"
#include "core/storage/FileCalls.h"
#include "core/common/FormTexts.h"
#include "core/app/CardMessages.h"
#include "core/storage/RecordFileMessages.h"
#include "core/ddt/DdtRecord.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/warehouse/ArticleImport.h"
#include "core/warehouse/StockMovement.h"
#include "support/core/ArticleFixtures.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/WaitHook.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/invoice/InvoiceWindowsFixture.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/windows/DocumentWindow.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/SearchWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = Dialogs::Answer;

namespace {

const StoredArticle Tyre{QStringLiteral("PN-001"), QStringLiteral("Pneumatico 205/55 R16"), QStringLiteral("80,00"),
                         QStringLiteral("22,00"), QStringLiteral("8"), QStringLiteral("2,00"), QStringLiteral("16,00")};

// A document window the imports fill, as the start-up files it.
struct Owner {
    const char* name;
    const char* window;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<std::unique_ptr<ArticleImportWindow>(QWidget*)> open;
    const char* archive;         // its record file
    QByteArray (*stored)();      // a stored document to browse to
    // What a save needs beside the imported line (line 2).
    std::function<void(QWidget*)> fill;
};

const Owner kOwners[] = {
    {"Invoice", "frmFattureXML", Make<TfrmFattureXML>, ImportOver<TfrmImportaMagazzino>, "Archivio_Fatture.sdi",
     [] { return InvoiceRecord().bytes(); },
     [](QWidget* window) {
         for (const auto& [name, value] : {std::pair{"txtDenominazioneDitta", "Rossi Srl"},
                                           std::pair{"txtDenominazioneCliente", "Bianchi Spa"},
                                           std::pair{"txtQuant01", "2"}, std::pair{"txtDescBene01", "Consulenza"},
                                           std::pair{"txtPrezzoUni01", "100"}, std::pair{"txtPercIva01", "22,00"}})
             EXPECT_TRUE(SetTextOf(window->findChild<QWidget*>(QLatin1String(name)), QLatin1String(value))) << name;
     }},
    {"Ddt", "frmDDT", Make<TfrmDDT>, ImportOver<TfrmImportaMagazzinoDDT>, "Archivio_DDT.pro",
     [] { return DdtRecord().bytes(); },
     [](QWidget* window) { FillMandatoryDdt(window); }},
};

enum class Leave { Exit, New, Browse, Load };

class StockPutBack : public InvoiceWindowsTest, public DrivesWindow {
protected:
    void open(const Owner& owner)
    {
        m_owner = &owner;
        window = owner.make();
        registerAndShow(QLatin1String(owner.window), window.get());
        WriteArticleFile(articles(), ArticleFileBytes({Tyre}));
    }
    void TearDown() override
    {
        window.reset();
        InvoiceWindowsTest::TearDown();
    }
    QWidget* drivenWindow() const override { return window.get(); }
    QString articles() const { return DataFolder::file(QStringLiteral("Magazzino.pro")); }
    ArticleRecord tyre() const { return ArticleRecord(ReadFileBytes(articles()).left(ArticleRecordSize)); }

    // "Importa articolo e aggiorna giacenza" of the tyre into a line, line 2 unless told.
    void importTyres(const char* quantity, const char* line = "linea02")
    {
        std::unique_ptr<ArticleImportWindow> import = m_owner->open(window.get());
        ChooseArticleToImport(import.get(), QLatin1String(line), Tyre.code, QLatin1String(quantity));
        platform.dialogs.answer(Answer::Ok);
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        platform.dialogs.dropAnswers();
        EXPECT_FALSE(import->isVisible());
    }
    // The questions shown since `from`.
    QStringList questions(size_t from) const
    {
        QStringList asked;
        const auto& shown = platform.dialogs.shown();
        for (size_t i = from; i < shown.size(); ++i)
            if (shown[i].buttons == Dialogs::Buttons::YesNo)
                asked.append(shown[i].text);
        return asked;
    }
    void leave(Leave how, Answer answer)
    {
        platform.dialogs.answer(answer);
        platform.dialogs.answer(Answer::Ok); // an empty archive's or a cut's box, should one come
        switch (how) {
        case Leave::Exit:
            click(QStringLiteral("cmdEsci"));
            break;
        case Leave::New:
            click(QStringLiteral("cmdNuovo"));
            break;
        case Leave::Browse:
            click(QStringLiteral("cmdPrimo"));
            break;
        case Leave::Load: // the window's own search, its first document double-clicked
            ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [](QWidget* modal) {
                auto* search = qobject_cast<SearchWindow*>(modal);
                ASSERT_NE(search, nullptr);
                search->search();
                search->list()->selectLine(0);
                emit search->list()->doubleClicked();
            });
            break;
        }
        platform.dialogs.dropAnswers();
    }

    // A stored transport document of one chair, for "Importa DDT".
    void storeDdtOfAChair()
    {
        FormTexts ddt;
        ddt.set("txtNumero", "7");
        ddt.set("txtData", "05/03/2019");
        ddt.set("txtCognome", "Rossi");
        ddt.set("txtQuant01", "1,00");
        ddt.set("txtDescBene01", "Sedia");
        writeDataFile(QStringLiteral("Archivio_DDT.pro"), DdtRecordFromForm(ddt).bytes());
    }
    // "Importa DDT", the stored document picked in its search: the modals that opened.
    QStringList importDdt()
    {
        return ModalsDuring([&] { click(QStringLiteral("cmdImportaPrev")); }, [](QWidget* modal) {
            auto* search = qobject_cast<TfrmTrovaDDT*>(modal);
            ASSERT_NE(search, nullptr);
            search->search();
            search->list()->selectLine(0);
            emit search->list()->doubleClicked();
        });
    }

    std::unique_ptr<QWidget> window;

private:
    const Owner* m_owner = nullptr;
};

struct LeaveCase {
    const char* name;
    Leave how;
    Answer answer;
    const char* stock; // after the leave
    const char* value;
};
const LeaveCase kLeaves[] = {
    {"ExitYes", Leave::Exit, Answer::Yes, "8", "16,00"},   {"ExitNo", Leave::Exit, Answer::No, "5", "10,00"},
    {"NewYes", Leave::New, Answer::Yes, "8", "16,00"},     {"NewNo", Leave::New, Answer::No, "5", "10,00"},
    {"BrowseYes", Leave::Browse, Answer::Yes, "8", "16,00"}, {"BrowseNo", Leave::Browse, Answer::No, "5", "10,00"},
    {"LoadYes", Leave::Load, Answer::Yes, "8", "16,00"},     {"LoadNo", Leave::Load, Answer::No, "5", "10,00"},
};

struct Param {
    const Owner* owner;
    const LeaveCase* leave;
};
void PrintTo(const Param& p, std::ostream* os) { *os << p.owner->name << "/" << p.leave->name; }

class LeftUnsaved : public StockPutBack, public ::testing::WithParamInterface<Param> {};

// The measured case: 2 tyres (8 -> 6), then 3 over the same line, then the document left unsaved.
TEST_P(LeftUnsaved, AsksAndPutsTheStockBackOnYes)
{
    const Owner& owner = *GetParam().owner;
    const LeaveCase& c = *GetParam().leave;
    open(owner);
    if (c.how == Leave::Browse || c.how == Leave::Load) // a stored document to browse to or load
        writeDataFile(QLatin1String(owner.archive), owner.stored());
    importTyres("2");
    ASSERT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    importTyres("3");
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("5")) << "the line's earlier 2 went back before the 3 were taken";
    EXPECT_EQ(tyre()["Valore"], QStringLiteral("10,00"));
    EXPECT_EQ(text(QStringLiteral("txtQuant02")), QStringLiteral("3,00"));
    EXPECT_EQ(questions(0), QStringList()) << "the second import asks nothing";

    const size_t from = platform.dialogs.shown().size();
    leave(c.how, c.answer);
    EXPECT_EQ(questions(from), QStringList{PutBackStockQuestion({TakenStock{2, 1, Tyre.code, QStringLiteral("3,00")}})});
    EXPECT_EQ(tyre()["Giacenza"], QLatin1String(c.stock));
    EXPECT_EQ(tyre()["Valore"], QLatin1String(c.value));
    switch (c.how) {
    case Leave::Exit:
        EXPECT_FALSE(window->isVisible());
        break;
    case Leave::New:
        EXPECT_EQ(text(QStringLiteral("txtQuant02")), QString()) << "the new document";
        break;
    case Leave::Browse:
    case Leave::Load:
        EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
        break;
    }
    // Settled once: the next leave asks nothing.
    if (c.how != Leave::Exit) {
        const size_t again = platform.dialogs.shown().size();
        leave(Leave::New, Answer::Yes);
        EXPECT_EQ(questions(again), QStringList());
        EXPECT_EQ(tyre()["Giacenza"], QLatin1String(c.stock));
    }
}

std::vector<Param> Params()
{
    std::vector<Param> params;
    for (const Owner& owner : kOwners)
        for (const LeaveCase& c : kLeaves)
            params.push_back({&owner, &c});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Roads, LeftUnsaved, ::testing::ValuesIn(Params()), [](const auto& info) {
    return std::string(info.param.owner->name) + "_" + info.param.leave->name;
});

class Saved : public StockPutBack, public ::testing::WithParamInterface<const Owner*> {};

// A document saved after its import bills what left the shelf: leaving it asks nothing and the
// stock stays as the import left it.
TEST_P(Saved, KeepsWhatItsImportsTook)
{
    open(*GetParam());
    leave(Leave::New, Answer::Ok); // a number and a date
    GetParam()->fill(window.get());
    importTyres("2");
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    platform.dialogs.dropAnswers();
    ASSERT_EQ(platform.dialogs.texts().back(), RecordAppendedMessage()) << platform.dialogs.texts().join(" | ").toStdString();
    const size_t from = platform.dialogs.shown().size();
    leave(Leave::Exit, Answer::Yes);
    EXPECT_EQ(questions(from), QStringList());
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
}

// A second import that does not go through (more than the shelf holds with the earlier quantity
// back) leaves the line billing the earlier import: its quantity is taken again, and is still
// asked about when the document is left.
TEST_P(Saved, ASecondImportRefusedLeavesTheEarlierOneTaken)
{
    open(*GetParam());
    importTyres("2");
    std::unique_ptr<ArticleImportWindow> import = GetParam()->open(window.get());
    ChooseArticleToImport(import.get(), QStringLiteral("linea02"), Tyre.code, QStringLiteral("9"));
    platform.dialogs.answer(Answer::Ok);
    import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    platform.dialogs.dropAnswers();
    EXPECT_EQ(platform.dialogs.texts().back(), QuantityAboveStockMessage());
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    EXPECT_EQ(text(QStringLiteral("txtQuant02")), QStringLiteral("2,00"));
    import->close();
    const size_t from = platform.dialogs.shown().size();
    leave(Leave::Exit, Answer::Yes);
    EXPECT_EQ(questions(from), QStringList{PutBackStockQuestion({TakenStock{2, 1, Tyre.code, QStringLiteral("2,00")}})});
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("8"));
}

INSTANTIATE_TEST_SUITE_P(Owners, Saved, ::testing::Values(&kOwners[0], &kOwners[1]),
                         [](const auto& info) { return std::string(info.param->name); });

// A put-back that would push the stock past its field (raised meanwhile at another workstation) is
// refused as the card and an import refuse it: told the same, nothing written, the window left
// open with what its import took still owed.
TEST_P(Saved, APutBackPastTheStockFieldIsToldAsTheCardTellsIt)
{
    open(*GetParam());
    importTyres("2");
    StoredArticle raised = Tyre;
    raised.stock = QStringLiteral("999999999999999");
    raised.cost = QStringLiteral("0,00");
    raised.value = QStringLiteral("0,00");
    WriteArticleFile(articles(), ArticleFileBytes({raised}));
    const QByteArray laid = ReadFileBytes(articles());
    const qsizetype from = platform.dialogs.texts().size();
    leave(Leave::Exit, Answer::Yes);
    EXPECT_EQ(platform.dialogs.texts().mid(from),
              (QStringList{PutBackStockQuestion({TakenStock{2, 1, Tyre.code, QStringLiteral("2,00")}}),
                           StockTooLargeMessage()}));
    EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ReadFileBytes(articles()), laid);
}

// "Importa DDT" over line 1, which an import of 2 tyres filled (8 -> 6): the stored transport
// document's lines take the place of all 50.
struct DdtOverCase {
    const char* name;
    bool savedFirst;        // the invoice saved after the import, before "Importa DDT"
    Answer replace;         // to the question about the filled lines
    std::optional<Answer> putBack; // to the put-back question; none: it may not be asked
    const char* stock;      // after "Importa DDT"
    bool replaced;          // the document's lines on screen
    bool stillOwed;         // a leave afterwards still asks about the tyres
};
void PrintTo(const DdtOverCase& c, std::ostream* os) { *os << c.name; }

const DdtOverCase kDdtOver[] = {
    {"ReplacedPutBack", false, Answer::Yes, Answer::Yes, "8", true, false},
    {"ReplacedKept", false, Answer::Yes, Answer::No, "6", true, false},
    {"NotReplaced", false, Answer::No, std::nullopt, "6", false, true},
    {"SavedThenReplaced", true, Answer::Yes, std::nullopt, "6", true, false},
};

class DdtOverImportedLine : public StockPutBack, public ::testing::WithParamInterface<DdtOverCase> {};

TEST_P(DdtOverImportedLine, SettlesWhatTheReplacedLinesTook)
{
    const DdtOverCase& c = GetParam();
    open(kOwners[0]);
    storeDdtOfAChair();
    if (c.savedFirst) {
        leave(Leave::New, Answer::Ok); // a number and a date
        kOwners[0].fill(window.get());
    }
    importTyres("2", "linea01");
    ASSERT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    if (c.savedFirst) {
        platform.dialogs.answer(Answer::Ok);
        click(QStringLiteral("cmdSalva"));
        platform.dialogs.dropAnswers();
        ASSERT_EQ(platform.dialogs.texts().back(), RecordAppendedMessage())
            << platform.dialogs.texts().join(" | ").toStdString();
    }
    const QString imported = text(QStringLiteral("txtDescBene01"));

    const size_t from = platform.dialogs.shown().size();
    platform.dialogs.answer(c.replace);
    platform.dialogs.answer(c.putBack.value_or(Answer::Yes)); // "Sì" to a question that should not come
    const QStringList opened = importDdt();
    platform.dialogs.dropAnswers();

    QStringList asked{ImportOverFilledLinesQuestion({1})};
    if (c.putBack)
        asked.append(PutBackStockQuestion({TakenStock{1, 1, Tyre.code, QStringLiteral("2,00")}}));
    EXPECT_EQ(questions(from), asked);
    EXPECT_EQ(opened.size(), c.replace == Answer::Yes ? 1 : 0);
    EXPECT_EQ(tyre()["Giacenza"], QLatin1String(c.stock));
    EXPECT_EQ(text(QStringLiteral("txtDescBene01")), c.replaced ? QStringLiteral("Sedia") : imported);

    // Settled once: leaving the invoice now asks about the tyres only while line 1 still bills them.
    const size_t again = platform.dialogs.shown().size();
    leave(Leave::New, Answer::No);
    EXPECT_EQ(questions(again).size(), c.stillOwed ? 1 : 0) << questions(again).join(" | ").toStdString();
    EXPECT_EQ(tyre()["Giacenza"], QLatin1String(c.stock));
}

INSTANTIATE_TEST_SUITE_P(Answers, DdtOverImportedLine, ::testing::ValuesIn(kDdtOver),
                         [](const auto& info) { return std::string(info.param.name); });

// The stock cannot be put back when "Importa DDT" settles it (the warehouse's folder turned
// read-only): the clerk is told why, the invoice keeps the lines that bill the tyres, and the stock
// is still owed, so that leaving the invoice asks again.
TEST_F(StockPutBack, AnImportedDdtWhosePutBackFailsKeepsTheLinesAndTellsWhy)
{
    open(kOwners[0]);
    storeDdtOfAChair();
    importTyres("2", "linea01");
    ASSERT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    const QByteArray warehouse = ReadFileBytes(articles());
    const QString imported = text(QStringLiteral("txtDescBene01"));
    const QByteArray path = QFile::encodeName(articles());
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        if (site.call == filecalls::Call::OpenToWrite && site.path && path == site.path)
            return filecalls::Verdict{EROFS};
        return filecalls::Verdict{};
    });
    const size_t from = platform.dialogs.shown().size();
    for (const Answer answer : {Answer::Yes, Answer::Yes, Answer::Ok}) // replace, put back, the box
        platform.dialogs.answer(answer);
    importDdt();
    platform.dialogs.dropAnswers();
    faultPlan.remove();

    const auto& shown = platform.dialogs.shown();
    ASSERT_EQ(shown.size(), from + 3) << platform.dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(shown.back().text,
              ArchiveAccessMessage()
                  + QStringLiteral("\n\r\n\rImpossibile aprire il file \"%1\": cartella in sola lettura.").arg(articles()));
    EXPECT_EQ(ReadFileBytes(articles()), warehouse);
    EXPECT_EQ(text(QStringLiteral("txtDescBene01")), imported);

    const size_t again = platform.dialogs.shown().size();
    leave(Leave::New, Answer::Yes);
    EXPECT_EQ(questions(again), QStringList{PutBackStockQuestion({TakenStock{1, 1, Tyre.code, QStringLiteral("2,00")}})});
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("8"));
}

// An invoice's import of 1,5 from a stock of 7 leaves 5,5: the article card shows it, takes it
// when the clerk goes through the field or types it again, and its save keeps it.
TEST_F(StockPutBack, AStockAnImportLeftIsKeptByTheArticleCardsSave)
{
    open(kOwners[0]);
    StoredArticle seven = Tyre;
    seven.stock = QStringLiteral("7");
    WriteArticleFile(articles(), ArticleFileBytes({seven}));
    importTyres("1,5");
    ASSERT_EQ(tyre()["Giacenza"], QStringLiteral("5,5"));

    TfrmMagazzino card;
    registerAndShow(QStringLiteral("frmMagazzino"), &card);
    ASSERT_TRUE(WaitUntilActive(&card));
    const auto press = [&](const char* name) {
        platform.dialogs.answer(Answer::Ok);
        card.findChild<QAbstractButton*>(QLatin1String(name))->click();
        platform.dialogs.dropAnswers();
    };
    LineEdit* stock = card.edit(QStringLiteral("txtGiacenza"));
    press("cmdPrimo");
    EXPECT_EQ(stock->text(), QStringLiteral("5,5"));
    QTest::mouseClick(stock, Qt::LeftButton);
    ASSERT_TRUE(stock->hasFocus());
    QTest::keyClick(stock, Qt::Key_Tab);
    EXPECT_EQ(stock->text(), QStringLiteral("5,5")) << "the stock's exit rule kept it";
    TypeInto(card.edit(QStringLiteral("txtNote")), QStringLiteral("ultimi pezzi"));
    press("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts().back(), RecordOverwrittenMessage());
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("5,5"));
    EXPECT_EQ(tyre()["Valore"], QStringLiteral("11,00"));

    stock->selectAll();
    TypeInto(stock, QStringLiteral("5,5"));
    press("cmdSalva");
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("5,5"));
}

// Another workstation, a process of its own, keeps an archive locked longer than this one waits:
// each road of a document window that reads or writes it (the put-back of the whole document at
// "Nuovo", the put-back of one line before a second import over it, a browse) tells the archive in
// use under the busy head, its reason below, and leaves the stock and the window as they were.
class BusyElsewhere;
struct BusyRoad {
    const char* name;
    bool articles;    // the warehouse held; else the document archive
    const char* verb; // what could not be done to the held file
    void (BusyElsewhere::*go)();
    void (BusyElsewhere::*before)() = nullptr; // before the other workstation takes the lock
};
void PrintTo(const BusyRoad& c, std::ostream* os) { *os << c.name; }

class BusyElsewhere : public StockPutBack, public ::testing::WithParamInterface<BusyRoad> {
public:
    void putBackAtNew() { leave(Leave::New, Answer::Yes); }
    // The article chosen while its list can be read; the import pressed once the lock is held.
    void chooseSecondImport()
    {
        m_import = kOwners[0].open(window.get());
        ChooseArticleToImport(m_import.get(), QStringLiteral("linea02"), Tyre.code, QStringLiteral("3"));
    }
    void secondImport()
    {
        platform.dialogs.answer(Answer::Ok);
        m_import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        platform.dialogs.dropAnswers();
    }
    void browseFirst()
    {
        platform.dialogs.answer(Answer::Ok);
        click(QStringLiteral("cmdPrimo"));
        platform.dialogs.dropAnswers();
    }

protected:
    void TearDown() override
    {
        m_import.reset(); // before the document window it belongs to
        StockPutBack::TearDown();
    }

private:
    std::unique_ptr<ArticleImportWindow> m_import;
};

TEST_P(BusyElsewhere, TellsTheArchiveInUse)
{
    const BusyRoad& c = GetParam();
    if (c.go == &BusyElsewhere::browseFirst && !tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules a browse reads the held archive at once";
    open(kOwners[0]);
    writeDataFile(QLatin1String(kOwners[0].archive), kOwners[0].stored());
    importTyres("2");
    ASSERT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    const QString path = c.articles ? articles() : DataFolder::file(QLatin1String(kOwners[0].archive));
    const QString shown = text(QStringLiteral("txtQuant02"));
    if (c.before)
        (this->*c.before)();
    const size_t from = platform.dialogs.shown().size();
    {
        LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        (this->*c.go)();
        other.letGo();
    }
    const auto& boxes = platform.dialogs.shown();
    ASSERT_GT(boxes.size(), from);
    EXPECT_EQ(boxes.back().text, BusyArchiveHeadText()
                                     + QStringLiteral("\n\r\n\rImpossibile %1 il file \"%2\": %3.")
                                           .arg(QLatin1String(c.verb), path, BusyArchiveReason()));
    EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    EXPECT_EQ(text(QStringLiteral("txtQuant02")), shown);
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
}

const BusyRoad kBusyRoads[] = {
    {"PutBackAtNew", true, "scrivere", &BusyElsewhere::putBackAtNew},
    {"PutBackOfOneLine", true, "scrivere", &BusyElsewhere::secondImport, &BusyElsewhere::chooseSecondImport},
    {"Browse", false, "leggere", &BusyElsewhere::browseFirst},
};

INSTANTIATE_TEST_SUITE_P(Roads, BusyElsewhere, ::testing::ValuesIn(kBusyRoads),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// "Salva" of a new document with an imported line (8 -> 6), another workstation, a process of its
// own, holding the document archive; the clerk closes the window (its close box) while the save
// waits for it. A lock let go within the patience stores the document, which keeps what its import
// took, and the close acts once the save's box is answered, asking nothing. A lock kept longer is
// told busy, and the close is not acted on: the window stays with the document and what its import
// took, as before "Salva". Only a close the clerk asks again, knowing nothing was stored, asks
// whether the stock goes back. So the stock never goes back for a stored document, and never stays
// taken, unasked, for one that is not.
struct CloseCase {
    const char* name;
    bool letGoInTime;             // within the save's patience; else kept longer than it
    std::optional<Answer> putBack; // to the put-back question; none: it may not be asked
    bool stored;
    const char* stock;
};
const CloseCase kCloses[] = {
    {"LetGoInTime", true, std::nullopt, true, "6"},
    {"KeptLongerPutBack", false, Answer::Yes, false, "8"},
    {"KeptLongerKept", false, Answer::No, false, "6"},
};

struct CloseParam {
    const Owner* owner;
    const CloseCase* close;
};
void PrintTo(const CloseParam& p, std::ostream* os) { *os << p.owner->name << "/" << p.close->name; }

class ClosedWhileSaving : public StockPutBack, public ::testing::WithParamInterface<CloseParam> {};

TEST_P(ClosedWhileSaving, ActsOnceTheSaveIsOverSoTheStockAgreesWithTheArchive)
{
    const Owner& owner = *GetParam().owner;
    const CloseCase& c = *GetParam().close;
    open(owner);
    leave(Leave::New, Answer::Ok); // a number and a date
    owner.fill(window.get());
    importTyres("2");
    ASSERT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
    const QString path = DataFolder::file(QLatin1String(owner.archive));
    const QByteArray before = QFile::exists(path) ? ReadFileBytes(path) : QByteArray();

    std::optional<LockHeldElsewhere> other;
    if (c.letGoInTime)
        other.emplace(path);
    else
        other.emplace(path, tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other->held());
    const auto letGo = qScopeGuard([&] { other->letGo(); }); // whatever the test's outcome
    int pauses = 0;
    int shownPauses = 0;
    bool closeAccepted = true;
    const size_t from = platform.dialogs.shown().size();
    {
        const WaitHook hook([&](filecalls::Waiting step) {
            if (step != filecalls::Waiting::Pause)
                return;
            if (++pauses == 1)
                closeAccepted = CloseAsTheDesktopAsks(window.get());
            else if (window->isVisible() && platform.dialogs.shown().size() == from)
                ++shownPauses;
        });
        platform.dialogs.answer(Answer::Ok); // the save's box
        if (c.putBack)
            platform.dialogs.answer(*c.putBack);
        click(QStringLiteral("cmdSalva"));
        ASSERT_GE(pauses, 2) << "the save did not wait for the lock";
        EXPECT_TRUE(window->isVisible()) << "the window closed before its save was over";
        ASSERT_EQ(platform.dialogs.shown().size(), from + 1) << platform.dialogs.texts().join(" | ").toStdString();
    }
    other->letGo();
    QCoreApplication::sendPostedEvents(); // the close, handed on
    if (!c.stored) {
        EXPECT_TRUE(window->isVisible()) << "a close asked while a save that stored nothing waited was acted on";
        EXPECT_EQ(questions(from), QStringList());
        EXPECT_EQ(text(QStringLiteral("txtQuant02")), QStringLiteral("2,00"));
        EXPECT_EQ(tyre()["Giacenza"], QStringLiteral("6"));
        window->close(); // the clerk's close, asked again
    }
    platform.dialogs.dropAnswers();

    EXPECT_FALSE(closeAccepted);
    EXPECT_EQ(shownPauses, pauses - 1) << "the window left or asked during the save's wait";
    const QString saveBox = platform.dialogs.shown()[from].text;
    if (c.stored)
        EXPECT_EQ(saveBox, RecordAppendedMessage());
    else
        EXPECT_TRUE(saveBox.startsWith(BusyArchiveHeadText())) << saveBox.toStdString();
    EXPECT_EQ(questions(from),
              c.putBack ? QStringList{PutBackStockQuestion({TakenStock{2, 1, Tyre.code, QStringLiteral("2,00")}})}
                        : QStringList());
    EXPECT_FALSE(window->isVisible()) << "the close was never acted on";
    EXPECT_EQ(ReadFileBytes(path) != before, c.stored);
    EXPECT_EQ(tyre()["Giacenza"], QLatin1String(c.stock));
}

std::vector<CloseParam> CloseParams()
{
    std::vector<CloseParam> params;
    for (const Owner& owner : kOwners)
        for (const CloseCase& c : kCloses)
            params.push_back({&owner, &c});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosedWhileSaving, ::testing::ValuesIn(CloseParams()), [](const auto& info) {
    return std::string(info.param.owner->name) + "_" + info.param.close->name;
});

} // namespace
