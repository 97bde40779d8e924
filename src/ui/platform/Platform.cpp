#include "ui/platform/Platform.h"

#include "ui/platform/QtPlatform.h"

#include "core/storage/FileCalls.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace tavorin::platform {

namespace {

template <typename Service, typename QtService>
struct Slot {
    Service* installed = nullptr;
    Service& get()
    {
        if (installed)
            return *installed;
        static QtService qtService;
        return qtService;
    }
    Service* set(Service* service)
    {
        Service* before = installed;
        installed = service;
        return before;
    }
};

Slot<Dialogs, QtDialogs>& dialogsSlot()
{
    static Slot<Dialogs, QtDialogs> slot;
    return slot;
}

Slot<Shell, QtShell>& shellSlot()
{
    static Slot<Shell, QtShell> slot;
    return slot;
}

Slot<AlertSound, QtAlertSound>& soundSlot()
{
    static Slot<AlertSound, QtAlertSound> slot;
    return slot;
}

// Enter presses the push button that has the focus, in every window (a button never presses
// itself as a window's default button).
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

// A key, click or window's close held while a file waits for another workstation's lock, to be
// handed on later.
struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event; // none: the close of the receiver, a window
    bool windowManagers = false;   // of a close: the window manager's, not a call of the program's
};
using HeldEvents = std::vector<HeldEvent>;

// While it lives, the next close of `window` comes as the window manager's (spontaneous, as the
// desktop's close comes through the window system), whoever asked it. Installed last on the
// application, it is the first filter the close meets: every rule after it, a wait that holds the
// close again and the window's own close rule (ModalWindow's fixed frame) included, sees the window
// manager's close. QtTest's hook is the one public way to mark an event so; it is header only.
class AsTheWindowManagersClose : public QObject {
public:
    explicit AsTheWindowManagersClose(const QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~AsTheWindowManagersClose() override { qApp->removeEventFilter(this); }
    AsTheWindowManagersClose(const AsTheWindowManagersClose&) = delete;
    AsTheWindowManagersClose& operator=(const AsTheWindowManagersClose&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_marked && watched == m_window && event->type() == QEvent::Close) {
            QSpontaneKeyEvent::setSpontaneous(event);
            m_marked = true;
        }
        return false;
    }

private:
    const QWidget* m_window;
    bool m_marked = false;
};

void HandOn(HeldEvents& events)
{
    for (HeldEvent& held : events) {
        if (!held.receiver)
            continue;
        if (held.event) {
            QCoreApplication::postEvent(held.receiver, held.event.release());
            continue;
        }
        // Queued as the posted input is, so it keeps its place among them. A window already gone
        // by then has nothing left to close. The window manager's close comes as the window
        // manager's, through the window's own close rule: a fixed window stays.
        auto* window = static_cast<QWidget*>(held.receiver.data());
        QMetaObject::invokeMethod(
            window,
            [window, windowManagers = held.windowManagers] {
                if (!window->isVisible())
                    return;
                if (!windowManagers) {
                    window->close();
                    return;
                }
                const AsTheWindowManagersClose asked(window);
                window->close();
            },
            Qt::QueuedConnection);
    }
    events.clear();
}

// A close the clerk (the close box, Alt+F4), the desktop or a posted call asks of one of the
// program's windows, as opposed to a popup's or a tooltip's.
QWidget* ClosingWindow(QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::Close || !watched->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) ? widget : nullptr;
}

// Held instead of acted on: the close is refused for now (a closing window stays), and its window
// closed once it is handed on, as the window manager's close where it was one.
bool HoldClose(QWidget* window, QEvent* close, HeldEvents& held)
{
    close->ignore();
    held.push_back({QPointer<QObject>(window), nullptr, close->spontaneous()});
    return true;
}

// The presses under way in the windows' thread, the innermost last: a press run by the event loop
// of a box or a modal window of another press's comes after it.
struct OpenPress {
    int loopLevel;
    filecalls::SharedPatience patience;
    HeldEvents held;
    std::vector<QPointer<const QWidget>> storedNothing; // windows whose held closes are dropped at its end
};
std::vector<OpenPress*>& openPresses()
{
    static std::vector<OpenPress*> presses;
    return presses;
}

int loopLevel() { return QThread::currentThread()->loopLevel(); }

// The press whose handler the event loop running now called, if any.
OpenPress* pressOfThisLoop()
{
    const std::vector<OpenPress*>& presses = openPresses();
    return !presses.empty() && presses.back()->loopLevel == loopLevel() ? presses.back() : nullptr;
}

// The press whose box or modal window the event loop running now serves, if any: the innermost
// press, begun in an outer loop, none having begun in this one.
OpenPress* pressBehindThisLoop()
{
    const std::vector<OpenPress*>& presses = openPresses();
    return !presses.empty() && presses.back()->loopLevel < loopLevel() ? presses.back() : nullptr;
}

// Whether `window` is the modal window (or box) up now, or one of its own: those a press's box
// or modal window is made of close as ever.
bool OfTheModalWindow(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = window; w && modal; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

// While any file waits for another workstation's lock, the keys, clicks and wheel turns that reach
// the windows by any road (the desktop's, or posted) are held, and so is the question a shortcut
// asks first: none is acted on between a save and its file. Those that came during a press's wait
// are handed on, in their order, once the press is over, when its boxes were answered; the others
// once the wait is over. One filter serves a wait begun inside another.
class HeldInput : public QObject {
public:
    using QObject::QObject;

    ~HeldInput() override { HandOn(m_held); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken as the focused control's own key: no shortcut acts, and the key comes as a key
            // press, which is held.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            OpenPress* press = pressOfThisLoop();
            (press ? press->held : m_held).push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
            return true;
        }
        case QEvent::Close:
            // A window's close is input too: run now, it would ask its own questions (the stock
            // its imports took) and leave in the middle of the save that waits.
            if (QWidget* window = ClosingWindow(watched, event)) {
                OpenPress* press = pressOfThisLoop();
                return HoldClose(window, event, press ? press->held : m_held);
            }
            return false;
        default:
            return false;
        }
    }

private:
    HeldEvents m_held;
};

// Out of a wait, a press may still be under way behind a box or a modal window of its own, whose
// event loop runs whatever comes. A close of a window behind it is held as its waits hold one and
// acts once the press is over; the box or modal window itself closes as ever.
class ClosesBehindPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* window = ClosingWindow(watched, event);
        if (!window || OfTheModalWindow(window))
            return false;
        OpenPress* press = pressBehindThisLoop();
        return press && HoldClose(window, event, press->held);
    }
};

bool inWindowsThread() { return qApp && QThread::currentThread() == qApp->thread(); }

} // namespace

Dialogs& dialogs() { return dialogsSlot().get(); }
Shell& shell() { return shellSlot().get(); }
AlertSound& sound() { return soundSlot().get(); }

Dialogs* setDialogs(Dialogs* dialogs) { return dialogsSlot().set(dialogs); }
Shell* setShell(Shell* shell) { return shellSlot().set(shell); }
AlertSound* setSound(AlertSound* sound) { return soundSlot().set(sound); }

void initialize()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    for (const FontSubstitution& s : FontSubstitutions)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.installed));

    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

    qApp->installEventFilter(new EnterPressesFocusedButton(qApp));
    qApp->installEventFilter(new ClosesBehindPresses(qApp));

    filecalls::SetWaitingPass(WaitWithWindowsPainting);
}

void WaitWithWindowsPainting(filecalls::Waiting step, int)
{
    // Only the windows' own thread paints; another thread that waits only sleeps.
    if (!inWindowsThread())
        return;
    static int waits = 0;
    static HeldInput* held = nullptr;
    switch (step) {
    case filecalls::Waiting::Begin:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (waits++ == 0) {
            held = new HeldInput(qApp);
            qApp->installEventFilter(held);
        }
        return;
    case filecalls::Waiting::Pause:
        // Paints and keeps the windows answering the desktop, but takes no key, click or timer:
        // nothing the clerk does, and no window a timer opens, comes in between a save and its
        // file.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
        return;
    case filecalls::Waiting::End:
        QApplication::restoreOverrideCursor();
        if (--waits == 0) {
            delete held; // hands on what it held outside a press
            held = nullptr;
        }
        return;
    }
}

struct Press::Open : OpenPress {};

Press::Press()
{
    if (!inWindowsThread() || pressOfThisLoop())
        return; // a handler called inside a press is part of it
    m_open = std::make_unique<Open>();
    m_open->loopLevel = loopLevel();
    openPresses().push_back(m_open.get());
}

Press::~Press()
{
    if (!m_open)
        return;
    std::vector<OpenPress*>& presses = openPresses();
    presses.erase(std::find(presses.begin(), presses.end(), m_open.get()));
    // A window whose command stored nothing keeps what the clerk typed: its held closes go.
    const std::vector<QPointer<const QWidget>>& kept = m_open->storedNothing;
    std::erase_if(m_open->held, [&kept](const HeldEvent& held) {
        return !held.event && std::find(kept.begin(), kept.end(), held.receiver.data()) != kept.end();
    });
    HandOn(m_open->held);
}

void Press::storedNothing(const QWidget* window)
{
    if (!window)
        return;
    OpenPress* open = m_open ? m_open.get() : (inWindowsThread() ? pressOfThisLoop() : nullptr);
    if (open)
        open->storedNothing.emplace_back(window);
}

} // namespace tavorin::platform
