// What the clerk does while the program waits for another workstation's lock: nothing of it acts
// during the wait, and all of it acts afterwards, in its order.
#include "core/storage/FileCalls.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/WaitHook.h"
#include "support/core/WaitingPassOver.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/Commands.h"
#include "ui/windows/Windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <unistd.h>

using namespace tavorin;
using tavorin::testing::LockHeldElsewhere;

namespace {

class LockWaitInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"a", "b"}) {
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // Waits for the lock of `name` as a save does, the passes installed (the other workstation's
    // count, the windows' painting) hearing each step after `heard` did: 0 once the lock was had,
    // -1 when it stayed busy, or the error number.
    static int waitFor(const QString& path, const std::function<void(filecalls::Waiting)>& heard)
    {
        const tavorin::testing::WaitingPassOver pass([&](filecalls::Waiting step, int) { heard(step); });
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        const filecalls::CallOutcome locked = filecalls::FlockWaiting(fd, LOCK_EX);
        const int error = locked.busy ? -1 : locked.error;
        ::close(fd);
        return error;
    }

    QTemporaryDir dir;
};

void PostKey(QWidget* to, Qt::Key key, const QString& text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(to, new QKeyEvent(type, key, Qt::NoModifier, text));
}

} // namespace

// A wait begins inside another (a file met while the windows paint during the first): the keys
// typed during either are all taken once the outer wait is over, in their order, and nothing is
// held after it.
TEST_F(LockWaitInput, AWaitInsideAnotherKeepsTheKeysOfBoth)
{
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    LockHeldElsewhere outer(path("a"));
    LockHeldElsewhere inner(path("b"));
    ASSERT_TRUE(outer.held());
    ASSERT_TRUE(inner.held());

    int outerPauses = 0;
    int innerPauses = 0;
    int innerError = -1;
    QStringList shownWhileWaiting;
    const int outerError = waitFor(path("a"), [&](filecalls::Waiting step) {
        if (step != filecalls::Waiting::Pause || ++outerPauses != 1)
            return;
        PostKey(&edit, Qt::Key_A, QStringLiteral("a"));
        innerError = waitFor(path("b"), [&](filecalls::Waiting innerStep) {
            if (innerStep == filecalls::Waiting::Pause && ++innerPauses == 1)
                PostKey(&edit, Qt::Key_B, QStringLiteral("b"));
            if (innerStep == filecalls::Waiting::Pause)
                shownWhileWaiting.append(edit.text());
        });
        shownWhileWaiting.append(edit.text());
    });

    EXPECT_EQ(outerError, 0);
    EXPECT_EQ(innerError, 0);
    ASSERT_GE(innerPauses, 2) << "the inner wait did not wait";
    EXPECT_TRUE(std::all_of(shownWhileWaiting.begin(), shownWhileWaiting.end(), [](const QString& t) { return t.isEmpty(); }))
        << shownWhileWaiting.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.text() == QStringLiteral("ab"); }, 5000)) << edit.text().toStdString();
    // Nothing holds the keys any more.
    QTest::keyClick(&edit, Qt::Key_C);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

// The wheel and a shortcut are input too: during a press's wait neither scrolls a list nor runs
// the shortcut's command; the wheel turns the list once the press is over.
TEST_F(LockWaitInput, TheWheelAndShortcutsWaitTooDuringAPress)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(edit);
    for (int i = 0; i < 200; ++i)
        list->addItem(QStringLiteral("voce %1").arg(i));
    window.resize(200, 200);
    int shortcutRuns = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcutRuns; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // Both work outside a wait.
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(shortcutRuns, 1);
    QWidget* rows = list->viewport();
    const QPoint at = rows->rect().center();
    const auto turn = [&] {
        return new QWheelEvent(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
    };
    QCoreApplication::sendEvent(rows, std::unique_ptr<QWheelEvent>(turn()).get());
    const int scrolledOnce = list->verticalScrollBar()->value();
    ASSERT_GT(scrolledOnce, 0);

    LockHeldElsewhere other(path("a"));
    ASSERT_TRUE(other.held());
    int pauses = 0;
    QList<int> scrollWhileWaiting;
    QList<int> runsWhileWaiting;
    {
        const platform::Press press;
        EXPECT_EQ(waitFor(path("a"),
                          [&](filecalls::Waiting step) {
                              if (step != filecalls::Waiting::Pause)
                                  return;
                              if (++pauses == 1) {
                                  QCoreApplication::postEvent(rows, turn());
                                  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
                                  return;
                              }
                              scrollWhileWaiting.append(list->verticalScrollBar()->value());
                              runsWhileWaiting.append(shortcutRuns);
                          }),
                  0);
        ASSERT_GE(pauses, 3) << "the press did not wait";
        QCoreApplication::processEvents();
        EXPECT_EQ(list->verticalScrollBar()->value(), scrolledOnce) << "the wheel acted before the press was over";
    }
    EXPECT_EQ(scrollWhileWaiting, QList<int>(scrollWhileWaiting.size(), scrolledOnce));
    EXPECT_EQ(runsWhileWaiting, QList<int>(runsWhileWaiting.size(), 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->verticalScrollBar()->value() > scrolledOnce; }, 5000));
}

namespace {

// A window that notes the keys it takes and its closes, in their order.
class NotingWindow : public QWidget {
public:
    QStringList noted;

protected:
    void keyPressEvent(QKeyEvent* key) override { noted.append(key->text()); }
    void closeEvent(QCloseEvent* close) override
    {
        noted.append(QStringLiteral("close"));
        close->accept();
    }
};

} // namespace

// The desktop's close of a window (its close box, Alt+F4) during a press's wait is input as a key
// is: the window stays, nothing of its close runs, and it closes once the press is over, in its
// place among the keys typed before and after it.
TEST_F(LockWaitInput, AWindowsCloseDuringAPressWaitActsOnceThePressIsOverInItsPlace)
{
    NotingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LockHeldElsewhere other(path("a"));
    ASSERT_TRUE(other.held());

    int pauses = 0;
    QList<bool> shownWhileWaiting;
    QStringList notedWhileWaiting;
    bool closeAccepted = true;
    {
        const platform::Press press;
        EXPECT_EQ(waitFor(path("a"),
                          [&](filecalls::Waiting step) {
                              if (step != filecalls::Waiting::Pause)
                                  return;
                              if (++pauses == 1) {
                                  PostKey(&window, Qt::Key_A, QStringLiteral("a"));
                                  QCoreApplication::processEvents(); // the key comes before the close
                                  closeAccepted = tavorin::testing::CloseAsTheDesktopAsks(&window);
                                  PostKey(&window, Qt::Key_B, QStringLiteral("b"));
                                  return;
                              }
                              shownWhileWaiting.append(window.isVisible());
                              notedWhileWaiting += window.noted;
                          }),
                  0);
        ASSERT_GE(pauses, 2) << "the press did not wait";
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible()) << "the window closed before the press was over";
        EXPECT_EQ(window.noted, QStringList());
    }
    EXPECT_FALSE(closeAccepted) << "the close was let through during the wait";
    EXPECT_EQ(shownWhileWaiting, QList<bool>(shownWhileWaiting.size(), true));
    EXPECT_EQ(notedWhileWaiting, QStringList());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.noted, (QStringList{QStringLiteral("a"), QStringLiteral("close"), QStringLiteral("b")}));
    EXPECT_FALSE(window.isVisible());
}

// A press's box is up (its own event loop running): a close of the window behind it that comes
// meanwhile waits for the press to be over, while the box itself closes as ever.
TEST_F(LockWaitInput, ACloseBehindAPressBoxActsOnceThePressIsOverAndTheBoxClosesAsEver)
{
    NotingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool boxClosed = false;
    bool shownAfterTheBox = false;
    {
        const platform::Press press;
        QDialog box(&window);
        box.setModal(true);
        QTimer::singleShot(0, &box, [&] {
            window.close(); // as a call queued for the window would
            boxClosed = box.close();
            if (!boxClosed)
                QCoreApplication::exit(); // ends the box's loop all the same, and the test fails on it
        });
        box.exec();
        QCoreApplication::processEvents();
        shownAfterTheBox = window.isVisible();
        EXPECT_EQ(window.noted, QStringList());
    }
    EXPECT_TRUE(boxClosed) << "the box's own close was held";
    EXPECT_TRUE(shownAfterTheBox) << "the window closed behind the box, in the middle of the press";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.noted, QStringList{QStringLiteral("close")});
    EXPECT_FALSE(window.isVisible());
}

namespace {

// A fixed window (closed only through its own buttons) that notes each close it meets, as the
// window manager's or as a call of the program's, before its own close rule decides.
class NotingFixedWindow : public ModalWindow {
public:
    NotingFixedWindow()
        : ModalWindow(nullptr, Frame::Fixed)
    {
        resize(200, 100);
    }
    QStringList noted;

protected:
    void closeEvent(QCloseEvent* close) override
    {
        noted.append(close->spontaneous() ? QStringLiteral("window manager's close") : QStringLiteral("program's close"));
        ModalWindow::closeEvent(close);
    }
};

} // namespace

// The desktop's close of a fixed window during a press's wait is handed on, once the press is over,
// as the window manager's close: the window's own rule refuses it, as it would have refused it at
// once, and the window stays. A close the program itself asked meanwhile comes as the program's,
// and the window closes.
TEST_F(LockWaitInput, AHeldCloseMeetsTheWindowsOwnRuleAsItCameSoAFixedWindowStaysAtTheWindowManagers)
{
    for (const bool windowManagers : {true, false}) {
        SCOPED_TRACE(windowManagers ? "the window manager's close" : "the program's close");
        NotingFixedWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        LockHeldElsewhere other(path("a"));
        ASSERT_TRUE(other.held());
        int pauses = 0;
        bool closedWhileWaiting = false;
        {
            const platform::Press press;
            EXPECT_EQ(waitFor(path("a"),
                              [&](filecalls::Waiting step) {
                                  if (step != filecalls::Waiting::Pause)
                                      return;
                                  if (++pauses == 1) {
                                      if (windowManagers)
                                          closedWhileWaiting = tavorin::testing::CloseAsTheDesktopAsks(&window);
                                      else
                                          closedWhileWaiting = window.close();
                                  }
                              }),
                      0);
            ASSERT_GE(pauses, 2) << "the press did not wait";
            QCoreApplication::processEvents();
            EXPECT_EQ(window.noted, QStringList()) << "the close acted during the press";
        }
        EXPECT_FALSE(closedWhileWaiting);
        QCoreApplication::sendPostedEvents(); // the close, handed on
        if (windowManagers) {
            EXPECT_EQ(window.noted, QStringList{QStringLiteral("window manager's close")});
            EXPECT_TRUE(window.isVisible()) << "a fixed window closed at the window manager's close";
        } else {
            EXPECT_EQ(window.noted, QStringList{QStringLiteral("program's close")});
            EXPECT_FALSE(window.isVisible());
        }
    }
}

namespace {

// What a command of the window returns: nothing (a command that stores nothing of the window), or
// what it stored.
enum class Command { Plain, StoredNothing, StoredAll };

struct StoringCommand {
    const char* name;
    Command command;
    bool closes; // the close asked while it waited acts once its press is over
};
void PrintTo(const StoringCommand& c, std::ostream* os) { *os << c.name; }

class ClosedWhileACommandWaits : public LockWaitInput, public ::testing::WithParamInterface<StoringCommand> {};

} // namespace

// The window manager's close of a window whose command waits for another workstation's lock: once
// the press is over it acts, unless the command said, through the door of commands, that it stored
// nothing of the window; the window then keeps what was typed, and closes at the next close.
TEST_P(ClosedWhileACommandWaits, ActsOnceThePressIsOverUnlessTheCommandStoredNothing)
{
    const StoringCommand& c = GetParam();
    NotingWindow window;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Salva"), &window);
    button->move(0, 40);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setText(QStringLiteral("typed"));
    LockHeldElsewhere other(path("a"));
    ASSERT_TRUE(other.held());
    int pauses = 0;
    const auto waitClosing = [&] {
        EXPECT_EQ(waitFor(path("a"),
                          [&](filecalls::Waiting step) {
                              if (step == filecalls::Waiting::Pause && ++pauses == 1)
                                  tavorin::testing::CloseAsTheDesktopAsks(&window);
                          }),
                  0);
    };
    switch (c.command) {
    case Command::Plain:
        OnClick(button, &window, [&] { waitClosing(); });
        break;
    case Command::StoredNothing:
        OnClick(button, &window, [&] {
            waitClosing();
            return StoreOutcome::Nothing;
        });
        break;
    case Command::StoredAll:
        OnClick(button, &window, [&] {
            waitClosing();
            return StoreOutcome::Done;
        });
        break;
    }
    button->click();
    ASSERT_GE(pauses, 2) << "the command did not wait";
    QCoreApplication::sendPostedEvents(); // the close, handed on
    EXPECT_EQ(window.isVisible(), !c.closes);
    EXPECT_EQ(window.noted, c.closes ? QStringList{QStringLiteral("close")} : QStringList());
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
    if (!c.closes) {
        EXPECT_TRUE(tavorin::testing::CloseAsTheDesktopAsks(&window)) << "the next close was refused";
        EXPECT_FALSE(window.isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ClosedWhileACommandWaits,
                         ::testing::Values(StoringCommand{"Plain", Command::Plain, true},
                                           StoringCommand{"StoredNothing", Command::StoredNothing, false},
                                           StoringCommand{"StoredAll", Command::StoredAll, true}),
                         [](const auto& info) { return std::string(info.param.name); });
