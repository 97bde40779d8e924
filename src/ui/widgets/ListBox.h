#pragma once
#include <QListWidget>
#include <QStringList>
#include <optional>

#include "core/app/ListRules.h"

namespace tavorin {

// The list of a list window: one text line per record in a monospaced font (Courier New, black,
// 12 points unless set otherwise). A sorted list keeps its lines in the order of CompareListText
// (a..z folded to upper case, other characters by code, a line that begins another first),
// whatever order they come in; identical lines stand side by side, each keeping the record it
// stands for (ListLine::position) wherever sorting or a find puts it. An unsorted list keeps the
// order of adding. Lines are as wide as the item width, and never narrower than the widest line
// in its font, so long lines scroll sideways to their end; both scroll bars are shown.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    enum class Order { Sorted, AsAdded };
    ListBox(const QString& objectName, QWidget* parent = nullptr, Order order = Order::Sorted);

    void setFontSize(int points);
    void setItemWidth(int width); // applies to the lines present and to those added later
    Order order() const { return m_order; }

    void addLine(const ListLine& line);
    void addLine(const QString& line) { addLine(ListLine{line, 0}); } // a line of no record
    // Adds many lines at once: sorted once, laid out once.
    void addLines(const ListLines& lines);
    // Lines that stand for no record.
    void addLines(const QStringList& lines) { addLines(UnboundLines(lines)); }
    QStringList lines() const;
    ListLines listLines() const;
    int lineCount() const { return count(); }

    // The selected line: -1 when none.
    int selectedLine() const;
    void selectLine(int row); // -1 clears the selection; the list scrolls to the line
    QString selectedText() const;
    // The selected line with the record it stands for: none when no line is selected.
    std::optional<ListLine> selectedListLine() const;
    // The line of one of the list's items, with its record.
    static ListLine lineOf(const QListWidgetItem* item);

signals:
    // A double-click anywhere on the list (on a line or not).
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QListWidgetItem* makeItem(const ListLine& line) const;
    QSize itemSize() const;
    // Widens every item when `lines` holds a line wider than the items are.
    void fitWidest(const QStringList& lines);
    void applyItemSize();
    Order m_order;
    int m_itemWidth = 1600;
    int m_widestLine = 0; // in pixels with its margin: the widest line added, in the current font
    QFont m_lineFont;
};

} // namespace tavorin
