#include "InvoiceWindowsFixture.h"

#include "core/common/Numbers.h"
#include "support/ui/FaultInjection.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/NumerazioneXML.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/SettingsFailures.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tavorin;
using tavorin::testing::DrivesWindow;
using tavorin::testing::InvoiceWindowsTest;
using tavorin::testing::type;

namespace {

class VatRateWindow : public InvoiceWindowsTest, protected DrivesWindow {
protected:
    void open()
    {
        window = std::make_unique<TfrmAliquoteIva>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QStringList shown() const
    {
        return {window->rate(0)->text(), window->rate(1)->text(), window->rate(2)->text()};
    }
    QStringList stored() const
    {
        return {setting("Aliquote IVA", "Aliquota 1"), setting("Aliquote IVA", "Aliquota 2"),
                setting("Aliquote IVA", "Aliquota 3")};
    }
    QWidget* drivenWindow() const override { return window.get(); }
    // Replaces a rate as the user does: into the field, select all, type, leave with Enter.
    void retype(int index, const QString& text)
    {
        LineEdit* edit = window->rate(index);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<TfrmAliquoteIva> window;
};

} // namespace

TEST_F(VatRateWindow, AFreshInstallationShowsTheDefaults)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Impostazione aliquote IVA"));
    EXPECT_EQ(shown(), QStringList({"22,00", "10,00", "5,00"}));
}

// "Applica" writes only the rates the clerk changed: the stored zero, which every reader takes as
// the default, stays as it is.
TEST_F(VatRateWindow, AStoredZeroShowsTheDefaultOfItsPlaceAndAnUntouchedApplyLeavesTheFile)
{
    const QByteArray file = "[Aliquote IVA]\r\nAliquota 1=4,00\r\nAliquota 2=0,00\r\n";
    writeSettings(file);
    open();
    EXPECT_EQ(shown(), QStringList({"4,00", "10,00", "5,00"}));
    click("btnApplica");
    EXPECT_EQ(readDataFile(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")), file);
    EXPECT_FALSE(window->isVisible());
}

// The window opens with the first rate selected: a rate typed replaces it. Enter selects the next
// rate, and Backspace empties it.
TEST_F(VatRateWindow, TheFirstRateTakesTheFocusSelectedAndTypingReplacesIt)
{
    writeSettings("[Aliquote IVA]\r\nAliquota 1=4,50\r\nAliquota 2=10,00\r\nAliquota 3=5,00\r\n");
    open();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, window->rate(0));
    type(focused, QStringLiteral("4"));
    EXPECT_EQ(window->rate(0)->text(), QStringLiteral("4"));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(window->rate(0)->text(), QStringLiteral("4,00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(window->rate(1)->text(), QString());
}

// "Applica e chiudi" runs the exit rule of the rate being typed before it writes: 4 typed over the
// third rate is stored 4,00.
TEST_F(VatRateWindow, ApplyStoresTheRateBeingTypedAsItsExitRuleMakesIt)
{
    open();
    QTest::keyClick(window->rate(0), Qt::Key_Return);
    QTest::keyClick(window->rate(1), Qt::Key_Return);
    ASSERT_EQ(window->focusWidget(), window->rate(2));
    type(window->rate(2), QStringLiteral("4"));
    EXPECT_EQ(window->rate(2)->text(), QStringLiteral("4"));
    click("btnApplica");
    EXPECT_EQ(setting("Aliquote IVA", "Aliquota 3"), QStringLiteral("4,00"));
    EXPECT_FALSE(window->isVisible());
}

// A rate that cannot be read is told, naming it, keeps the focus, and nothing is written.
TEST_F(VatRateWindow, ARateThatCannotBeReadIsToldAndWritesNothing)
{
    open();
    window->rate(1)->setFocus(Qt::TabFocusReason);
    type(window->rate(1), QStringLiteral("4,,5"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("btnApplica");
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{UnreadableNumberMessage(QStringLiteral("Aliquota IVA n. 2"), QStringLiteral("4,,5"))});
    EXPECT_EQ(window->focusWidget(), window->rate(1));
    EXPECT_EQ(window->rate(1)->selectedText(), QStringLiteral("4,,5"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(VatRateWindow, TypedRatesAreCompletedToTwoDecimalsWhenLeftAndStored)
{
    open();
    retype(0, QStringLiteral("21"));
    EXPECT_EQ(window->focusWidget(), window->rate(1));
    retype(1, QStringLiteral(",5"));
    retype(2, QStringLiteral("3,456"));
    EXPECT_EQ(window->focusWidget(), window->rate(0)); // Enter in the third goes back to the first
    EXPECT_EQ(shown(), QStringList({"21,00", "0,50", "3,46"}));
    click("btnApplica");
    EXPECT_EQ(stored(), QStringList({"21,00", "0,50", "3,46"}));
}

TEST_F(VatRateWindow, KeysOtherThanDigitsAndTheCommaAreRefusedAndFiveCharactersFit)
{
    open();
    retype(0, QStringLiteral("4a.5 -x"));
    EXPECT_EQ(window->rate(0)->text(), QStringLiteral("45,00"));
    LineEdit* edit = window->rate(1);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, QStringLiteral("123456"));
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
}

// 22 typed into rate 2 beside a rate 1 of 22: told, naming the two rates; the window stays open on
// the rates as typed and the file keeps what it held, so that the next invoice at 4 % is still
// offered. The clerk then mends the rate, or leaves with "Annulla".
struct EqualRatesCase {
    const char* name;
    bool mend; // else cancel
};

class VatRateWindowEqual : public VatRateWindow, public ::testing::WithParamInterface<EqualRatesCase> {};

TEST_P(VatRateWindowEqual, AreToldAndNothingIsWrittenUntilTheClerkChooses)
{
    const QByteArray file = "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n";
    writeSettings(file);
    open();
    retype(1, QStringLiteral("22"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    QTest::mouseClick(control<QPushButton>("btnApplica"), Qt::LeftButton);
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QString::fromUtf8("Attenzione: le aliquote IVA n. 1 e 2 hanno lo stesso valore: 22,00 %.\n\r\n\r"
                                "Indicare aliquote diverse tra loro oppure premere Annulla per uscire senza salvare: "
                                "le impostazioni restano quelle di prima."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown(), QStringList({"22,00", "22,00", "4,00"}));
    EXPECT_EQ(focused(), QStringLiteral("txtIva02"));
    EXPECT_EQ(readDataFile(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")), file);

    if (GetParam().mend) {
        retype(1, QStringLiteral("10"));
        QTest::mouseClick(control<QPushButton>("btnApplica"), Qt::LeftButton);
    } else {
        QTest::mouseClick(control<QPushButton>("btnAnnulla"), Qt::LeftButton);
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(stored(), QStringList({"22,00", "10,00", "4,00"}));
}

INSTANTIATE_TEST_SUITE_P(Choices, VatRateWindowEqual,
                         ::testing::Values(EqualRatesCase{"Mended", true}, EqualRatesCase{"Cancelled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VatRateWindow, AClearedRateIsStoredAsZeroWhichReadersTakeAsTheDefault)
{
    open();
    retype(1, QString());
    EXPECT_EQ(window->rate(1)->text(), QStringLiteral("0,00"));
    click("btnApplica");
    EXPECT_EQ(stored(), QStringList({"<none>", "0,00", "<none>"})); // only the rate changed
}

TEST_F(VatRateWindow, AFailedWriteIsToldInItalianAndLeavesTheWindowOpenWithTheTypedRates)
{
    open();
    retype(0, QStringLiteral("21"));
    retype(1, QStringLiteral("4"));
    {
        tavorin::testing::DeniedFolder denied;
        platform.dialogs.answer(Dialogs::Answer::No); // not closed without the rates
        click("btnApplica");
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown(), QStringList({"21,00", "4,00", "5,00"}));
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Impossibile creare il file \"%1\": permesso negato.").arg(settingsPath())
                          + QStringLiteral("\n\n") + CloseWithoutSavingQuestion()});
    click("btnApplica"); // the clerk tries again, and now it is stored
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), QStringList({"21,00", "4,00", "<none>"}));
}

TEST_F(VatRateWindow, AFolderThatMakesNoNewFileStillTakesTheRatesIntoItsSettingsFile)
{
    writeSettings("[Ditta Emittente]\r\nDenominazione=Rossi Srl\r\n");
    open();
    retype(0, QStringLiteral("21"));
    {
        tavorin::testing::NoNewFilesFolder shared;
        click("btnApplica");
    }
    EXPECT_TRUE(platform.dialogs.shown().empty()) << platform.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), QStringList({"21,00", "<none>", "<none>"}));
    EXPECT_EQ(setting("Ditta Emittente", "Denominazione"), QStringLiteral("Rossi Srl"));
}

TEST_F(VatRateWindow, CancelStoresNothing)
{
    open();
    retype(0, QStringLiteral("4"));
    click("btnAnnulla");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

namespace {

class InvoiceNumberingWindow : public InvoiceWindowsTest, protected DrivesWindow {
protected:
    void open(const QString& tag)
    {
        window = std::make_unique<TfrmNumerazioneXML>();
        window->memory()->setText(tag);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QWidget* drivenWindow() const override { return window.get(); }

    std::unique_ptr<TfrmNumerazioneXML> window;
};

} // namespace

TEST_F(InvoiceNumberingWindow, ShowsTheStoredStartForTheInvoicesAndFocusesIt)
{
    writeSettings("[Numerazione Fatture]\r\nInizio=120\r\n");
    open(QStringLiteral("fatture"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Impostazione inizio numerazione fatture"));
    EXPECT_EQ(window->start()->text(), QStringLiteral("120"));
    EXPECT_EQ(window->focusWidget(), window->start());
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("effInizio"))->isVisible());
}

TEST_F(InvoiceNumberingWindow, StoresTheStartAsAWholeNumber)
{
    open(QStringLiteral("fatture"));
    EXPECT_EQ(window->start()->text(), QStringLiteral("1"));
    window->start()->selectAll();
    QTest::keyClick(window->start(), Qt::Key_Delete);
    type(window->start(), QStringLiteral("0a0,0-12"));
    EXPECT_EQ(window->start()->text(), QStringLiteral("00012"));
    QTest::keyClick(window->start(), Qt::Key_Return); // to "Applica e chiudi", which it does not press
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("btnApplica"));
    EXPECT_EQ(window->start()->text(), QStringLiteral("12"));
    EXPECT_FALSE(QFile::exists(settingsPath()));
    click("btnApplica");
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("12"));
}

// The start, selected when the window opens, is replaced by what is typed; "Applica e chiudi" runs its
// exit rule before it writes.
TEST_F(InvoiceNumberingWindow, ApplyStoresTheStartBeingTypedAsItsExitRuleMakesIt)
{
    writeSettings("[Numerazione Fatture]\r\nInizio=120\r\n");
    open(QStringLiteral("fatture"));
    type(window->start(), QStringLiteral("0012"));
    EXPECT_EQ(window->start()->text(), QStringLiteral("0012"));
    click("btnApplica");
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("12"));
}

TEST_F(InvoiceNumberingWindow, AnEmptiedStartShowsOneAgain)
{
    open(QStringLiteral("fatture"));
    window->start()->selectAll();
    QTest::keyClick(window->start(), Qt::Key_Delete);
    window->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->setFocus();
    EXPECT_EQ(window->start()->text(), QStringLiteral("1"));
}

TEST_F(InvoiceNumberingWindow, AnyOtherTagShowsOneAndStoresNothing)
{
    writeSettings("[Numerazione Fatture]\r\nInizio=120\r\n");
    open(QStringLiteral("Fatture"));
    EXPECT_EQ(window->start()->text(), QStringLiteral("1"));
    type(window->start(), QStringLiteral("5"));
    click("btnApplica");
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("120"));
    EXPECT_FALSE(window->isVisible());
}
