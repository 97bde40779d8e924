#include "support/ui/Stations.h"

#include "core/common/DataFolder.h"
#include "support/ui/PlatformDoubles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>

namespace tavorin::testing {

std::string ReadTestLine()
{
    std::string line;
    std::getline(std::cin, line);
    return line;
}

void TellTest(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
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
    return true;
}

void WindowStation::SetUp()
{
    AreaWindowTest::SetUp();
    if (!JoinSharedFolder())
        GTEST_SKIP() << "run by a two-workstation test only";
}

void WindowStation::TearDown()
{
    m_window.reset();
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
    TellBoxesShown(platform.dialogs);
    TellTest(done);
}

StationProcess SharedFolderStation(const QString& filter, const QString& folder,
                                   std::vector<std::pair<QString, QString>> environment)
{
    environment.emplace_back(QLatin1String(SharedFolder), folder);
    return StationProcess(filter, environment);
}

StationProcess::StationProcess(const QString& filter, const std::vector<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

StationProcess::~StationProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool StationProcess::started() { return m_process.waitForStarted(10000); }

std::optional<QString> StationProcess::expect(const char* word, int ms, QStringList* boxes)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String(word)))
                return line;
            if (boxes && line.startsWith(QLatin1String("box ")))
                boxes->append(line.mid(4));
            else
                m_passedOver.append(line);
        }
        if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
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
    while (m_process.canReadLine())
        m_passedOver.append(QString::fromUtf8(m_process.readLine()).trimmed());
    return QStringLiteral("the station's lines passed over:\n") + m_passedOver.join(QLatin1Char('\n'))
        + QStringLiteral("\nits error output:\n") + QString::fromUtf8(m_process.readAllStandardError());
}

PauseAtFirstCall::PauseAtFirstCall(std::function<bool(const filecalls::CallSite&)> matches, const QString& told)
{
    m_plan.install([matches = std::move(matches), told, paused = false](const filecalls::CallSite& site) mutable {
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
        type(command.section(QLatin1Char(' '), 1, 1), command.section(QLatin1Char(' '), 2));
    }
    return QString();
}

void TellBoxesShown(const RecordingDialogs& dialogs)
{
    for (const auto& box : dialogs.shown())
        TellTest(QStringLiteral("box ") + QString(box.text).replace(QLatin1Char('\n'), QLatin1Char('|')));
}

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
    QProcess& process = m_station.process();
    if (!expect(m_done, 30000))
        return ::testing::AssertionFailure() << "no \"" << m_done << "\" from the station; " << passedOver().toStdString();
    if (!process.waitForFinished(30000))
        return ::testing::AssertionFailure() << "the station did not end";
    if (process.exitCode() != 0)
        return ::testing::AssertionFailure() << "the station failed; " << passedOver().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BothOpen(DrivenStation& a, DrivenStation& b)
{
    for (DrivenStation* station : {&a, &b})
        if (!station->started())
            return ::testing::AssertionFailure() << "a station did not start";
    for (DrivenStation* station : {&a, &b})
        if (!station->expect("open", 30000))
            return ::testing::AssertionFailure() << "a station's window did not open; " << station->passedOver().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace tavorin::testing
