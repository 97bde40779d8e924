/*
 * Converts between dates and their dd/mm/yyyy texts, and supplies the Italian month names and
 * two-digit numbers for drop-down lists. Reading is looser than writing: a day or month of one
 * digit is accepted, but written back with two.
 */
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
    // "5/3/2024" passes and "5/3/24" does not, so no century is ever guessed. The limits also keep
    // the numbers small enough for toInt.
    if (parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    // QDate takes year, month, day, the reverse of the text. It checks the calendar too:
    // 29/02/2023 gives an invalid date.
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

QStringList TwoDigitItems(int first, int count)
{
    QStringList items;
    // With first 0 and count 24 the items run from "00" to "23".
    for (int i = first; i < first + count; ++i)
        items.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return items;
}

const QStringList& MonthNames()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

int MonthOfName(const QString& name)
{
    const QString lowered = LowerCaseAscii(Trim(name));
    for (int i = 0; i < MonthNames().size(); ++i)
        if (lowered == LowerCaseAscii(MonthNames()[i]))
            return i + 1;
    return 0;
}

} // namespace tavorin
