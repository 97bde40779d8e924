/*
 * Gives the current date and time, or a moment set in their place. The date is taken from now(),
 * so both follow the same setting.
 */
#include "core/common/Clock.h"

namespace tavorin {

namespace {
QDateTime& fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDate Clock::today() { return now().date(); }

QDateTime Clock::now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment) { fixedMoment() = moment; }

QDateTime Clock::fixed() { return fixedMoment(); }

} // namespace tavorin
