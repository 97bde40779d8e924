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

using tavorin::testing::ReadTestLine;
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
    for (std::string line = ReadTestLine(); !line.empty(); line = ReadTestLine()) {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QLatin1String("type "))) {
            setText(command.section(QLatin1Char(' '), 1, 1), command.section(QLatin1Char(' '), 2));
            continue;
        }
        ASSERT_EQ(command, QStringLiteral("change"));
        bool told = false;
        filecalls::SetFaultPlan([&told](const filecalls::CallSite& site) {
            if (site.call == filecalls::Call::Lock && !told) {
                told = true;
                TellTest(QStringLiteral("locking"));
                ReadTestLine(); // "lock"
            }
            return filecalls::Verdict{};
        });
        click(QStringLiteral("cmdOK"));
        filecalls::SetFaultPlan({});
        for (const auto& box : platform.dialogs.shown())
            TellTest(QStringLiteral("box ") + QString(box.text).replace(QLatin1Char('\n'), QLatin1Char('|')));
        TellTest(QStringLiteral("changed"));
        break;
    }
    m_window.reset();
}

// ---- the two workstations -------------------------------------------------------------------

class Workstation {
public:
    explicit Workstation(const QString& folder)
        : m_station(QStringLiteral("PasswordStation.ChangesThePassword"), {{QLatin1String(StationFolder), folder}})
    {
    }
    std::optional<QString> expect(const char* word, int ms) { return m_station.expect(word, ms, &m_boxes); }
    void send(const QByteArray& line) { ASSERT_TRUE(m_station.send(line)); }
    void fill(const QString& old, const QString& next)
    {
        for (const auto& [control, text] : {std::pair{"txtPasswordOld", old}, std::pair{"txtPasswordNew", next},
                                            std::pair{"txtConferma", next}})
            send(QByteArray("type ") + control + ' ' + text.toUtf8());
    }
    void finish()
    {
        QProcess& process = m_station.process();
        ASSERT_TRUE(expect("changed", 30000)) << process.readAllStandardError().toStdString();
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
    bool started() { return m_station.started(); }
    QStringList boxes() const { return m_boxes; }

private:
    tavorin::testing::StationProcess m_station;
    QStringList m_boxes;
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
