// A stock or value the article's record could not keep as shown is refused where it is worked out,
// with a warning; the card and its record stay as they were.
#include "WarehouseFixture.h"

#include "ui/warehouse/Giacenza.h"

#include <QPushButton>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// Drives the article card over an archive of one article and pushes two figures past their fields:
// the stock, through its dialog, and the stock's value, through the card's save. Each refusal is
// checked three ways: by the warning's text, by the card's field, and by the archive's bytes
// against a copy read before the attempt.
const QString kStockTooLarge = QStringLiteral(
    "Attenzione: il valore indicato per la giacenza è troppo grande per essere registrato.\n\r\n\r"
    "Indicare un valore più piccolo.");

class StockTooLarge : public WarehouseTest {};

TEST_F(StockTooLarge, AStockPushedPastItsFieldIsRefusedAndTheCardKeepsItsStock)
{
    // The stock already fills its field with fifteen digits; at 0,01 each it is worth exactly the
    // 1234567890123,45 laid beside it.
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Costo", "0,01"},
                           {"Giacenza", "123456789012345"}, {"Valore", "1234567890123,45"}})});
    click("cmdPrimo");
    const QByteArray before = archive();
    bool refusedAndOpen = false;
    WhileModal([&] { click("btnAggiungi"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
        ASSERT_NE(dialog, nullptr);
        // 1111111111111111 + 123456789012345 = 1234567890123456, sixteen digits: one too many.
        dialog->txtAggiunta->setText(QStringLiteral("1111111111111111"));
        platform.dialogs.answer(Dialogs::Answer::Ok);
        dialog->btnTotale->click();
        EXPECT_EQ(dialog->txtTotale->text(), "123456789012345"); // never "1,23456789012346E15"
        platform.dialogs.answer(Dialogs::Answer::Ok);
        dialog->btnAggiorna->click();
        // Read before btnChiudi closes the dialog. The flag lives outside the lambda because a
        // failed ASSERT there leaves only the lambda; it then stays false and fails the test
        // below.
        refusedAndOpen = dialog->isVisible();
        dialog->btnChiudi->click();
    });
    EXPECT_TRUE(refusedAndOpen);
    ASSERT_EQ(platform.dialogs.texts(), (QStringList{kStockTooLarge, kStockTooLarge}));
    EXPECT_EQ(text("txtGiacenza"), "123456789012345");
    EXPECT_EQ(archive(), before);

    // One more piece still fits the fifteen characters, and is stored as shown.
    WhileModal([&] { click("btnAggiungi"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The total is not asked for first, so btnAggiorna has to add the piece itself.
        dialog->txtAggiunta->setText(QStringLiteral("1"));
        dialog->btnAggiorna->click();
    });
    EXPECT_EQ(text("txtGiacenza"), "123456789012346");
}

TEST_F(StockTooLarge, AStockValueTooLargeForItsFieldStopsTheSave)
{
    // The stock fits with its eight digits; only the product, 99999999 x 99999999,00 =
    // 9999999800000001,00, is too long. The stored 0,00 differs from it, so a value written in
    // spite of the refusal would show.
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Costo", "99999999,00"},
                           {"Giacenza", "99999999"}, {"Valore", "0,00"}})});
    click("cmdPrimo");
    const QByteArray before = archive();
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: il valore indicato per il valore della merce in giacenza è "
                                         "troppo grande per essere registrato.\n\r\n\rIndicare un valore più piccolo.")});
    EXPECT_EQ(text("txtValore"), "0,00");
    EXPECT_EQ(archive(), before);
}

} // namespace
