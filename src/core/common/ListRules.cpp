#include "core/common/ListRules.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordFile.h"
#include "core/common/Text.h"

#include <QHash>
#include <algorithm>
#include <cstring>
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

// A line being sorted: its first four units raised, as a number whose order is theirs (a line
// that ends early padded with zeros, so equal keys say nothing), where all its units raised lie
// in the sort's one block, and its place in the list.
struct SortEntry {
    quint64 key;
    qsizetype offset;
    qsizetype size;
    qsizetype index;
};

// The order in which `count` lines, the text of each given by `textAt`, stand sorted.
std::vector<qsizetype> sortedOrder(qsizetype count, const std::function<const QString&(qsizetype)>& textAt)
{
    // A list of ten years holds tens of thousands of lines that share long beginnings (a surname,
    // a reason padded to its column). Their units are raised once, into one block, each as two
    // bytes high first: two lines then compare as their bytes do, in one pass over the block,
    // instead of unit by unit over lines spread across the heap.
    qsizetype total = 0;
    for (qsizetype i = 0; i < count; ++i)
        total += textAt(i).size();
    std::vector<unsigned char> block(size_t(total) * 2);
    std::vector<SortEntry> entries;
    entries.reserve(size_t(count));
    qsizetype at = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& line = textAt(i);
        SortEntry entry{0, at, line.size(), i};
        const QChar* text = line.constData();
        unsigned char* out = block.data() + 2 * at;
        for (qsizetype u = 0; u < line.size(); ++u) {
            const ushort unit = UpperCaseAscii(text[u]).unicode();
            out[2 * u] = uchar(unit >> 8);
            out[2 * u + 1] = uchar(unit & 0xFF);
            if (u < 4)
                entry.key |= quint64(unit) << (48 - 16 * u);
        }
        at += line.size();
        entries.push_back(entry);
    }
    const unsigned char* units = block.data();
    std::stable_sort(entries.begin(), entries.end(), [units](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int order = std::memcmp(units + 2 * a.offset, units + 2 * b.offset, size_t(std::min(a.size, b.size)) * 2);
        if (order != 0)
            return order < 0;
        return a.size < b.size;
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

std::optional<QByteArray> ReadListedRecord(const QString& path, int recordSize, qint64 position, bool* read)
{
    if (read)
        *read = false;
    RecordFile file(path, recordSize);
    const qint64 count = file.open() ? file.count() : -1;
    if (count < 0) {
        ArchiveReadWatch::reportFailure(file);
        return std::nullopt;
    }
    ArchiveReadWatch::reportCut(file);
    QByteArray record;
    if (position >= 1 && position <= count && !file.read(position - 1, &record)) {
        ArchiveReadWatch::reportFailure(file);
        return std::nullopt;
    }
    if (read)
        *read = true;
    if (position < 1 || position > count)
        return std::nullopt;
    return record;
}

} // namespace tavorin
