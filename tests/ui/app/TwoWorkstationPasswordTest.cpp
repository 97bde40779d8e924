// Two workstations on one data folder, each a process of its own, changing the access password at
// once from the same old one: the first change holds, and the second, whose old password is no
// longer the one stored when it comes to write, is told so and writes nothing. Neither is told that
// its password is the one in force while the other's is.
#include "core/app/Crypt.h"
#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/IniFile.h"
#include "core/common/Text.h"
#include "support/core/QtPrinters.h"
#include "support/ui/AreaWindowTest.h"
#include "support/ui/Stations.h"
#include "support/core/SettingsFileValues.h"
#include "ui/app/CambiaPassword.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

using namespace tavorin;
using tavorin::testing::WriteSettingValue;

namespace {

const QString kOld = QStringLiteral("PRUGNOLAVOROSA");

QString PasswordPath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(files::Password)); }

QString StoredPassword(const QString& folder)
{
    return Trim(DecipherAccessValue(IniFile(PasswordPath(folder)).read(QStringLiteral("Accesso"),
                                                                       QStringLiteral("Valore"))));
}

// ---- one workstation, run as a child process of this test program --------------------------

using PasswordStation = tavorin::testing::WindowStation;

// Opens the password change on the shared folder and tells "open"; then "type <control> <text>"
// types into a field; "change" presses "OK", and when the press comes to lock the password file
// for its write tells "locking" and waits for "lock"; then tells the boxes shown and "changed".
TEST_F(PasswordStation, ChangesThePassword)
{
    ASSERT_TRUE(open(std::make_unique<TfrmCambiaPassword>()));
    ASSERT_EQ(typedUntilCommand(), QStringLiteral("change"));
    clickPausedAt(QStringLiteral("cmdOK"), filecalls::Call::Lock, QStringLiteral("locking"));
    end(QStringLiteral("changed"));
}

// ---- the two workstations -------------------------------------------------------------------

class Workstation : public tavorin::testing::DrivenStation {
public:
    explicit Workstation(const QString& folder)
        : DrivenStation(QStringLiteral("PasswordStation.ChangesThePassword"), folder, "changed")
    {
    }
    [[nodiscard]] ::testing::AssertionResult fill(const QString& old, const QString& next)
    {
        for (const auto& [control, text] : {std::pair{"txtPasswordOld", old}, {"txtPasswordNew", next}, {"txtConferma", next}})
            if (const ::testing::AssertionResult typed = type(control, text); !typed)
                return typed;
        return ::testing::AssertionSuccess();
    }
};

TEST(TwoWorkstationPassword, TheSecondChangeFromTheSameOldPasswordIsToldItIsNoLongerTheStoredOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(WriteSettingValue(PasswordPath(folder.path()), QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                  EncipherAccessValue(kOld)));

    Workstation a(folder.path());
    Workstation b(folder.path());
    ASSERT_TRUE(BothOpen(a, b));
    ASSERT_TRUE(a.fill(kOld, QStringLiteral("alfa")));
    ASSERT_TRUE(b.fill(kOld, QStringLiteral("beta")));

    // B has checked the old password and comes to lock the file for its write; A changes the
    // password meanwhile, from start to end.
    ASSERT_TRUE(b.send("change"));
    ASSERT_TRUE(b.expect("locking", 30000));
    ASSERT_TRUE(a.send("change"));
    ASSERT_TRUE(a.expect("locking", 30000));
    ASSERT_TRUE(a.send("lock"));
    ASSERT_TRUE(a.finish());
    EXPECT_EQ(a.boxes(), QStringList{QStringLiteral("Modifica della password completata con successo.")});
    EXPECT_EQ(StoredPassword(folder.path()), QStringLiteral("ALFA"));

    ASSERT_TRUE(b.send("lock"));
    ASSERT_TRUE(b.finish());
    EXPECT_EQ(b.boxes(), QStringList{QStringLiteral("Attenzione: vecchia password errata.")});
    EXPECT_EQ(StoredPassword(folder.path()), QStringLiteral("ALFA"));
}

} // namespace
