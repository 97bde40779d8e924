#pragma once
#include <QString>

namespace tavorin {

// The text of the plain message that reports an error nothing else handled: the error's message
// followed by a full stop, none being added when it already ends in a character of code 46 or below.
QString ErrorReportText(const QString& message);

} // namespace tavorin
