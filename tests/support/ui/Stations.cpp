/*
 * Lets a test run its own program again as a child process and steer it by lines: commands go to
 * the child's standard input, what it did comes back on its standard output. In the child,
 * ReadTestLine and TellTest carry the talk, and a command loop or a paused file call blocks until
 * the next line. In the parent, StationProcess picks lines by their start and keeps the rest for
 * failure messages, while DrivenStation adds typing and the boxes. A child's end has to be checked
 * before its StationProcess goes.
 */
#include "support/ui/Stations.h"

#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "ui/platform/Platform.h"
#include "support/ui/PlatformDoubles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/file.h>

namespace tavorin::testing {

std::string ReadTestLine()
{
    // At the end of input getline leaves this empty, so a closed pipe and a blank line look the
    // same to callers.
    std::string line;
    std::getline(std::cin, line);
    return line;
}

void TellTest(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Output to a pipe is buffered in blocks; unflushed, the line could stay here while both
    // processes wait for each other.
    std::fflush(stdout);
}

namespace {

// The shared folder a station is run on; a test program run on its own has none.
const char* const SharedFolder = "TAVORIN_STATION_FOLDER";

} // namespace

bool JoinSharedFolder()
{
    if (qEnvironmentVariableIsEmpty(SharedFolder))
        return false;
    DataFolder::set(qEnvironmentVariable(SharedFolder));
    TellLockWaits();
    return true;
}

void TellLockWaits()
{
    filecalls::SetWaitingPass([](filecalls::Waiting step, int fd) {
        // The descriptor's link under /proc names the open file: one open on /data/orders.dat
        // tells "waiting orders.dat". Other steps of a wait tell nothing.
        if (step == filecalls::Waiting::Begin)
            TellTest(QStringLiteral("waiting ")
                     + QFileInfo(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget()).fileName());
        platform::WaitWithWindowsPainting(step, fd);
    });
}

void LeaveSharedFolder()
{
    filecalls::SetWaitingPass(platform::WaitWithWindowsPainting);
    DataFolder::set(QString());
}

void WindowStation::SetUp()
{
    AreaWindowTest::SetUp();
    // GTEST_SKIP returns from SetUp, yet TearDown still runs, so it has to cope with no window and
    // no joined folder.
    if (!JoinSharedFolder())
        GTEST_SKIP() << "run by a two-workstation test only";
}

void WindowStation::TearDown()
{
    // The window goes while the shared folder and the lock pass are still set, so its destruction
    // meets the same state as its life.
    m_window.reset();
    LeaveSharedFolder();
    AreaWindowTest::TearDown();
}

::testing::AssertionResult WindowStation::open(std::unique_ptr<QWidget> window)
{
    m_window = std::move(window);
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return ::testing::AssertionFailure() << "the station's window did not come up";
    TellTest(QStringLiteral("open"));
    return ::testing::AssertionSuccess();
}

QString WindowStation::typedUntilCommand()
{
    return TypedUntilCommand([this](const QString& control, const QString& text) { setText(control, text); });
}

void WindowStation::clickPausedAt(const QString& button, filecalls::Call call, const QString& told)
{
    const PauseAtFirstCall pause([call](const filecalls::CallSite& site) { return site.call == call; }, told);
    click(button);
}

void WindowStation::end(const QString& done)
{
    // Boxes go first: the test gathers them while it looks for `done` and stops reading there.
    TellBoxesShown(platform.dialogs);
    TellTest(done);
}

QProcessEnvironment ChildTestEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            env.remove(name);
    return env;
}

StationProcess SharedFolderStation(const QString& filter, const QString& folder,
                                   std::vector<std::pair<QString, QString>> environment)
{
    // Added last, so it replaces an entry of the same name when the child's environment is filled.
    environment.emplace_back(QLatin1String(SharedFolder), folder);
    return StationProcess(filter, environment);
}

StationProcess::StationProcess(const QString& filter, const std::vector<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment env = ChildTestEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

StationProcess::~StationProcess()
{
    if (m_endChecked)
        return;
    // A test that failed has told why; one that did not never looked at how its station ended.
    const bool told = ::testing::Test::HasFailure();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
        if (!told)
            ADD_FAILURE() << "a station was still running when its test ended; " << passedOver().toStdString();
    } else if (!told && (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)) {
        ADD_FAILURE() << "a station failed, and its test never looked; " << passedOver().toStdString();
    }
}

::testing::AssertionResult StationProcess::ended(int ms)
{
    // Set before the checks, so a failure returned here is not reported again by the destructor.
    m_endChecked = true;
    // waitForFinished is also false for a process that had already ended, so the state decides
    // whether it is still running.
    if (!m_process.waitForFinished(ms) && m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
        return ::testing::AssertionFailure() << "the station did not end; " << passedOver().toStdString();
    }
    if (m_process.exitStatus() != QProcess::NormalExit)
        return ::testing::AssertionFailure() << "the station crashed; " << passedOver().toStdString();
    if (m_process.exitCode() != 0)
        return ::testing::AssertionFailure() << "the station failed with exit code " << m_process.exitCode() << "; "
                                             << passedOver().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StationProcess::waitsForLock(const QString& fileName, int ms)
{
    // A line found among those passed over is taken out, so one told wait answers one call.
    const QString waiting = QStringLiteral("waiting %1").arg(fileName);
    // Told while the test looked for another line (which station came first, say).
    if (m_passedOver.removeOne(waiting) || expect(waiting.toUtf8().constData(), ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the station was never seen waiting for the lock of " << fileName.toStdString()
                                         << "; " << passedOver().toStdString();
}

bool StationProcess::started() { return m_process.waitForStarted(10000); }

std::optional<QString> StationProcess::expect(const char* word, int ms, QStringList* boxes)
{
    QElapsedTimer timer;
    timer.start();
    // The lines already come are looked at even with no time to wait (`ms` 0).
    for (;;) {
        // Only whole lines are taken; a half-written one stays in the process's buffer for a later
        // round.
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String(word)))
                return line;
            if (boxes && line.startsWith(QLatin1String("box ")))
                boxes->append(line.mid(4));
            else
                m_passedOver.append(line);
        }
        // An ended station may have left lines unread, so its end stops the search only when none
        // is left. With `ms` 0 the first round is the last.
        if (timer.elapsed() >= ms || (m_process.state() == QProcess::NotRunning && !m_process.canReadLine()))
            break;
        m_process.waitForReadyRead(25);
    }
    return std::nullopt;
}

bool StationProcess::send(const QByteArray& line)
{
    m_process.write(line + '\n');
    return m_process.waitForBytesWritten(10000);
}

QString StationProcess::passedOver()
{
    // Lines drained here are lost to a later expect(), though waitsForLock() still finds them; the
    // error output is handed over once.
    while (m_process.canReadLine())
        m_passedOver.append(QString::fromUtf8(m_process.readLine()).trimmed());
    return QStringLiteral("the station's lines passed over:\n") + m_passedOver.join(QLatin1Char('\n'))
        + QStringLiteral("\nits error output:\n") + QString::fromUtf8(m_process.readAllStandardError());
}

PauseAtFirstCall::PauseAtFirstCall(std::function<bool(const filecalls::CallSite&)> matches, const QString& told)
{
    m_plan.install([matches = std::move(matches), told, paused = false](const filecalls::CallSite& site) mutable {
        // The flag is set before the talk, and once it is set `matches` is not asked again: later
        // calls pass straight through.
        if (!paused && matches(site)) {
            paused = true;
            TellTest(told);
            ReadTestLine();
        }
        return filecalls::Verdict{};
    });
}

QString TypedUntilCommand(const std::function<void(const QString& control, const QString& text)>& type)
{
    for (std::string line = ReadTestLine(); !line.empty(); line = ReadTestLine()) {
        const QString command = QString::fromStdString(line);
        if (!command.startsWith(QLatin1String("type ")))
            return command;
        // "type city New York" gives the control "city" and the text "New York"; with nothing
        // after the control's space the text is empty.
        type(command.section(QLatin1Char(' '), 1, 1), command.section(QLatin1Char(' '), 2));
    }
    return QString();
}

void TellBoxesShown(const RecordingDialogs& dialogs)
{
    // A line break would split the message in two, so a box with the lines a and b is told as "box
    // a|b".
    for (const auto& box : dialogs.shown())
        TellTest(QStringLiteral("box ") + QString(box.text).replace(QLatin1Char('\n'), QLatin1Char('|')));
}

// Keeps the pointer `done`, not a copy, so the string must outlive the station; a literal does.
DrivenStation::DrivenStation(const QString& filter, const QString& folder, const char* done,
                             std::vector<std::pair<QString, QString>> environment)
    : m_station(SharedFolderStation(filter, folder, std::move(environment)))
    , m_done(done)
{
}

::testing::AssertionResult DrivenStation::send(const QByteArray& line)
{
    if (m_station.send(line))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the station did not take \"" << line.toStdString() << '"';
}

::testing::AssertionResult DrivenStation::type(const char* control, const QString& text)
{
    return send(QByteArray("type ") + control + ' ' + text.toUtf8());
}

::testing::AssertionResult DrivenStation::finish()
{
    if (!expect(m_done, 30000))
        return ::testing::AssertionFailure() << "no \"" << m_done << "\" from the station; " << passedOver().toStdString();
    return m_station.ended(30000);
}

::testing::AssertionResult BothOpen(DrivenStation& a, DrivenStation& b)
{
    // Both processes were launched by their constructors, so the second window can come up while
    // the first is waited for.
    for (DrivenStation* station : {&a, &b})
        if (!station->started())
            return ::testing::AssertionFailure() << "a station did not start";
    for (DrivenStation* station : {&a, &b})
        if (!station->expect("open", 30000))
            return ::testing::AssertionFailure() << "a station's window did not open; " << station->passedOver().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace tavorin::testing
