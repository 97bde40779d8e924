#include "ui/widgets/FormControls.h"

#include "ui/widgets/ComboEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace tavorin {

namespace {

[[noreturn]] void missing(const QString& name, const char* what)
{
    throw std::logic_error(QStringLiteral("the window has no %1 named %2").arg(QLatin1String(what), name).toStdString());
}

} // namespace

QAbstractButton* NamedButton(const QWidget* root, const QString& name)
{
    auto* button = root->findChild<QAbstractButton*>(name);
    if (!button)
        missing(name, "button");
    return button;
}

namespace {

QAbstractButton* tickBox(QWidget* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button && button->isCheckable() ? button : nullptr;
}

void setTicked(QAbstractButton* button, bool on)
{
    if (on || !button->isChecked()) {
        button->setChecked(on);
        return;
    }
    // Qt keeps one button of an exclusive set ticked; the stored flags may want none.
    QButtonGroup* group = button->group();
    if (group && group->exclusive()) {
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    } else if (button->autoExclusive()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    } else {
        button->setChecked(false);
    }
}

// Writes `text` as code does; an edit without the focus then shows its text from the start.
void showWrittenText(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // Qt leaves the caret after the text even when the text stays as it was (then without a change
    // signal that LineEdit could answer), which scrolls a long text to its end.
    if (!edit->hasFocus())
        edit->setCursorPosition(0);
}

} // namespace

std::optional<QString> TextOf(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const ComboEdit*>(control))
        return combo->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return std::nullopt;
}

bool SetTextOf(QWidget* control, const QString& text)
{
    if (auto* combo = qobject_cast<ComboEdit*>(control))
        combo->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        showWrittenText(edit, text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else
        return false;
    return true;
}

FormControls::FormControls(QWidget* root)
{
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    m_controls.reserve(all.size());
    // A dialog a window owns is a window of its own: its controls (the stock dialog's txtGiacenza
    // beside the card's) are never taken for the owner's, or a control the owner lacks would be
    // found in the dialog.
    const QWidget* home = root->window();
    for (QWidget* w : all)
        if (!w->objectName().isEmpty() && w->window() == home && !m_controls.contains(w->objectName()))
            m_controls.insert(w->objectName(), w);
}

FormTexts FormControls::read(const std::vector<QString>& names) const
{
    FormTexts texts;
    for (const QString& name : names) {
        QWidget* control = find(name);
        if (const std::optional<QString> text = TextOf(control))
            texts.set(name, *text);
        else if (QAbstractButton* box = tickBox(control))
            texts.setChecked(name, box->isChecked());
        else
            missing(name, "field");
    }
    return texts;
}

std::vector<QWidget*> FormControls::targets(const std::vector<FormWrite>& writes) const
{
    std::vector<QWidget*> found;
    found.reserve(writes.size());
    for (const FormWrite& w : writes) {
        QWidget* control = find(w.control);
        if (!TextOf(control) && !tickBox(control))
            missing(w.control, "field");
        found.push_back(control);
    }
    return found;
}

void FormControls::write(const std::vector<FormWrite>& writes) const
{
    const std::vector<QWidget*> found = targets(writes);
    for (size_t i = 0; i < writes.size(); ++i) {
        QWidget* control = found[i];
        const QString& text = writes[i].text;
        if (!SetTextOf(control, text))
            setTicked(tickBox(control), text == QStringLiteral("1"));
    }
    // A record loaded into the window reads from the start of every field, the focused one
    // included (SetTextOf leaves the focused one's caret alone, as the user's typing wants).
    for (QWidget* control : found) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<ComboEdit*>(control))
            edit = combo->lineEdit();
        if (edit)
            edit->setCursorPosition(0);
    }
}

} // namespace tavorin
