#include "ui/widgets/MonthCalendar.h"

#include "core/common/Clock.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace tavorin {

namespace {

// Widens the month button, whose drop-down arrow the style draws inside it at its bottom right:
// the name stays centred, so the arrow needs its room on both sides.
class MonthButtonWidth : public QObject {
public:
    MonthButtonWidth(QToolButton* button, const QLocale& locale)
        : QObject(button)
        , m_button(button)
        , m_locale(locale)
    {
        button->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange
            || event->type() == QEvent::StyleChange)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QFontMetrics metrics(m_button->font());
        int widest = 0;
        for (int month = 1; month <= 12; ++month)
            widest = std::max(widest, metrics.horizontalAdvance(m_locale.standaloneMonthName(month)));
        const int arrow = m_button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, m_button);
        const int frame = m_button->sizeHint().width() - metrics.horizontalAdvance(m_button->text());
        m_button->setMinimumWidth(frame + widest + 2 * arrow);
    }

    QToolButton* m_button;
    QLocale m_locale;
};

} // namespace

void SetUpMonthCalendar(QCalendarWidget* calendar)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    calendar->setLocale(italian);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(Clock::today());
    if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))) {
        // The style draws the drop-down arrow at the button's bottom right, below the month's name:
        // it stands on the name's line, at the right.
        month->setStyleSheet(QStringLiteral(
            "QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; }"));
        new MonthButtonWidth(month, italian);
    }
}

} // namespace tavorin
