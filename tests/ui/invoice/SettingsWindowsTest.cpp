#include "InvoiceWindowsFixture.h"

#include "core/common/Numbers.h"
#include "core/storage/FileCalls.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/WaitHook.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/NumerazioneXML.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/SettingsFailures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

using namespace tavorin;
using tavorin::testing::DrivesWindow;
using tavorin::testing::InvoiceWindowsTest;
using tavorin::testing::ReadFileBytes;
using tavorin::testing::type;

namespace {

// The busy box of a settings window whose write met the settings file held by another workstation
// longer than a writer waits, with its question whether to close without the values.
QString BusySettingsBox(const QString& path)
{
    return QStringLiteral("Attenzione: il file è in uso da un'altra postazione.\n\r\n\r")
        + QStringLiteral("Impossibile scrivere il file \"%1\": %2.\n\n")
              .arg(path, QStringLiteral("il file è occupato da un'altra postazione: riprovare tra poco"))
        + CloseWithoutSavingQuestion();
}

// Who asks a window's close: the desktop (its close box, Alt+F4), which a fixed window refuses, or
// a call of the program's, which no window's rule refuses.
enum class AskedBy { Desktop, Program };
void PrintTo(AskedBy by, std::ostream* os) { *os << (by == AskedBy::Desktop ? "Desktop" : "Program"); }
std::string AskedByName(const ::testing::TestParamInfo<AskedBy>& info)
{
    return info.param == AskedBy::Desktop ? "Desktop" : "Program";
}

// The clerk presses `apply` of `window`, a settings window, while another workstation holds the
// settings file at `path` longer than a writer waits, and the window's close is asked, `by` whom,
// during the wait; to the busy box's question the clerk answers "No", not closed without the
// values. Whether the close was let through during the wait goes to `closeAccepted`, and the pauses
// of the wait to `pauses`; the close held meanwhile is handed on before this returns.
void ApplyBusyClosed(AskedBy by, QWidget* window, const QString& path, tavorin::testing::RecordingDialogs& dialogs,
                     const std::function<void()>& apply, bool* closeAccepted, int* pauses)
{
    tavorin::testing::LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    const auto letGo = qScopeGuard([&] { other.letGo(); }); // whatever the test's outcome
    {
        const tavorin::testing::WaitHook hook([&](filecalls::Waiting step) {
            if (step != filecalls::Waiting::Pause || ++*pauses != 1)
                return;
            *closeAccepted = by == AskedBy::Desktop ? tavorin::testing::CloseAsTheDesktopAsks(window) : window->close();
        });
        dialogs.answer(Dialogs::Answer::No); // not closed without the values
        apply();
    }
    other.letGo();
    QCoreApplication::sendPostedEvents(); // the close, handed on
}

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

namespace {
class VatRateWindowClosedWhileBusy : public VatRateWindow, public ::testing::WithParamInterface<AskedBy> {};
} // namespace

// The clerk presses "Applica e chiudi" while another workstation holds the settings file longer
// than a writer waits, and the window's close is asked meanwhile (its close box, or a call of the
// program's): the write is told busy, and the window stays with the rates typed, nothing written.
// The close, held during the wait, meets the window's own rule (a fixed window refuses the window
// manager's close) and the save that stored nothing, which drops it whoever asked it; "Applica e
// chiudi" stores the rates once the file is free.
TEST_P(VatRateWindowClosedWhileBusy, StaysWithTheTypedRatesAndWritesNothing)
{
    writeSettings("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n");
    open();
    retype(2, QStringLiteral("5"));
    ASSERT_EQ(shown(), QStringList({"22,00", "10,00", "5,00"}));
    const QByteArray before = ReadFileBytes(settingsPath());
    bool closeAccepted = true;
    int pauses = 0;
    ApplyBusyClosed(GetParam(), window.get(), settingsPath(), platform.dialogs, [&] { click("btnApplica"); },
                    &closeAccepted, &pauses);
    ASSERT_GE(pauses, 2) << "the write did not wait for the lock";
    EXPECT_FALSE(closeAccepted) << "the close was let through during the wait";
    EXPECT_EQ(platform.dialogs.texts(), QStringList{BusySettingsBox(settingsPath())});
    EXPECT_TRUE(window->isVisible()) << "the window closed without the rates typed";
    EXPECT_EQ(shown(), QStringList({"22,00", "10,00", "5,00"}));
    EXPECT_EQ(ReadFileBytes(settingsPath()), before);
    click("btnApplica"); // the file is free now
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), QStringList({"22,00", "10,00", "5,00"}));
}

INSTANTIATE_TEST_SUITE_P(Closes, VatRateWindowClosedWhileBusy, ::testing::Values(AskedBy::Desktop, AskedBy::Program),
                         AskedByName);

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

namespace {
class InvoiceNumberingWindowClosedWhileBusy : public InvoiceNumberingWindow,
                                              public ::testing::WithParamInterface<AskedBy> {};
} // namespace

// The clerk types a start and presses "Applica e chiudi" while another workstation holds the
// settings file longer than a writer waits, and the window's close is asked meanwhile (its close
// box, or a call of the program's): the window stays with the start typed, nothing written, and
// stores it once the file is free.
TEST_P(InvoiceNumberingWindowClosedWhileBusy, StaysWithTheTypedStartAndWritesNothing)
{
    writeSettings("[Numerazione Fatture]\r\nInizio=120\r\n");
    open(QStringLiteral("fatture"));
    type(window->start(), QStringLiteral("45"));
    const QByteArray before = ReadFileBytes(settingsPath());
    bool closeAccepted = true;
    int pauses = 0;
    ApplyBusyClosed(GetParam(), window.get(), settingsPath(), platform.dialogs, [&] { click("btnApplica"); },
                    &closeAccepted, &pauses);
    ASSERT_GE(pauses, 2) << "the write did not wait for the lock";
    EXPECT_FALSE(closeAccepted) << "the close was let through during the wait";
    EXPECT_EQ(platform.dialogs.texts(), QStringList{BusySettingsBox(settingsPath())});
    EXPECT_TRUE(window->isVisible()) << "the window closed without the start typed";
    EXPECT_EQ(window->start()->text(), QStringLiteral("45"));
    EXPECT_EQ(ReadFileBytes(settingsPath()), before);
    click("btnApplica"); // the file is free now
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("45"));
}

INSTANTIATE_TEST_SUITE_P(Closes, InvoiceNumberingWindowClosedWhileBusy,
                         ::testing::Values(AskedBy::Desktop, AskedBy::Program), AskedByName);
