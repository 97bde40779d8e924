/*
 * Runs key rules on typed keys and input-method text before a widget handles them. Each widget
 * with rules has one KeyRuleSet, which the functions at the end find or create and add to; Enter
 * rules go into one list, all others into a second that runs after it. On a key press the set's
 * event filter has KeyPressOf translate the event, then passes it to the rules until one drops it.
 * For IBAN fields the edit's paste rule sends pasted text through the same rules.
 */
#include "ui/widgets/KeyRules.h"

#include "ui/widgets/LineEdit.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <vector>

namespace tavorin {

namespace {

// Windows virtual-key codes of the keys that type no character.
quint16 virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return quint16(qtKey); // 'A'..'Z' are 65..90 in both
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return quint16(qtKey); // 48..57
    // F1 is 112 and the others follow in order: F5 gives 116, F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint16(112 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    // Only Tab with Ctrl or Alt gets this far; KeyPressOf returns earlier for plain Tab and for
    // Backtab.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default:
        break;
    }
    // Punctuation pressed with Ctrl or Alt, and keys without a code of their own: still a key.
    return qtKey > 0 && qtKey < 0xFF ? quint16(qtKey) : quint16(0xFF);
}

// The widget owns its set as a child object, so both go together. Q_OBJECT lets findChild
// recognise the type, and in a .cpp file it needs the .moc include at the end.
class KeyRuleSet : public QObject {
    Q_OBJECT
public:
    explicit KeyRuleSet(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    static KeyRuleSet* of(QWidget* widget)
    {
        // Direct children only: a deeper search from a container could return the set of a field
        // inside it.
        auto* set = widget->findChild<KeyRuleSet*>(QString(), Qt::FindDirectChildrenOnly);
        return set ? set : new KeyRuleSet(widget);
    }

    void add(KeyRule rule, bool first) { (first ? m_first : m_rest).push_back(std::move(rule)); }

    // The paste keys reach the edit, whose paste rule sends the pasted text through these rules.
    void letPasteKeysThrough() { m_pasteKeysPass = true; }

    // The characters of `text` that the rules let through when typed one by one.
    QString typed(const QString& text) const
    {
        QString kept;
        for (QChar c : text) {
            // A fresh key for each character, so one refusal does not carry over to the next.
            // Whatever a rule does besides dropping also happens here, once per character.
            KeyPress key;
            key.ch = c;
            if (!dropped(key))
                kept.append(c);
        }
        return kept;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* keyEvent = static_cast<QKeyEvent*>(event);
            // Otherwise Ctrl+V would go to the rules as key 86, and a filter that drops it would
            // keep the edit from pasting.
            if (m_pasteKeysPass && keyEvent->matches(QKeySequence::Paste))
                return false;
            const std::optional<KeyPress> key = KeyPressOf(*keyEvent);
            // True consumes the event, so the widget never sees a dropped key; a Tab that gives no
            // KeyPress goes on untouched.
            return key && dropped(*key);
        }
        if (event->type() == QEvent::InputMethod && !m_resending)
            return filterCommit(watched, static_cast<QInputMethodEvent*>(event));
        return false;
    }

private:
    // Works on its own copy of the key: a change made by one rule is seen by the next, but not by
    // the caller.
    bool dropped(KeyPress key) const
    {
        for (const auto* rules : {&m_first, &m_rest}) {
            for (const KeyRule& rule : *rules) {
                rule(key);
                if (key.dropped())
                    return true;
            }
        }
        return false;
    }

    // Returns true when the original event must not reach the widget. A commit the rules leave
    // whole passes unchanged; if they keep only part, say "12" of "12a", a new event with the same
    // composition and replacement range carries that part instead.
    bool filterCommit(QObject* watched, QInputMethodEvent* event)
    {
        const QString commit = event->commitString();
        if (commit.isEmpty())
            return false;
        const QString kept = typed(commit);
        if (kept == commit)
            return false;
        if (!kept.isEmpty()) {
            QInputMethodEvent filtered(event->preeditString(), event->attributes());
            filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
            // sendEvent comes back through this filter before it returns; the flag keeps the rules
            // from running a second time on the text they kept.
            m_resending = true;
            QCoreApplication::sendEvent(watched, &filtered);
            m_resending = false;
        }
        return true;
    }

    std::vector<KeyRule> m_first;
    std::vector<KeyRule> m_rest;
    bool m_resending = false;
    bool m_pasteKeysPass = false;
};

void addRule(QWidget* widget, KeyRule rule, bool first)
{
    KeyRuleSet::of(widget)->add(std::move(rule), first);
}

} // namespace

std::optional<KeyPress> KeyPressOf(const QKeyEvent& event)
{
    const int qtKey = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (qtKey == Qt::Key_Backtab || (qtKey == Qt::Key_Tab && !(mods & (Qt::ControlModifier | Qt::AltModifier))))
        return std::nullopt;
    KeyPress key;
    const QString text = event.text();
    const bool commandKey = mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Enter, Backspace and Delete can carry control characters as text (0x0D, 0x08, 0x7F); the
    // range check sends them on to be told by key code.
    if (!commandKey && !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F) {
        key.ch = text.at(0);
        return key;
    }
    key.key = virtualKeyOf(qtKey);
    return key;
}

void AddKeyRule(QWidget* widget, KeyRule rule) { addRule(widget, std::move(rule), false); }

void UseTextKeyFilter(QWidget* widget, const QString& admitted)
{
    AddKeyRule(widget, [admitted](KeyPress& key) { TextKeyFilter(key, admitted); });
}

// Filters add up: with two on one widget, a character must pass both.
void UseDigitKeyFilter(QWidget* widget) { AddKeyRule(widget, DigitKeyFilter); }
void UseAmountKeyFilter(QWidget* widget) { AddKeyRule(widget, AmountKeyFilter); }
void UseDateKeyFilter(QWidget* widget) { AddKeyRule(widget, DateKeyFilter); }
void UseCodeKeyFilter(QWidget* widget) { AddKeyRule(widget, CodeKeyFilter); }
void UseLetterKeyFilter(QWidget* widget) { AddKeyRule(widget, LetterKeyFilter); }

void UseIbanPaste(LineEdit* edit)
{
    KeyRuleSet* rules = KeyRuleSet::of(edit);
    rules->letPasteKeysThrough();
    // The rules are consulted at each paste, so a key filter added after this call counts too. The
    // captured set lives as long as the edit that owns it.
    edit->setPasteRule([rules](const QString& pasted) { return rules->typed(IbanPasteText(pasted)); });
}

void EnterMovesFocus(QWidget* from, QWidget* to)
{
    // `to` is held as a plain pointer and must exist for as long as `from` can receive Enter. The
    // first Enter rule added to a widget wins, since its drop ends the run.
    addRule(from, [to](KeyPress& key) {
        if (!IsEnter(key))
            return;
        key.drop();
        to->setFocus(Qt::OtherFocusReason);
    }, true);
}

void EnterMovesFocusChain(const QList<QWidget*>& chain)
{
    // A chain of A, B, A links A to B and B to A; an empty list or a single field links nothing.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        EnterMovesFocus(chain.at(i), chain.at(i + 1));
}

void IgnoreEnter(QWidget* widget)
{
    addRule(widget, [](KeyPress& key) {
        if (IsEnter(key))
            key.drop();
    }, true);
}

} // namespace tavorin

#include "KeyRules.moc"
