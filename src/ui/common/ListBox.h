#pragma once
#include <QListWidget>
#include <QStringList>

namespace tavorin {

// The list of a list window: one text line per record in a monospaced font (Courier New, black,
// 12 points unless set otherwise). A sorted list keeps its lines in the order of CompareListText
// (a..z folded to upper case, other characters by code, a line that begins another first),
// whatever order they come in; identical lines stand side by side. An unsorted list keeps the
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

    void addLine(const QString& line);
    // Adds many lines at once: sorted once, laid out once.
    void addLines(const QStringList& lines);
    QStringList lines() const;
    int lineCount() const { return count(); }

    // The selected line: -1 when none.
    int selectedLine() const;
    void selectLine(int row); // -1 clears the selection; the list scrolls to the line
    QString selectedText() const;

signals:
    // A double-click anywhere on the list (on a line or not).
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QListWidgetItem* makeItem(const QString& line) const;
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
