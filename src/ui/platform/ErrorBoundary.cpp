/*
 * Keeps exceptions out of Qt's event code by turning them into a message to the user. Both forms
 * of guarded open a press, run the work through RunReporting and return whether it finished
 * without throwing. TavorinApplication::notify is the last net, for what escapes a handler that
 * did not run through them.
 */
#include "ui/platform/ErrorBoundary.h"

#include "core/app/ErrorReport.h"
#include "ui/platform/Platform.h"

#include <QWidget>

namespace tavorin {

void ReportError(std::exception_ptr error)
{
    platform::dialogs().message(ErrorReportText(ExceptionMessage(error)));
}

void ReportFailure(const QString& message)
{
    platform::dialogs().message(ErrorReportText(message));
}

namespace {

// The work of a press: whatever it throws is reported.
bool RunReporting(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportError(std::current_exception());
        return false;
    }
}

} // namespace

bool guarded(const std::function<void()>& work)
{
    // Lives until the return, so a failure is reported while the press is still open.
    const platform::Press press;
    return RunReporting(work);
}

bool guarded(const QWidget* window, const std::function<StoreOutcome()>& work)
{
    platform::Press press;
    StoreOutcome stored = StoreOutcome::Nothing; // unless the work says otherwise: it may throw
    const bool ran = RunReporting([&] { stored = work(); });
    // Also reached when the work ran without error but refused to store; the result is then still
    // true, as it tells only whether something was thrown.
    if (stored == StoreOutcome::Nothing)
        press.storedNothing(window);
    return ran;
}

const QWidget* WindowOf(const QObject* anchor)
{
    // The cast gives null for a null anchor too, so a context already destroyed yields no window.
    const auto* widget = qobject_cast<const QWidget*>(anchor);
    return widget ? widget->window() : nullptr;
}

TavorinApplication::TavorinApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TavorinApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportError(std::current_exception());
        return false;
    }
}

} // namespace tavorin
