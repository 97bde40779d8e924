#pragma once
#include "core/common/FileCalls.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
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

class RecordingDialogs;

// The station's side of a pause: while it lives, the first file call that `matches` picks tells the
// test `told` and waits for the test's next line before it goes on, so that the test can let the
// other workstation act at that very moment.
class PauseAtFirstCall {
public:
    PauseAtFirstCall(std::function<bool(const filecalls::CallSite&)> matches, const QString& told);
    ~PauseAtFirstCall(); // the calls go on unpaused
    Q_DISABLE_COPY(PauseAtFirstCall)
};

// The station's side of DrivenStation::type: the test's lines "type <control> <text>" handed to
// `type` until a line of another command, which is returned ("" once the input ends).
QString TypedUntilCommand(const std::function<void(const QString& control, const QString& text)>& type);

// The station's side: each box and message its clerk was shown, as "box <text>" on one line.
void TellBoxesShown(const RecordingDialogs& dialogs);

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

// The test's side of a station that types into its window's fields ("type <control> <text>"),
// tells its boxes and ends its run with the line `done`.
class DrivenStation {
public:
    DrivenStation(const QString& filter, const std::vector<std::pair<QString, QString>>& environment, const char* done)
        : m_station(filter, environment)
        , m_done(done)
    {
    }
    bool started() { return m_station.started(); }
    // The station's next line that starts with `word`; the boxes told on the way go to boxes().
    std::optional<QString> expect(const char* word, int ms) { return m_station.expect(word, ms, &m_boxes); }
    void send(const QByteArray& line);
    void type(const char* control, const QString& text);
    // Waits for `done` and for the station's clean end.
    void finish();
    QStringList boxes() const { return m_boxes; }

private:
    StationProcess m_station;
    const char* m_done;
    QStringList m_boxes;
};

} // namespace tavorin::testing
