#include "core/common/ListRules.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordFile.h"
#include "core/common/Text.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace tavorin {

SearchRule::SearchRule(const QStringList& filters)
    : m_filters(filters)
{
    for (const QString& f : filters) {
        if (!Trim(f).isEmpty())
            ++m_required;
        m_raised.append(UpperCaseAscii(f));
    }
}

bool SearchRule::matches(const std::function<QString(qsizetype)>& fieldOf) const
{
    int found = 0;
    for (qsizetype i = 0; i < m_filters.size() && found < m_required; ++i) {
        if (m_raised.at(i).isEmpty())
            continue; // an empty filter occurs nowhere
        if (UpperCaseAscii(fieldOf(i)).contains(m_raised.at(i)))
            ++found;
    }
    return found >= m_required;
}

bool SearchRule::matches(const QStringList& fields) const
{
    int found = 0;
    for (qsizetype i = 0; i < m_filters.size() && i < fields.size(); ++i) {
        if (ContainsIgnoringAsciiCase(fields.at(i), m_filters.at(i)))
            ++found;
    }
    return found >= m_required;
}

int FindNextLine(const QStringList& lines, int selected, const QString& text, QString& remembered)
{
    const int count = int(lines.size());
    if (count == 0)
        return -1;
    if (selected < 0 || selected >= count)
        selected = 0;
    const QString lowered = LowerCaseAscii(text);
    const bool again = lowered == remembered;
    remembered = lowered;
    // Again: the lines after the selected one, round to the selected one itself; else 0..last.
    const int first = again ? selected + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int i = (first + step) % count;
        if (ContainsIgnoringAsciiCase(lines.at(i), text))
            return i;
    }
    return selected;
}

namespace {
QHash<QString, QString>& findTexts()
{
    static QHash<QString, QString> texts;
    return texts;
}
} // namespace

QString& FindMemory::text(const QString& kind) { return findTexts()[kind]; }

void FindMemory::forget(const QString& kind) { findTexts().remove(kind); }

namespace {

// A line being sorted: its units and its place in the list.
struct SortItem {
    const QChar* text;
    qsizetype size;
    qsizetype index;
};

// The buckets of one unit: 0 for a line that has ended, 1..256 for a raised unit below 256, and
// one bucket for every unit above, whose lines are then compared in full.
constexpr int kEnded = 0;
constexpr int kWide = 257;
constexpr int kBuckets = 258;
// Below this many lines a bucket is compared line by line: spreading it would cost more.
constexpr qsizetype kFewLines = 32;

int bucketOf(const SortItem& item, qsizetype depth)
{
    if (depth >= item.size)
        return kEnded;
    const ushort unit = UpperCaseAscii(item.text[depth]).unicode();
    return unit < 256 ? unit + 1 : kWide;
}

// CompareListText of two lines known to agree, raised, before `depth`.
bool lessFrom(const SortItem& a, const SortItem& b, qsizetype depth)
{
    const qsizetype n = std::min(a.size, b.size);
    for (qsizetype i = depth; i < n; ++i) {
        const ushort ca = UpperCaseAscii(a.text[i]).unicode();
        const ushort cb = UpperCaseAscii(b.text[i]).unicode();
        if (ca != cb)
            return ca < cb;
    }
    return a.size < b.size;
}

// Sorts `items`, which agree before `depth`, keeping equal lines in their order. A list of ten
// years holds tens of thousands of lines that share long beginnings (a surname, a reason padded
// to its column): spreading them into buckets unit by unit reads each unit once, where comparing
// pairs would read the shared beginning again for every comparison.
void sortFrom(SortItem* items, SortItem* scratch, qsizetype count, qsizetype depth)
{
    while (count >= kFewLines) {
        qsizetype sizes[kBuckets] = {};
        for (qsizetype i = 0; i < count; ++i)
            ++sizes[bucketOf(items[i], depth)];
        if (sizes[kEnded] == count)
            return; // every line has ended: they are equal and in their order
        const int only = bucketOf(items[0], depth);
        if (sizes[only] == count && only != kWide) {
            ++depth; // all share this unit too
            continue;
        }
        // On the heap: a long line may nest this call once for each of its units.
        std::vector<qsizetype> starts(kBuckets);
        qsizetype at = 0;
        for (int b = 0; b < kBuckets; ++b) {
            starts[b] = at;
            at += sizes[b];
        }
        std::vector<qsizetype> next = starts;
        for (qsizetype i = 0; i < count; ++i)
            scratch[next[bucketOf(items[i], depth)]++] = items[i];
        std::copy(scratch, scratch + count, items);
        for (int b = kEnded + 1; b < kBuckets; ++b) {
            if (sizes[b] < 2)
                continue;
            SortItem* first = items + starts[b];
            if (b == kWide)
                std::stable_sort(first, first + sizes[b],
                                 [depth](const SortItem& x, const SortItem& y) { return lessFrom(x, y, depth); });
            else
                sortFrom(first, scratch + starts[b], sizes[b], depth + 1);
        }
        return;
    }
    std::stable_sort(items, items + count,
                     [depth](const SortItem& x, const SortItem& y) { return lessFrom(x, y, depth); });
}

// The order in which `count` lines, the text of each given by `textAt`, stand sorted.
std::vector<qsizetype> sortedOrder(qsizetype count, const std::function<const QString&(qsizetype)>& textAt)
{
    std::vector<SortItem> items;
    items.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QString& text = textAt(i);
        items.push_back({text.constData(), text.size(), i});
    }
    std::vector<SortItem> scratch(items.size());
    sortFrom(items.data(), scratch.data(), count, 0);
    std::vector<qsizetype> order;
    order.reserve(items.size());
    for (const SortItem& item : items)
        order.push_back(item.index);
    return order;
}

template <typename Lines>
void sortInPlace(Lines& lines, const std::function<const QString&(qsizetype)>& textAt)
{
    const std::vector<qsizetype> order = sortedOrder(lines.size(), textAt);
    Lines sorted;
    sorted.reserve(lines.size());
    for (const qsizetype index : order)
        sorted.append(std::move(lines[index]));
    lines = std::move(sorted);
}

} // namespace

void SortListLines(ListLines& lines)
{
    sortInPlace(lines, [&lines](qsizetype i) -> const QString& { return lines.at(i).text; });
}

void SortListLines(QStringList& lines)
{
    sortInPlace(lines, [&lines](qsizetype i) -> const QString& { return lines.at(i); });
}

QStringList ListTexts(const ListLines& lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (const ListLine& line : lines)
        texts.append(line.text);
    return texts;
}

ListLines UnboundLines(const QStringList& texts)
{
    ListLines lines;
    lines.reserve(texts.size());
    for (const QString& text : texts)
        lines.append({text, 0});
    return lines;
}

QString SummaryCountLine(qsizetype lines)
{
    return QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lines);
}

QString ListCountLine(qsizetype lines)
{
    return QStringLiteral("Il presente elenco contiene %1 schede.").arg(lines);
}

QString InventoryCountLine(qsizetype lines)
{
    return QStringLiteral("Il presente inventario contiene %1 articoli.").arg(lines);
}

std::optional<QByteArray> ReadListedRecord(const QString& path, int recordSize, qint64 position, bool* read)
{
    if (read)
        *read = false;
    RecordFile file(path, recordSize);
    const qint64 count = file.open() ? file.count() : -1;
    if (count < 0) {
        ArchiveCutWatch::reportFailure(file);
        return std::nullopt;
    }
    ArchiveCutWatch::reportCut(file);
    QByteArray record;
    if (position >= 1 && position <= count && !file.read(position - 1, &record)) {
        ArchiveCutWatch::reportFailure(file);
        return std::nullopt;
    }
    if (read)
        *read = true;
    if (position < 1 || position > count)
        return std::nullopt;
    return record;
}

} // namespace tavorin
