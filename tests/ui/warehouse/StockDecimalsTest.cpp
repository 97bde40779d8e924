// The stock is a quantity: the article card and its stock dialog take it with a decimal comma, as
// the article imports do, show it and store it as every road that moves the stock writes it, and a
// save that did not touch it keeps it as stored. (What an import left, the card then saving it:
// StockPutBackTest.)
#include "WarehouseFixture.h"

#include "core/common/FixedText.h"
#include "ui/warehouse/Giacenza.h"

#include <QPushButton>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;

namespace {

const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

class StockDecimals : public WarehouseTest {
protected:
    // The stored stock field as the file holds it: its length byte and its fifteen bytes.
    QByteArray storedStock() const
    {
        const FieldSpec& f = ArticleRecord::Layout().field(QStringLiteral("Giacenza"));
        return archive().mid(f.offset, f.width + 1);
    }
    static QByteArray stockBytes(const char* text)
    {
        QByteArray bytes(16, '\0');
        WriteFixedText(bytes.data(), 15, QLatin1String(text));
        return bytes;
    }
    void save()
    {
        platform.dialogs.answer(Answer::Ok);
        click("cmdSalva");
        platform.dialogs.dropAnswers();
    }
};

} // namespace

TEST_F(StockDecimals, TheCardTakesAStockWithADecimalComma)
{
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Costo", "2,00"}, {"Giacenza", "0"}})});
    click("cmdPrimo");
    typeInto("txtGiacenza", "2,5");
    leave("txtGiacenza");
    EXPECT_EQ(text("txtGiacenza"), "2,5");
    save();
    EXPECT_EQ(platform.dialogs.texts().value(0), kOverwritten);
    EXPECT_EQ(storedStock(), stockBytes("2,5"));
    EXPECT_EQ(stored(0).text(QStringLiteral("Valore")), "5,00");
}

TEST_F(StockDecimals, TheStockDialogAddsADecimalQuantity)
{
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Costo", "2,00"}, {"Giacenza", "35"}})});
    click("cmdPrimo");
    WhileModal([&] { click("btnAggiungi"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitUntilActive(dialog));
        QTest::mouseClick(dialog->txtAggiunta, Qt::LeftButton);
        ASSERT_TRUE(dialog->txtAggiunta->hasFocus());
        dialog->txtAggiunta->selectAll();
        type(dialog->txtAggiunta, "2,5");
        QTest::keyClick(dialog->txtAggiunta, Qt::Key_Tab);
        EXPECT_EQ(dialog->txtAggiunta->text(), "2,5") << "the quantity's exit rule kept it";
        QTest::mouseClick(dialog->btnTotale, Qt::LeftButton);
        EXPECT_EQ(dialog->txtTotale->text(), "37,5");
        QTest::mouseClick(dialog->btnAggiorna, Qt::LeftButton);
    });
    EXPECT_EQ(text("txtGiacenza"), "37,5");
    save();
    EXPECT_EQ(storedStock(), stockBytes("37,5"));
    EXPECT_EQ(stored(0).text(QStringLiteral("Valore")), "75,00");
}

// The card showed 997,5 and the clerk typed 1007,75, while another workstation's import left
// 995,5: the save moves the stock as stored by the clerk's 10,25.
TEST_F(StockDecimals, TheClerksMovementKeepsItsDecimalsOverAnothersChange)
{
    const auto laid = [](const char* stock) {
        return Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Costo", "2,00"}, {"Giacenza", stock}});
    };
    writeArchive({laid("997,5")});
    click("cmdPrimo");
    typeInto("txtGiacenza", "1007,75");
    leave("txtGiacenza");
    writeArchive({laid("995,5")});
    save();
    EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten);
    EXPECT_EQ(storedStock(), stockBytes("1005,75"));
    EXPECT_EQ(stored(0).text(QStringLiteral("Valore")), "2011,50");
    EXPECT_EQ(text("txtGiacenza"), "1005,75"); // the card shows what was stored
}

// A stock another road wrote in another form, or with more decimals than the card keeps, is
// stored again byte for byte by a save that did not touch it.
TEST_F(StockDecimals, AnUntouchedStockIsStoredAgainAsItWas)
{
    for (const char* stock : {"5,50", "007", "1,23456"}) {
        writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Giacenza", stock}})});
        click("cmdPrimo");
        typeInto("txtNote", "ultimi pezzi");
        save();
        EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten) << stock;
        EXPECT_EQ(storedStock(), stockBytes(stock)) << stock;
    }
}

