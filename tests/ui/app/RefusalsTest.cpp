// Every road on which a rule refuses what the clerk asked for, told through the one TellRefusal: a
// document save check, a discount out of range, an amount too large for its field from the goods
// grid and from the article card, a numbering start, a stock movement from the stock dialog and
// from a save merged with another workstation's stock. Each is one plain warning with the rule's
// words, never the box of an archive that cannot be reached nor its busy head, and the field it
// names takes the focus, brought on screen where its section or page was not.
#include "AppFixture.h"

#include "core/app/NumberingStart.h"
#include "core/common/DataFolder.h"
#include "core/common/LineTotals.h"
#include "core/invoice/InvoiceSettings.h"
#include "core/storage/RecordFileMessages.h"
#include "core/warehouse/ArticleRecord.h"
#include "core/warehouse/StockMovement.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/widgets/FormControls.h"

#include "support/core/ArticleFixtures.h"

#include <QAbstractButton>
#include <QDir>
#include <cctype>

using namespace tavorin;
using namespace tavorin::testing;
using Kind = tavorin::Dialogs::Kind;

namespace {

using Writes = std::vector<std::pair<const char*, const char*>>;

const QString kTooLarge = QStringLiteral(" è troppo grande per essere registrato.\n\r\n\rIndicare un valore più piccolo.");
const QString kArticleFile = QStringLiteral("Magazzino.pro");

// An article whose stock is near the largest the record holds, at no cost, so that its value fits.
StoredArticle nearlyFullStock(const char* stock)
{
    StoredArticle article{QStringLiteral("A1"), QStringLiteral("Vite"), QStringLiteral("1,00"), QStringLiteral("22,00"),
                          QString::fromLatin1(stock)};
    article.cost = QStringLiteral("0,00");
    article.value = QStringLiteral("0,00");
    return article;
}

struct RefusalRoad {
    const char* name;
    const char* window;
    const char* opener;  // the window's button that opens the modal window holding the press, or none
    const char* section; // the button clicked first, bringing on screen the part the press is in
    Writes writes;       // the texts put into the window (or the modal one) before the press
    const char* button;
    QString (*expected)(); // the refusal's words
    const char* field;     // the field that takes the focus
    // What comes before the press, with the data folder and the window: a stored record shown.
    void (*before)(const QString& folder, QWidget* window) = nullptr;
};

const RefusalRoad kRoads[] = {
    {"a document save check, the field in another section", "frmFattureXML", nullptr, nullptr,
     {{"txtTipoDocumento", "TD01 - Fattura"}, {"txtNumero", "00001"}, {"txtData", "15/03/2024"},
      {"txtDenominazioneDitta", "Officina Rossi Srl"}, {"txtDenominazioneCliente", ""}},
     "cmdSalva",
     [] {
         return QStringLiteral("Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\r"
                               "Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello stesso "
                               "campo.");
     },
     "txtDenominazioneCliente"},
    {"a discount out of range, on a page not on show", "frmDDT", nullptr, nullptr,
     {{"txtNumero", "00001"}, {"txtData", "15/03/2024"}, {"txtVenditore", "Officina Rossi"}, {"txtCognome", "Bianchi"},
      {"txtNome", "Anna"}, {"txtCausale", "Vendita"}, {"txtQuant01", "1,00"}, {"txtDescBene01", "Vite"},
      {"txtPrezzoUni01", "2,00"}, {"txtPercSconto13", "150"}},
     "cmdSalva",
     [] {
         return QStringLiteral(
             "Attenzione: lo sconto della linea 13 deve contenere una percentuale da 0,00 a 100,00 con due decimali.");
     },
     "txtPercSconto13"},
    {"an amount too large from the goods grid", "frmFattureXML", nullptr, "btnSezioneBlu_03",
     {{"txtQuant12", "99999999"}, {"txtPrezzoUni12", "999999999999999"}}, "btnCalcolaTotFattura",
     [] {
         return QStringLiteral("Attenzione: l'importo della linea 12 è troppo grande per essere registrato.\n\r\n\r"
                               "Ridurre la quantità o il prezzo unitario.");
     },
     "txtQuant12"},
    {"an amount too large from the article card", "frmMagazzino", nullptr, nullptr,
     {{"txtPrezzo", "999999999999,99"}, {"txtPercIva", "22,00"}}, "btnCalcola",
     [] { return QStringLiteral("Attenzione: il valore indicato per il prezzo con IVA") + kTooLarge; },
     "txtPrezzo_con_Iva"},
    // A start longer than the field takes comes from a settings file a hand edited.
    {"a numbering start whose numbers the archive cannot hold", "frmFattureXML", "cmdNumerazione", nullptr, {},
     "btnApplica",
     [] {
         const NumberingStart& start = InvoiceNumberingStart();
         return NumberTooLongMessage(start.numberText(99999999999), start.numberWidth);
     },
     "txtInizio",
     [](const QString&, QWidget*) {
         WriteTestFile(DataFolder::settingsFile(), QByteArrayLiteral("[Numerazione Fatture]\r\nInizio=99999999999\r\n"));
     }},
    {"a stock movement from the stock dialog", "frmMagazzino", "btnAggiungi", nullptr,
     {{"txtGiacenza", "999999999999999"}, {"txtAggiunta", "1"}}, "btnTotale",
     [] { return StockTooLargeMessage(); }, "txtAggiunta"},
    {"a stock movement merged into another workstation's stock", "frmMagazzino", nullptr, nullptr,
     {{"txtGiacenza", "999999999999995"}}, "cmdSalva", [] { return StockTooLargeMessage(); }, "txtGiacenza",
     [](const QString& folder, QWidget* window) {
         // The card shows the article as stored; another workstation then raises its stock.
         const QByteArray shown = ArticleFileBytes({nearlyFullStock("999999999999990")});
         WriteArticleFile(QDir(folder).filePath(kArticleFile), shown);
         qobject_cast<TfrmMagazzino*>(window)->ShowArticle(ArticleRecord(shown), 1);
         WriteArticleFile(QDir(folder).filePath(kArticleFile), ArticleFileBytes({nearlyFullStock("999999999999999")}));
     }},
};

class Refusals : public StartedProgram, public ::testing::WithParamInterface<RefusalRoad> {
protected:
    void press(QWidget* window, const RefusalRoad& road)
    {
        const FormControls controls(window);
        for (const auto& [name, text] : road.writes) {
            QWidget* control = controls.find(QLatin1String(name));
            ASSERT_NE(control, nullptr) << name;
            ASSERT_TRUE(SetTextOf(control, QString::fromUtf8(text))) << name;
        }
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(road.button));
        ASSERT_NE(button, nullptr) << road.button;
        const size_t boxes = doubles.dialogs.shown().size();
        doubles.dialogs.answer(Dialogs::Answer::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(doubles.dialogs.shown().size(), boxes + 1);
        const auto& told = doubles.dialogs.shown().back();
        // The rule's words as a plain warning: never the archive's failure box, nor its busy head.
        EXPECT_EQ(told.kind, Kind::Warning);
        EXPECT_EQ(told.text, road.expected());
        EXPECT_FALSE(told.text.contains(ArchiveAccessHeadText()));
        EXPECT_FALSE(told.text.contains(BusyArchiveHeadText()));
        // The field named takes the focus, on screen.
        QWidget* field = FormControls(window).find(QLatin1String(road.field));
        ASSERT_NE(field, nullptr) << road.field;
        EXPECT_EQ(window->focusWidget() ? window->focusWidget()->objectName().toStdString() : std::string("none"),
                  road.field);
        EXPECT_TRUE(field->isVisible()) << "the field named is not on screen";
    }
};

TEST_P(Refusals, AreOnePlainWarningThatFocusesTheirField)
{
    const RefusalRoad& road = GetParam();
    QWidget* top = window(road.window);
    ASSERT_NE(top, nullptr);
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    if (road.before)
        road.before(folder.path(), top);
    if (road.section) {
        auto* tab = top->findChild<QAbstractButton*>(QLatin1String(road.section));
        ASSERT_NE(tab, nullptr) << road.section;
        QTest::mouseClick(tab, Qt::LeftButton);
    }
    if (!road.opener) {
        press(top, road);
        return;
    }
    auto* opener = top->findChild<QAbstractButton*>(QLatin1String(road.opener));
    ASSERT_NE(opener, nullptr);
    WhileModal([&] { QTest::mouseClick(opener, Qt::LeftButton); }, [&](QWidget* modal) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        press(modal, road);
        modal->close();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, Refusals, ::testing::ValuesIn(kRoads),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
