#pragma once
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/platform/ErrorBoundary.h"

namespace tavorin {

// What a handler does with the field that has the focus in its window before its work runs. The
// door runs the exit rule once per press: no command runs it again, and a command that calls
// another's work ("Crea file XML" saving through DocumentWindow::cmdSalvaClick) does so behind its
// own door. A close is no command: the window's close runs the rule itself.
enum class FocusedField {
    // A command: the field's exit rule runs first (LeaveFocusedField), so that the work reads what
    // the field shows once left; a number the rule cannot read is told, naming the field, which
    // keeps the focus, and the work does not run. Nothing typed is turned into another value
    // unseen.
    ExitRuleFirst,
    // A command after which no field is being edited, as a document's save: the exit rule runs as
    // for ExitRuleFirst, and where the field accepts, the focus goes to the command's window rather
    // than back into the field, so that nothing enters it again.
    ExitRuleThenWindow,
    // A handler that reads no field or must not leave one: leaving or cancelling a window (its
    // close decides what it reads), a change rule that runs while the field is typed in, a timer,
    // a control's own bookkeeping. The field stays as typed, with the focus.
    KeptAsTyped,
};

// The one door of every handler: connects `signal` of `sender` so that each emission runs, inside
// the error boundary (guarded(): one press, what it throws reported), first the focused field's
// exit rule as `field` says, then `work`, given the signal's arguments when it takes them. The
// window is `context`'s (or `sender`'s); `context` ends the connection when it goes. A command that
// stores what the window shows returns StoreOutcome, and its press learns it: a window whose
// command stored nothing (a field its exit rule could not read included) keeps what the clerk
// typed, a close asked meanwhile dropped. No handler is connected any other way
// (scripts/check-handlers.py).
template <typename Sender, typename Owner, typename... Arguments, typename Work>
QMetaObject::Connection OnSignal(const Sender* sender, void (Owner::*signal)(Arguments...), const QObject* context,
                                 Work work, FocusedField field = FocusedField::ExitRuleFirst);

// A button's click through the door.
template <typename Work>
QMetaObject::Connection OnClick(const QAbstractButton* button, const QObject* context, Work work,
                                FocusedField field = FocusedField::ExitRuleFirst)
{
    return OnSignal(button, &QAbstractButton::clicked, context, std::move(work), field);
}

// A call queued for when the event loop comes to it, through the door: run as OnSignal runs a
// handler, inside the error boundary, first the focused field's exit rule as `field` says, then
// `work`; nothing runs when `context` is gone by then. No handler is queued any other way
// (QTimer::singleShot, QMetaObject::invokeMethod: scripts/check-handlers.py).
void Later(QObject* context, std::function<void()> work, FocusedField field = FocusedField::ExitRuleFirst);

// A window whose commands store its fields as typed: the door runs no exit rule before any of its
// commands (the customer card, whose exit rules only trim and raise the case of texts it stores as
// typed).
void KeepFocusedFieldAsTyped(QWidget* window);

// The exit rule of the field that has the focus in the window of `anchor`, as a command runs it
// (false: a text it could not read was told, and the command must not run). Where the field
// accepts, the focus stays in it, its text selected, or goes to the window as `field` says. No
// field, or a window kept as typed, accepts.
bool LeaveFocusedFieldForCommand(const QObject* anchor, FocusedField field = FocusedField::ExitRuleFirst);

template <typename Sender, typename Owner, typename... Arguments, typename Work>
QMetaObject::Connection OnSignal(const Sender* sender, void (Owner::*signal)(Arguments...), const QObject* context,
                                 Work work, FocusedField field)
{
    if (field == FocusedField::KeptAsTyped)
        return GuardedConnection(sender, signal, context, std::move(work));
    QPointer<const QObject> anchor(context ? context : sender);
    // The handler takes the signal's very arguments, as GuardedConnection's does.
    return GuardedConnection(sender, signal, context, [anchor, field, work = std::move(work)](Arguments... arguments) mutable {
        using Result = decltype(RunHandler(work, arguments...));
        if (anchor && LeaveFocusedFieldForCommand(anchor, field))
            return RunHandler(work, arguments...);
        if constexpr (std::is_same_v<Result, StoreOutcome>)
            return StoreOutcome::Nothing; // the field told what it could not read: nothing stored
    });
}

inline void Later(QObject* context, std::function<void()> work, FocusedField field)
{
    // Posted as the clerk's input is, so it keeps its place among it; a context gone by then takes
    // its posted calls with it.
    QMetaObject::invokeMethod(
        context,
        [context, field, work = std::move(work)] {
            guarded([&] {
                if (field == FocusedField::KeptAsTyped || LeaveFocusedFieldForCommand(context, field))
                    work();
            });
        },
        Qt::QueuedConnection);
}

} // namespace tavorin
