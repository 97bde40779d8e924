/*
 * Exercises the invoice window as a whole: start, settings file, closing, section tabs, reset,
 * typing rules and drawing. Tests write a settings file when they need one, open the window, act
 * on its controls by name and read back the screen, the file or the recorded dialogs. An answer
 * for a message box is queued before the action that raises it. Opening a tab has effects of its
 * own, such as emptying the summary or disabling the XML button, so the order of tab clicks and
 * preset values matters in many tests.
 */
#include "InvoiceWindowTestSupport.h"
#include "core/common/Numbers.h"

#include "core/storage/FileErrors.h"
#include "core/invoice/HeaderFields.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/WaitingPassOver.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/LineEdit.h"
#include "ui/invoice/FattureXML.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QFileInfo>
#include <QRadioButton>
#include <QMap>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cerrno>
#include <optional>

using namespace tavorin;
using tavorin::testing::InvoiceWindowTest;
using tavorin::testing::type;

namespace {

using InvoiceWindow = InvoiceWindowTest;

// The text controls of the issuer section that the first-start test walks through. The two option
// buttons of the section are missing because they have a checked state and are tested separately.
QStringList issuerControls()
{
    return {"txtDenominazioneDitta", "txtCognomeDitta", "txtNomeDitta", "txtIdCodiceDitta", "txtCodFiscDitta",
            "txtRegimeFiscaleDitta", "txtIndirizzoDitta", "txtComuneDitta", "txtCapDitta", "txtProvDitta",
            "txtTelefonoDitta", "txtEmailDitta", "txtUfficioDitta", "txtNumeroREADitta", "txtCapitaleSociale",
            "txtSocioUnico", "txtStatoLiquidazioneDitta"};
}

} // namespace

TEST_F(InvoiceWindow, FirstStartWithoutASettingsFile)
{
    // The window is built by hand here so that the text of the information bar can be read before
    // the window is shown.
    window = std::make_unique<TfrmFattureXML>();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
              QStringLiteral("Pronto per archiviare una nuova fattura..."));
    window->show();
    // Keyboard focus settles once the window is active; without the wait, the check of the focused
    // field below could run too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Tavorin - Gestione Fatture XML"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    // The tax regime is the one issuer field with a default; the other sixteen must be empty.
    for (const QString& name : issuerControls())
        EXPECT_EQ(text(name), name == QLatin1String("txtRegimeFiscaleDitta") ? QStringLiteral("RF01 - Regime Ordinario")
                                                                              : QString())
            << name.toStdString();
    EXPECT_TRUE(checked("optCognomeDitta"));
    EXPECT_FALSE(checked("optDenominazioneDitta"));
    EXPECT_EQ(text("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    EXPECT_EQ(text("txtDivisa"), QStringLiteral("EUR - Euro"));
    EXPECT_EQ(text("txtPaeseCliente"), QStringLiteral("IT - Italia"));
    EXPECT_EQ(text("txtNazioneCliente"), QStringLiteral("IT - Italia"));
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(text("txtData"), QString());
    EXPECT_EQ(text("lblPosizione"), QString());
    // With no file to read, the three configured rates fall back to 22, 10 and 5 per cent.
    EXPECT_EQ(QStringList({text("memIva01"), text("memIva02"), text("memIva03")}),
              QStringList({"22,00", "10,00", "5,00"}));
    EXPECT_EQ(window->openSection(), InvoiceSection::Issuer);
    EXPECT_EQ(focused(), QStringLiteral("txtDenominazioneDitta"));
    EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());

    // The defaults stand on screen; closing the untouched window makes no settings file.
    window->close();
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(InvoiceWindow, ShowsTheIssuerDataAndRatesOfTheSettingsFile)
{
    // The three rates cover three cases: "0,00" and an empty value are replaced by the defaults
    // 22,00 and 5,00, while 4,00 is kept.
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi & Figli Srl\r\nPartita Iva=01234567890\r\n"
                  "Regime Fiscale=RF02 - Regime Contribuenti minimi (art. 1, c. 96-117, L. 244/07)\r\n"
                  "Capitale Sociale=10000,00\r\nInserimento Xml=Affermativo\r\n"
                  "[Aliquote IVA]\r\nAliquota 1=0,00\r\nAliquota 2=4,00\r\nAliquota 3=\r\n");
    open();
    EXPECT_EQ(text("txtDenominazioneDitta"), QStringLiteral("Rossi & Figli Srl"));
    EXPECT_EQ(text("txtIdCodiceDitta"), QStringLiteral("01234567890"));
    EXPECT_EQ(text("txtRegimeFiscaleDitta"),
              QStringLiteral("RF02 - Regime Contribuenti minimi (art. 1, c. 96-117, L. 244/07)"));
    EXPECT_EQ(text("txtCapitaleSociale"), QStringLiteral("10000,00"));
    // "Affermativo" selects the company name; the first-start test shows that without the key the
    // surname and name are selected.
    EXPECT_TRUE(checked("optDenominazioneDitta"));
    EXPECT_FALSE(checked("optCognomeDitta"));
    ComboEdit* rate = window->goods()->rate(17);
    EXPECT_EQ(QStringList({rate->itemText(0), rate->itemText(1), rate->itemText(2)}),
              QStringList({"22,00", "4,00", "5,00"}));
    EXPECT_EQ(rate->count(), 3);
    // Filling the list selects nothing, so a new line starts without a rate.
    EXPECT_EQ(rate->currentIndex(), -1);
}

// The share capital still being typed when the window closes takes its exit rule before the issuer is
// written; one that cannot be read is told and keeps the window open, writing nothing.
TEST_F(InvoiceWindow, ClosingRunsTheTypedAmountsExitRuleBeforeItWritesTheIssuer)
{
    open();
    window->ShowSection(InvoiceSection::Issuer);
    LineEdit* capital = window->header("txtCapitaleSociale");
    capital->setFocus(Qt::TabFocusReason);
    // Two commas cannot be read as a number, so the exit rule has to refuse this text.
    type(capital, QStringLiteral("10,,5"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    control<QAbstractButton>("cmdEsci")->click();
    // The refusal's box appears once the focus change has been processed, so pending events must
    // run before the dialogs are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{UnreadableNumberMessage(QStringLiteral("Capitale sociale"), QStringLiteral("10,,5"))});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(setting("Ditta Emittente", "Capitale Sociale"), QStringLiteral("<none>"));

    // The new text has to replace the refused one, as the stored value shows. No answer is queued
    // this time, since the number is readable.
    type(capital, QStringLiteral("10000"));
    control<QAbstractButton>("cmdEsci")->click();
    EXPECT_FALSE(window->isVisible());
    // The exit rule also completes the amount: "10000" is stored as "10000,00".
    EXPECT_EQ(setting("Ditta Emittente", "Capitale Sociale"), QStringLiteral("10000,00"));
}

TEST_F(InvoiceWindow, AffermativoInLowerCaseChoosesSurnameAndName)
{
    // The value is compared with its capital letter, so the lower-case word counts as not set and
    // leads to the same choice as a missing key.
    writeSettings("[Ditta Emittente]\r\nInserimento Xml=affermativo\r\n");
    open();
    EXPECT_TRUE(checked("optCognomeDitta"));
    EXPECT_FALSE(checked("optDenominazioneDitta"));
}

// A new shop's folder holds no settings file: the window shows its own first regime, the clerk
// picks the shop's. Nobody else changed a regime the file never held, so the first "Esci" stores
// the clerk's without a question, and the next opening shows it.
TEST_F(InvoiceWindow, AFreshShopsFirstCloseStoresItsTaxRegimeWithoutAQuestion)
{
    ASSERT_FALSE(QFileInfo::exists(settingsPath()));
    open();
    ASSERT_EQ(window->header("txtRegimeFiscaleDitta")->text(), QStringLiteral("RF01 - Regime Ordinario"));
    window->header("txtRegimeFiscaleDitta")->setText(QStringLiteral("RF19 - Regime forfettario"));
    // Counting the boxes before and after the click tells whether closing raised one, whatever was
    // shown earlier.
    const size_t boxes = platform.dialogs.shown().size();
    control<QAbstractButton>("cmdEsci")->click();
    EXPECT_EQ(platform.dialogs.shown().size(), boxes) << "a question about a value no workstation changed";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("Ditta Emittente", "Regime Fiscale"), QStringLiteral("RF19 - Regime forfettario"));
    // Opening again reads the regime back from the file just written, not from the controls of the
    // closed window.
    open();
    EXPECT_EQ(window->header("txtRegimeFiscaleDitta")->text(), QStringLiteral("RF19 - Regime forfettario"));
}

// Another workstation keeps the settings file locked half a minute: "Esci" waits a few seconds,
// tells the file is busy and asks whether to close without the settings; "No" keeps the window as
// typed, and once the lock is gone "Esci" writes the clerk's value.
TEST_F(InvoiceWindow, AClosingThatMeetsAnotherWorkstationsLockTellsItIsBusyAndClosesLater)
{
    writeSettings("[Ditta Emittente]\r\nTelefono Preferenziale=051 1\r\n");
    open();
    window->header("txtTelefonoDitta")->setText(QStringLiteral("051 2"));
    // The lock is held longer than the window is willing to wait, so the save must give up rather
    // than succeed late. It is checked as held before the test relies on it.
    tavorin::testing::LockHeldElsewhere other(settingsPath(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    platform.dialogs.answer(Dialogs::Answer::No);
    const size_t boxes = platform.dialogs.shown().size();
    // Kept in an optional so that counting can be ended by hand, before the second close further
    // down.
    std::optional<tavorin::testing::WaitsCounted> waits(std::in_place);
    control<QAbstractButton>("cmdEsci")->click();
    // One wait of the press's patience, not the other workstation's whole stall.
    EXPECT_EQ(waits->begun(), 1);
    EXPECT_FALSE(waits->waiting());
    waits.reset();
    // Exactly one box, even though two things are told and one asked; this must stop the test on
    // failure, since the next line reads the last box.
    ASSERT_EQ(platform.dialogs.shown().size(), boxes + 1);
    EXPECT_EQ(platform.dialogs.shown().back().text,
              QStringLiteral("Attenzione: il file è in uso da un'altra postazione.\n\r\n\r"
                             "Impossibile scrivere il file \"%1\": %2.\n\n")
                      .arg(settingsPath(), BusyFileReason())
                  + CloseWithoutSavingQuestion());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->header("txtTelefonoDitta")->text(), QStringLiteral("051 2"));
    other.letGo(); // (a share whose locks are mandatory lets no one read the file before)
    // The refused close must have left the old number in the file.
    EXPECT_EQ(setting("Ditta Emittente", "Telefono Preferenziale"), QStringLiteral("051 1"));
    // No answer is queued for this second press: with the lock gone, the window has to close
    // without asking.
    control<QAbstractButton>("cmdEsci")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("Ditta Emittente", "Telefono Preferenziale"), QStringLiteral("051 2"));
}

TEST_F(InvoiceWindow, ClosingWritesTheIssuerDataAsShownAndReturnsToTheMainMenu)
{
    // A section that the issuer data does not belong to; its value must survive the rewriting of
    // the file.
    writeSettings("[Numerazione Fatture]\r\nInizio=7\r\n");
    open();
    // Surrounding blanks are to be trimmed on saving, while the long address in the next field
    // must reach the file at its full 150 characters.
    window->header("txtDenominazioneDitta")->setText(QStringLiteral("  Bianchi Snc "));
    window->header("txtEmailDitta")->setText(QString(150, QLatin1Char('e')));
    // The accented letter checks that the text survives being written to the file and read back.
    window->header("txtProvDitta")->setText(QStringLiteral("FC - Forlì-Cesena"));
    control<QRadioButton>("optDenominazioneDitta")->setChecked(true);
    control<QAbstractButton>("cmdEsci")->click();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(mainMenu.window.isVisible());
    EXPECT_EQ(setting("Ditta Emittente", "Denominazione Ditta"), QStringLiteral("Bianchi Snc"));
    EXPECT_EQ(setting("Ditta Emittente", "Email Preferenziale"), QString(150, QLatin1Char('e')));
    EXPECT_EQ(setting("Ditta Emittente", "Provincia Sede"), QStringLiteral("FC - Forlì-Cesena"));
    EXPECT_EQ(setting("Ditta Emittente", "Inserimento Xml"), QStringLiteral("Affermativo"));
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("7"));

    // The next showing starts from them, on a new invoice.
    window->header("txtNumero")->setText(QStringLiteral("00001"));
    window->show();
    EXPECT_EQ(text("txtDenominazioneDitta"), QStringLiteral("Bianchi Snc"));
    EXPECT_TRUE(checked("optDenominazioneDitta"));
    EXPECT_EQ(text("txtNumero"), QString());
}

// --- Sections

namespace {

// What one tab must lead to: its section, the control that gets the focus, and whether the
// blinking timer runs.
struct TabCase {
    const char* tab;
    InvoiceSection section;
    const char* focus;
    bool blinking;
};

class SectionTabs : public InvoiceWindow, public ::testing::WithParamInterface<TabCase> {};

} // namespace

TEST_P(SectionTabs, OpenTheirSectionAndFocusItsFirstControl)
{
    open();
    clickTab(QStringLiteral("04")); // blinking, so that the other tabs show they stop it
    clickTab(QString::fromLatin1(GetParam().tab));
    const QString open = QString::fromLatin1(GetParam().tab);
    // A tab is drawn by two pictures, red for the open section and blue for a closed one. Exactly
    // one of the two may be visible, and the panel follows the red one.
    for (const char* n : {"01", "02", "03", "04", "05", "06"}) {
        const bool isOpen = open == QLatin1String(n);
        EXPECT_EQ(control(QStringLiteral("panSezione") + n)->isVisible(), isOpen) << n;
        EXPECT_EQ(control(QStringLiteral("btnSezioneRed_") + n)->isVisible(), isOpen) << n;
        EXPECT_EQ(control(QStringLiteral("btnSezioneBlu_") + n)->isVisible(), !isOpen) << n;
    }
    EXPECT_EQ(window->openSection(), GetParam().section);
    EXPECT_EQ(focused(), QString::fromLatin1(GetParam().focus));
    EXPECT_EQ(window->timer()->isActive(), GetParam().blinking);
}

// The numbers in the control names do not follow the order on screen: "06" is the other data,
// which stands between "03" and "04".
INSTANTIATE_TEST_SUITE_P(Tabs, SectionTabs, ::testing::Values(
    TabCase{"01", InvoiceSection::Issuer, "txtDenominazioneDitta", false},
    TabCase{"02", InvoiceSection::Customer, "txtDenominazioneCliente", false},
    TabCase{"03", InvoiceSection::Goods, "txtQuant01", false},
    TabCase{"04", InvoiceSection::Summary, "btnRiepilogo", true},
    TabCase{"05", InvoiceSection::Xml, "btnControlloDati", false},
    TabCase{"06", InvoiceSection::OtherData, "txtCausale", false}));

// A tab focuses its section's first field with its text selected, as any focus given by the
// program: what is typed replaces the cause written earlier.
TEST_F(InvoiceWindow, ATabFocusesItsFirstFieldWithItsTextSelected)
{
    open();
    window->header("txtCausale")->setText(QStringLiteral("Acconto"));
    clickTab(QStringLiteral("06"));
    ASSERT_EQ(focused(), QStringLiteral("txtCausale"));
    // Types into whatever has the focus instead of focusing the field again, since a second
    // setFocus could itself change the selection under test.
    type(QApplication::focusWidget(), QStringLiteral("Saldo"));
    EXPECT_EQ(text("txtCausale"), QStringLiteral("Saldo"));
}

TEST_F(InvoiceWindow, TheTabsStandWithTheOtherDataFourthAndShowTheirHints)
{
    open();
    QList<int> lefts;
    // Collected in the expected reading order; if the positions come out sorted, the tabs stand in
    // that order from left to right.
    for (const char* n : {"01", "02", "03", "06", "04", "05"})
        lefts << control(QStringLiteral("btnSezioneBlu_") + n)->x();
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
    QTest::mouseMove(control(QStringLiteral("btnSezioneBlu_06")));
    EXPECT_EQ(text("panInfo"), QStringLiteral("Visualizza la sezione relativa ad altri dati facoltativi."));
    // Moving the mouse onto an empty part of the panel must take the tab's hint away again.
    QTest::mouseMove(control(QStringLiteral("panSezione01")), QPoint(5, 400));
    EXPECT_EQ(text("panInfo"), QString());
}

// The six tabs title their sections in capitals of one size, each whole inside its tab (a long title
// goes on two lines). Measured on the pictures drawn four times larger: the white title rows right of
// the number's disc form one run per line of capitals, as tall as any other tab's.
TEST_F(InvoiceWindow, TheSixTabsTitleTheirSectionsInOneSize)
{
    open();
    constexpr int scale = 4;
    // Keyed by picture name, so that the blue and the red picture of a tab are measured apart.
    QMap<QString, QList<int>> lineHeights;
    for (const char* n : {"01", "02", "03", "04", "05", "06"}) {
        for (const QString& colour : {QStringLiteral("Blu_"), QStringLiteral("Red_")}) {
            const QString name = QStringLiteral("btnSezione") + colour + QLatin1String(n);
            QWidget* picture = control(name);
            QImage tab(picture->size() * scale, QImage::Format_ARGB32);
            // Black under the drawing keeps any part the picture leaves unpainted from being
            // counted as white lettering.
            tab.fill(Qt::black);
            QPainter painter(&tab);
            painter.scale(scale, scale);
            // The widget is drawn through a painter that is already scaled, instead of enlarging a
            // finished picture, so letter heights can be measured to a quarter of a pixel.
            picture->render(&painter);
            painter.end();
            // Scans a row from a quarter of the width, past the number's disc, to 24 enlarged
            // pixels before the right edge. The limit of 235 accepts slightly blended white and
            // rejects the coloured ground.
            const auto whiteRow = [&tab](int y) {
                for (int x = tab.width() / 4; x < tab.width() - 6 * scale; ++x) {
                    const QColor c = tab.pixelColor(x, y);
                    if (c.red() > 235 && c.green() > 235 && c.blue() > 235)
                        return true;
                }
                return false;
            };
            const int edge = 2 * scale; // the tab's outline
            // White lettering on either of these border rows would mean that a title is cut off.
            EXPECT_FALSE(whiteRow(edge) || whiteRow(tab.height() - edge)) << name.toStdString() << " cut at its edge";
            int run = 0;
            for (int y = edge; y < tab.height() - edge; ++y) {
                if (whiteRow(y)) {
                    ++run;
                } else if (run > 0) {
                    // A dark row ends a line of capitals. With white on rows 40 to 75 and again on
                    // rows 90 to 125, the picture yields two heights of 36.
                    lineHeights[name].append(run);
                    run = 0;
                }
            }
            // Stops the test when no lettering was found; this also guarantees that the search for
            // the smallest and largest height below has values to work on.
            ASSERT_FALSE(lineHeights[name].isEmpty()) << name.toStdString();
        }
    }
    QList<int> all;
    for (const QList<int>& heights : lineHeights)
        all += heights;
    const auto [low, high] = std::minmax_element(all.cbegin(), all.cend());
    // Two enlarged rows are half a pixel on screen, which leaves room for rounding but not for a
    // different font size.
    EXPECT_LE(*high - *low, 2) << "capitals from " << *low / double(scale) << " to " << *high / double(scale)
                               << " pixels high";
    // Equal heights alone would also hold for tiny titles, so the smallest must be at least 32
    // enlarged rows, or 8 pixels.
    EXPECT_GE(*low, 8 * scale) << "titles readable";
}

TEST_F(InvoiceWindow, TheSummaryTabEmptiesTheSummaryAndMakesTheIconBlink)
{
    open();
    // The same figure goes into computed fields and into a reference typed by the user, to tell
    // apart what opening the tab clears and what it keeps.
    for (const char* name : {"repIva01", "repImponibile02", "repImposta03", "repImponibileN4", "RepRife01"})
        control<QLineEdit>(name)->setText(QStringLiteral("9,99"));
    for (const char* name : {"txtTotImponibile", "txtTotImposta", "txtTotDocumento"})
        control<QLabel>(name)->setText(QStringLiteral("9,99"));
    clickTab("04");
    for (const char* name : {"repIva01", "repImponibile02", "repImposta03", "repImponibileN4"})
        EXPECT_EQ(text(name), QString()) << name;
    // Totals and the rate and tax cells of the nature rows show dashes instead of becoming empty,
    // so the two groups are checked separately.
    for (const char* name : {"txtTotImponibile", "txtTotImposta", "txtTotDocumento", "repImpostaN1", "repIvaN7"})
        EXPECT_EQ(text(name), QStringLiteral("---")) << name;
    EXPECT_EQ(text("repEsenzN3"), QStringLiteral("N3"));
    // The reference is the user's own text, not a computed figure, and must outlast the clearing.
    EXPECT_EQ(text("RepRife01"), QStringLiteral("9,99"));

    EXPECT_EQ(window->timer()->interval(), 500);
    auto* icon = control("icoControlloDati");
    const bool before = icon->isVisible();
    // Waits for a change from the state noted before, since the icon may be in either phase. At
    // one tick per 500 ms, two seconds leave room for several ticks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon->isVisible() != before; }, 2000));
    clickTab("01");
    EXPECT_FALSE(window->timer()->isActive());
}

namespace {

// Issuer tax code and invoice number as entered, followed by the two transmission fields that
// opening tab 05 must derive from them.
struct TransmissionCase {
    const char* codFisc;
    const char* number;
    const char* codFiscTra;
    const char* progressivo;
};

class TransmissionTab : public InvoiceWindow, public ::testing::WithParamInterface<TransmissionCase> {};

} // namespace

TEST_P(TransmissionTab, FillsTheTransmissionFieldsAndDisablesTheXmlFile)
{
    open();
    window->header("txtCodFiscDitta")->setText(QString::fromLatin1(GetParam().codFisc));
    window->header("txtNumero")->setText(QString::fromLatin1(GetParam().number));
    // An old value is placed first, so the test shows that opening the tab overwrites it, even
    // with nothing when the invoice number is empty.
    window->header("txtProgressivo")->setText(QStringLiteral("99999"));
    // Enabled by hand, because the button starts out disabled and the effect of the tab would
    // otherwise be invisible.
    control<QPushButton>("btnCreaXML")->setEnabled(true);
    clickTab("05");
    EXPECT_EQ(text("txtCodFiscTra"), QString::fromLatin1(GetParam().codFiscTra));
    EXPECT_EQ(text("txtProgressivo"), QString::fromLatin1(GetParam().progressivo));
    EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());
}

// The tax code is trimmed, and the last five characters of the number are taken: "2024000123"
// gives "00123". A shorter number such as "42" is not padded.
INSTANTIATE_TEST_SUITE_P(Numbers, TransmissionTab, ::testing::Values(
    TransmissionCase{" RSSMRA80A01H501U ", "00042", "RSSMRA80A01H501U", "00042"},
    TransmissionCase{"01234567890", "42", "01234567890", "42"},
    TransmissionCase{"X", "2024000123", "X", "00123"},
    TransmissionCase{"", "", "", ""}));

TEST_F(InvoiceWindow, TheGoodsTabShowsTheFirstPageAndRefillsTheRates)
{
    open();
    clickTab("03");
    // Three steps from page 1 lead to page 4, away from the state the tab must restore.
    for (int i = 0; i < 3; ++i)
        window->goods()->nextButton()->click();
    EXPECT_EQ(window->goods()->currentPage(), 4);
    // The rate is entered with blanks around it; the lists must offer it trimmed, as "21,00".
    window->goods()->configuredRate(0)->setText(QStringLiteral(" 21,00 "));
    // The lists are refilled on opening the goods section, so the test has to leave it and come
    // back.
    clickTab("01");
    clickTab("03");
    EXPECT_EQ(window->goods()->currentPage(), 1);
    EXPECT_EQ(text("lblScorri"), QStringLiteral("-----  Linee da 1 a 10  -----"));
    EXPECT_FALSE(window->goods()->previousButton()->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("txtQuant01"));
    EXPECT_EQ(window->goods()->rate(50)->itemText(0), QStringLiteral("21,00"));
}

// --- New invoice

TEST_F(InvoiceWindow, ResetPutsTheNewInvoiceState)
{
    open();
    GoodsLineGrid* goods = window->goods();
    // Marks fields that the reset must empty, and txtCodFiscTra, which it must leave alone.
    for (const char* name : {"txtNumero", "txtData", "txtDenominazioneCliente", "txtProvCliente", "txtCausale",
                             "txtDataDDT", "txtAnnotazioni", "txtCodFiscTra"})
        window->header(QString::fromLatin1(name))->setText(QStringLiteral("x"));
    window->header("txtTipoDocumento")->setText(QStringLiteral("TD04 - Nota di credito"));
    window->header("txtPaeseCliente")->setText(QStringLiteral("DE - Germania"));
    window->header("txtDenominazioneDitta")->setText(QStringLiteral("Rossi Srl"));
    // An emptied regime gets the default back; the next test covers a regime that is filled.
    window->header("txtRegimeFiscaleDitta")->setText(QString());
    goods->edit(GoodsLineGrid::Quantity, 50)->setText(QStringLiteral("2,00"));
    goods->rate(12)->setText(QStringLiteral("22,00"));
    goods->edit(GoodsLineGrid::LineTotal, 1)->setText(QStringLiteral("12,20"));
    goods->totalLabel()->setText(QStringLiteral("12,20"));
    control<QComboBox>("RepEsigibilita02")->setCurrentIndex(1);
    control<QLineEdit>("RepRifeN7")->setText(QStringLiteral("art. 10"));
    control<QLabel>("lblFile02")->setText(QStringLiteral("/tmp/a.pdf"));
    control<QLabel>("lblPosizione")->setText(QStringLiteral("3"));
    // Setting a box from code does not move its partner, so both boxes of the two pairs are put by
    // hand into the opposite of a new invoice's state.
    for (const char* name : {"chkSaldata", "chkCognomeCliente", "chkCodiceDest"})
        control<QCheckBox>(name)->setChecked(true);
    for (const char* name : {"chkDenominazioneCliente", "chkPecDest"})
        control<QCheckBox>(name)->setChecked(false);
    // Two steps from the first page lead to page 3, the page checked at the very end.
    clickTab("03");
    goods->nextButton()->click();
    goods->nextButton()->click();
    clickTab("04");
    // Written after the click on tab 04, because opening that section empties the summary. The XML
    // button is enabled after the last tab click for a similar reason.
    control<QLineEdit>("repImponibile01")->setText(QStringLiteral("10,00"));
    control<QPushButton>("btnCreaXML")->setEnabled(true);

    window->ResetInvoiceForm();

    EXPECT_EQ(text("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    EXPECT_EQ(text("txtPaeseCliente"), QStringLiteral("IT - Italia"));
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), QStringLiteral("RF01 - Regime Ordinario"));
    EXPECT_EQ(text("txtDenominazioneDitta"), QStringLiteral("Rossi Srl"));
    for (const char* name : {"txtNumero", "txtData", "txtDenominazioneCliente", "txtProvCliente", "txtCausale",
                             "txtDataDDT", "txtAnnotazioni", "RepEsigibilita02", "RepRifeN7", "lblFile02",
                             "lblPosizione", "txtQuant50", "txtPercIva12", "txtPrezzoTot01"})
        EXPECT_EQ(text(name), QString()) << name;
    // The transmission code and the summary figures are left standing by the reset; opening tab 05
    // or tab 04 renews them.
    EXPECT_EQ(text("txtCodFiscTra"), QStringLiteral("x"));
    EXPECT_EQ(text("repImponibile01"), QStringLiteral("10,00"));
    for (const char* name : {"lblTotFattura", "lblAllImponibile", "lblAllImposta"})
        EXPECT_EQ(text(name), QStringLiteral("---")) << name;
    EXPECT_FALSE(checked("chkSaldata"));
    // The new invoice starts with the company name and the certified mail box ticked, and with
    // their partners unticked.
    EXPECT_TRUE(checked("chkDenominazioneCliente"));
    EXPECT_FALSE(checked("chkCognomeCliente"));
    EXPECT_TRUE(checked("chkPecDest"));
    EXPECT_FALSE(checked("chkCodiceDest"));
    EXPECT_EQ(window->openSection(), InvoiceSection::Issuer);
    EXPECT_FALSE(window->timer()->isActive());
    EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled()); // a new invoice needs its own data check
    EXPECT_EQ(focused(), QStringLiteral("txtDenominazioneDitta"));
    EXPECT_EQ(goods->currentPage(), 3); // the closed goods section keeps its page until it is opened
}

TEST_F(InvoiceWindow, ResetKeepsAChosenTaxRegime)
{
    open();
    // A regime that is filled belongs to the issuer and not to the invoice, so the reset must not
    // put RF01 in its place.
    window->header("txtRegimeFiscaleDitta")->setText(QStringLiteral("RF19 - Regime forfettario"));
    window->ResetInvoiceForm();
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), QStringLiteral("RF19 - Regime forfettario"));
}

TEST_F(InvoiceWindow, RateListsOfferTheConfiguredRatesAndKeepEachLinesRate)
{
    // Two equal rates are deliberate: the list has to keep both entries, so that position and
    // configured rate stay matched.
    writeSettings("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=22,00\r\nAliquota 3=4,00\r\n");
    open();
    ComboEdit* rate = window->goods()->rate(3);
    // A rate that is in no list. Refilling must neither clear it nor replace it with an entry, and
    // the index stays at -1.
    rate->setText(QStringLiteral("7,50"));
    window->FillVatRateLists();
    EXPECT_EQ(rate->text(), QStringLiteral("7,50"));
    EXPECT_EQ(QStringList({rate->itemText(0), rate->itemText(1), rate->itemText(2)}),
              QStringList({"22,00", "22,00", "4,00"}));
    EXPECT_EQ(rate->currentIndex(), -1);
}

// --- Header input rules

namespace {

// Text typed key by key into a header field and what the field's rules leave of it. UTF-16
// literals are used because many of the characters lie outside ASCII.
struct TypingCase {
    const char* control;
    const char16_t* typed;
    const char16_t* shown;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.control; }

class HeaderTyping : public InvoiceWindow, public ::testing::WithParamInterface<TypingCase> {};

} // namespace

TEST_P(HeaderTyping, KeepsWhatTheFieldsRulesLetThrough)
{
    open();
    const HeaderField* field = FindHeaderField(QString::fromLatin1(GetParam().control));
    ASSERT_NE(field, nullptr);
    // A field that belongs to a section can take the focus once that section is shown. The section
    // is optional in the field table, so it is tested before use.
    if (field->section)
        window->ShowSection(*field->section);
    LineEdit* edit = window->header(field->control);
    edit->setFocus();
    type(edit, QString::fromUtf16(GetParam().typed));
    EXPECT_EQ(edit->text(), QString::fromUtf16(GetParam().shown));
}

// In "Caffè & latte <1/2>" the letter "è" and the signs are dropped, but both blanks around "&"
// stay, hence the double space. "m1ix" loses its digit, turns to capitals and stops at two
// letters: "MI". Thirteen digits are cut to eleven in txtIdCodiceDitta, and twenty to fifteen in
// the capital. The rules differ by field: "&" is kept in the customer's name but not in
// txtCausale.
INSTANTIATE_TEST_SUITE_P(Fields, HeaderTyping, ::testing::Values(
    TypingCase{"txtCausale", u"Caffè & latte <1/2>", u"Caff  latte 12"},
    TypingCase{"txtDenominazioneCliente", u"Rossi & Figli", u"Rossi & Figli"},
    TypingCase{"txtAnnotazioni", u"5° piano £", u"5° piano "},
    TypingCase{"txtCausale", u"5° ÉÑç", u"5 "},
    TypingCase{"txtCognomeCliente", u"ãß§Ø#%@\"'", u"ãß§Ø#%@\"'"},
    TypingCase{"txtCapCliente", u"4a7 1.2-15", u"47121"},
    TypingCase{"txtCodFiscCliente", u"rss mra-80", u"RSSMRA80"},
    TypingCase{"txtIdCodiceCliente", u"de 123", u"DE123"},
    TypingCase{"txtEmailDitta", u" Info@Rossi.IT ", u"Info@Rossi.IT"},
    TypingCase{"txtProvCliente", u"m1ix", u"MI"},
    TypingCase{"txtNumero", u"fa-2024/1", u"FA20241"},
    TypingCase{"txtIdCodiceDitta", u"0123456789012", u"01234567890"},
    TypingCase{"txtImportoBollo", u"2.00,5-", u"200,5"},
    TypingCase{"txtCodFiscTra", u"abc 1", u"ABC1"},
    TypingCase{"txtCapitaleSociale", u"12345678901234567890", u"123456789012345"}));

TEST_F(InvoiceWindow, ABlankTypedBetweenTwoCharactersOfACodeStays)
{
    open();
    window->ShowSection(InvoiceSection::Customer);
    LineEdit* edit = window->header("txtIdCodiceCliente");
    edit->setFocus();
    type(edit, QStringLiteral("DE123"));
    // In the typing table a blank at the end of a code disappears at once, so "de 123" becomes
    // "DE123". Here the cursor stands between "E" and "1", and the blank has to stay.
    edit->setCursorPosition(2);
    type(edit, QStringLiteral(" "));
    EXPECT_EQ(edit->text(), QStringLiteral("DE 123"));
}

TEST_F(InvoiceWindow, APasteIntoFreeTextIsUnfilteredWhileCodeFieldsRefuseIt)
{
    open();
    // Contains characters that typing into txtCausale would drop, so an unchanged result shows
    // that the paste skips the key rules.
    QApplication::clipboard()->setText(QStringLiteral("Caffè <b> & più"));
    window->ShowSection(InvoiceSection::OtherData);
    LineEdit* causale = window->header("txtCausale");
    causale->setFocus();
    QTest::keyClick(causale, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(causale->text(), QStringLiteral("Caffè <b> & più"));

    // Digits that the postcode field accepts when typed: if it stays empty, the paste itself was
    // refused and not its content.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    window->ShowSection(InvoiceSection::Customer);
    for (const char* name : {"txtCapCliente", "txtCodFiscCliente", "txtProvCliente"}) {
        LineEdit* edit = window->header(QString::fromLatin1(name));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The second shortcut for pasting has to be refused as well.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), QString()) << name;
    }
    window->ShowSection(InvoiceSection::OtherData);
    LineEdit* amount = window->header("txtImportoPagamento");
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), QString());
}

TEST_F(InvoiceWindow, TextWrittenByTheSystemIsNeverCutNorRewritten)
{
    open();
    window->ShowSection(InvoiceSection::Customer);
    LineEdit* province = window->header("txtProvCliente");
    // Six characters in a field that stops typing at two: the limit binds the user's keys, not
    // text set by the program.
    province->setText(QStringLiteral("Milano"));
    LineEdit* code = window->header("txtCodFiscCliente");
    code->setText(QStringLiteral("rssmra80a01h501u "));
    EXPECT_EQ(province->text(), QStringLiteral("Milano"));
    EXPECT_EQ(code->text(), QStringLiteral("rssmra80a01h501u "));
    province->setFocus();
    // Puts the cursor at the end and drops the selection that comes with the focus; otherwise the
    // typed letter would replace the whole text.
    province->end(false);
    type(province, QStringLiteral("x"));
    // With the text already over the limit, a further letter is refused and the excess is not
    // trimmed away.
    EXPECT_EQ(province->text(), QStringLiteral("Milano"));
}

namespace {

// The pair holds the entered text and the text expected on leaving; a null second part marks an
// entry that must be refused.
class AmountExit : public InvoiceWindow, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

} // namespace

TEST_P(AmountExit, LeavingAMoneyFieldRoundsItToTwoDecimals)
{
    open();
    window->ShowSection(InvoiceSection::OtherData);
    LineEdit* amount = window->header("txtImportoPagamento");
    amount->setFocus();
    amount->setText(QString::fromLatin1(GetParam().first));
    // An answer is queued just for the refused entries, since the accepted ones must not raise a
    // box.
    if (!GetParam().second)
        platform.dialogs.answer(Dialogs::Answer::Ok);
    QTest::keyClick(amount, Qt::Key_Tab);
    QCoreApplication::processEvents(); // a refusal's box comes once the focus has settled
    if (GetParam().second) {
        EXPECT_EQ(focused(), QStringLiteral("txtIBAN"));
        EXPECT_EQ(amount->text(), QString::fromLatin1(GetParam().second));
        EXPECT_EQ(platform.dialogs.shown().size(), 0u);
        return;
    }
    // A text that cannot be read is told, naming the field, and stays with the focus.
    EXPECT_EQ(focused(), QStringLiteral("txtImportoPagamento"));
    EXPECT_EQ(amount->text(), QString::fromLatin1(GetParam().first));
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: il valore \"%1\" indicato in \"Importo\" non è un numero valido."
                                         "\n\r\n\rCorreggere il valore oppure cancellarlo.")
                              .arg(QString::fromLatin1(GetParam().first))});
}

// Halves round up, so "12,345" becomes "12,35", and ",5" gains its zero. Blanks count as empty and
// not as 0,00. The comma is the decimal sign, so "1.5" is refused. The refused pairs name their
// types because nullptr alone would make a different pair type.
INSTANTIATE_TEST_SUITE_P(Texts, AmountExit, ::testing::Values(
    std::pair{"7", "7,00"}, std::pair{",5", "0,50"}, std::pair{"1,999", "2,00"}, std::pair{"12,345", "12,35"},
    std::pair{"", ""}, std::pair{"   ", ""}, std::pair<const char*, const char*>{"1,2,3", nullptr},
    std::pair<const char*, const char*>{"1.5", nullptr}));

TEST_F(InvoiceWindow, TheFocusedHeaderEditIsYellowAndTheOthersAliceBlue)
{
    open();
    window->ShowSection(InvoiceSection::OtherData);
    LineEdit* causale = window->header("txtCausale");
    LineEdit* bollo = window->header("txtImportoBollo");
    causale->setFocus();
    type(causale, QStringLiteral("Acconto"));
    QTest::keyClick(causale, Qt::Key_Return); // nothing happens
    EXPECT_EQ(causale->text(), QStringLiteral("Acconto"));
    EXPECT_EQ(focused(), QStringLiteral("txtCausale"));
    // Samples the background near the top right corner, inside the border and clear of the short
    // text at the left.
    auto colourOf = [](QWidget* edit) { return edit->grab().toImage().pixelColor(edit->width() - 4, 4); };
    EXPECT_EQ(colourOf(causale), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(colourOf(bollo), QColor(0xF0, 0xF8, 0xFF));
    // Column 0 at half height lies on the border, which keeps its own colour while the field is
    // yellow.
    EXPECT_EQ(causale->grab().toImage().pixelColor(0, causale->height() / 2), QColor(0x87, 0xCE, 0xEB));

    QTest::keyClick(causale, Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("txtImportoBollo"));
    EXPECT_EQ(colourOf(causale), QColor(0xF0, 0xF8, 0xFF));
    EXPECT_EQ(colourOf(bollo), QColor(0xFF, 0xFF, 0x00));
}

TEST_F(InvoiceWindow, TheNumberingButtonOpensTheNumberingOfTheInvoices)
{
    writeSettings("[Numerazione Fatture]\r\nInizio=40\r\n");
    open();
    QString shown;
    tavorin::testing::WhileModal([this] { control<QAbstractButton>("cmdNumerazione")->click(); },
                                 [&](QWidget* numbering) {
                                     // The text is copied while the numbering window is open, so
                                     // the check afterwards does not depend on that window still
                                     // existing.
                                     shown = numbering->findChild<QLineEdit*>(QStringLiteral("txtInizio"))->text();
                                 });
    EXPECT_EQ(shown, QStringLiteral("40"));
}

TEST_F(InvoiceWindow, ThePortalButtonOpensTheTaxAgencysPortal)
{
    open();
    clickTab("05");
    control<QPushButton>("btnVisualizzaXML")->click();
    // Has to stop the test if nothing was opened, because the next line reads the first entry.
    ASSERT_EQ(platform.shell.opened.size(), 1);
    EXPECT_TRUE(platform.shell.opened[0].startsWith(QStringLiteral("https://")));
}

// Amounts stand right-aligned in every window, the capital, the stamp duty and the payment too.
TEST_F(InvoiceWindow, EveryAmountFieldOfTheHeaderIsRightAligned)
{
    open();
    QStringList amounts;
    // Walks the field table instead of a fixed list of names, so a field that is given the amount
    // rule later is checked for its alignment as well.
    for (const HeaderField& field : InvoiceHeaderFields()) {
        if (field.keyRule != HeaderKeyRule::Amount)
            continue;
        amounts << field.control;
        auto* edit = qobject_cast<QLineEdit*>(control(field.control));
        ASSERT_NE(edit, nullptr) << field.control.toStdString();
        EXPECT_TRUE(edit->alignment() & Qt::AlignRight) << field.control.toStdString();
    }
    // Pins the set of amount fields: without this, a table that lost the rule would pass the loop
    // with nothing checked.
    EXPECT_EQ(amounts, QStringList({"txtCapitaleSociale", "txtImportoBollo", "txtImportoPagamento"}));
}

namespace {

// How far the tick stands out of its box: the largest change of lightness inside the box between
// the box grabbed unticked and ticked.
int tickContrast(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    // The style tells where it draws the indicator, in the widget's own coordinates, so the
    // caption stays out of the comparison.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const bool was = box->isChecked();
    box->setChecked(false);
    const QImage off = box->grab().toImage();
    box->setChecked(true);
    const QImage on = box->grab().toImage();
    // The state found at the start is put back, so measuring leaves the window as it was.
    box->setChecked(was);
    // The grabbed picture has device pixels: on a screen scaled by 2 it is twice as wide as the
    // box, and the indicator's place and size must be multiplied by 2 too.
    const qreal ratio = off.width() / qreal(box->width());
    const QRect inside(indicator.topLeft() * ratio, indicator.size() * ratio);
    int most = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, std::abs(qGray(on.pixel(x, y)) - qGray(off.pixel(x, y))));
    return most;
}

} // namespace

// A paid invoice must not look like an unpaid one: the white caption on the blue bar leaves the
// tick as dark as any other box's.
TEST_F(InvoiceWindow, TheTickOfSaldataOnTheBlueBarStandsOutAsEveryOtherBoxs)
{
    open();
    auto* paid = qobject_cast<QCheckBox*>(control(QStringLiteral("chkSaldata")));
    auto* plain = qobject_cast<QCheckBox*>(control(QStringLiteral("chkDenominazioneCliente")));
    ASSERT_TRUE(paid && plain);
    const int plainContrast = tickContrast(plain);
    // Guards the comparison below: if the ordinary box showed no visible tick, a contrast of 0 on
    // the blue bar would satisfy it as well.
    ASSERT_GT(plainContrast, 100); // a plain box's dark tick on white
    EXPECT_GE(tickContrast(paid), plainContrast);
    // and its caption stays white on the bar
    EXPECT_EQ(paid->palette().color(QPalette::WindowText), QColor(Qt::white));
}

namespace {

// The white lettering of a tab picture right of its number's disc: the rows and the rightmost
// column it reaches, and how many runs of rows (lines of capitals) it makes.
struct Lettering {
    // The value -1 means that no white row was found, which the test checks before it looks at the
    // other measures.
    int top = -1;
    int bottom = -1;
    int right = -1;
    int lines = 0;
};

// Scans the picture from top to bottom, leaving out a margin of two pixels, and notes the rows
// that hold white. It returns the extent and the number of separate runs of such rows.
Lettering letteringOf(QWidget* tab)
{
    const QImage image = tab->grab().toImage();
    // The starting column is derived from the height, because the disc grows with the tab: at a
    // height of 40 it is 24 + 8 = 32.
    const int discEnd = int(image.height() * 0.6) + 8;
    Lettering found;
    // Chosen so that the first white row cannot look like the continuation of an earlier one, even
    // on the first row scanned.
    int lastRow = -2;
    for (int y = 2; y < image.height() - 2; ++y) {
        bool any = false;
        for (int x = discEnd; x < image.width() - 2; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) >= 235 && qGreen(pixel) >= 235 && qBlue(pixel) >= 235) {
                any = true;
                found.right = std::max(found.right, x);
            }
        }
        if (!any)
            continue;
        if (found.top < 0)
            found.top = y;
        // A gap in the white rows starts a new line. White on rows 10 to 19 and 24 to 33 gives two
        // lines, with top 10 and bottom 33.
        if (y != lastRow + 1)
            ++found.lines;
        found.bottom = lastRow = y;
    }
    return found;
}

} // namespace

// Every tab, open or closed, shows its title whole on one line or two, clear of the tab's edges.
TEST_F(InvoiceWindow, EveryTabTitleStandsClearOfItsTabsEdges)
{
    open();
    for (const char* colour : {"Blu", "Red"})
        for (int n = 1; n <= 6; ++n) {
            // Gives names such as "btnSezioneBlu_03". The picture that is hidden at the moment is
            // measured as well, since grab draws the widget whether or not it is on screen.
            const QString name = QStringLiteral("btnSezione%1_0%2").arg(QLatin1String(colour)).arg(n);
            QWidget* tab = control(name);
            const Lettering title = letteringOf(tab);
            ASSERT_GE(title.top, 0) << name.toStdString();
            EXPECT_LE(title.lines, 2) << name.toStdString();
            // A top of at least 6 leaves rows 0 to 5 free, and a bottom of at most height - 7
            // leaves six rows free below. The right edge keeps the same six pixels.
            EXPECT_GE(title.top, 6) << name.toStdString();
            EXPECT_LE(title.bottom, tab->height() - 7) << name.toStdString();
            EXPECT_LE(title.right, tab->width() - 7) << name.toStdString();
        }
}
