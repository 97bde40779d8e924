#pragma once
// Deadline records for the diary's tests: a card as the save would store it, and year files.
#include "core/common/Text.h"
#include "core/deadlines/DeadlineRecord.h"
#include "support/core/TestFiles.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace tavorin::testing {

// A stored deadline dated `date` (dd/mm/yyyy) at `time` (hh:mm), with `warning` days of warning;
// `extra` sets other fields by name ("Dettagli", "Pagatore", "chkEffettuata" as "Sì"/"No"/...).
inline Record MakeDeadline(const QString& date, const QString& time = QStringLiteral("09:30"),
                           const QString& warning = QStringLiteral("0"),
                           std::initializer_list<std::pair<const char*, QString>> extra = {})
{
    Record record(DeadlineLayout());
    record.setText(QStringLiteral("Giorno"), date.left(2));
    record.setText(QStringLiteral("Mese"), MonthNames().value(date.mid(3, 2).toInt() - 1));
    record.setText(QStringLiteral("lblAnno"), date.right(4));
    record.setText(QStringLiteral("lblData"), date);
    record.setText(QStringLiteral("OreApp"), time.left(2));
    record.setText(QStringLiteral("MinutiApp"), time.right(2));
    record.setText(QStringLiteral("lblOra"), time);
    record.setText(QStringLiteral("Avviso"), warning);
    record.setText(QStringLiteral("Pagatore"), QStringLiteral("Rossi Mario"));
    record.setText(QStringLiteral("Dettagli"), QStringLiteral("Rata mutuo"));
    record.setText(QStringLiteral("Costo"), QStringLiteral("0,00"));
    record.setFlag(QStringLiteral("chkDaConfermare"), false);
    record.setFlag(QStringLiteral("chkEffettuata"), false);
    for (const auto& [field, value] : extra)
        record.setText(QLatin1String(field), value);
    return record;
}

// Writes the records, in order, as the whole year file at `path`.
inline void WriteYearFile(const QString& path, std::initializer_list<Record> records)
{
    QByteArray bytes;
    for (const Record& record : records)
        bytes += record.bytes();
    WriteTestFile(path, bytes);
}

} // namespace tavorin::testing
