#pragma once
#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"
#include "support/ui/AreaWindowTest.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

// The station's side: when this process runs as a station, its data folder becomes the shared one
// the test named, and true; false when the test program runs on its own (the station's test is
// then skipped).
bool JoinSharedFolder();
// The sign that a station came as far as another workstation's lock and waits for it there
// (StationProcess::waitsForLock): "waiting <file>" told at the first pause of each wait, the
// windows painting as ever. JoinSharedFolder installs it; a station that joins its folder
// otherwise calls it. LeaveSharedFolder puts the windows' own pass and the executable's data
// folder back, as the test's end must leave every hook (a station's test calls it however it ends).
void TellLockWaits();
void LeaveSharedFolder();

// The station's side of a station that drives one window: skipped unless run as a station, on the
// shared folder.
class WindowStation : public AreaWindowTest, protected DrivesWindow {
protected:
    void SetUp() override;
    void TearDown() override;
    QWidget* drivenWindow() const override { return m_window.get(); }
    // Shows `window`, waits until it is active and tells the test "open".
    [[nodiscard]] ::testing::AssertionResult open(std::unique_ptr<QWidget> window);
    // The test's lines "type <control> <text>" typed into the window, until a line of another
    // command, which is returned.
    QString typedUntilCommand();
    // Presses `button`, the first file call `call` of the press paused as PauseAtFirstCall does.
    void clickPausedAt(const QString& button, filecalls::Call call, const QString& told);
    // Tells the test the boxes its clerk was shown, then `done`.
    void end(const QString& done);
    std::unique_ptr<QWidget> m_window;
};

class RecordingDialogs;

// The station's side of a pause: while it lives, the first file call that `matches` picks tells the
// test `told` and waits for the test's next line before it goes on, so that the test can let the
// other workstation act at that very moment. Every call then goes on to the plan it found (it nests).
class PauseAtFirstCall {
public:
    PauseAtFirstCall(std::function<bool(const filecalls::CallSite&)> matches, const QString& told);
    Q_DISABLE_COPY(PauseAtFirstCall)

private:
    NestedPlan m_plan;
};

// The station's side of DrivenStation::type: the test's lines "type <control> <text>" handed to
// `type` until a line of another command, which is returned ("" once the input ends).
QString TypedUntilCommand(const std::function<void(const QString& control, const QString& text)>& type);

// The station's side: each box and message its clerk was shown, as "box <text>" on one line.
void TellBoxesShown(const RecordingDialogs& dialogs);

// The environment of this test program run again as a child to run one test once, as its filter
// says: this process's own, without gtest's settings given to this run (a repeat, a shuffle,
// shards, a report file), which would run the child's test again, run none of it, or have the child
// write over this run's report.
QProcessEnvironment ChildTestEnvironment();

// The test's side: the station that runs `filter`, with `environment` added to this process's own
// (gtest's own settings left out).
class StationProcess {
public:
    StationProcess(const QString& filter, const std::vector<std::pair<QString, QString>>& environment);
    ~StationProcess(); // a station still running is stopped
    Q_DISABLE_COPY(StationProcess)

    bool started();
    // The station's next line that starts with `word` (gtest writes lines of its own too), within
    // `ms` (with 0, among the lines already come); the lines "box ..." met on the way go to `boxes` without their word, every other line
    // to passedOver().
    std::optional<QString> expect(const char* word, int ms, QStringList* boxes = nullptr);
    // QProcess hands what is written to the pipe only inside its own waits: the line goes out now,
    // or a station whose output nobody waits on would never read it.
    bool send(const QByteArray& line);
    QProcess& process() { return m_process; }
    // The lines expect() met and did not hand over (a failure the station's gtest wrote among them),
    // and what the station wrote on its error output: what a failure of the test tells.
    QString passedOver();
    // Within `ms`, the station tells it waits for another's lock of the file named `fileName` (its
    // waiting pass, installed by JoinSharedFolder, tells the first pause of each wait): the
    // positive sign that it came as far as another's lock, after which whatever it does past the
    // lock must wait. Lines the station told before are passed over.
    [[nodiscard]] ::testing::AssertionResult waitsForLock(const QString& fileName, int ms);
    // Waits (`ms`) for the station to end by itself, with exit code 0; a station that does not
    // end, crashes or fails its own test fails this. A station whose end was never checked so
    // fails the test when it goes, unless the test has failed already.
    [[nodiscard]] ::testing::AssertionResult ended(int ms);

private:
    QProcess m_process;
    QStringList m_passedOver;
    bool m_endChecked = false;
};

// The test's side: a station that runs `filter` on the shared folder `folder`.
StationProcess SharedFolderStation(const QString& filter, const QString& folder,
                                   std::vector<std::pair<QString, QString>> environment = {});

// The test's side of a station that types into its window's fields ("type <control> <text>"),
// tells its boxes and ends its run with the line `done`: the station of a WindowStation.
class DrivenStation {
public:
    DrivenStation(const QString& filter, const QString& folder, const char* done,
                  std::vector<std::pair<QString, QString>> environment = {});
    bool started() { return m_station.started(); }
    // The station's next line that starts with `word`; the boxes told on the way go to boxes().
    std::optional<QString> expect(const char* word, int ms) { return m_station.expect(word, ms, &m_boxes); }
    [[nodiscard]] ::testing::AssertionResult send(const QByteArray& line);
    [[nodiscard]] ::testing::AssertionResult type(const char* control, const QString& text);
    [[nodiscard]] ::testing::AssertionResult waitsForLock(const QString& fileName, int ms)
    {
        return m_station.waitsForLock(fileName, ms);
    }
    // Waits for `done` and for the station's clean end.
    [[nodiscard]] ::testing::AssertionResult finish();
    QStringList boxes() const { return m_boxes; }
    QString passedOver() { return m_station.passedOver(); }

private:
    StationProcess m_station;
    const char* m_done;
    QStringList m_boxes;
};

// The test's side: both stations started and their windows open.
[[nodiscard]] ::testing::AssertionResult BothOpen(DrivenStation& a, DrivenStation& b);

} // namespace tavorin::testing
