#pragma once

class QCalendarWidget;

namespace tavorin {

// The month calendars of the windows (the date picker, the diary's start panel): Italian month and
// day names, weeks from Monday, no week numbers, today selected. The month drop-down of the
// calendar's title bar is kept wide enough for the longest month name beside its arrow, so the
// arrow never covers the name ("dicembre", "settembre").
void SetUpMonthCalendar(QCalendarWidget* calendar);

} // namespace tavorin
