// Two workstations on one data folder, each a process of its own, with the logo window open: a
// logo one of them sets is not written over by the other's "Applica" on a window whose picture its
// clerk did not change; a picture the other's clerk does choose is written, as the clerk asked.
#include "core/common/DataFolder.h"
#include "support/core/TestFiles.h"
#include "support/core/QtPrinters.h"
#include "support/ui/AreaWindowTest.h"
#include "support/ui/Stations.h"
#include "ui/widgets/DialogPictures.h"
#include "ui/windows/Logo.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace tavorin;

namespace {

QByteArray LogoBytes(const QString& folder)
{
    return tavorin::testing::ReadTestFileIfThere(QDir(folder).filePath(QString::fromLatin1(files::Logo)), "<none>");
}

// ---- one workstation, run as a child process of this test program --------------------------

using LogoStation = tavorin::testing::WindowStation;

// Opens the logo window on the shared folder and tells "open"; then "pick <button>" presses a
// picture button, and "apply" presses "Applica" and tells the boxes shown and "applied".
TEST_F(LogoStation, AppliesTheLogo)
{
    ASSERT_TRUE(open(std::make_unique<TfrmLogo>()));
    QString command = QString::fromStdString(tavorin::testing::ReadTestLine());
    if (command.startsWith(QLatin1String("pick "))) {
        click(command.mid(5));
        command = QString::fromStdString(tavorin::testing::ReadTestLine());
    }
    ASSERT_EQ(command, QStringLiteral("apply"));
    click(QStringLiteral("btnApplica"));
    end(QStringLiteral("applied"));
}

// ---- the two workstations -------------------------------------------------------------------

struct Workstation : tavorin::testing::DrivenStation {
    explicit Workstation(const QString& folder) : DrivenStation(QStringLiteral("LogoStation.AppliesTheLogo"), folder, "applied") {}
};

// Both open the window with no logo stored, which shows the default euro; B sets the blank logo.
// A's "Applica" then leaves B's logo, unless A's clerk chose a picture too.
TEST(TwoWorkstationLogo, AnUntouchedWindowLeavesTheLogoAnotherWorkstationSet)
{
    for (const char* pickedByA : {"", "imgEuro"}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        Workstation a(folder.path());
        Workstation b(folder.path());
        ASSERT_TRUE(BothOpen(a, b));
        ASSERT_TRUE(b.send("pick btnCancLogo"));
        ASSERT_TRUE(b.send("apply"));
        ASSERT_TRUE(b.finish());
        const QByteArray setByB = LogoBytes(folder.path());
        ASSERT_NE(setByB, QByteArray("<none>"));
        if (*pickedByA) {
            ASSERT_TRUE(a.send(QByteArray("pick ") + pickedByA));
        }
        ASSERT_TRUE(a.send("apply"));
        ASSERT_TRUE(a.finish());
        EXPECT_EQ(a.boxes(), QStringList()) << pickedByA;
        if (*pickedByA) {
            EXPECT_NE(LogoBytes(folder.path()), setByB) << "the clerk's own choice is written";
        } else {
            EXPECT_EQ(LogoBytes(folder.path()), setByB) << "an untouched window wrote over the other's logo";
        }
    }
}

} // namespace
