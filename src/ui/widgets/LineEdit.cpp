#include "ui/widgets/LineEdit.h"

#include "ui/widgets/Commands.h"

#include "ui/platform/TextFit.h"

#include "core/common/Text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tavorin {

namespace {

bool typesText(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
}

QString clipboardText(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

// Rewrites the text as `rule` wants it after a change by the user, keeping the caret in place.
void applyTypingRule(QLineEdit* edit, QString (*rule)(const QString&))
{
    OnSignal(
        edit, &QLineEdit::textEdited, edit,
        [edit, rule](const QString& text) {
            const QString wanted = rule(text);
            if (wanted == text)
                return;
            const int removedInFront = int(text.size() - TrimLeft(text).size());
            const int caret = edit->cursorPosition() - std::min(removedInFront, edit->cursorPosition());
            edit->setText(wanted);
            edit->setCursorPosition(std::min<int>(caret, int(wanted.size())));
        },
        FocusedField::KeptAsTyped);
}

QString upperTrimmed(const QString& text) { return Trim(UpperCaseAscii(text)); }
QString trimmed(const QString& text) { return Trim(text); }

// Counts the user's input events in progress, so that a change made inside one is the user's.
class UserInput {
public:
    explicit UserInput(int& depth) : m_depth(depth) { ++m_depth; }
    ~UserInput() { --m_depth; }
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;

private:
    int& m_depth;
};

} // namespace

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    showFromStartWhenWrittenByCode();
}

LineEdit::LineEdit(const QString& objectName, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    showFromStartWhenWrittenByCode();
}

void LineEdit::showFromStartWhenWrittenByCode()
{
    // Qt leaves the caret after the new text, which scrolls a long text to its end.
    OnSignal(
        this, &QLineEdit::textChanged, this,
        [this] {
            if (m_userInput == 0 && !hasFocus())
                setCursorPosition(0);
        },
        FocusedField::KeptAsTyped);
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (SelectsAllOnEntry(event->reason()))
        selectAll();
}

bool LineEdit::SelectsAllOnEntry(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:   // the click has placed the caret
    case Qt::PopupFocusReason:   // a menu or drop-down closing: the field never left the user's hands,
        return false;            // and a paste from the context menu goes where the caret was
    default:                     // Tab, Enter, the window opening or coming back, code, a shortcut
        return true;
    }
}

void LineEdit::drawWholeInSmallerFont()
{
    if (m_fitsFont)
        return;
    m_fitsFont = true;
    m_ownFont = font();
    OnSignal(this, &QLineEdit::textChanged, this, [this] { fitFontToText(); }, FocusedField::KeptAsTyped);
    fitFontToText();
}

void LineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A font the window sets later is the edit's own from then on; a smaller one is fitted from it.
    if (event->type() == QEvent::FontChange && m_fitsFont && !m_fitting) {
        m_ownFont = font();
        fitFontToText();
    } else if (event->type() == QEvent::ReadOnlyChange && m_fitsFont) {
        fitFontToText(); // the caret comes or goes
    }
}

void LineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (m_fitsFont)
        fitFontToText();
}

void LineEdit::fitFontToText()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Qt keeps two pixels free on each side of the text inside the contents; where the clerk can
    // type, the caret after the last character needs its room too, or the text scrolls by a pixel.
    const int caret = isReadOnly() ? 0 : style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const qreal room =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins()).width() - 4
        - caret;
    const QFont fitted = FontThatFits(m_ownFont, text(), room).font;
    if (fitted != font()) {
        m_fitting = true;
        setFont(fitted);
        m_fitting = false;
    }
}

bool LineEdit::insertionFits(const QString& text) const
{
    if (m_maximumLength <= 0)
        return true;
    return this->text().size() - selectedText().size() + text.size() <= m_maximumLength;
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    const UserInput input(m_userInput);
    if (!isReadOnly()) {
        QString inserted;
        bool inserts = false;
        if (event->matches(QKeySequence::Paste)) {
            if (m_pasteRule) {
                event->accept();
                pasteByRule(clipboardText(QClipboard::Clipboard));
                return;
            }
            inserted = clipboardText(QClipboard::Clipboard);
            inserts = true;
        } else if (typesText(*event)) {
            inserted = event->text();
            inserts = true;
        }
        if (inserts && !insertionFits(inserted)) {
            event->accept(); // refused whole
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::pasteByRule(const QString& text)
{
    const QString inserted = pastedText(text);
    if (isReadOnly() || inserted.isEmpty() || !insertionFits(inserted))
        return;
    const UserInput input(m_userInput);
    insert(inserted); // tells textEdited, as a paste does: the typing rules run after it
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const UserInput input(m_userInput);
    if (!event->commitString().isEmpty() && !insertionFits(event->commitString())) {
        // Keep the composition going but refuse the committed text.
        QInputMethodEvent refused(QString(), event->attributes());
        QLineEdit::inputMethodEvent(&refused);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

QAction* LineEdit::pasteActionOf(const QMenu& menu)
{
    // Not every Qt names the entries of the standard menu; every one shows the shortcut after a tab.
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste")
            || (!action->isSeparator() && action->text().endsWith(shortcut)))
            return action;
    }
    return nullptr;
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = pasteActionOf(*menu)) {
        const QString clip = clipboardText(QClipboard::Clipboard);
        if (!insertionFits(pastedText(clip)) || (m_pasteRule && pastedText(clip).isEmpty()))
            paste->setEnabled(false);
        if (m_pasteRule) {
            disconnect(paste, &QAction::triggered, this, nullptr);
            // A paste is typing: the field stays as it is until it is left.
            OnSignal(
                paste, &QAction::triggered, this, [this] { pasteByRule(clipboardText(QClipboard::Clipboard)); },
                FocusedField::KeptAsTyped);
        }
    }
    menu->popup(event->globalPos());
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const UserInput input(m_userInput);
    // The middle button pastes the selection on X11.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (m_pasteRule) {
            event->accept();
            deselect();
            pasteByRule(clipboardText(QClipboard::Selection));
            return;
        }
        if (!insertionFits(clipboardText(QClipboard::Selection))) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText() && !insertionFits(pastedText(event->mimeData()->text()))) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void LineEdit::dropEvent(QDropEvent* event)
{
    const UserInput input(m_userInput);
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString dropped = pastedText(event->mimeData()->text());
    if (!insertionFits(dropped)) {
        event->ignore();
        return;
    }
    if (!m_pasteRule) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Qt drops where the pointer is and moves a text dragged within the edit: the same drop, of
    // the text the rule keeps.
    QMimeData kept;
    kept.setText(dropped);
    QDropEvent ruled(event->position(), event->possibleActions(), &kept, event->buttons(), event->modifiers());
    ruled.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&ruled);
    event->setDropAction(ruled.dropAction());
    event->setAccepted(ruled.isAccepted());
}

void UpperCaseTyping(QLineEdit* edit) { applyTypingRule(edit, upperTrimmed); }

void TrimTyping(QLineEdit* edit) { applyTypingRule(edit, trimmed); }

} // namespace tavorin
