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

// The first units of a line raised to capitals, four to a word, a line that ends early padded
// with zeros: keys in order are lines in the order of CompareListText, and equal keys say nothing.
struct SortEntry {
    quint64 key[3];
    qsizetype index;
};

SortEntry SortEntryOf(const QString& line, qsizetype index)
{
    SortEntry entry{{0, 0, 0}, index};
    const qsizetype units = std::min<qsizetype>(line.size(), 12);
    const QChar* text = line.constData();
    for (qsizetype i = 0; i < units; ++i)
        entry.key[i / 4] |= quint64(UpperCaseAscii(text[i]).unicode()) << (48 - 16 * (i % 4));
    return entry;
}

// The order in which `count` lines, the text of each given by `textAt`, stand sorted.
std::vector<qsizetype> sortedOrder(qsizetype count, const std::function<const QString&(qsizetype)>& textAt)
{
    // A list of ten years holds tens of thousands of lines. Sorting small keys beside the lines'
    // places keeps the sort in the processor's cache; only lines that share their first twelve
    // units are compared in full.
    std::vector<SortEntry> entries;
    entries.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        entries.push_back(SortEntryOf(textAt(i), i));
    std::stable_sort(entries.begin(), entries.end(), [&textAt](const SortEntry& a, const SortEntry& b) {
        for (int w = 0; w < 3; ++w)
            if (a.key[w] != b.key[w])
                return a.key[w] < b.key[w];
        return CompareListText(textAt(a.index), textAt(b.index)) < 0;
    });
    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries)
        order.push_back(entry.index);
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

ListedRecord ReadListedRecord(const QString& path, int recordSize, qint64 position, CutTail cut)
{
    ListedRecord listed;
    RecordFile file(path, recordSize);
    const qint64 count = file.open() ? file.count() : -1;
    if (count < 0) {
        listed.read.addFailure(file);
        return listed;
    }
    listed.read.addCut(MeetCut(file, cut));
    if (position < 1 || position > count)
        return listed;
    QByteArray record;
    if (!file.read(position - 1, &record)) {
        listed.read.addFailure(file);
        return listed;
    }
    listed.record = record;
    return listed;
}

} // namespace tavorin
