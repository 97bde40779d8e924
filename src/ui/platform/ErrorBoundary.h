#pragma once
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace tavorin {

// Shows the default error report of an exception: a plain message (OK only, no icon) with its
// message and a full stop (ErrorReportText). The program goes on.
void ReportError(std::exception_ptr error = std::current_exception());
// The same report for a failure told by a return value, such as a settings file that could not be
// written: `message` names the file and the reason.
void ReportFailure(const QString& message);

// What a command that stores what its window shows (a card, a document, the settings the window
// edits) returns: Nothing where it stored nothing of it (refused, busy, failed, or the clerk chose
// to keep the window), Done once it is stored or there was nothing to store. Through the door of
// commands the press it runs as learns it: a window whose command stored nothing keeps what the
// clerk typed, and a close of it asked meanwhile is dropped (platform::Press::storedNothing).
// Never dropped unread: a handler that calls such a command returns what it says.
enum class [[nodiscard]] StoreOutcome { Nothing, Done };

// Runs a handler's work so that nothing it throws reaches Qt's event code: whatever it throws is
// reported by ReportError, and as one press of the clerk's (platform::Press: one patience for its
// lock waits, the input they held handed on once it is over). Returns false when the work failed.
// Every event handler of the windows runs its body through it.
bool guarded(const std::function<void()>& work);
// The same for a command that stores what `window` shows: one that stored nothing, or threw, keeps
// the window as the clerk left it (platform::Press::storedNothing).
bool guarded(const QWidget* window, const std::function<StoreOutcome()>& work);

// The window of `anchor` when it is a widget; none else.
const QWidget* WindowOf(const QObject* anchor);

// Runs a handler with the signal's `arguments` where it takes them, with none where it takes none;
// what the handler returns.
template <typename Work, typename... Given>
decltype(auto) RunHandler(Work& work, Given&&... arguments)
{
    if constexpr (std::is_invocable_v<Work&, Given...>)
        return work(std::forward<Given>(arguments)...);
    else
        return work();
}

// Connects `signal` of `sender` so that each emission runs `work` inside guarded(), given the
// signal's arguments when it takes them; `context` ends the connection when it goes. A `work` that
// returns StoreOutcome stores what the window of `context` (or of `sender`) shows, and tells its
// press what it stored. This is the one connect of the program: the windows reach it through
// OnSignal (ui/widgets/Commands.h), which runs the focused field's exit rule first; only the
// platform layer, below the fields, calls it itself. scripts/check-handlers.py refuses any other
// connect.
template <typename Sender, typename Owner, typename... Arguments, typename Work>
QMetaObject::Connection GuardedConnection(const Sender* sender, void (Owner::*signal)(Arguments...),
                                          const QObject* context, Work work)
{
    QPointer<const QObject> anchor(context ? context : static_cast<const QObject*>(sender));
    // The handler takes the signal's very arguments (no generic one: clang, asked by Qt how many
    // it takes, would make its body for fewer than it is given).
    return QObject::connect(sender, signal, context, [anchor, work = std::move(work)](Arguments... arguments) mutable {
        using Result = decltype(RunHandler(work, arguments...));
        static_assert(std::is_void_v<Result> || std::is_same_v<Result, StoreOutcome>,
                      "a handler returns nothing, or what its command stored");
        if constexpr (std::is_same_v<Result, StoreOutcome>)
            guarded(WindowOf(anchor), [&] { return RunHandler(work, arguments...); });
        else
            guarded([&] { RunHandler(work, arguments...); });
    });
}

// The program's application object: an exception that still escapes an event handler is
// reported by ReportError instead of ending the process.
class TavorinApplication : public QApplication {
public:
    TavorinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tavorin
