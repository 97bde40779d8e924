#pragma once
#include <QComboBox>

namespace tavorin {

class LineEdit;

// A combo edit: a text with a drop-down list of items. `changed` is its change event: it fires
// for every change of the text (by the user or by code; writing the text it already shows is no
// change), whenever the selected item is set from code (to an item or to none), and whenever the
// user picks an item, also the one already shown. The text may be one the list does not hold.
class ComboEdit : public QComboBox {
    Q_OBJECT
public:
    explicit ComboEdit(QWidget* parent = nullptr);
    ComboEdit(const QString& objectName, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    int selectedIndex() const { return currentIndex(); }
    // Selects an item (its text becomes the text) or none (-1, the text stays).
    void setSelectedIndex(int index);
    LineEdit* edit() const;
    void showPopup() override;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void markUserAction() { m_serialAtUserAction = m_textSerial; }
    quint64 m_textSerial = 0;
    quint64 m_serialAtUserAction = 0;
    bool m_quiet = false;
};

// Each time the combo is about to take the focus (a click, Tab, code) its selected item becomes
// none, with the text unchanged.
void SelectNoneOnFocus(ComboEdit* combo);

// A combo edit used as a drop-down list: each time it is about to take the focus (a click, Tab)
// its selected item becomes none with the text unchanged; Backspace and Delete empty it, Left and
// Right pass, every other key is dropped, and neither the mouse wheel nor a paste or a drop changes
// it. A value is picked from the list or emptied.
void PickOnlyCombo(ComboEdit* combo);

// A combo edit whose value comes only from its drop-down list, opened with the mouse: every key but
// Enter is dropped (Backspace and Delete included), and neither the mouse wheel nor a paste or a
// drop changes it. ListOnlyKeys is that alone; ListOnlyCombo adds the rule of leaving it: a text
// that is not one of its items, trimmed and compared exactly, is emptied; an item with blanks
// around it stays as it is.
void ListOnlyKeys(ComboEdit* combo);
void ListOnlyCombo(ComboEdit* combo);
// The rule of leaving a list-only combo: the text kept, or emptied when it is no item.
void KeepOnlyListedText(ComboEdit* combo);

} // namespace tavorin
