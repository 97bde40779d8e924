#include "ui/platform/ErrorBoundary.h"

#include "core/app/ErrorReport.h"
#include "ui/platform/Platform.h"

namespace tavorin {

void ReportError(std::exception_ptr error)
{
    platform::dialogs().message(ErrorReportText(ExceptionMessage(error)));
}

void ReportFailure(const QString& message)
{
    platform::dialogs().message(ErrorReportText(message));
}

bool guarded(const std::function<void()>& work)
{
    const platform::Press press;
    try {
        work();
        return true;
    } catch (...) {
        ReportError(std::current_exception());
        return false;
    }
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
