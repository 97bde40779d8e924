// The article card: typing, the calculations, saving into Magazzino.pro byte by byte, browsing,
// duplicating and the stock and extra-data dialogs.
#include "WarehouseFixture.h"

#include "core/storage/FileErrors.h"
#include "core/storage/IniFile.h"
#include "core/common/Numbers.h"
#include "support/core/QtPrinters.h"
#include "support/core/SettingsFileValues.h"
#include "ui/warehouse/DatiPneumatici.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/warehouse/TrovaMagazzino.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/FormControls.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tavorin;
using namespace tavorin::testing;
using Kind = tavorin::Dialogs::Kind;

namespace {

// Which of the first two messages appears tells the path a save took: appended when lblPosizione
// was blank, overwritten when the card already had a position in the archive.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");

// A stored field as the file holds it: the length byte and the bytes after it.
QByteArray Field(const QByteArray& file, int record, int offset, int width)
{
    // Takes one byte more than the width, for the length byte in front. The field at 1639 with
    // width 15 covers bytes 1639 to 1654, and the next one begins at 1655. Past the end of the
    // file the result is shorter, so a comparison with Stored() fails.
    const int at = record * kArticleRecord + offset;
    return file.mid(at, width + 1);
}
QByteArray Stored(const char* text, int width)
{
    // Builds the whole field including its padding. "PN-205" at width 30 gives the byte 6, the six
    // letters and 24 zero bytes, so leftovers after the text would be noticed. The text must fit
    // the width, or the array would grow.
    QByteArray bytes(width + 1, '\0');
    bytes[0] = char(qstrlen(text));
    // Replaces as many bytes as it inserts, which keeps the array at width + 1.
    bytes.replace(1, int(qstrlen(text)), text);
    return bytes;
}

// Adds nothing to WarehouseTest; it gives these tests a suite of their own.
class ArticleCard : public WarehouseTest {};

} // namespace

// A blank lblPosizione marks a card that has no record yet. Amounts start as "0,00" and stocks as
// "0", while the rate starts blank even though the list offers three.
TEST_F(ArticleCard, ShowsTheEmptyCardWithTheConfiguredRatesAndFocusesTheCode)
{
    EXPECT_EQ(card->windowTitle(), QStringLiteral(" Tavorin - Magazzino Prodotti e Servizi"));
    EXPECT_EQ(text("txtCosto"), "0,00");
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "0,00");
    EXPECT_EQ(text("txtGiacenza"), "0");
    EXPECT_EQ(text("txtSottoscorta"), "0");
    EXPECT_EQ(text("txtPercIva"), "");
    EXPECT_EQ(text("lblPosizione"), "");
    EXPECT_EQ(focused(), "txtCodice");
    EXPECT_TRUE(control("effCodice")->isVisible());
    auto* rates = control<ComboEdit>("txtPercIva");
    ASSERT_EQ(rates->count(), 3);
    EXPECT_EQ(rates->itemText(0), "22,00");
    EXPECT_EQ(rates->itemText(1), "10,00");
    EXPECT_EQ(rates->itemText(2), "5,00");
}

TEST_F(ArticleCard, OffersTheStoredRatesAtEachShowWithDefaultsForBlankOrZeroOnes)
{
    // One value for each case: spaces around a rate are trimmed, "0,00" gives way to the default
    // 10,00, and a plain "0" is offered as it stands.
    IniFile ini(DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")));
    WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"), QStringLiteral(" 4,00 "));
    WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 2"), QStringLiteral("0,00"));
    WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 3"), QStringLiteral("0"));
    // The rates are read when the card is shown, so values written while it is open need a hide
    // and a show to arrive.
    card->hide();
    card->show();
    auto* rates = control<ComboEdit>("txtPercIva");
    ASSERT_EQ(rates->count(), 3);
    EXPECT_EQ(rates->itemText(0), "4,00");
    EXPECT_EQ(rates->itemText(1), "10,00");
    EXPECT_EQ(rates->itemText(2), "0");
    // The card also keeps the rates in memIva01 to memIva03, which have to agree with the list.
    EXPECT_EQ(text("memIva02"), "10,00");
}

TEST_F(ArticleCard, ASettingsFileThatCannotBeReadIsToldAndNoDefaultRateOffered)
{
    const QString settings = DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
    // A directory under the settings file's name makes reading fail with EISDIR. Unlike removed
    // permissions, this also works when the tests run as an administrator.
    ASSERT_TRUE(QDir().mkdir(settings));
    card->hide();
    card->show();
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(settings, FileErrorReason(EISDIR))});
    auto* rates = control<ComboEdit>("txtPercIva");
    // Both an empty list and blank entries pass here; what counts is that no default rate appears
    // when the real ones are unknown.
    for (int i = 0; i < rates->count(); ++i)
        EXPECT_EQ(rates->itemText(i), QString()) << i << ": a default rate offered for the real one";
}

// An opening that could not read the settings is mended by the next reading: "Nuovo" offers the
// file's rates once it can be read again, without closing the card; a "Nuovo" that cannot read it
// tells it again and keeps the rates the card offers.
TEST_F(ArticleCard, NuovoAfterAnOpeningThatCouldNotReadTheSettingsOffersTheFilesRates)
{
    // Goes through three states of the same path: a directory that cannot be read, a proper file
    // with rates, then a directory again. The card stays open from the first warning on.
    const QString settings = DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
    const QString unreadable = QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(settings, FileErrorReason(EISDIR));
    ASSERT_TRUE(QDir().mkdir(settings));
    card->hide();
    card->show();
    ASSERT_EQ(platform.dialogs.texts(), QStringList{unreadable});
    // The directory has to go before the settings are written, since file and directory share the
    // name.
    ASSERT_TRUE(QDir().rmdir(settings));
    IniFile ini(settings);
    WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"), QStringLiteral("4,00"));
    WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 2"), QStringLiteral("10,00"));
    WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 3"), QStringLiteral("5,00"));
    // Joins the list entries with the three memIva texts, so one comparison covers both places
    // that hold the rates. It looks the control up at each call and so sees the state after each
    // "Nuovo".
    const auto offered = [this] {
        auto* rates = control<ComboEdit>("txtPercIva");
        QStringList items;
        for (int i = 0; i < rates->count(); ++i)
            items.append(rates->itemText(i));
        return items + QStringList{text("memIva01"), text("memIva02"), text("memIva03")};
    };
    click("cmdNuovo");
    EXPECT_EQ(offered(), (QStringList{"4,00", "10,00", "5,00", "4,00", "10,00", "5,00"}));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{unreadable}); // nothing more told

    // The file must be removed first, because mkdir fails on a name that exists.
    QFile::remove(settings);
    ASSERT_TRUE(QDir().mkdir(settings));
    click("cmdNuovo");
    EXPECT_EQ(platform.dialogs.texts(), (QStringList{unreadable, unreadable}));
    // After the failed reading the list still holds the rates of the last good one: neither blanks
    // nor the defaults take their place.
    EXPECT_EQ(offered(), (QStringList{"4,00", "10,00", "5,00", "4,00", "10,00", "5,00"}));
}

// Follows an article from the keys to the bytes. The test never presses the calculation buttons,
// so the value and the price with tax in the file come from the exit rules and the save.
TEST_F(ArticleCard, ArticleTypedAndSavedGivesTheStoredRecordAtItsOffsets)
{
    typeInto("txtCodice", "PN-205");
    typeInto("txtDescrizione", "Pneumatico 205-55 R16");
    typeInto("txtPrezzo", "9,99");
    // Leaving the field runs its exit rule, which completes what was typed; for the cost further
    // down this turns "2,5" into "2,50".
    leave("txtPrezzo");
    QTest::mouseClick(control("txtPercIva"), Qt::LeftButton);
    // Entry 0 is 22,00, so the price with tax is 9,99 x 1,22 = 12,1878, stored as "12,19".
    pickItem(control<ComboEdit>("txtPercIva"), 0);
    typeInto("txtCosto", "2,5");
    leave("txtCosto");
    EXPECT_EQ(text("txtCosto"), "2,50");
    typeInto("txtGiacenza", "4");
    typeInto("txtNote", "& accettato");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");

    EXPECT_EQ(platform.dialogs.texts(), QStringList({kAppended}));
    EXPECT_EQ(text("lblPosizione"), "1");
    EXPECT_EQ(focused(), "txtNote");
    const QByteArray file = archive();
    // One record is 4877 bytes. The same size after the second save proves that the record was
    // overwritten and not added again.
    ASSERT_EQ(file.size(), 4877);
    EXPECT_EQ(Field(file, 0, 0, 30), Stored("PN-205", 30));
    EXPECT_EQ(Field(file, 0, 1035, 250), Stored("Pneumatico 205-55 R16", 250));
    EXPECT_EQ(Field(file, 0, 1639, 15), Stored("2,50", 15));
    // The value is cost times stock, 2,50 x 4 = 10,00. With the stock changed to 5 the second save
    // stores 12,50.
    EXPECT_EQ(Field(file, 0, 1655, 15), Stored("10,00", 15));
    EXPECT_EQ(Field(file, 0, 2173, 15), Stored("9,99", 15));
    EXPECT_EQ(Field(file, 0, 2189, 5), Stored("22,00", 5));
    EXPECT_EQ(Field(file, 0, 2195, 15), Stored("12,19", 15));
    EXPECT_EQ(Field(file, 0, 2462, 15), Stored("4", 15));
    // The low-stock warning was not touched and is stored as the "0" the empty card shows.
    EXPECT_EQ(Field(file, 0, 2478, 15), Stored("0", 15));
    EXPECT_EQ(Field(file, 0, 2618, 250), Stored("& accettato", 250));

    // Saving again overwrites the same record.
    typeInto("txtGiacenza", "5");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten);
    EXPECT_EQ(archive().size(), 4877);
    EXPECT_EQ(stored(0).text(QStringLiteral("Valore")), "12,50");
}

// The checks run one at a time, the code first, and each refusal ends that save. Spaces alone
// count as blank.
TEST_F(ArticleCard, SaveRefusesABlankCodeOrDescription)
{
    setText("txtCodice", "   ");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    setText("txtCodice", "A1");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList({"Attenzione: per salvare la scheda è necessario indicare il codice articolo.",
                           "Attenzione: per salvare la scheda è necessario indicare la descrizione dell'articolo da "
                           "riportare in fattura."}));
    for (const auto& box : platform.dialogs.shown())
        EXPECT_EQ(box.kind, Dialogs::Kind::Warning); // the clerk's matter, not the archive's failure
    // After a refusal the focus stands in the field that has to be filled, here the description.
    EXPECT_EQ(focused(), "txtDescrizione");
    EXPECT_TRUE(archive().isEmpty());
}

// The price without tax is the one that counts: a blank price becomes 0,00, and the 99,00 typed as
// price with tax is replaced by what follows from it. The blank stock becomes 0, so the value is
// 1,5 x 0 = 0,00. The rate is still blank, which the calculation accepts.
TEST_F(ArticleCard, SaveCompletesBlankNumbersAndRecomputesPriceAndValue)
{
    setText("txtCodice", "A1");
    setText("txtDescrizione", "Vite");
    setText("txtGiacenza", "");
    setText("txtPrezzo", "");
    setText("txtPrezzo_con_Iva", "99,00");
    setText("txtCosto", "1,5");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    const ArticleRecord r = stored(0);
    EXPECT_EQ(r.text(QStringLiteral("Giacenza")), "0");
    EXPECT_EQ(r.text(QStringLiteral("Prezzo")), "0,00");
    EXPECT_EQ(r.text(QStringLiteral("Prezzo_con_Iva")), "0,00");
    EXPECT_EQ(r.text(QStringLiteral("Valore")), "0,00");
}

// The price is typed and "Salva" pressed without leaving the field first. The "4" must still be
// completed to "4,00" before the record is written, and the focus must be back in the price
// afterwards.
TEST_F(ArticleCard, SaveRunsTheFocusedFieldsExitRuleFirst)
{
    setText("txtCodice", "A1");
    setText("txtDescrizione", "Vite");
    typeInto("txtPrezzo", "4");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kAppended}));
    EXPECT_EQ(stored(0).text(QStringLiteral("Prezzo")), "4,00");
    EXPECT_EQ(focused(), "txtPrezzo");
}

// What a clerk types from the keyboard replaces what the field showed: "Nuovo", Enter from the
// low-stock warning into the cost that shows 0,00, 2,5 typed over it, on to the price, 4, "Salva".
TEST_F(ArticleCard, TypingAfterTheEnterChainReplacesTheAmountAndIsStored)
{
    // "Nuovo" puts the focus on the code, so the first key typed already lands in the right field.
    click("cmdNuovo");
    ASSERT_EQ(focused(), "txtCodice");
    type(QApplication::focusWidget(), QStringLiteral("A1"));
    setText("txtDescrizione", "Vite");
    control("txtSottoscorta")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control("txtSottoscorta"), Qt::Key_Return);
    ASSERT_EQ(focused(), "txtCosto");
    EXPECT_EQ(text("txtCosto"), "0,00");
    // Typing must replace the "0,00" whole. If Enter brought the focus here without selecting the
    // text, the digits would be mixed with the old ones.
    type(QApplication::focusWidget(), QStringLiteral("2,5"));
    EXPECT_EQ(text("txtCosto"), "2,5");
    // Enter leaves the cost and so runs its exit rule, which completes "2,5" to "2,50".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(text("txtCosto"), "2,50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // through the value
    ASSERT_EQ(focused(), "txtPrezzo");
    type(QApplication::focusWidget(), QStringLiteral("4"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kAppended}));
    EXPECT_EQ(stored(0).text(QStringLiteral("Costo")), "2,50");
    EXPECT_EQ(stored(0).text(QStringLiteral("Prezzo")), "4,00");
}

// A click into an amount places the caret where it clicked: the digit typed goes there.
TEST_F(ArticleCard, AClickIntoAnAmountPlacesTheCaretWhereItClicked)
{
    setText("txtCosto", "12,50");
    auto* cost = control<QLineEdit>("txtCosto");
    // Looks for the first pixel that belongs to the gap after the "1", moving right one pixel at a
    // time. The test thus depends on no font or margin. The width ends the search if there is no
    // such pixel.
    QPoint afterOne(0, cost->height() / 2);
    while (afterOne.x() < cost->width() && cost->cursorPositionAt(afterOne) != 1)
        afterOne.rx()++;
    QTest::mouseClick(cost, Qt::LeftButton, Qt::NoModifier, afterOne);
    ASSERT_EQ(focused(), "txtCosto");
    // Unlike arriving with Enter, a click selects nothing. The "0" goes between "1" and "2,50",
    // giving "102,50".
    EXPECT_EQ(cost->selectedText(), "");
    type(cost, QStringLiteral("0"));
    EXPECT_EQ(text("txtCosto"), "102,50");
}

// An amount that cannot be read is told, naming the field as the card captions it; the
// field keeps the focus with its text selected, and a save stores nothing.
TEST_F(ArticleCard, AnAmountThatCannotBeReadIsToldAndKeepsTheFocusAndNothingIsSaved)
{
    // The texts consist of digits and commas, characters the amount fields let through, yet they
    // are no numbers. A single comma is different: the exit rule completes it to "0,00". The last
    // member tells whether the field is left by "Salva" or by moving on.
    const struct {
        const char* field;
        const char* caption;
        const char* typed;
        bool bySave;
    } cases[] = {
        {"txtCosto", "Costo", "2,5,", false},
        {"txtCosto", "Costo", "1,2,3", true},
        {"txtPrezzo_con_Iva", "Prezzo con IVA", ",,", true},
        {"txtPrezzo", "Prezzo", "5,,", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.bySave ? " by Salva" : " by Tab"));
        click("cmdNuovo");
        setText("txtCodice", "A1");
        setText("txtDescrizione", "Vite");
        // Answers left over from an earlier round would be taken by this round's boxes, so the
        // queue is emptied. The list of shown boxes keeps growing over the rounds, which is why
        // its size is noted before acting.
        platform.dialogs.dropAnswers();
        const size_t before = platform.dialogs.shown().size();
        typeInto(QLatin1String(c.field), QLatin1String(c.typed));
        platform.dialogs.answer(Dialogs::Answer::Ok);
        if (c.bySave)
            click("cmdSalva");
        else
            leave(QLatin1String(c.field));
        QCoreApplication::processEvents(); // the box comes once the focus has settled
        // Exactly one box more: with "Salva" both the exit rule and the save meet the bad number,
        // and the clerk must be told once.
        ASSERT_EQ(platform.dialogs.shown().size(), before + 1);
        const auto& box = platform.dialogs.shown().back();
        EXPECT_EQ(box.kind, Kind::Warning);
        EXPECT_EQ(box.text, QStringLiteral("Attenzione: il valore \"%1\" indicato in \"%2\" non è un numero valido.\n\r\n\r"
                                           "Correggere il valore oppure cancellarlo.")
                                .arg(QLatin1String(c.typed), QString::fromUtf8(c.caption)));
        EXPECT_EQ(focused(), QLatin1String(c.field));
        EXPECT_EQ(text(QLatin1String(c.field)), QLatin1String(c.typed));
        // The whole text is selected, so the "3" typed next replaces it instead of being added to
        // it.
        EXPECT_EQ(control<QLineEdit>(QLatin1String(c.field))->selectedText(), QLatin1String(c.typed));
        EXPECT_EQ(archive(), QByteArray());
        // The text mended, the save goes through.
        type(QApplication::focusWidget(), QStringLiteral("3"));
        platform.dialogs.answer(Dialogs::Answer::Ok);
        click("cmdSalva");
        EXPECT_EQ(platform.dialogs.texts().back(), kAppended);
        ASSERT_EQ(archive().size(), kArticleRecord);
        // Empties the archive for the next round, which expects to find nothing stored after its
        // own warning.
        writeDataFile(QStringLiteral("Magazzino.pro"), QByteArray());
    }
}

// A number the program set (no exit rule read it) and the save cannot read is told naming its field,
// never as the boundary's bare conversion error; the card keeps it, the archive as it was.
TEST_F(ArticleCard, ANumberSetByCodeThatTheSaveCannotReadIsToldNamingItsField)
{
    // The message must carry the caption seen on the card, which can differ from the control's
    // name: txtSottoscorta is told as "Avviso sottoscorta n.". These texts contain letters, which
    // the keys of the numeric fields would drop, so they are set directly.
    const struct {
        const char* field;
        const char* caption;
        const char* set;
    } cases[] = {
        {"txtGiacenza", "Giacenza", "12a"},
        {"txtSottoscorta", "Avviso sottoscorta n.", "3 pezzi"},
        {"txtCosto", "Costo", "1,2,3"},
        {"txtValore", "Valore (costo x giacenza)", "7,5 euro"},
    };
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Giacenza", "5"}, {"Costo", "1,00"}})});
    const QByteArray before = archive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Loads the stored article again, so each round starts from good numbers and from a card
        // with a position.
        click("cmdPrimo");
        platform.dialogs.dropAnswers();
        const size_t shown = platform.dialogs.shown().size();
        control<QLineEdit>(QLatin1String(c.field))->setText(QLatin1String(c.set));
        platform.dialogs.answer(Dialogs::Answer::Ok);
        click("cmdSalva");
        ASSERT_EQ(platform.dialogs.shown().size(), shown + 1);
        const auto& box = platform.dialogs.shown().back();
        EXPECT_EQ(box.kind, Kind::Warning);
        EXPECT_EQ(box.text, UnreadableNumberMessage(QString::fromUtf8(c.caption), QLatin1String(c.set)));
        EXPECT_EQ(focused(), QLatin1String(c.field));
        EXPECT_EQ(text(QLatin1String(c.field)), QLatin1String(c.set));
        // The save would overwrite an existing record here, so the archive is compared with its
        // earlier bytes and not with an empty file.
        EXPECT_EQ(archive(), before);
        // Mended, so that the next command's door lets the clerk on.
        control<QLineEdit>(QLatin1String(c.field))->setText(QStringLiteral("1"));
    }
}

// A rate of "x" cannot be picked from the list, so it is brought in through the archive. The
// failed calculation resets both prices and the rate on the card and stops the save, so the record
// keeps its 10,00 and can be loaded again.
TEST_F(ArticleCard, AFailedPriceCalculationWarnsResetsAndStoresNothing)
{
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Prezzo", "10,00"}, {"PercIva", "x"}})});
    click("cmdPrimo");
    EXPECT_EQ(text("txtPercIva"), "x");
    const QByteArray before = archive();
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_TRUE(platform.dialogs.shown()[0].text.endsWith("prima di premere il pulsante Calcola."));
    EXPECT_EQ(text("txtPrezzo"), "0,00");
    EXPECT_EQ(text("txtPercIva"), "");
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "0,00");
    // The focus goes to the price with tax, the field whose calculation failed.
    EXPECT_EQ(focused(), "txtPrezzo_con_Iva");
    EXPECT_EQ(archive(), before);
}

TEST_F(ArticleCard, CalculationButtonsWorkOnTheCardOnly)
{
    // At 22,00 the first button goes from 10,00 to 10,00 x 1,22 = 12,20. The second goes the other
    // way, 24,40 / 1,22 = 20,00, and leaves the price with tax as typed.
    setText("txtPrezzo", "10,00");
    control<ComboEdit>("txtPercIva")->setSelectedIndex(0);
    click("btnCalcola");
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "12,20");
    setText("txtPrezzo_con_Iva", "24,40");
    click("btnScorpora");
    EXPECT_EQ(text("txtPrezzo"), "20,00");
    EXPECT_EQ(text("txtPrezzo_con_Iva"), "24,40");
    setText("txtCosto", "2,50");
    // A negative stock is accepted and gives a negative value: 2,50 x -3 = -7,50.
    setText("txtGiacenza", "-3");
    click("btnValore");
    EXPECT_EQ(text("txtValore"), "-7,50");
    // A cost it cannot read is told naming it, and the card keeps all three.
    setText("txtCosto", "abc");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("btnValore");
    EXPECT_EQ(platform.dialogs.texts().value(0), UnreadableNumberMessage(QStringLiteral("Costo"), QStringLiteral("abc")));
    EXPECT_EQ(text("txtCosto"), "abc");
    EXPECT_EQ(text("txtGiacenza"), "-3");
    EXPECT_EQ(text("txtValore"), "-7,50");
    setText("txtCosto", "2,50");
    setText("txtPrezzo_con_Iva", ",,");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("btnScorpora");
    // Both price buttons warn with a text of their own, told apart by the button named at the end:
    // "Scorpora" here, "Calcola" when the other calculation fails.
    EXPECT_TRUE(platform.dialogs.texts().value(1).endsWith("prima di premere il pulsante Scorpora."));
    EXPECT_TRUE(archive().isEmpty());
}

TEST_F(ArticleCard, ExitRulesCompleteAmountsAndWholeNumbers)
{
    // Pairs of typed and completed text: missing decimals are added, a third one is rounded (3,456
    // to 3,46), and a blank field or a lone comma becomes zero.
    const std::pair<const char*, const char*> amounts[] = {
        {"12,5", "12,50"}, {"7", "7,00"}, {"3,456", "3,46"}, {"", "0,00"}, {",", "0,00"}};
    for (const auto& [typed, shown] : amounts) {
        typeInto("txtCosto", QString::fromUtf8(typed));
        leave("txtCosto");
        EXPECT_EQ(text("txtCosto"), QString::fromUtf8(shown)) << typed;
    }
    typeInto("txtGiacenza", "");
    leave("txtGiacenza");
    EXPECT_EQ(text("txtGiacenza"), "0");
    // This check comes before the field is left, so it is the keys themselves that are filtered:
    // the "x" is dropped and "15" remains.
    typeInto("txtGiacenza", "1x5");
    EXPECT_EQ(text("txtGiacenza"), "15");
    // The point is dropped and not taken as a decimal mark, so "1.5" reads as 15. The comma is the
    // decimal mark.
    typeInto("txtCosto", "1.5");
    EXPECT_EQ(text("txtCosto"), "15");
    // The description refuses "&", while the notes take it: the first saving test stores "&
    // accettato".
    typeInto("txtDescrizione", "a&b");
    EXPECT_EQ(text("txtDescrizione"), "ab");
}

TEST_F(ArticleCard, EnterGoesThroughTheFieldsInOrderAndRoundToTheCode)
{
    // The code stands at both ends of the list, so the last step of the loop also checks the way
    // from the notes back to the start. A field added to the card needs its place here.
    const char* order[] = {"txtCodice",      "txtTipologia", "txtMarca",      "txtModello",
                           "txtDescrizione", "txtAccessori", "txtFornitore",  "txtRecapiti",
                           "txtData",        "txtDocumento", "txtOrdine",     "txtGiacenza",
                           "txtSottoscorta", "txtCosto",     "txtValore",     "txtPrezzo",
                           "txtPercIva",     "txtPrezzo_con_Iva", "txtCollocazione", "txtNote",
                           "txtCodice"};
    control("txtCodice")->setFocus();
    for (int i = 0; i + 1 < int(std::size(order)); ++i) {
        ASSERT_EQ(focused(), QLatin1String(order[i]));
        // The key goes to whatever has the focus, not to a named control; a wrong step is caught
        // by the check at the start of the next turn.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(focused(), "txtCodice");
    // Passing through blank and untouched fields runs their exit rules without a warning.
    EXPECT_TRUE(platform.dialogs.shown().empty());
}

TEST_F(ArticleCard, TheRateIsPickedFromTheListOrEmptied)
{
    auto* rate = control<ComboEdit>("txtPercIva");
    // Entry 1 is 10,00. The "7" must leave it alone, because the rate is chosen from the list;
    // Delete is the way to a blank one.
    rate->setSelectedIndex(1);
    rate->setFocus();
    type(rate, "7");
    EXPECT_EQ(text("txtPercIva"), "10,00");
    QTest::keyClick(rate, Qt::Key_Delete);
    EXPECT_EQ(text("txtPercIva"), "");
}

TEST_F(ArticleCard, BrowsingShowsEveryFieldOfTheFixtureExactly)
{
    // Each field holds its own name, so two fields swapped on the way to the card would show, and
    // the "è" checks a letter outside ASCII. The rate gets 4,00, which the default list does not
    // offer: a stored rate must appear even so.
    ArticleRecord full;
    const RecordLayout& layout = ArticleRecord::Layout();
    for (const FieldSpec& f : layout.fields())
        full.setText(f.name, f.name == QLatin1String("PercIva") ? QStringLiteral("4,00") : f.name + QStringLiteral(" è"));
    writeArchive({Article({{"Codice", "PRIMO"}}), full, Article({{"Codice", "TERZO"}})});

    click("cmdUltimo");
    EXPECT_EQ(text("txtCodice"), "TERZO");
    EXPECT_EQ(text("lblPosizione"), "3");
    click("cmdIndietro");
    EXPECT_EQ(text("lblPosizione"), "2");
    // Controls() and the layout's fields run in parallel: the control at index i shows the field
    // at index i. A field added to one needs its partner at the same place in the other.
    for (size_t i = 0; i < layout.fields().size(); ++i)
        EXPECT_EQ(text(ArticleRecord::Controls()[i]), full.text(layout.fields()[i].name)) << i;
    EXPECT_EQ(text("txtPercIva"), "4,00");

    click("cmdAvanti");
    click("cmdAvanti"); // past the last: nothing changes
    EXPECT_EQ(text("lblPosizione"), "3");
    click("cmdPrimo");
    // Going back from the first article stays there, as going forward from the last does.
    click("cmdIndietro");
    EXPECT_EQ(text("lblPosizione"), "1");
    EXPECT_EQ(text("txtCodice"), "PRIMO");
    EXPECT_EQ(text("txtNote"), "");
    // "Nuovo" leaves the card without a position. From there both "Avanti" and "Indietro" go to
    // the first article, not to the last.
    click("cmdNuovo");
    EXPECT_EQ(text("lblPosizione"), "");
    click("cmdAvanti");
    EXPECT_EQ(text("lblPosizione"), "1");
    click("cmdNuovo");
    click("cmdIndietro");
    EXPECT_EQ(text("lblPosizione"), "1");
    EXPECT_TRUE(platform.dialogs.shown().empty());
}

TEST_F(ArticleCard, BrowsingAMissingArchiveCreatesItAndSaysItIsEmpty)
{
    // A position left from before has to be cleared as well, since the archive has no article it
    // could stand for.
    setText("lblPosizione", "4");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdAvanti");
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kEmpty}));
    EXPECT_EQ(text("lblPosizione"), "");
    // Browsing is enough to create the file, although nothing was saved.
    EXPECT_TRUE(QFile::exists(archivePath()));
}

TEST_F(ArticleCard, ABrowseThatFailsLeavesTheCardAsItWas)
{
    writeArchive({Article({{"Codice", "PRIMO"}})});
    setText("txtCodice", "mio");
    // The archive has one article, so 7 lies beyond its end. The step back is refused with the
    // position named, and is not brought into range. The text typed in the code survives because
    // the card is left alone when the reading fails.
    setText("lblPosizione", "7");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdIndietro");
    EXPECT_EQ(platform.dialogs.shown().at(0).kind, Kind::Warning);
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList({QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                          "La posizione \"7\" non corrisponde a nessuna scheda in archivio.")}));
    EXPECT_EQ(text("txtCodice"), "mio");
    EXPECT_EQ(text("lblPosizione"), "7");
}

TEST_F(ArticleCard, DuplicateDetachesAStoredCardWhichTheNextSaveAppends)
{
    // The card has no position yet, so there is nothing stored to duplicate and the button answers
    // with a warning.
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdDuplica");
    EXPECT_TRUE(platform.dialogs.texts().value(0).startsWith("Attenzione: la duplicazione di una scheda"));

    // The article carries both kinds of data: the attachment and folder texts, which the copy must
    // lose, and memOnde, which it must keep.
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"memOnde", "2027"}, {"lblFile01", "/a.pdf"},
                           {"lblCartella", "c"}, {"Giacenza", "3"}, {"Sottoscorta", "1"}})});
    click("cmdPrimo");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdDuplica");
    EXPECT_EQ(platform.dialogs.texts().value(1),
              "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine premere Salva "
              "per inserire la scheda in archivio.");
    // Clearing the position is what makes the next save append. The copy becomes article 2 and
    // article 1 stays in its place.
    EXPECT_EQ(text("lblPosizione"), "");
    EXPECT_EQ(text("lblFile01"), "");
    EXPECT_EQ(text("lblCartella"), "");
    EXPECT_EQ(text("memOnde"), "2027");
    EXPECT_EQ(text("txtCodice"), "A1");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(text("lblPosizione"), "2");
    EXPECT_EQ(stored(1).text(QStringLiteral("memOnde")), "2027");
    EXPECT_EQ(stored(1).text(QStringLiteral("lblFile01")), "");
}

// A card loaded through the search gets the focus back on the code with the code selected, and
// Duplica leaves it so: End, and the variant's code is typed at the end of the code.
TEST_F(ArticleCard, TheVariantOfADuplicatedCardIsTypedAfterTheCode)
{
    writeArchive({Article({{"Codice", "PN-20555R16-MI"}, {"Descrizione", "Pneumatico 205/55 R16"}})});
    // Collects the names of the modal windows opened by the click. The check after it asks for
    // exactly one, so a message or a second window on the way would fail the test.
    const QStringList opened = ModalsDuring([&] { click("cmdTrova"); }, [&](QWidget* modal) {
        auto* search = qobject_cast<TfrmTrovaMagazzino*>(modal);
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(WaitUntilActive(search)); // the card is not the active window while it loads
        search->btnCercaClick();
        DoubleClickLine(search, 0);
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaMagazzino")});
    // Focus and keys work on the active window, so the card has to be active again before either
    // is checked.
    ASSERT_TRUE(WaitUntilActive(card.get()));
    ASSERT_EQ(text("txtCodice"), "PN-20555R16-MI");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdDuplica");
    ASSERT_EQ(focused(), "txtCodice");
    EXPECT_EQ(control<QLineEdit>("txtCodice")->selectedText(), "PN-20555R16-MI");
    // End drops the selection and puts the caret after the last character. Without it the "-B"
    // would replace the selected code.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    type(QApplication::focusWidget(), QStringLiteral("-B"));
    EXPECT_EQ(text("txtCodice"), "PN-20555R16-MI-B");
}

TEST_F(ArticleCard, StockDialogChangesOnlyTheCardsStock)
{
    writeArchive({Article({{"Codice", "A1"}, {"Descrizione", "Vite"}, {"Costo", "2,00"}, {"Giacenza", "10"},
                           {"Valore", "20,00"}})});
    click("cmdPrimo");
    // Taken after loading and before the dialog, to prove that applying a new stock does not write
    // to the archive.
    const QByteArray before = archive();
    WhileModal([&] { click("btnAggiungi"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), " Aggiornamento giacenza");
        EXPECT_EQ(dialog->lblAggiunta->text(), "Quantità da aggiungere:");
        EXPECT_EQ(dialog->txtGiacenza->text(), "10");
        EXPECT_EQ(dialog->txtTotale->text(), "10");
        EXPECT_EQ(dialog->txtAggiunta->text(), "0");
        dialog->txtAggiunta->setText("5");
        // "Calcola totale" shows 10 + 5 = 15 and keeps the dialog open; the card changes with the
        // next button.
        dialog->btnTotale->click();
        EXPECT_EQ(dialog->txtTotale->text(), "15");
        dialog->btnAggiorna->click();
    });
    EXPECT_EQ(text("txtGiacenza"), "15");
    // At a stock of 15 the value would be 30,00, but the card keeps 20,00: the dialog hands over
    // the stock, and the value is worked out again by btnValore or by a save.
    EXPECT_EQ(text("txtValore"), "20,00");
    EXPECT_EQ(archive(), before);

    // Subtracting more than the stock, without "Calcola totale", still writes the total.
    setText("txtGiacenza", "3");
    WhileModal([&] { click("btnSottrai"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lblAggiunta->text(), "Quantità da sottrarre:");
        dialog->txtAggiunta->setText("5");
        dialog->btnAggiorna->click();
    });
    // The total is worked out when applying even if it was not asked for before: 3 - 5 = -2. The
    // save then stores the value 2,00 x -2 = -4,00.
    EXPECT_EQ(text("txtGiacenza"), "-2");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(stored(0).text(QStringLiteral("Giacenza")), "-2");
    EXPECT_EQ(stored(0).text(QStringLiteral("Valore")), "-4,00");

    // "Annulla" changes nothing; a blank stock starts the dialog from 0.
    setText("txtGiacenza", " ");
    WhileModal([&] { click("btnAggiungi"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmGiacenza*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->txtGiacenza->text(), "0");
        dialog->txtAggiunta->setText("9");
        dialog->btnChiudi->click();
    });
    // The 9 typed in the dialog is not taken. The blank stock on the card now reads "0", the same
    // number the dialog started from.
    EXPECT_EQ(text("txtGiacenza"), "0");
}

TEST_F(ArticleCard, StockDialogKeysTakeDigitsAndRestartPastSixteen)
{
    TfrmGiacenza dialog(card.get());
    // prepare() fills the dialog and has to come before it is shown. The starting stock "1" also
    // goes into the total, which is checked again at the end.
    dialog.prepare(StockChange::Add, QStringLiteral("1"));
    dialog.show();
    // Key events reach the field properly once the window is active, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtAggiunta->setFocus();
    dialog.txtAggiunta->clear();
    type(dialog.txtAggiunta, "12a3");
    EXPECT_EQ(dialog.txtAggiunta->text(), "123");
    // Sixteen characters is the most the field holds. The next key clears it and starts again, so
    // a 7 leaves "7".
    dialog.txtAggiunta->setText(QString(16, QLatin1Char('9')));
    dialog.txtAggiunta->end(false);
    type(dialog.txtAggiunta, "7");
    EXPECT_EQ(dialog.txtAggiunta->text(), "7");
    dialog.txtAggiunta->setText(QString(16, QLatin1Char('9')));
    // The restart comes before the character is judged: the "x" is refused, yet the sixteen digits
    // are gone and the field is blank.
    type(dialog.txtAggiunta, "x");
    EXPECT_EQ(dialog.txtAggiunta->text(), "");
    QTest::keyClick(dialog.txtAggiunta, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.btnTotale);
    // A stock it cannot read is told naming it; the dialog keeps what it showed.
    dialog.txtGiacenza->setText("abc");
    platform.dialogs.answer(Dialogs::Answer::Ok);
    // The return value tells the caller whether a total was obtained. On false neither the stock
    // nor the earlier total, still "1", has been touched.
    EXPECT_FALSE(dialog.btnTotaleClick());
    EXPECT_EQ(platform.dialogs.texts().value(0),
              UnreadableNumberMessage(QStringLiteral("Giacenza attuale"), QStringLiteral("abc")));
    EXPECT_EQ(dialog.txtGiacenza->text(), "abc");
    EXPECT_EQ(dialog.txtTotale->text(), "1");
    dialog.close();
}

TEST_F(ArticleCard, ExtraDataDialogShowsAndWritesBackTheFourTexts)
{
    // The card holds these texts in memConsumo, memAderenza, memRumore and memOnde, and the
    // dialog's fields 0 to 3 follow that order.
    setText("memConsumo", "10");
    setText("memOnde", "12/2027");
    WhileModal([&] { click("btnPneumatici"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmDatiPneumatici*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), " Altre informazioni");
        EXPECT_EQ(dialog->fields[0]->text(), "10");
        EXPECT_EQ(dialog->fields[3]->text(), "12/2027");
        EXPECT_EQ(dialog->focusWidget(), dialog->fields[0]);
        // The spaces are there to be trimmed on the way back: the card must show "120".
        dialog->fields[0]->setText("  120 ");
        dialog->fields[1]->setText("80");
        dialog->btnApplica->click();
    });
    EXPECT_EQ(text("memConsumo"), "120");
    EXPECT_EQ(text("memAderenza"), "80");
    EXPECT_EQ(text("memOnde"), "12/2027");
    WhileModal([&] { click("btnPneumatici"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmDatiPneumatici*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->fields[0]->setText("1");
        dialog->btnAnnulla->click();
    });
    // Closing with "Annulla" drops the "1", so the card keeps what the first dialog applied.
    EXPECT_EQ(text("memConsumo"), "120");
}

// The extra-data dialog writes into the card through the one writer into a caller: a card that
// lacks a control it names (a programming error, told by the error boundary) gets none of its
// values, and the dialog stays open with them.
TEST_F(ArticleCard, ADialogWhoseCardLacksAControlWritesNoneOfIt)
{
    for (const char* label : {"memConsumo", "memAderenza", "memRumore", "memOnde"})
        setText(label, "prima");
    // The last control the dialog names is no longer the card's under that name.
    card->findChild<QWidget*>(QStringLiteral("memOnde"))->setObjectName(QStringLiteral("memOndeAltrove"));
    // Noted inside the lambda, because the state of interest is the one right after "Applica".
    // "Annulla" then closes the dialog, which would otherwise keep the modal loop running.
    bool tyresOpen = false;
    WhileModal([&] { click("btnPneumatici"); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmDatiPneumatici*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (LineEdit* field : dialog->fields)
            field->setText(QStringLiteral("dopo"));
        dialog->btnApplica->click();
        tyresOpen = dialog->isVisible();
        dialog->btnAnnulla->click();
    });
    EXPECT_TRUE(tyresOpen);
    // These three controls exist and could have been written. That they still read "prima" shows
    // that the controls are all looked up before the first one is changed.
    for (const char* label : {"memConsumo", "memAderenza", "memRumore"})
        EXPECT_EQ(text(label), "prima") << label;
    EXPECT_EQ(platform.dialogs.texts().size(), 1); // the error boundary's report
}

TEST_F(ArticleCard, AttachmentsComeBackFromTheDialogUnderTheTagMagazzino)
{
    // Uses the second attachment and not the first, so a dialog that mixed up its rows would show
    // the path in the wrong field.
    setText("lblFile02", "/tmp/scheda.pdf");
    WhileModal([&] { click("cmdFile"); }, [&](QWidget* modal) {
        EXPECT_EQ(TextOf(modal->findChild<QWidget*>("lblMemory")).value_or(""), "magazzino");
        EXPECT_EQ(TextOf(modal->findChild<QWidget*>("txtFile02")).value_or(""), "/tmp/scheda.pdf");
        // The description is trimmed as it returns to the card.
        SetTextOf(modal->findChild<QWidget*>("txtDesc02"), "  Scheda tecnica ");
        modal->findChild<QPushButton*>("btnApplica")->click();
    });
    EXPECT_EQ(text("lblDesc02"), "Scheda tecnica");
}

TEST_F(ArticleCard, HelpAndHintsAndClosingToTheMainMenu)
{
    WhileModal([&] { click("cmdGuida"); }, [&](QWidget* modal) {
        EXPECT_EQ(TextOf(modal->findChild<QLabel*>()).has_value(), true);
        auto* title = modal->findChild<QLabel*>("lblTitolo");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "Applicazione Magazzino Prodotti e Servizi.");
        auto* body = modal->findChild<QPlainTextEdit*>("txtGuida");
        ASSERT_NE(body, nullptr);
        // Eleven blank lines separate twelve paragraphs; a paragraph added to the help text
        // changes this count.
        EXPECT_EQ(body->toPlainText().count("\n\n"), 11);
    });
    const std::pair<const char*, const char*> hints[] = {
        {"cmdWeb", "Visualizza l'inventario di magazzino con il valore totale degli articoli in giacenza."},
        {"cmdPDF", "Esporta la scheda in formato PDF."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"btnSottrai", "Aggiorna la giacenza sottraendo una certa quantità."},
    };
    card->resize(1000, 700); // the whole card in view, as on the shop's screen
    // Sends the move event straight to the control, so the test depends neither on where the real
    // pointer is nor on what covers the control.
    const auto moveOver = [](QWidget* target) {
        const QPointF centre = target->rect().center();
        QMouseEvent move(QEvent::MouseMove, centre, target->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    for (const auto& [name, hint] : hints) {
        moveOver(control(QLatin1String(name)));
        EXPECT_EQ(text("panInfo"), QString::fromUtf8(hint)) << name;
    }
    moveOver(control("sfoContainer"));
    EXPECT_EQ(text("panInfo"), "");
    // The backgrounds empty the status line: the sections and their pictures' grounds, the command
    // column, the decoration and its ground, the browse bar and the position.
    for (const char* background : {"sfoSezione01", "sfoSezione04", "sfoImmagine02", "sfoPulsanti", "imgDecorazione",
                                   "sfoDecorazione", "sfoScorrimento", "lblPosizione"}) {
        // Puts a hint on the line first. Without it the line would already be blank from the round
        // before, and the check would prove nothing.
        moveOver(control("cmdPDF"));
        QWidget* target = control(QLatin1String(background));
        const QPointF corner(target->width() - 3, 3); // clear of the controls standing on it
        QMouseEvent move(QEvent::MouseMove, corner, target->mapToGlobal(corner), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_EQ(text("panInfo"), "") << background;
    }

    // Leaving the card hides it and brings the main menu back to view.
    click("cmdEsci");
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(mainMenu.window.isVisible());
}

// Two articles of the same long brand, type and supplier: the browse to the second writes the texts
// the fields already hold, and each still shows its first character.
TEST_F(ArticleCard, BrowsingToTheSameLongTextsShowsEachFieldFromItsStart)
{
    // The text must be longer than the fields are wide, otherwise its start would be visible
    // wherever the caret stood.
    const char* brand = "Pneumatici stagionali per autovettura e SUV";
    writeArchive({Article({{"Codice", "PRIMO"}, {"Marca", brand}, {"Tipologia", brand}, {"Fornitore", brand}}),
                  Article({{"Codice", "SECONDO"}, {"Marca", brand}, {"Tipologia", brand}, {"Fornitore", brand}})});
    // From a card without a position the first press loads article 1 and the second article 2,
    // where the three texts are the same as before.
    for (const char* press : {"cmdAvanti", "cmdAvanti"}) {
        click(QLatin1String(press));
        for (const char* name : {"txtMarca", "txtTipologia", "txtFornitore"}) {
            auto* field = control<QLineEdit>(QLatin1String(name));
            // A line edit scrolls to keep its caret in view, and setText leaves the caret at the
            // end. Position 0 therefore stands for a text shown from its first character.
            EXPECT_EQ(field->cursorPosition(), 0) << name << " at " << text("lblPosizione").toStdString();
        }
    }
    EXPECT_EQ(text("txtCodice"), "SECONDO");
}

// The fields and buttons of the stock dialog stand below its title band and its gold line, and its
// buttons take the font of its captions.
TEST(StockDialog, ControlsStandBelowTheTitleBandInTheDialogsFont)
{
    // The dialog is made without a card and is not shown: positions and fonts are already settled
    // once it is built.
    TfrmGiacenza dialog;
    // y() counts from the top of the control's parent, so the comparison holds for controls placed
    // directly on the dialog. A new control of the dialog belongs in this list.
    for (QWidget* control : std::initializer_list<QWidget*>{dialog.txtGiacenza, dialog.lblAggiunta, dialog.txtAggiunta,
                                                            dialog.btnTotale, dialog.txtTotale, dialog.btnAggiorna,
                                                            dialog.btnChiudi})
        EXPECT_GE(control->y(), HeaderHeight + 3 + 6) << control->objectName().toStdString();
    for (QWidget* button : std::initializer_list<QWidget*>{dialog.btnTotale, dialog.btnAggiorna, dialog.btnChiudi})
        EXPECT_EQ(button->font(), dialog.lblAggiunta->font()) << button->objectName().toStdString();
}

// The longest value each amount, stock and code of the card takes is drawn whole, as loaded from
// the archive, the caret after it: part of a number would read as another number. Every amount the
// card stores (twelve whole digits and two decimals) and stocks of up to eight digits have the room
// in the fields' own font; a longer stock or code is drawn smaller.
TEST_F(ArticleCard, TheLongestValueOfEachAmountStockAndCodeIsDrawnWhole)
{
    // With ownFont false the font size is not checked, just that the text is whole. Several fields
    // appear twice: txtGiacenza takes fifteen digits and later eight, so a font made smaller for
    // the long number must grow back for the short one.
    const struct {
        const char* field;
        const char* text;
        bool ownFont;
    } longest[] = {
        {"txtCodice", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", false}, {"txtCodice", "PNE-101-55-R16-91H-XL-MMMMMMMM", false},
        {"txtCosto", "123456789012,34", true},                 {"txtValore", "999999999999,99", true},
        {"txtValore", "-99999999999,99", true},                {"txtPrezzo", "123456789012,34", true},
        {"txtPrezzo_con_Iva", "999999999999,99", true},        {"txtCosto", "1234567890,12", true},
        {"txtGiacenza", "999999999999999", false},             {"txtSottoscorta", "999999999999999", false},
        {"txtGiacenza", "99999999", true},                     {"txtSottoscorta", "-9999999", true},
    };
    // The usual size is read from a field that this test does not write to, so it cannot have been
    // changed by one of the long values.
    const int ownPixels = control<QLineEdit>(QStringLiteral("txtTipologia"))->font().pixelSize();
    for (const auto& c : longest) {
        auto* edit = control<QLineEdit>(QLatin1String(c.field));
        // Writes through FormControls and not with keys, so the key filters and exit rules play no
        // part and the text is drawn exactly as given.
        FormControls(card.get()).write({{QLatin1String(c.field), QLatin1String(c.text)}});
        EXPECT_TRUE(DrawnWhole(edit)) << c.field << " " << c.text;
        if (c.ownFont) {
            EXPECT_EQ(edit->font().pixelSize(), ownPixels) << c.field << " " << c.text << " drawn smaller";
        }
    }
}
