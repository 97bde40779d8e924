/*
 * Turns errors into text for the user. A thrown ConversionError gives its own message, other
 * standard exceptions their what() read as UTF-8, and anything else a fixed phrase.
 */
#include "core/common/ErrorReport.h"

#include "core/common/Numbers.h"

namespace tavorin {

QString ErrorReportText(const QString& message)
{
    // The empty test must come first, as back() needs a character.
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
    } catch (const ConversionError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Errore imprevisto");
    }
}

} // namespace tavorin
