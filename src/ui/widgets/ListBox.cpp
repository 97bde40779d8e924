/*
 * Shows text lines as list items, each carrying beside its text the position of a record. Both
 * ways of adding first pass the new texts through fitWidest, which remembers the widest line, and
 * only then call makeItem, which takes its size from that width. A sorted list places a single
 * line by binary search and rebuilds itself for a batch. The selection is read back from the
 * items, so text and position come from the same row.
 */
#include "ui/widgets/ListBox.h"

#include "core/app/ListRules.h"
#include "core/common/Text.h"
#include "ui/widgets/Theme.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <unordered_set>

namespace tavorin {

ListBox::ListBox(const QString& objectName, QWidget* parent, Order order)
    : QListWidget(parent)
    , m_order(order)
    , m_lineFont(theme::ListLineFont())
{
    setObjectName(objectName);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
}

namespace {
// Room beside a line's text for the item's own margins.
constexpr int kLineMargin = 12;
} // namespace

// With an item width of 1600 and a widest line of 1720 pixels the items are 1720 wide; setting the
// item width to 800 would leave them so.
QSize ListBox::itemSize() const
{
    return QSize(std::max(m_itemWidth, m_widestLine), QFontMetrics(m_lineFont).height() + 4);
}

void ListBox::applyItemSize()
{
    const QSize size = itemSize();
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(size);
}

void ListBox::fitWidest(const QStringList& lines)
{
    const QFontMetrics metrics(m_lineFont);
    // Shaping a line is the dearest step of filling a list; in a fixed-pitch font (the lists' own)
    // a line's width follows from its length, so one line of each length is measured.
    const bool fixedPitch = QFontInfo(m_lineFont).fixedPitch();
    std::unordered_set<qsizetype> measured;
    int widest = m_widestLine;
    for (const QString& line : lines) {
        if (fixedPitch && !measured.insert(line.size()).second)
            continue;
        widest = std::max(widest, metrics.horizontalAdvance(line) + kLineMargin);
    }
    if (widest == m_widestLine)
        return;
    // Worked out before m_widestLine changes, since itemSize reads it. With an item width of 1600,
    // a widest line growing from 900 to 1200 touches no item, while one growing to 1700 resizes
    // them all.
    const bool wider = widest > itemSize().width();
    m_widestLine = widest;
    if (wider)
        applyItemSize();
}

void ListBox::setFontSize(int points)
{
    m_lineFont.setPixelSize(theme::PixelsForPoints(points));
    for (int i = 0; i < count(); ++i)
        item(i)->setFont(m_lineFont);
    const QStringList all = lines();
    // The old width was measured in the old font, so every line is measured anew from 0. The sizes
    // are applied in any case, as the line height may change where the width does not.
    m_widestLine = 0;
    fitWidest(all);
    applyItemSize();
}

void ListBox::setItemWidth(int width)
{
    m_itemWidth = width;
    applyItemSize();
}

namespace {
// Where an item keeps the position of the record its line stands for.
constexpr int kPositionRole = Qt::UserRole;
} // namespace

QListWidgetItem* ListBox::makeItem(const ListLine& line) const
{
    auto* item = new QListWidgetItem(line.text);
    item->setData(kPositionRole, line.position);
    item->setFont(m_lineFont);
    item->setForeground(Qt::black);
    item->setSizeHint(itemSize());
    return item;
}

ListLine ListBox::lineOf(const QListWidgetItem* item)
{
    // An item without this data reads as position 0, the value of a line of no record.
    return {item->text(), item->data(kPositionRole).toLongLong()};
}

void ListBox::addLine(const ListLine& line)
{
    fitWidest({line.text});
    if (m_order == Order::AsAdded) {
        addItem(makeItem(line));
        return;
    }
    // After every line that does not come after it: equal lines keep their order of adding.
    int low = 0;
    // Needs the rows already in order. Adding B to A, B, B, C: row 2 is B, so low becomes 3; row 3
    // is C, so high becomes 3, and the new B goes in at row 3, after its equals.
    int high = count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (CompareListText(item(mid)->text(), line.text) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    insertItem(low, makeItem(line));
}

void ListBox::addLines(const ListLines& lines)
{
    setUpdatesEnabled(false);
    fitWidest(ListTexts(lines));
    // The present lines are copied out with their positions before clear() deletes their items;
    // the selection goes with them.
    ListLines all = listLines() + lines;
    if (m_order == Order::Sorted)
        SortListLines(all);
    clear();
    for (const ListLine& line : all)
        addItem(makeItem(line));
    setUpdatesEnabled(true);
}

QStringList ListBox::lines() const
{
    QStringList all;
    all.reserve(count());
    for (int i = 0; i < count(); ++i)
        all.append(item(i)->text());
    return all;
}

ListLines ListBox::listLines() const
{
    ListLines all;
    all.reserve(count());
    for (int i = 0; i < count(); ++i)
        all.append(lineOf(item(i)));
    return all;
}

void ListBox::selectLine(int row)
{
    if (row < 0 || row >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(row);
    scrollToItem(item(row));
}

int ListBox::selectedLine() const
{
    const QListWidgetItem* current = currentItem();
    // A list can have a current item that is not selected, so the current row counts only while
    // its item is selected.
    return current && current->isSelected() ? currentRow() : -1;
}

QString ListBox::selectedText() const
{
    const int row = selectedLine();
    return row >= 0 ? item(row)->text() : QString();
}

std::optional<ListLine> ListBox::selectedListLine() const
{
    const int row = selectedLine();
    if (row < 0)
        return std::nullopt;
    return lineOf(item(row));
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace tavorin
