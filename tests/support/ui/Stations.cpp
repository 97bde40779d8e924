#include "support/ui/Stations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <cstdio>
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

} // namespace tavorin::testing
