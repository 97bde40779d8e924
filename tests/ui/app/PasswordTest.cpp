/*
 * Drives the login window and the password change window through their own widgets, as a clerk
 * would, then checks which window is up, what each field holds, what was told and what the
 * password file contains. The StartedProgram fixture brings up the program and records its
 * dialogs, so a test that expects a box with buttons queues the answer before the press that opens
 * it, while plain messages need none. PasswordChange builds on that fixture and starts each of its
 * tests with the change window already open. Failures are made real from outside the windows: a
 * removed file, a folder in its place, a lock held by another process, a folder flush that fails.
 */
#include "AppFixture.h"
#include "support/core/TestFiles.h"
#include "support/core/FaultInjection.h"

#include "core/app/Crypt.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/IniFile.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/WaitHook.h"

#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include "support/core/SettingsFileValues.h"

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// The login's refusal, shown in a warning box with OK and Cancel. The change window has a text of
// its own for a wrong old password.
const QString WrongPassword = QStringLiteral("Attenzione: password errata.");

// Gives the password value as it lies in the file, still enciphered, without passing through the
// windows under test.
QString storedValue()
{
    // A new IniFile for each call, so a value taken before a press and one taken after it do not
    // come from the same object.
    return IniFile(DataFolder::file(QStringLiteral("unins000.dll")))
        .read(QStringLiteral("Accesso"), QStringLiteral("Valore"));
}

// The whole file, for the tests where nothing at all may change: it also shows a change outside
// the one value that storedValue reads.
QByteArray fileBytes(const QString& path)
{
    return tavorin::testing::ReadTestFile(path);
}

// ---- Login -------------------------------------------------------------------------------------

struct LoginCase {
    const char* name;
    // Read as UTF-8, which the accented case needs.
    const char* typed;
    bool enter; // Enter instead of a click on OK
    // Decides both whether an answer is queued before the press and which half of the checks runs.
    bool accepted;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes, so it has to stay in the same namespace as LoginCase.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class Login : public StartedProgram, public ::testing::WithParamInterface<LoginCase> {};

// An accepted password replaces the login with the main menu and shows no dialog. A refused one
// gives a single warning and leaves the login ready for another try: entry empty, OK disabled
// again because of that, focus back in the entry.
TEST_P(Login, OpensTheMainMenuOrRefusesAndEmptiesTheEntry)
{
    const LoginCase& c = GetParam();
    auto* entry = control<QLineEdit>("frmPassword", "txtPassword");
    // The box opens and is answered inside the key press or click below, so its answer has to be
    // waiting by then.
    if (!c.accepted)
        doubles.dialogs.answer(Dialogs::Answer::Ok);
    type(entry, QString::fromUtf8(c.typed));
    if (c.enter)
        QTest::keyClick(entry, Qt::Key_Return);
    else
        QTest::mouseClick(control("frmPassword", "cmdOK"), Qt::LeftButton);

    if (c.accepted) {
        EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
        EXPECT_TRUE(doubles.dialogs.shown().empty());
        return;
    }
    // ASSERT, not EXPECT: front() on an empty list would be undefined behaviour.
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    const auto& box = doubles.dialogs.shown().front();
    EXPECT_EQ(box.what, RecordingDialogs::What::Box);
    EXPECT_EQ(box.kind, Dialogs::Kind::Warning);
    EXPECT_EQ(box.buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(box.text, WrongPassword);
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
    EXPECT_EQ(entry->text(), QString());
    EXPECT_FALSE(control("frmPassword", "cmdOK")->isEnabled());
    EXPECT_TRUE(entry->hasFocus());
}

// Letter case and blanks at the ends do not count, so "  PrugnoLavorosa  " passes, but a blank
// inside does, so "prugno lavorosa" is refused. The names become part of the test names, where
// GoogleTest wants letters and digits and no duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, Login, ::testing::Values(
    LoginCase{"LowerCase", "prugnolavorosa", false, true},
    LoginCase{"UpperCaseWithEnter", "PRUGNOLAVOROSA", true, true},
    LoginCase{"MixedCaseWithBlanksAround", "  PrugnoLavorosa  ", true, true},
    LoginCase{"OneWrongLetter", "prugnolavorosx", false, false},
    LoginCase{"BlankInside", "prugno lavorosa", true, false},
    LoginCase{"AccentedLetter", "prugnolavorosà", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using LoginWindow = StartedProgram;

// Walks the entry from empty to blanks, to a letter and back, checking OK after each step, so the
// button has to follow the text in both directions.
TEST_F(LoginWindow, OkIsEnabledOnlyWhileTheEntryHoldsMoreThanBlanks)
{
    auto* entry = control<QLineEdit>("frmPassword", "txtPassword");
    QWidget* ok = control("frmPassword", "cmdOK");
    EXPECT_FALSE(ok->isEnabled());
    type(entry, QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
    type(entry, QStringLiteral("x"));
    EXPECT_TRUE(ok->isEnabled());
    // Takes the x away again, leaving nothing but blanks at most.
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
}

// Enter reaches the entry even while OK is disabled, so the blank check has to hold on that road
// too. Unlike a refused password, the blanks stay in the entry.
TEST_F(LoginWindow, EnterOnABlankEntryDoesNothing)
{
    auto* entry = control<QLineEdit>("frmPassword", "txtPassword");
    type(entry, QStringLiteral("   "));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(doubles.dialogs.shown().empty());
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
    EXPECT_EQ(entry->text(), QStringLiteral("   "));
    EXPECT_TRUE(entry->hasFocus());
}

// A missing file counts as a wrong password, not as a reading error, even for the password that
// was right a moment before. The last check makes sure that looking for the file did not create
// it.
TEST_F(LoginWindow, WithoutThePasswordFileEveryPasswordIsRefusedAndNoFileIsMade)
{
    ASSERT_TRUE(QFile::remove(passwordFile()));
    for (const char* typed : {"prugnolavorosa", "x"}) {
        // One answer for each turn, as each of the two logins opens its own box.
        doubles.dialogs.answer(Dialogs::Answer::Ok);
        logIn(QString::fromLatin1(typed));
    }
    EXPECT_EQ(doubles.dialogs.texts(), QStringList({WrongPassword, WrongPassword}));
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
    EXPECT_FALSE(QFile::exists(passwordFile()));
}

// A damaged value is told as a reading error, and the typed password stays, since it was not found
// wrong.
TEST_F(LoginWindow, AStoredValueThatIsNotHexadecimalGivesTheReadingErrorAndKeepsTheEntry)
{
    // "4G" has an even length, so it is the G, not a missing digit, that makes it unreadable as
    // hexadecimal.
    ASSERT_TRUE(WriteSettingValue(passwordFile(), QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                  QStringLiteral("4G")));
    logIn(QStringLiteral("prugnolavorosa"));
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown().front().what, RecordingDialogs::What::Message);
    EXPECT_EQ(doubles.dialogs.shown().front().text,
              QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                "password. Si consiglia di reinstallare il software."));
    EXPECT_EQ(control<QLineEdit>("frmPassword", "txtPassword")->text(), QStringLiteral("prugnolavorosa"));
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
}

// The counterpart of the missing file: here something stands under that name but cannot be read,
// and the clerk must not be told that the password is wrong.
TEST_F(LoginWindow, APasswordFileThatCannotBeReadGivesTheReadingErrorNotAWrongPassword)
{
    ASSERT_TRUE(QFile::remove(passwordFile()));
    // Reading a folder as a file fails whatever the user's rights, whereas removed permissions
    // would not stop a test run as root.
    ASSERT_TRUE(QDir().mkdir(passwordFile())); // a folder in place of the file
    logIn(QStringLiteral("prugnolavorosa"));
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown().front().text,
              QString::fromUtf8("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                "password. Si consiglia di reinstallare il software."));
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
}

// The login's wording. The change window's text has one more sentence, saying that the password
// was not modified, so the two cannot share this constant.
const QString PasswordFileInUse = QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. "
                                                 "Riprovare tra qualche istante.");

// Another workstation (a process of its own) holds the password file longer than a reader waits, as
// its change does when its flush is slow: the login tells that the file is in use, never to
// reinstall the software, and keeps the entry; once the lock is gone, OK again logs in.
TEST_F(LoginWindow, APasswordFileHeldElsewhereIsToldInUseAndTheNextOkLogsIn)
{
    if (!AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules the login reads the held file at once";
    // Read before the lock is taken, as the lock could stop this read too.
    const QByteArray before = fileBytes(passwordFile());
    LockHeldElsewhere other(passwordFile(), tavorin::testing::PastThePatience{});
    // Without the lock the login would simply succeed, and the checks below would fail for a
    // misleading reason.
    ASSERT_TRUE(other.held());
    logIn(QStringLiteral("prugnolavorosa"));
    // Released before the checks, because the file is read again below and the second OK needs it
    // free.
    other.letGo();
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown().front().what, RecordingDialogs::What::Message);
    EXPECT_EQ(doubles.dialogs.shown().front().text, PasswordFileInUse);
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
    EXPECT_EQ(control<QLineEdit>("frmPassword", "txtPassword")->text(), QStringLiteral("prugnolavorosa"));
    EXPECT_EQ(fileBytes(passwordFile()), before);
    // Nothing is retyped: the login has to work with the text kept in the entry.
    QTest::mouseClick(control("frmPassword", "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
    // Still the one message from the first try, so the second brought no dialog.
    EXPECT_EQ(doubles.dialogs.shown().size(), 1u);
}

// The fixture counts the ending in endings instead of letting the test process stop, so the window
// can still be looked at afterwards.
TEST_F(LoginWindow, EsciEndsTheProgram)
{
    QTest::mouseClick(control("frmPassword", "cmdEsci"), Qt::LeftButton);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(window("frmPassword")->isVisible());
}

// ---- Password change ---------------------------------------------------------------------------

class PasswordChange : public StartedProgram {
protected:
    // Opens the change window from the login. The text typed into the login first gives
    // expectBackOnAnEmptyLogin something to prove: without it the entry would be empty on return
    // in any case.
    void SetUp() override
    {
        StartedProgram::SetUp();
        type(control("frmPassword", "txtPassword"), QStringLiteral("qualcosa"));
        QTest::mouseClick(control("frmPassword", "btnCambiaPassword"), Qt::LeftButton);
        // The focus checks need an active window. A fatal failure here also keeps GoogleTest from
        // running the test body, so the pointers set below are not used while still null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window("frmCambiaPassword")));
        oldEntry = control<QLineEdit>("frmCambiaPassword", "txtPasswordOld");
        newEntry = control<QLineEdit>("frmCambiaPassword", "txtPasswordNew");
        confirmation = control<QLineEdit>("frmCambiaPassword", "txtConferma");
    }

    void fill(const QString& old, const QString& next, const QString& confirm)
    {
        type(oldEntry, old);
        type(newEntry, next);
        type(confirmation, confirm);
    }

    // The state the login must be in however the change window was left, by its exit button or
    // after a change: alone on screen, entry and lblMemory empty, focus in the entry. The
    // activation is waited for before the focus is checked, as a widget has no focus while its
    // window is inactive.
    void expectBackOnAnEmptyLogin()
    {
        EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
        auto* entry = control<QLineEdit>("frmPassword", "txtPassword");
        EXPECT_EQ(entry->text(), QString());
        EXPECT_EQ(control<QLabel>("frmPassword", "lblMemory")->text(), QString());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window("frmPassword")));
        EXPECT_TRUE(entry->hasFocus());
    }

    // The three fields belong to the change window; the fixture only points at them. They stay
    // valid when the window is left and opened again, which the first test below relies on.
    QLineEdit* oldEntry = nullptr;
    QLineEdit* newEntry = nullptr;
    QLineEdit* confirmation = nullptr;
};

// Opens, leaves and reopens the window, checking size and state of both windows on the way.
TEST_F(PasswordChange, OpensInPlaceOfTheLoginWindowEmptyWithTheFocusOnTheOldPassword)
{
    EXPECT_EQ(visibleWindows(), QStringList({"frmCambiaPassword"}));
    EXPECT_EQ(window("frmCambiaPassword")->windowTitle(), QStringLiteral(" Modifica Password"));
    // A window of a fixed frame comes up in its own size, never maximised.
    EXPECT_EQ(window("frmCambiaPassword")->windowState(), Qt::WindowNoState);
    EXPECT_EQ(window("frmCambiaPassword")->size(), QSize(434, 371));
    EXPECT_TRUE(oldEntry->hasFocus());
    // Text to be found gone at the second opening; leaving by cmdEsci must also store and tell
    // nothing.
    fill(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    QTest::mouseClick(control("frmCambiaPassword", "cmdEsci"), Qt::LeftButton);
    expectBackOnAnEmptyLogin();
    EXPECT_EQ(window("frmPassword")->windowState(), Qt::WindowNoState);
    EXPECT_EQ(window("frmPassword")->size(), QSize(434, 419));
    // The login entry is empty this time, so the button must work without any text there.
    QTest::mouseClick(control("frmPassword", "btnCambiaPassword"), Qt::LeftButton);
    for (QLineEdit* e : {oldEntry, newEntry, confirmation})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

TEST_F(PasswordChange, OkIsEnabledOnlyWhenAllThreeHoldMoreThanBlanks)
{
    QWidget* ok = control("frmCambiaPassword", "cmdOK");
    EXPECT_FALSE(ok->isEnabled());
    // Two good fields and a single blank in the third: the blank alone keeps OK disabled.
    fill(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "));
    EXPECT_FALSE(ok->isEnabled());
    type(confirmation, QStringLiteral("c"));
    EXPECT_TRUE(ok->isEnabled());
    // setText presses no key, so OK has to follow the text itself and not the typing.
    oldEntry->setText(QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
}

// The fields hold a change that would succeed, so an Enter that pressed OK would show up as a
// dialog and a different stored value.
TEST_F(PasswordChange, EnterGoesRoundTheThreeFieldsAndPressesNothing)
{
    const QString before = storedValue();
    fill(QStringLiteral("prugnolavorosa"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // fill ends on the confirmation, so the round is started from the first field explicitly.
    oldEntry->setFocus();
    // Each entry is the field expected to have the focus after one more Enter, the last closing
    // the circle. The frames are matched by dropping the three-letter prefix: "effPasswordNew" and
    // "txtPasswordNew" both leave "PasswordNew".
    for (QLineEdit* next : {newEntry, confirmation, oldEntry}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus()) << next->objectName().toStdString();
        // The yellow rectangle stands behind the focused field only.
        for (const char* frame : {"effPasswordOld", "effPasswordNew", "effConferma"})
            EXPECT_EQ(control("frmCambiaPassword", frame)->isVisible(),
                      QString::fromLatin1(frame).mid(3) == next->objectName().mid(3))
                << frame;
    }
    EXPECT_TRUE(doubles.dialogs.shown().empty());
    EXPECT_EQ(storedValue(), before);
}

struct ChangeCase {
    const char* name;
    const char* old;
    const char* next;
    const char* confirm;
    const char* message;
    // newKept covers the new password and its confirmation together, as the two are kept or
    // emptied as a pair.
    bool oldKept, newKept; // the fields that keep their text
    // Object name of the field that has the focus after the message.
    const char* focus;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Takes its SetUp from PasswordChange, so each case starts with the change window open and its
// fields empty.
class RefusedChangeTest : public PasswordChange, public ::testing::WithParamInterface<ChangeCase> {};

// A refusal leaves the window open, empties just the fields at fault and puts the focus on the
// first of them, while the file keeps its value.
TEST_P(RefusedChangeTest, SaysWhyEmptiesTheFieldsToRetypeAndStoresNothing)
{
    const ChangeCase& c = GetParam();
    const QString before = storedValue();
    fill(QString::fromUtf8(c.old), QString::fromUtf8(c.next), QString::fromUtf8(c.confirm));
    QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown().front().what, RecordingDialogs::What::Message);
    EXPECT_EQ(doubles.dialogs.shown().front().text, QString::fromUtf8(c.message));
    EXPECT_EQ(visibleWindows(), QStringList({"frmCambiaPassword"}));
    EXPECT_EQ(oldEntry->text(), c.oldKept ? QString::fromUtf8(c.old) : QString());
    EXPECT_EQ(newEntry->text(), c.newKept ? QString::fromUtf8(c.next) : QString());
    EXPECT_EQ(confirmation->text(), c.newKept ? QString::fromUtf8(c.confirm) : QString());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
    EXPECT_EQ(storedValue(), before);
}

// The confirmation must match letter for letter: "Nuova" and "nuova" differ here, although the
// login takes either case. In the third case the old password is in capitals and still passes, so
// the refusal is about the euro sign, U+20AC, which Latin-1 does not have.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedChangeTest, ::testing::Values(
    ChangeCase{"WrongOldPassword", "prugnolavoros", "nuova", "nuova",
               "Attenzione: vecchia password errata.", false, true, "txtPasswordOld"},
    ChangeCase{"ConfirmationInAnotherLetterCase", "prugnolavorosa", "Nuova", "nuova",
               "Attenzione: la nuova password non è stata confermata correttamente. "
               "E' necessario reinserire entrambi i valori.", true, false, "txtPasswordNew"},
    ChangeCase{"CharacterOutsideTheLatinAlphabet", "PRUGNOLAVOROSA", "prezzo€", "prezzo€",
               "Attenzione: la password può contenere soltanto lettere, cifre e simboli dell'alfabeto latino, "
               "fino a 255 caratteri.", true, false, "txtPasswordNew"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a password from the change to the login: blanks at the ends are dropped and letters
// raised before it is stored, so "  Segreta1 " is kept as "SEGRETA1" and "sEgReTa1" opens the
// program.
TEST_F(PasswordChange, StoresTheNewPasswordSoTheLoginTakesItInAnyCaseAndRefusesTheOld)
{
    fill(QStringLiteral(" PrugnoLavorosa "), QStringLiteral("  Segreta1 "), QStringLiteral("  Segreta1 "));
    QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(doubles.dialogs.texts(), QStringList({"Modifica della password completata con successo."}));
    expectBackOnAnEmptyLogin();

    const QString stored = storedValue();
    EXPECT_EQ(stored, EncipherAccessValue(QStringLiteral("SEGRETA1")));
    // Checks the form without relying on the cipher function: eight characters, two capital
    // hexadecimal digits each, sixteen in all.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2}){8}$")).match(stored).hasMatch()) << stored.toStdString();

    // A single answer, for the old password's refusal; the login after it succeeds and opens no
    // box.
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    logIn(QStringLiteral("prugnolavorosa"));
    EXPECT_EQ(doubles.dialogs.texts().last(), WrongPassword);
    logIn(QStringLiteral("sEgReTa1"));
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
}

// Another workstation (a process of its own) holds the password file longer than a writer waits: the
// change tells that the file is in use and that nothing changed, never to reinstall the software;
// the window keeps what was typed, and once the lock is gone OK changes the password.
TEST_F(PasswordChange, APasswordFileHeldElsewhereIsToldInUseAndTheNextOkChangesIt)
{
    fill(QStringLiteral("prugnolavorosa"), QStringLiteral("segreta1"), QStringLiteral("segreta1"));
    // Taken before the lock, for the same reason as in the login's test.
    const QByteArray before = fileBytes(passwordFile());
    LockHeldElsewhere other(passwordFile(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
    other.letGo();
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown().front().what, RecordingDialogs::What::Message);
    EXPECT_EQ(doubles.dialogs.shown().front().text,
              QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. La password non "
                             "è stata modificata. Riprovare tra qualche istante."));
    EXPECT_EQ(visibleWindows(), QStringList({"frmCambiaPassword"}));
    EXPECT_EQ(oldEntry->text(), QStringLiteral("prugnolavorosa"));
    EXPECT_EQ(newEntry->text(), QStringLiteral("segreta1"));
    EXPECT_EQ(confirmation->text(), QStringLiteral("segreta1"));
    EXPECT_EQ(fileBytes(passwordFile()), before);
    // The same texts, not typed again, now have to go through.
    QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
    // last(), because the message of the busy try is still in the record.
    EXPECT_EQ(doubles.dialogs.texts().last(), QStringLiteral("Modifica della password completata con successo."));
    expectBackOnAnEmptyLogin();
    EXPECT_EQ(storedValue(), EncipherAccessValue(QStringLiteral("SEGRETA1")));
}

// The clerk presses OK while another workstation holds the password file longer than a writer
// waits, and closes the window with its close box meanwhile: the change is told busy, and the
// close, held during the wait, is not acted on, as the change stored nothing: the window stays with
// what was typed, for the clerk to press OK again or to close knowing nothing changed.
TEST_F(PasswordChange, ClosedByTheDesktopWhileABusyChangeWaitsStaysWithWhatWasTyped)
{
    fill(QStringLiteral("prugnolavorosa"), QStringLiteral("segreta1"), QStringLiteral("segreta1"));
    const QByteArray before = fileBytes(passwordFile());
    QWidget* changeWindow = window("frmCambiaPassword");
    LockHeldElsewhere other(passwordFile(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    // An ASSERT that fails leaves the test early, and the other process must not keep the file
    // then. On the full path letGo runs twice, here and explicitly below.
    const auto letGo = qScopeGuard([&] { other.letGo(); }); // whatever the test's outcome
    int pauses = 0;
    // Starts as true, so a close that was never asked for fails the check below instead of passing
    // unnoticed.
    bool closeAccepted = true;
    {
        // The hook lasts only for this block, around the one click whose wait is of interest.
        const WaitHook hook([&](filecalls::Waiting step) {
            // The close is asked for at the first pause only, while the count goes on, so later
            // pauses show that the wait continued after it.
            if (step == filecalls::Waiting::Pause && ++pauses == 1)
                closeAccepted = CloseAsTheDesktopAsks(changeWindow);
        });
        QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
    }
    other.letGo();
    // Delivers a close still in the queue now, so that if it did shut the window the checks below
    // would see it.
    QCoreApplication::sendPostedEvents(); // the close, handed on
    // One pause for the close and at least one more after it; with fewer, the close would not have
    // fallen in the middle of a wait.
    ASSERT_GE(pauses, 2) << "the change did not wait for the lock";
    EXPECT_FALSE(closeAccepted) << "the close was let through during the wait";
    EXPECT_EQ(doubles.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. La "
                                         "password non è stata modificata. Riprovare tra qualche istante.")});
    EXPECT_EQ(visibleWindows(), QStringList({"frmCambiaPassword"})) << "the window closed without the change";
    EXPECT_EQ(oldEntry->text(), QStringLiteral("prugnolavorosa"));
    EXPECT_EQ(newEntry->text(), QStringLiteral("segreta1"));
    EXPECT_EQ(confirmation->text(), QStringLiteral("segreta1"));
    EXPECT_EQ(fileBytes(passwordFile()), before);
}

// The new file took the old one's place but the folder's flush failed: the new password is in
// force, so the clerk reads that it was written, not confirmed on the disk, and is now the one the
// login asks; never "an error, reinstall the software" while the old one is already refused.
TEST_F(PasswordChange, AFolderFlushThatFailsAfterTheRenameTellsTheNewPasswordWrittenButUnconfirmed)
{
    fill(QStringLiteral("prugnolavorosa"), QStringLiteral("segreta1"), QStringLiteral("segreta1"));
    // Fails one kind of call only: a Sync whose descriptor is a folder. The file's own flush is a
    // Sync too, and fstat tells the two apart; the call type is tested first, so fstat runs for no
    // other call. The default verdict lets the rest go on as usual.
    tavorin::testing::NestedPlan faultPlan([](const filecalls::CallSite& site) {
        struct stat st {};
        const bool folder = site.call == filecalls::Call::Sync && ::fstat(site.fd, &st) == 0 && S_ISDIR(st.st_mode);
        return folder ? filecalls::Verdict{EIO} : filecalls::Verdict{};
    });
    QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
    // Removed before the checks, so that reading the file and logging in run without faults.
    faultPlan.remove();
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown().front().what, RecordingDialogs::What::Message);
    EXPECT_EQ(doubles.dialogs.shown().front().text,
              UnconfirmedWriteMessage(DataFolder::file(QStringLiteral("unins000.dll")), EIO)
                  + QString::fromUtf8("\n\r\n\rLa nuova password è stata scritta e da ora è quella richiesta "
                                      "all'accesso."));
    // The window behaves as after a confirmed change, because the new password is already the one
    // in the file.
    expectBackOnAnEmptyLogin();
    EXPECT_EQ(storedValue(), EncipherAccessValue(QStringLiteral("SEGRETA1")));
    // The message promised that the login asks for the new password from now on; this holds it to
    // that.
    logIn(QStringLiteral("segreta1"));
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
}

} // namespace
