#pragma once
#include <QDate>
#include <QDateTime>

namespace tavorin {

// Today and now; tests fix them from code.
class Clock {
public:
    static QDate today();
    static QDateTime now();
    static void setFixed(const QDateTime& moment); // an invalid moment returns to the real clock
    static QDateTime fixed(); // the moment it is fixed at; invalid while it runs
};

} // namespace tavorin
