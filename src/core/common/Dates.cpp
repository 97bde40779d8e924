#include "core/common/Dates.h"

#include "core/common/Text.h"

namespace tavorin {

std::optional<QDate> ParseDateText(const QString& input)
{
    const QString text = Trim(input);
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString& p : parts) {
        if (p.isEmpty() || !IsAllDigits(p))
            return std::nullopt;
    }
    if (parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool IsValidDateText(const QString& text)
{
    return ParseDateText(text).has_value();
}

QString FormatDateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace tavorin
