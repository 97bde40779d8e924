// Two workstations on one data folder, each a process of its own, with the logo window open: a
// logo one of them sets is not written over by the other's "Applica" on a window whose picture its
// clerk did not change; a picture the other's clerk does choose is written, as the clerk asked.
#include "core/common/DataFolder.h"
#include "support/core/QtPrinters.h"
#include "support/ui/AreaWindowTest.h"
#include "support/ui/Stations.h"
#include "ui/common/DialogPictures.h"
#include "ui/common/Logo.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace tavorin;

namespace {

const char* const StationFolder = "TAVORIN_STATION_FOLDER";

using tavorin::testing::TellTest;

QByteArray LogoBytes(const QString& folder)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(files::Logo)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// ---- one workstation, run as a child process of this test program --------------------------

class LogoStation : public tavorin::testing::AreaWindowTest, protected tavorin::testing::DrivesWindow {
protected:
    QWidget* drivenWindow() const override { return m_window.get(); }
    std::unique_ptr<TfrmLogo> m_window;
};

// Opens the logo window on the shared folder and tells "open"; then "pick <button>" presses a
// picture button, and "apply" presses "Applica" and tells the boxes shown and "applied".
TEST_F(LogoStation, AppliesTheLogo)
{
    if (qEnvironmentVariableIsEmpty(StationFolder))
        GTEST_SKIP() << "run by TwoWorkstationLogo only";
    DataFolder::set(qEnvironmentVariable(StationFolder));
    m_window = std::make_unique<TfrmLogo>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    TellTest(QStringLiteral("open"));
    QString command = QString::fromStdString(tavorin::testing::ReadTestLine());
    if (command.startsWith(QLatin1String("pick "))) {
        click(command.mid(5));
        command = QString::fromStdString(tavorin::testing::ReadTestLine());
    }
    ASSERT_EQ(command, QStringLiteral("apply"));
    click(QStringLiteral("btnApplica"));
    tavorin::testing::TellBoxesShown(platform.dialogs);
    TellTest(QStringLiteral("applied"));
    m_window.reset();
}

// ---- the two workstations -------------------------------------------------------------------

class Workstation : public tavorin::testing::DrivenStation {
public:
    explicit Workstation(const QString& folder)
        : DrivenStation(QStringLiteral("LogoStation.AppliesTheLogo"), {{QLatin1String(StationFolder), folder}},
                        "applied")
    {
    }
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
        ASSERT_TRUE(a.started());
        ASSERT_TRUE(b.started());
        ASSERT_TRUE(a.expect("open", 30000));
        ASSERT_TRUE(b.expect("open", 30000));
        b.send("pick btnCancLogo");
        b.send("apply");
        b.finish();
        const QByteArray setByB = LogoBytes(folder.path());
        ASSERT_NE(setByB, QByteArray("<none>"));
        if (*pickedByA)
            a.send(QByteArray("pick ") + pickedByA);
        a.send("apply");
        a.finish();
        EXPECT_EQ(a.boxes(), QStringList()) << pickedByA;
        if (*pickedByA) {
            EXPECT_NE(LogoBytes(folder.path()), setByB) << "the clerk's own choice is written";
        } else {
            EXPECT_EQ(LogoBytes(folder.path()), setByB) << "an untouched window wrote over the other's logo";
        }
    }
}

} // namespace
