#pragma once
#include <QString>
#include <exception>

namespace tavorin {

// The text of the plain message that reports an error nothing else handled: the error's message
// followed by a full stop, none being added when it already ends in a character of code 46 or below.
QString ErrorReportText(const QString& message);

// The message of a caught exception (the one being handled when `error` is not given).
QString ExceptionMessage(std::exception_ptr error = std::current_exception());

} // namespace tavorin
