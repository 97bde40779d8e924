#include "core/common/ErrorReport.h"

namespace tavorin {

QString ErrorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() <= 46)
        return message;
    return message + QLatin1Char('.');
}

} // namespace tavorin
