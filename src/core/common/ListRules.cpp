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

} // namespace

void SortListLines(QStringList& lines)
{
    // A list of ten years holds tens of thousands of lines. Sorting small keys beside the lines'
    // places keeps the sort in the processor's cache; only lines that share their first twelve
    // units are compared in full.
    std::vector<SortEntry> entries;
    entries.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        entries.push_back(SortEntryOf(lines.at(i), i));
    std::stable_sort(entries.begin(), entries.end(), [&lines](const SortEntry& a, const SortEntry& b) {
        for (int w = 0; w < 3; ++w)
            if (a.key[w] != b.key[w])
                return a.key[w] < b.key[w];
        return CompareListText(lines.at(a.index), lines.at(b.index)) < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const SortEntry& entry : entries)
        sorted.append(std::move(lines[entry.index]));
    lines = std::move(sorted);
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

bool LoadRecordsWithLine(const QString& path, const RecordLayout& layout,
                         const std::function<QString(const Record&)>& lineOf, const QString& chosen,
                         const std::function<void(const Record&, qint64 position)>& load)
{
    const QString wanted = Trim(chosen);
    return ForEachRecord(path, layout.size(), [&](const QByteArray& bytes, qint64 index) {
        const Record record(layout, bytes);
        if (Trim(lineOf(record)) == wanted)
            load(record, index + 1);
    });
}

} // namespace tavorin
