#pragma once
#include <QFont>
#include <QLineEdit>
#include <functional>

class QAction;
class QMenu;

namespace tavorin {

// The single-line edit of the windows. Its maximum length bounds only what the user types,
// pastes, drops or commits through an input method: an insertion whose result would be longer is
// refused whole. Text written by code (setText) is never cut, so the edit may show more than its
// maximum. Never use QLineEdit::setMaxLength on it: that cuts code-written text too.
// Text written by code into an edit that has not the focus is shown from its first character, as
// a card loaded from the archive should read. An edit entered from the keyboard or by the program
// (Tab, Shift+Tab, the Enter chains, its window opening or coming back after a message box, code,
// a shortcut) selects its whole text, so the first key typed replaces it and Backspace empties it;
// a click places the caret where the user clicked, and a popup closing over it (a menu, a
// drop-down) leaves the caret and the selection as they were. An editable drop-down's edit
// follows the same rule.
class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent = nullptr);
    LineEdit(const QString& objectName, QWidget* parent);

    void setMaximumLength(int length) { m_maximumLength = length; } // 0: no limit
    int maximumLength() const { return m_maximumLength; }
    // Whether inserting `text` in place of the selection keeps within the maximum length.
    bool insertionFits(const QString& text) const;
    // What a paste (keys, context menu, middle button) or a drop inserts of the text it brings; the
    // maximum length counts what is inserted. Without a rule the text is inserted as it is.
    using PasteRule = std::function<QString(const QString&)>;
    void setPasteRule(PasteRule rule) { m_pasteRule = std::move(rule); }
    QString pastedText(const QString& text) const { return m_pasteRule ? m_pasteRule(text) : text; }
    // The paste entry of an edit's standard context menu; none when the menu has no such entry.
    static QAction* pasteActionOf(const QMenu& menu);
    // Whether the edit selects its whole text when it gets the focus for `reason`.
    static bool SelectsAllOnEntry(Qt::FocusReason reason);
    // From now on a text too wide for the edit is drawn whole in a smaller font than the edit's
    // own, and a text that fits in the edit's own font again in that font: the rule of every field
    // whose part would read as another value (amounts, quantities, codes). A font set afterwards
    // becomes the edit's own.
    void drawWholeInSmallerFont();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showFromStartWhenWrittenByCode();

    void fitFontToText();
    // A paste under the paste rule: inserted in place of the selection, or refused whole.
    void pasteByRule(const QString& text);

    int m_maximumLength = 0;
    PasteRule m_pasteRule;
    QFont m_ownFont;
    bool m_fitsFont = false;
    bool m_fitting = false;
    int m_userInput = 0; // inside a key, input-method, drop or paste event of the user
};

// Typing rules: after each change the user makes (typing, deleting, pasting), the text becomes
// its trimmed text with a..z upper-cased (UpperCaseTyping), or its trimmed text (TrimTyping).
// Text written by code is left alone.
void UpperCaseTyping(QLineEdit* edit);
void TrimTyping(QLineEdit* edit);

} // namespace tavorin
