#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavorin {

// Date texts are "dd/mm/yyyy".
std::optional<QDate> ParseDateText(const QString& text);
bool IsValidDateText(const QString& text);
QString FormatDateText(const QDate& date);

// The months as the windows' drop-down lists offer them, "Gennaio" to "Dicembre".
const QStringList& MonthNames();
// `count` two-digit numbers from `first` on, as the drop-down lists of days, hours and minutes offer
// them ("01" to "31" for the days).
QStringList TwoDigitItems(int first, int count);
// The month of a name (trimmed, A..Z without regard to case): 1 to 12, or 0 for no month.
int MonthOfName(const QString& name);

} // namespace tavorin
