#pragma once
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/common/FormTexts.h"

class QAbstractButton;
class QWidget;

namespace tavorin {

// The button named `name` under `root`. Throws std::logic_error naming it when there is none, in
// every build, so that a window whose command names a button it lacks fails where it is made,
// never shows a button that does nothing.
QAbstractButton* NamedButton(const QWidget* root, const QString& name);

// The text of an edit, combo edit or label; nothing for any other control, or for none.
std::optional<QString> TextOf(const QWidget* control);
// Puts `text` into an edit, combo edit or label, running its change rule as typing would; false,
// with nothing written, for any other control.
bool SetTextOf(QWidget* control, const QString& text);

// The controls of a window by their names, so that the rules of the core, which work on
// FormTexts, can read a window's texts and have their results written back. An edit, combo edit
// or label gives and takes its text; a check box or radio button "1" (ticked) or "0".
class FormControls {
public:
    // Every control of `root`'s window under `root`, found once; a dialog it owns is passed over.
    explicit FormControls(QWidget* root);

    QWidget* find(const QString& name) const { return m_controls.value(name); }

    // The texts of the named controls. Throws std::logic_error when one is missing or holds no
    // text, so that nothing is stored from a window that lacks a field.
    FormTexts read(const std::vector<QString>& names) const;

    // Performs the writes in their order, each one running the control's change rule as typing
    // would. Every control is found before the first write: when one is missing (std::logic_error)
    // nothing is written. Unticking the ticked one of two radio buttons leaves both unticked.
    // Every edit written then shows its text from the start, the focused one too.
    void write(const std::vector<FormWrite>& writes) const;
    // The controls `writes` would write, found as write() finds them (std::logic_error naming one
    // that is missing or takes no text), with nothing written.
    std::vector<QWidget*> targets(const std::vector<FormWrite>& writes) const;

private:
    QHash<QString, QWidget*> m_controls;
};

} // namespace tavorin
