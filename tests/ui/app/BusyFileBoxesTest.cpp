// Another workstation (a process of its own) keeps one of the program's whole files locked longer
// than this one waits, as one whose save stalled on the share: every window that reads or writes
// that file tells it in use by another workstation, under the busy head, and leaves the file as it
// was. Never "reinstall the software", never the privileges of writing.
#include "AppFixture.h"
#include "support/core/TestFiles.h"
#include "support/core/WaitingPassOver.h"

#include "core/common/DataFolder.h"
#include "core/storage/FileErrors.h"
#include "support/core/CaseNames.h"
#include "support/core/LockHeldElsewhere.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Logo.h"
#include "ui/windows/SettingsFailures.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// The head of the settings and logo boxes; the two password boxes carry a sentence of their own
// instead. The box text is compared exactly, so the line ends count too, in this order.
const QString kInUse = QStringLiteral("Attenzione: il file è in uso da un'altra postazione.\n\r\n\r");
// Goes in as %2 behind the path. It has no full stop, because the texts that take it add their
// own.
const QString kBusyReason = QStringLiteral("il file è occupato da un'altra postazione: riprovare tra poco");

QByteArray Bytes(const QString& path)
{
    return tavorin::testing::ReadTestFile(path);
}

// Declared ahead because the two types need each other: BusyCase's functions take the fixture, and
// the fixture takes BusyCase as its parameter.
class BusyFileBoxes;

struct BusyCase {
    const char* name;
    // A function, not a string: kCases is built before any test runs, while the path depends on
    // the data folder at the time of the call. The same holds for told.
    QString (*file)();  // the file held, in the data folder
    bool reads;         // only reads it: where another's lock stops no read, it is read at once
    std::function<void(BusyFileBoxes&)> prepare; // before the lock is taken
    std::function<void(BusyFileBoxes&)> attempt; // while it is held
    QString (*told)();  // the box, the file's path in it
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

// The lambdas of kCases are not members, so what they use of StartedProgram is named again here as
// public, and the helpers and windows below are public too.
class BusyFileBoxes : public StartedProgram, public ::testing::WithParamInterface<BusyCase> {
public:
    using StartedProgram::control;
    using StartedProgram::doubles;
    using StartedProgram::type;
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A failed ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded and the case goes on. The other two open helpers behave the same way.
    void openRates()
    {
        rates = std::make_unique<TfrmAliquoteIva>();
        rates->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rates.get()));
    }
    // Needs openRates first. The rate goes in key by key, with Return at the end, so the edit sees
    // what it would see from a clerk typing.
    void retypeFirstRate(const QString& text)
    {
        LineEdit* edit = rates->rate(0);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void openLogo()
    {
        logo = std::make_unique<TfrmLogo>(&owner);
        logo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(logo.get()));
    }
    // Leaves the change filled in but not confirmed. The case presses cmdOK itself once the lock
    // is held, so that the write is what meets the lock.
    void openPasswordChange()
    {
        type(control("frmPassword", "txtPassword"), QStringLiteral("qualcosa"));
        click(control("frmPassword", "btnCambiaPassword"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window("frmCambiaPassword")));
        type(control("frmCambiaPassword", "txtPasswordOld"), QStringLiteral("prugnolavorosa"));
        type(control("frmCambiaPassword", "txtPasswordNew"), QStringLiteral("segreta1"));
        type(control("frmCambiaPassword", "txtConferma"), QStringLiteral("segreta1"));
    }

    // Stands before logo so that it is destroyed after it: members go in reverse order, and the
    // logo window must not outlive the widget it was given.
    QWidget owner;
    std::unique_ptr<TfrmAliquoteIva> rates;
    std::unique_ptr<TfrmLogo> logo;
};

QString SettingsPath() { return DataFolder::settingsFile(); }
QString PasswordPath() { return DataFolder::file(files::Password); }
QString LogoPath() { return DataFolder::file(files::Logo); }

// Each row holds one file against one access. A row that tests a write opens its window in
// prepare, so that the reading at the opening is over before the lock is taken; a row that tests a
// read has no prepare and does everything under the lock.
const BusyCase kCases[] = {
    {"the login reads the password", PasswordPath, true, {},
     [](BusyFileBoxes&) {
         BusyFileBoxes::type(BusyFileBoxes::control("frmPassword", "txtPassword"), QStringLiteral("prugnolavorosa"));
         BusyFileBoxes::click(BusyFileBoxes::control("frmPassword", "cmdOK"));
     },
     [] {
         return QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. "
                               "Riprovare tra qualche istante.");
     }},
    {"the password change writes it", PasswordPath, false, [](BusyFileBoxes& t) { t.openPasswordChange(); },
     [](BusyFileBoxes&) { BusyFileBoxes::click(BusyFileBoxes::control("frmCambiaPassword", "cmdOK")); },
     [] {
         return QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. La password non "
                               "è stata modificata. Riprovare tra qualche istante.");
     }},
    {"a settings window reads the settings at its opening", SettingsPath, true, {},
     [](BusyFileBoxes& t) { t.openRates(); },
     [] { return kInUse + QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(SettingsPath(), kBusyReason); }},
    {"a settings window writes them at its close", SettingsPath, false,
     [](BusyFileBoxes& t) {
         t.openRates();
         t.retypeFirstRate(QStringLiteral("21"));
     },
     [](BusyFileBoxes& t) {
         // Given before the click, since the question comes up while the click is still being
         // handled.
         t.doubles.dialogs.answer(Dialogs::Answer::No); // not closed without them
         BusyFileBoxes::click(t.rates->findChild<QAbstractButton*>(QStringLiteral("btnApplica")));
     },
     [] {
         // Three parts in one box: the busy head, the file with the reason, and the question
         // whether to close without saving.
         return kInUse + QStringLiteral("Impossibile scrivere il file \"%1\": %2.\n\n").arg(SettingsPath(), kBusyReason)
             + CloseWithoutSavingQuestion();
     }},
    {"the logo window writes the logo", LogoPath, false,
     [](BusyFileBoxes& t) {
         t.openLogo();
         // A picture has to be chosen, or btnApplica may have nothing new to store.
         BusyFileBoxes::click(t.logo->imgEuro);
     },
     [](BusyFileBoxes& t) {
         t.doubles.dialogs.answer(Dialogs::Answer::No);
         BusyFileBoxes::click(t.logo->btnApplica);
     },
     [] {
         return kInUse + QStringLiteral("Impossibile scrivere il file \"%1\": %2.\n\n").arg(LogoPath(), kBusyReason)
             + CloseWithoutSavingQuestion();
     }},
};

TEST_P(BusyFileBoxes, TheWindowTellsTheFileInUseUnderTheBusyHeadAndLeavesItAsItWas)
{
    const BusyCase& c = GetParam();
    // Where the read goes through at once there is no wait and no box, so the checks below could
    // not hold.
    if (c.reads && !AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules the held file is read at once";
    const QString path = c.file();
    {
        // The inner block closes the file, and so flushes it, before any window reads it. Only the
        // logo gets the bitmap text; any other missing file would get the settings, so the
        // password file must already be there.
        QFile file(path);
        if (!file.exists()) { // the settings and the logo as a shop has them
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(path == LogoPath() ? QByteArray("BM an old logo") : QByteArray("[Aliquote IVA]\r\nAliquota 1=22,00\r\n"));
        }
    }
    if (c.prepare)
        c.prepare(*this);
    // Taken after prepare, as are the boxes counted below, so that whatever the opening of the
    // windows wrote or showed is not put down to the attempt.
    const QByteArray before = Bytes(path);
    const size_t boxes = doubles.dialogs.shown().size();
    int waits = 0;
    {
        LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        // Starts once the lock is held and ends with this block, so it counts the attempt's waits
        // alone and must be read before the brace.
        const tavorin::testing::WaitsCounted counted;
        c.attempt(*this);
        waits = counted.begun();
        EXPECT_FALSE(counted.waiting());
        // Let go before the file is read again below, so that the test's own reading does not meet
        // the lock.
        other.letGo();
    }
    // One wait of the program's patience, not the other workstation's whole stall.
    EXPECT_EQ(waits, 1);
    // An ASSERT, because back() on the next line needs at least one box. The exact count also
    // rules out a second box for the same failure.
    ASSERT_EQ(doubles.dialogs.shown().size(), boxes + 1);
    EXPECT_EQ(doubles.dialogs.shown().back().text, c.told());
    EXPECT_EQ(Bytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BusyFileBoxes, ::testing::ValuesIn(kCases),
                         CaseName());

} // namespace
