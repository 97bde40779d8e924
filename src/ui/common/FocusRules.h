#pragma once
#include <QWidget>
#include <functional>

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
// field is read. An edit given the focus this way shows its caret after its text, also when it
// already had the focus.
void TakeFocus(QWidget* target);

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
