#pragma once
// Readable failure messages for Qt texts in GoogleTest.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
