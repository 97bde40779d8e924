#include "ui/widgets/FocusRules.h"

#include "ui/widgets/Commands.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/widgets/Refusals.h"
#include "ui/widgets/Theme.h"

#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <vector>

namespace tavorin {

namespace {

// Set on a field while the box of its refused text waits to be shown.
constexpr char kRefusalPending[] = "tavorinRefusalPending";

// The widget that actually holds the keyboard focus for `field`.
QWidget* focusTarget(QWidget* field)
{
    QWidget* w = field;
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// A field counts as focused while it is its window's focus widget, whether or not the window is
// active. Every focus change of a tracked field, and every activation of its window, settles the
// state of all tracked fields of that window, running their enter and exit rules.
class FieldFocus : public QObject {
    Q_OBJECT
public:
    static FieldFocus* of(QWidget* field)
    {
        auto* f = field->findChild<FieldFocus*>(QString(), Qt::FindDirectChildrenOnly);
        return f ? f : new FieldFocus(field);
    }

    std::vector<std::function<void()>> enters;
    std::vector<std::function<bool()>> exits; // false: the field could not read its text (told)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Hide:
            settleWindowOf(static_cast<QWidget*>(watched));
            break;
        case QEvent::WindowActivate:
            if (watched == m_window)
                settleWindowOf(m_field);
            break;
        case QEvent::ParentChange:
            if (watched == m_field)
                watchWindow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit FieldFocus(QWidget* field)
        : QObject(field)
        , m_field(field)
    {
        field->installEventFilter(this);
        watchWindow();
    }

    void watchWindow()
    {
        QWidget* window = m_field->window();
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window != m_field)
            m_window->installEventFilter(this);
    }

    bool shouldBeEntered() const
    {
        if (!m_field->isVisible())
            return false;
        return m_field->window()->focusWidget() == focusTarget(m_field);
    }

    void settle()
    {
        const bool wanted = shouldBeEntered();
        if (wanted == m_entered)
            return;
        if (wanted)
            enter();
        else
            leave();
    }

    void enter()
    {
        m_entered = true;
        for (const auto& rule : enters)
            rule();
    }

    // Every exit rule runs, also after one refused (the frame is hidden all the same).
    bool leave()
    {
        m_entered = false;
        bool accepted = true;
        for (const auto& rule : exits)
            accepted = rule() && accepted;
        return accepted;
    }

    // The tracked fields of `window` itself: a window it owns (a modal window it opened, still
    // there while it closes) settles its own fields.
    static QList<FieldFocus*> fieldsOf(const QWidget* window)
    {
        QList<FieldFocus*> own = window->findChildren<FieldFocus*>();
        own.removeIf([window](const FieldFocus* f) { return f->m_field->window() != window; });
        return own;
    }

    // Exits first, so the field that is left runs its rule before the one that is entered.
    // A window that is being hidden keeps its fields as they are.
public:
    static void settleWindowOf(QWidget* widget)
    {
        QWidget* window = widget->window();
        if (!window->isVisible())
            return;
        const QList<FieldFocus*> all = fieldsOf(window);
        for (FieldFocus* f : all) {
            if (f->m_entered && !f->shouldBeEntered())
                f->settle();
        }
        for (FieldFocus* f : all) {
            if (!f->m_entered && f->shouldBeEntered())
                f->settle();
        }
    }

    // Runs the exit rules of the fields of `window` that are entered, while the focus is still
    // theirs; false when one could not read its text.
    static bool leaveEnteredOf(QWidget* window)
    {
        bool accepted = true;
        const QList<FieldFocus*> all = fieldsOf(window);
        for (FieldFocus* f : all) {
            if (f->m_entered)
                accepted = f->leave() && accepted;
        }
        return accepted;
    }

private:
    QWidget* m_field;
    QPointer<QWidget> m_window;
    bool m_entered = false;
};

QString withoutPrefix(const QString& name)
{
    qsizetype i = 0;
    while (i < name.size() && name.at(i).isLower())
        ++i;
    return name.mid(i);
}

// Keeps the rectangle behind its field as the field moves, resizes, shows and hides.
class FrameFollower : public QObject {
public:
    FrameFollower(QWidget* field, QWidget* frame)
        : QObject(frame)
        , m_field(field)
        , m_frame(frame)
    {
        field->installEventFilter(this);
        follow();
    }

    void follow()
    {
        m_frame->setGeometry(m_field->geometry().adjusted(-4, -4, 4, 4));
        m_frame->stackUnder(m_field);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            follow();
        if (event->type() == QEvent::Hide)
            m_frame->hide();
        return false;
    }

private:
    QWidget* m_field;
    QWidget* m_frame;
};

} // namespace

void OnFieldEnter(QWidget* field, std::function<void()> enter)
{
    FieldFocus::of(field)->enters.push_back(std::move(enter));
}

void OnFieldExit(QWidget* field, std::function<void()> exit)
{
    FieldFocus::of(field)->exits.push_back([exit = std::move(exit)] {
        exit();
        return true;
    });
}

void TakeFocus(QWidget* target)
{
    // Given the focus it already holds, an edit gets no focus event; its text is still selected,
    // as for any focus given by code.
    if (target->hasFocus()) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(focusTarget(target));
        if (auto* combo = qobject_cast<QComboBox*>(target))
            edit = combo->lineEdit();
        if (edit)
            edit->selectAll();
    }
    target->setFocus(Qt::OtherFocusReason);
    // Qt sends focus events only inside the active window; the rules must not wait for it.
    FieldFocus::settleWindowOf(target);
}

bool LeaveFocusedField(QWidget* target)
{
    // The rule runs before the focus moves, so that its answer comes back here; a field that
    // refused has taken the focus back already, and nothing moves it.
    QWidget* window = target->window();
    if (!FieldFocus::leaveEnteredOf(window)) {
        FieldFocus::settleWindowOf(window);
        return false;
    }
    TakeFocus(target);
    return true;
}

void OnNumberFieldExit(QLineEdit* field, NumberExitRule rule)
{
    auto apply = [field, rule = std::move(rule)] {
        const std::optional<QString> shown = rule(field->text());
        if (shown) {
            field->setText(*shown);
            return true;
        }
        TakeFocus(field);
        // The box comes once the focus has settled, not from inside a change of focus (whose end
        // would undo the selection): a click on a button that refused the field's text, then ran
        // its command that tried again, tells it once.
        if (!field->property(kRefusalPending).toBool()) {
            field->setProperty(kRefusalPending, true);
            const Refusal refusal = UnreadableNumberRefusal(FieldCaption(field->window(), field->objectName()),
                                                            field->text(), field->objectName());
            // Queued through the door of handlers, keeping the field as it is: the box is the exit
            // rule's own, not another command.
            Later(
                field,
                [field, refusal] {
                    field->setProperty(kRefusalPending, false);
                    if (field->hasFocus())
                        field->selectAll();
                    TellRefusal(field->window(), refusal);
                },
                FocusedField::KeptAsTyped);
        }
        return false;
    };
    FieldFocus::of(field)->exits.push_back([apply] {
        bool accepted = true;
        guarded([&] { accepted = apply(); });
        return accepted;
    });
}

bool NumbersReadable(std::initializer_list<QLineEdit*> fields)
{
    for (QLineEdit* field : fields) {
        const QString text = field->text();
        if (BlankOrNumber(text))
            continue;
        TellRefusal(field->window(), UnreadableNumberRefusal(FieldCaption(field->window(), field->objectName()), text,
                                                             field->objectName()));
        return false;
    }
    return true;
}

FocusFrame::FocusFrame(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient stroke(0, 0, 0, height());
    stroke.setColorAt(0, theme::FocusGlow);
    stroke.setColorAt(1, Qt::white);
    painter.setPen(QPen(QBrush(stroke), 1.5));
    painter.setBrush(theme::FocusGlow);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
}

QWidget* FocusFrameToggle(QWidget* field)
{
    Q_ASSERT(field->parentWidget());
    auto* frame = new FocusFrame(field->parentWidget());
    frame->setObjectName(QStringLiteral("eff") + withoutPrefix(field->objectName()));
    frame->hide();
    new FrameFollower(field, frame);
    QPointer<QWidget> guard(frame);
    OnFieldEnter(field, [guard] {
        if (guard)
            guard->show();
    });
    OnFieldExit(field, [guard] {
        if (guard)
            guard->hide();
    });
    return frame;
}

void FocusColouring(QWidget* edit)
{
    static const QString look =
        QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 2px; padding: 1px 2px;");
    static const QString idle = look.arg(theme::Css(theme::EditGround), theme::Css(theme::EditEdge));
    static const QString focused = look.arg(theme::Css(theme::EditFocusGround), theme::Css(theme::EditEdge));
    edit->setStyleSheet(idle);
    OnFieldEnter(edit, [edit] { edit->setStyleSheet(focused); });
    OnFieldExit(edit, [edit] { edit->setStyleSheet(idle); });
}

} // namespace tavorin

#include "FocusRules.moc"
