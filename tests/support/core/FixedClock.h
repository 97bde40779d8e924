#pragma once
// The clock a test fixes, so that the dates, numbers and times a program proposes are known.
#include "core/common/Clock.h"

#include <QtGlobal>
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tavorin::testing {

// The moment the document windows' tests stand at: 5 March 2024, half past nine.
inline QDateTime DocumentTestMoment() { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); }

// Fixes the clock at `moment` while it lives; the real clock comes back at its end, so that no
// other test finds it fixed.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment) { Clock::setFixed(moment); }
    ~FixedClock() { Clock::setFixed(QDateTime()); }
    Q_DISABLE_COPY(FixedClock)
};

} // namespace tavorin::testing
