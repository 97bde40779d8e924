/*
 * Gives an editable combo a single change signal built on a counter of text changes. Each
 * textChanged of the line edit raises the counter, and a pick is announced separately only when
 * the counter has not moved since the last marked user action. Selecting from code silences the
 * line edit and signals once itself. The functions at the end narrow the combo to picking, with
 * event filters, key rules and an exit rule.
 */
#include "ui/widgets/ComboEdit.h"

#include "ui/widgets/Commands.h"

#include "core/common/Text.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/FocusRules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QSignalBlocker>

namespace tavorin {

ComboEdit::ComboEdit(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setLineEdit(new LineEdit(this));
    setCompleter(nullptr);
    // The combo's own bookkeeping: its change rules are connected to changed().
    OnSignal(
        lineEdit(), &QLineEdit::textChanged, this,
        [this] {
            ++m_textSerial;
            if (!m_quiet)
                emit changed();
        },
        FocusedField::KeptAsTyped);
    // A pick that left the text as it was still counts as a change.
    OnSignal(
        this, &QComboBox::activated, this,
        [this] {
            // With the counter at 5 when the list opens, picking another item makes it 6 and
            // textChanged has already announced it. Picking the shown item leaves 5, so the change
            // is emitted here.
            if (m_textSerial == m_serialAtUserAction)
                emit changed();
            m_serialAtUserAction = m_textSerial;
        },
        FocusedField::KeptAsTyped);
}

ComboEdit::ComboEdit(const QString& objectName, QWidget* parent)
    : ComboEdit(parent)
{
    setObjectName(objectName);
}

// The cast holds only while the line edit set in the constructor stays in place.
LineEdit* ComboEdit::edit() const { return static_cast<LineEdit*>(lineEdit()); }

QString ComboEdit::text() const { return lineEdit()->text(); }

void ComboEdit::setText(const QString& text)
{
    // QLineEdit::setText moves the cursor and drops the selection and undo history, so an equal
    // text is not written.
    if (text != lineEdit()->text())
        lineEdit()->setText(text);
}

void ComboEdit::setSelectedIndex(int index)
{
    const QString before = text();
    {
        // Blocked because setCurrentIndex rewrites the text, and with -1 clears it before it is
        // put back; listeners would see those steps, and a change would be emitted twice.
        const QSignalBlocker block(lineEdit());
        setCurrentIndex(index);
        if (index < 0)
            lineEdit()->setText(before);
    }
    emit changed();
}

void ComboEdit::showPopup()
{
    // Marked before the base class runs, since the mark must hold the counter from before any
    // pick.
    markUserAction();
    QComboBox::showPopup();
}

void ComboEdit::keyPressEvent(QKeyEvent* event)
{
    markUserAction();
    QComboBox::keyPressEvent(event);
}

void ComboEdit::wheelEvent(QWheelEvent* event)
{
    markUserAction();
    QComboBox::wheelEvent(event);
}

namespace {

// Keeps the mouse wheel from stepping through the items.
class NoWheel : public QObject {
public:
    explicit NoWheel(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        event->ignore(); // left to the widgets behind it
        return true;
    }
};

// Resets the selection whenever the combo is about to take the focus from a click or Tab.
class PickOnlyFocus : public QObject {
public:
    explicit PickOnlyFocus(ComboEdit* combo)
        : QObject(combo)
        , m_combo(combo)
    {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Coming back from the popup or another window must not undo the item just picked.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_combo->setSelectedIndex(-1);
        }
        return false;
    }

private:
    ComboEdit* m_combo;
};

} // namespace

// The filter belongs to the combo and dies with it. A second call would add a second filter, and
// each focus would then emit changed twice.
void SelectNoneOnFocus(ComboEdit* combo) { new PickOnlyFocus(combo); }

void PickOnlyCombo(ComboEdit* combo)
{
    new PickOnlyFocus(combo);
    new NoWheel(combo);
    // Nor can a text be pasted or dropped into it; code still writes it.
    combo->edit()->setReadOnly(true);
    AddKeyRule(combo, [combo](KeyPress& key) {
        if (key.ch.isNull() && (key.key == keys::Backspace || key.key == keys::Delete)) {
            key.drop();
            combo->setText(QString());
            return;
        }
        if (key.ch.isNull() && (key.key == keys::Left || key.key == keys::Right))
            return;
        key.drop();
    });
}

void ListOnlyKeys(ComboEdit* combo)
{
    new NoWheel(combo);
    combo->edit()->setReadOnly(true);
    AddKeyRule(combo, [](KeyPress& key) { key.drop(); });
}

void ListOnlyCombo(ComboEdit* combo)
{
    ListOnlyKeys(combo);
    OnFieldExit(combo, [combo] { KeepOnlyListedText(combo); });
}

void KeepOnlyListedText(ComboEdit* combo)
{
    const QString text = Trim(combo->text());
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return;
    // A text already empty may get here too; setText then finds nothing to change and no signal
    // fires.
    combo->setText(QString());
}

} // namespace tavorin
