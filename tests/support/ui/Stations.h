#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavorin::testing {

// A two-workstation test runs its own test program again as a child process: a workstation on the
// shared folder, which runs one test (its gtest filter) and talks with the test by lines. The test
// writes commands to the station's input; the station tells on its output what it did and saw.

// The station's side: the test's next line ("" once the input ends), and one line told to the
// test, handed over at once.
std::string ReadTestLine();
void TellTest(const QString& line);

// The test's side: the station that runs `filter`, with `environment` added to this process's own.
class StationProcess {
public:
    StationProcess(const QString& filter, const std::vector<std::pair<QString, QString>>& environment);
    ~StationProcess(); // a station still running is stopped
    Q_DISABLE_COPY(StationProcess)

    bool started();
    // The station's next line that starts with `word` (gtest writes lines of its own too), within
    // `ms`; the lines "box ..." met on the way go to `boxes` without their word.
    std::optional<QString> expect(const char* word, int ms, QStringList* boxes = nullptr);
    // QProcess hands what is written to the pipe only inside its own waits: the line goes out now,
    // or a station whose output nobody waits on would never read it.
    bool send(const QByteArray& line);
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace tavorin::testing
