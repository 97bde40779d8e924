#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/common/KeyFilters.h"

class QKeyEvent;
class QWidget;

namespace tavorin {

class LineEdit;

// The key press of a Qt key event as the input rules see it: a typed character (no Ctrl or Alt)
// arrives as the character without a key code; any other key as its Windows virtual-key code
// without a character (Enter 13, Backspace 8, Delete 46, Left 37, Right 39, Ctrl+V 86, Shift alone
// 16, ...). Tab and Shift+Tab give nothing: they always move the focus and reach no rule.
std::optional<KeyPress> KeyPressOf(const QKeyEvent& event);

// A key rule looks at a key press and may drop it (KeyPress::drop); a dropped key does nothing.
using KeyRule = std::function<void(KeyPress&)>;

// Adds a rule to the key rules of `widget`. On every key press that reaches the widget the rules
// run in the order they were added, the Enter rules first, until one drops the key. Characters
// committed by an input method pass the same rules one by one.
void AddKeyRule(QWidget* widget, KeyRule rule);

// The key filters of the edits (KeyFilters.h). `admitted`: refused characters this field allows.
void UseTextKeyFilter(QWidget* widget, const QString& admitted = QString());
void UseDigitKeyFilter(QWidget* widget);
void UseAmountKeyFilter(QWidget* widget);
void UseDateKeyFilter(QWidget* widget);
void UseCodeKeyFilter(QWidget* widget);
void UseLetterKeyFilter(QWidget* widget);

// An IBAN field: a paste or a drop loses its blanks and line breaks (IbanPasteText), and what
// remains passes the field's key rules character by character, as typed characters do; the
// maximum length counts what is left. The field's own key filter is added beside this.
void UseIbanPaste(LineEdit* edit);

// Enter in `from` moves the focus to `to` and presses nothing; other keys go on to the field's
// key filter.
void EnterMovesFocus(QWidget* from, QWidget* to);
// Enter moves along the chain: chain[i] to chain[i + 1]. Name the first field again at the end
// to go round, or the window's main button.
void EnterMovesFocusChain(const QList<QWidget*>& chain);
// Enter does nothing in `widget`.
void IgnoreEnter(QWidget* widget);

} // namespace tavorin
