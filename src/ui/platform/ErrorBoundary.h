#pragma once
#include <QApplication>
#include <QObject>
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

// Runs a handler's work so that nothing it throws reaches Qt's event code: whatever it throws is
// reported by ReportError, and as one press of the clerk's (platform::Press: one patience for its
// lock waits, the input they held handed on once it is over). Returns false when the work failed.
// Every event handler of the windows runs its body through it.
bool guarded(const std::function<void()>& work);

// Runs a handler with the signal's `arguments` where it takes them, with none where it takes none.
template <typename Work, typename... Given>
void RunHandler(Work& work, Given&&... arguments)
{
    if constexpr (std::is_invocable_v<Work&, Given...>)
        work(std::forward<Given>(arguments)...);
    else
        work();
}

// Connects `signal` of `sender` so that each emission runs `work` inside guarded(), given the
// signal's arguments when it takes them; `context` ends the connection when it goes. This is the
// one connect of the program: the windows reach it through OnSignal (ui/widgets/Commands.h), which
// runs the focused field's exit rule first; only the platform layer, below the fields, calls it
// itself. scripts/check-handlers.py refuses any other connect.
template <typename Sender, typename Owner, typename... Arguments, typename Work>
QMetaObject::Connection GuardedConnection(const Sender* sender, void (Owner::*signal)(Arguments...),
                                          const QObject* context, Work work)
{
    // The handler takes the signal's very arguments (no generic one: clang, asked by Qt how many
    // it takes, would make its body for fewer than it is given).
    return QObject::connect(sender, signal, context, [work = std::move(work)](Arguments... arguments) mutable {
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
