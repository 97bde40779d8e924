#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace tavorin {

// Date texts are "dd/mm/yyyy".
std::optional<QDate> ParseDateText(const QString& text);
bool IsValidDateText(const QString& text);
QString FormatDateText(const QDate& date);

} // namespace tavorin
