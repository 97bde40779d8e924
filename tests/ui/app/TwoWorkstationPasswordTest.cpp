// Two workstations on one data folder, each a process of its own, changing the access password at
// once from the same old one: the first change holds, and the second, whose old password is no
// longer the one stored when it comes to write, is told so and writes nothing. Neither is told that
// its password is the one in force while the other's is.
#include "core/app/Crypt.h"
#include "core/common/DataFolder.h"
#include "core/common/FileCalls.h"
#include "core/common/IniFile.h"
#include "core/common/Text.h"
#include "support/core/QtPrinters.h"
#include "support/ui/AreaWindowTest.h"
#include "support/ui/Stations.h"
#include "ui/app/CambiaPassword.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

using namespace tavorin;

namespace {

const char* const StationFolder = "TAVORIN_STATION_FOLDER";
const QString kOld = QStringLiteral("PRUGNOLAVOROSA");

using tavorin::testing::TellTest;

QString PasswordPath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(files::Password)); }

QString StoredPassword(const QString& folder)
{
    return Trim(DecipherAccessValue(IniFile(PasswordPath(folder)).read(QStringLiteral("Accesso"),
                                                                       QStringLiteral("Valore"))));
}

// ---- one workstation, run as a child process of this test program --------------------------

class PasswordStation : public tavorin::testing::AreaWindowTest, protected tavorin::testing::DrivesWindow {
protected:
    QWidget* drivenWindow() const override { return m_window.get(); }
    std::unique_ptr<TfrmCambiaPassword> m_window;
};

// Opens the password change on the shared folder and tells "open"; then "type <control> <text>"
// types into a field; "change" presses "OK", and when the press comes to lock the password file
// for its write tells "locking" and waits for "lock"; then tells the boxes shown and "changed".
TEST_F(PasswordStation, ChangesThePassword)
{
    if (qEnvironmentVariableIsEmpty(StationFolder))
        GTEST_SKIP() << "run by TwoWorkstationPassword only";
    DataFolder::set(qEnvironmentVariable(StationFolder));
    m_window = std::make_unique<TfrmCambiaPassword>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    TellTest(QStringLiteral("open"));
    const QString command =
        tavorin::testing::TypedUntilCommand([this](const QString& control, const QString& text) { setText(control, text); });
    ASSERT_EQ(command, QStringLiteral("change"));
    {
        const tavorin::testing::PauseAtFirstCall pause(
            [](const filecalls::CallSite& site) { return site.call == filecalls::Call::Lock; },
            QStringLiteral("locking"));
        click(QStringLiteral("cmdOK"));
    }
    tavorin::testing::TellBoxesShown(platform.dialogs);
    TellTest(QStringLiteral("changed"));
    m_window.reset();
}

// ---- the two workstations -------------------------------------------------------------------

class Workstation : public tavorin::testing::DrivenStation {
public:
    explicit Workstation(const QString& folder)
        : DrivenStation(QStringLiteral("PasswordStation.ChangesThePassword"), {{QLatin1String(StationFolder), folder}},
                        "changed")
    {
    }
    void fill(const QString& old, const QString& next)
    {
        type("txtPasswordOld", old);
        type("txtPasswordNew", next);
        type("txtConferma", next);
    }
};

TEST(TwoWorkstationPassword, TheSecondChangeFromTheSameOldPasswordIsToldItIsNoLongerTheStoredOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(IniFile(PasswordPath(folder.path()))
                    .write(QStringLiteral("Accesso"), QStringLiteral("Valore"), EncipherAccessValue(kOld)));

    Workstation a(folder.path());
    Workstation b(folder.path());
    ASSERT_TRUE(a.started());
    ASSERT_TRUE(b.started());
    ASSERT_TRUE(a.expect("open", 30000));
    ASSERT_TRUE(b.expect("open", 30000));
    a.fill(kOld, QStringLiteral("alfa"));
    b.fill(kOld, QStringLiteral("beta"));

    // B has checked the old password and comes to lock the file for its write; A changes the
    // password meanwhile, from start to end.
    b.send("change");
    ASSERT_TRUE(b.expect("locking", 30000));
    a.send("change");
    ASSERT_TRUE(a.expect("locking", 30000));
    a.send("lock");
    a.finish();
    EXPECT_EQ(a.boxes(), QStringList{QStringLiteral("Modifica della password completata con successo.")});
    EXPECT_EQ(StoredPassword(folder.path()), QStringLiteral("ALFA"));

    b.send("lock");
    b.finish();
    EXPECT_EQ(b.boxes(), QStringList{QStringLiteral("Attenzione: vecchia password errata.")});
    EXPECT_EQ(StoredPassword(folder.path()), QStringLiteral("ALFA"));
}

} // namespace
