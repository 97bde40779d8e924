#pragma once
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

class QLineEdit;

namespace tavorin {

// Enter and exit rules of a field. `enter` runs when the field takes the focus, `exit` when the
// focus goes to another control of its window (Tab, a click, a command that moves the focus, a
// panel hidden under it). Another window becoming active or a popup opening is not leaving the
// field, and coming back from them is not entering it.
void OnFieldEnter(QWidget* field, std::function<void()> enter);
void OnFieldExit(QWidget* field, std::function<void()> exit);

// Gives the keyboard focus to `target` from code and settles the fields at once: the field that
// had the focus runs its exit rule before this returns, also while the window is not the active
// one. The target may be a control that Tab and clicks pass over (a panel): a save first moves
// the focus away like this, so that the field being edited has applied its exit rule before any
// field is read. An edit given the focus this way selects its whole text (LineEdit), also when it
// already had the focus.
void TakeFocus(QWidget* target);

// Runs the exit rule of the field that has the focus in `target`'s window and tells whether the
// field accepted its text: false when its rule could not read it (OnNumberFieldExit), the clerk
// is told and the field keeps the focus; what was to follow, a save or a write, must not happen.
// Accepted, the focus goes to `target` as TakeFocus gives it. `target` may be the field itself:
// it stays in it, its text selected.
bool LeaveFocusedField(QWidget* target);

// The exit rule of a field that holds an amount, a quantity or a percentage: `rule` gives what
// the field shows once left, or nothing when it cannot read the text. Then the clerk is told in a
// warning that names the field as its window captions it (FieldCaption), and the field takes the
// focus back with its text selected: no typed value turns into a zero unseen.
using NumberExitRule = std::function<std::optional<QString>(const QString&)>;
void OnNumberFieldExit(QLineEdit* field, NumberExitRule rule);

// Whether a command can read every one of `fields` as a number (a blank one reads as zero). The
// first it cannot read is told as its exit rule tells it, naming the field by its caption
// (UnreadableNumberMessage), and takes the focus, its text selected: the command changes nothing.
bool NumbersReadable(std::initializer_list<QLineEdit*> fields);

// The yellow rectangle shown behind a field while it has the focus: a sibling named "eff" and
// the field's name without its lower-case prefix ("txtCognome" gives "effCognome"), 4 pixels
// larger on every side, hidden at first. The field must already stand in its parent widget.
// Returns the rectangle.
QWidget* FocusFrameToggle(QWidget* field);

// The focus colouring of the invoice and transport-document windows: the edit's ground is
// theme::EditGround under a theme::EditEdge border, theme::EditFocusGround while it has the focus.
void FocusColouring(QWidget* edit);

// The highlight rectangle itself: yellow fill, a border shading from yellow to white.
class FocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavorin
