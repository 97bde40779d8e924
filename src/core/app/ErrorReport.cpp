#include "core/app/ErrorReport.h"

#include "core/storage/FileErrors.h"

#include <system_error>

namespace tavorin {

QString ErrorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() <= 46)
        return message;
    return message + QLatin1Char('.');
}

QString ExceptionMessage(std::exception_ptr error)
{
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::system_error& e) {
        // The system's own text is English and names nothing a shop can act on: its words instead,
        // and the privileges of writing only where the system refused them.
        if (e.code().category() != std::generic_category() && e.code().category() != std::system_category())
            return QString::fromUtf8(e.what());
        QString text = FileErrorReason(e.code().value());
        if (PermissionRefused(e.code().value()))
            text += QStringLiteral(": accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                                   "del programma");
        return text;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Errore imprevisto");
    }
}

} // namespace tavorin
