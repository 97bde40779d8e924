#include "ui/platform/Platform.h"

#include "ui/platform/QtPlatform.h"

#include "core/common/FileCalls.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTranslator>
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

// While a file waits for another workstation's lock, the keys and clicks that reach the windows
// by any road (the desktop's, or posted) are held, and handed on in their order once the wait is
// over: none is acted on between a save and its file.
class HeldInput : public QObject {
public:
    using QObject::QObject;

    ~HeldInput() override
    {
        for (Held& held : m_held) {
            if (held.receiver)
                QCoreApplication::postEvent(held.receiver, held.event.release());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: // asked again when its key is handed on
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            m_held.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
            return true;
        default:
            return false;
        }
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};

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

    filecalls::SetWaitingPass(WaitWithWindowsPainting);
}

void WaitWithWindowsPainting(filecalls::Waiting step, int)
{
    // Only the windows' own thread paints; another thread that waits only sleeps.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    static HeldInput* held = nullptr;
    switch (step) {
    case filecalls::Waiting::Begin:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        held = new HeldInput(qApp);
        qApp->installEventFilter(held);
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
        delete held; // hands on what it held
        held = nullptr;
        return;
    }
}

} // namespace tavorin::platform
