#include "support/ui/Stations.h"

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

PauseAtFirstCall::PauseAtFirstCall(std::function<bool(const filecalls::CallSite&)> matches, const QString& told)
{
    filecalls::SetFaultPlan([matches = std::move(matches), told, paused = false](const filecalls::CallSite& site) mutable {
        if (!paused && matches(site)) {
            paused = true;
            TellTest(told);
            ReadTestLine();
        }
        return filecalls::Verdict{};
    });
}

PauseAtFirstCall::~PauseAtFirstCall() { filecalls::SetFaultPlan({}); }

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

void DrivenStation::send(const QByteArray& line) { ASSERT_TRUE(m_station.send(line)); }

void DrivenStation::type(const char* control, const QString& text)
{
    send(QByteArray("type ") + control + ' ' + text.toUtf8());
}

void DrivenStation::finish()
{
    QProcess& process = m_station.process();
    ASSERT_TRUE(expect(m_done, 30000)) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
}

} // namespace tavorin::testing
