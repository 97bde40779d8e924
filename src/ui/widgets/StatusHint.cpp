#include "ui/widgets/StatusHint.h"

#include "ui/widgets/Commands.h"

#include "ui/platform/TextFit.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace tavorin {

StatusHint::StatusHint(QLabel* statusLine, QObject* parent)
    : QObject(parent ? parent : statusLine)
    , m_statusLine(statusLine)
    , m_ownFont(statusLine->font())
{
}

void StatusHint::show(const QString& hint)
{
    const qreal room = m_statusLine->contentsRect().width() - 2 * m_statusLine->margin();
    const QFont fitted = FontThatFits(m_ownFont, hint, room).font;
    if (fitted != m_statusLine->font())
        m_statusLine->setFont(fitted);
    m_statusLine->setText(hint);
}

void StatusHint::add(QWidget* control, const QString& hint)
{
    m_hints.insert(control, hint);
    control->setMouseTracking(true);
    control->installEventFilter(this);
    OnSignal(control, &QObject::destroyed, this, [this, control] { m_hints.remove(control); }, FocusedField::KeptAsTyped);
}

void StatusHint::clearOver(QWidget* background)
{
    m_backgrounds.insert(background);
    background->setMouseTracking(true);
    background->installEventFilter(this);
    OnSignal(
        background, &QObject::destroyed, this, [this, background] { m_backgrounds.remove(background); },
        FocusedField::KeptAsTyped);
}

bool StatusHint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_statusLine)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove)
        return false;
    if (auto hint = m_hints.constFind(watched); hint != m_hints.constEnd()) {
        if (m_statusLine->text() != *hint)
            show(*hint);
        return false;
    }
    // Only a move empties the line: a window that appears under a still pointer keeps its text.
    if (type == QEvent::MouseMove && m_backgrounds.contains(watched)) {
        // A move over a child that ignores it reaches the background too: clear only when the
        // mouse is over the background itself or another background control.
        auto* background = static_cast<QWidget*>(watched);
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QWidget* under = background->childAt(at);
        if (under && !m_backgrounds.contains(under))
            return false;
        if (!m_statusLine->text().isEmpty())
            show(QString());
    }
    return false;
}

} // namespace tavorin
