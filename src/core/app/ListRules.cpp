#include "core/app/ListRules.h"

#include "core/storage/RecordArchive.h"
#include "core/storage/RecordFile.h"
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

// A line being sorted: its units, how many there are, its place in the list, and what the sort
// compares at the depth it has reached: four units raised, as a number whose order is theirs
// (padded with zeros where the line ends early), and how many of the four the line holds (kGoesOn
// when it goes on past them).
struct SortEntry {
    const QChar* text;
    qsizetype size;
    qsizetype index;
    quint64 chunk;
    int held;
};

constexpr qsizetype kChunk = 4;
constexpr int kGoesOn = kChunk + 1;

// Two lines that agree before a chunk and have the same number there agree in every unit both
// hold up to its end (the padding matches zero units), so the one that ends first is the beginning
// of the other and comes first; only lines that both go on need comparing further.
bool chunkLess(const SortEntry& a, const SortEntry& b)
{
    return a.chunk != b.chunk ? a.chunk < b.chunk : a.held < b.held;
}

bool sameChunk(const SortEntry& a, const SortEntry& b)
{
    return a.chunk == b.chunk && a.held == b.held;
}

// Below this many lines a group is put in order by comparing its lines whole from where they
// have got to, one into the others: going on four units at a time would cost more.
constexpr qsizetype kFewLines = 16;

// Puts the few lines [first, last), which agree in their first `from` units, in order, equal lines
// keeping theirs.
void insertionSortFrom(SortEntry* first, SortEntry* last, qsizetype from)
{
    const auto rest = [from](const SortEntry& e) { return QStringView(e.text + from, e.size - from); };
    for (SortEntry* next = first + 1; next < last; ++next) {
        const SortEntry entry = *next;
        SortEntry* at = next;
        while (at != first && CompareListText(rest(entry), rest(*(at - 1))) < 0) {
            *at = *(at - 1);
            --at;
        }
        *at = entry;
    }
}

// The order in which `count` lines, the text of each given by `textAt`, stand sorted.
std::vector<qsizetype> sortedOrder(qsizetype count, const std::function<const QString&(qsizetype)>& textAt)
{
    // A list of ten years holds tens of thousands of lines that share long beginnings (a surname,
    // a reason padded to its column). They are put in order four units at a time: each group of
    // lines that agree so far is ordered by its next four units raised, read as one number, and
    // only the lines that still agree go on to the next four. A shared beginning is thus read once
    // for each line, where comparing pairs of lines would read it again at every comparison, the
    // more often the longer the list.
    std::vector<SortEntry> entries;
    entries.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QString& line = textAt(i);
        entries.push_back({line.constData(), line.size(), i, 0, 0});
    }
    // The groups still to order: [first, last) agreeing in their units before `depth` chunks.
    struct Group {
        qsizetype first;
        qsizetype last;
        qsizetype depth;
    };
    std::vector<Group> groups;
    if (count > 1)
        groups.push_back({0, count, 0});
    while (!groups.empty()) {
        const Group group = groups.back();
        groups.pop_back();
        SortEntry* const first = entries.data() + group.first;
        SortEntry* const last = entries.data() + group.last;
        const qsizetype from = group.depth * kChunk;
        if (last - first < kFewLines) {
            insertionSortFrom(first, last, from);
            continue;
        }
        bool alike = true;
        for (SortEntry* e = first; e != last; ++e) {
            const qsizetype left = e->size - from;
            const qsizetype held = std::min(left, kChunk);
            const QChar* unit = e->text + from;
            quint64 chunk = 0;
            for (qsizetype u = 0; u < held; ++u)
                chunk |= quint64(UpperCaseAscii(unit[u]).unicode()) << (48 - 16 * u);
            e->chunk = chunk;
            e->held = left > kChunk ? kGoesOn : int(held);
            alike = alike && sameChunk(*e, *first);
        }
        if (!alike)
            std::stable_sort(first, last, chunkLess);
        for (SortEntry* run = first; run != last;) {
            SortEntry* end = run + 1;
            while (end != last && sameChunk(*end, *run))
                ++end;
            if (end - run > 1 && run->held == kGoesOn)
                groups.push_back({run - entries.data(), end - entries.data(), group.depth + 1});
            run = end;
        }
    }
    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries)
        order.push_back(entry.index);
    return order;
}

} // namespace

void SortListLines(ListLines& lines)
{
    const std::vector<qsizetype> order =
        sortedOrder(lines.size(), [&lines](qsizetype i) -> const QString& { return lines.at(i).text; });
    ListLines sorted;
    sorted.reserve(lines.size());
    for (const qsizetype index : order)
        sorted.append(std::move(lines[index]));
    lines = std::move(sorted);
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

QString UnreadListCountLine() { return QStringLiteral("Archivio non letto: l'elenco non è completo."); }

QString UnreadFigureText() { return QStringLiteral("archivio non letto"); }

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

ArchiveLines ListedIfRead(ArchiveLines found)
{
    if (!found.read)
        found.lines.clear();
    return found;
}

} // namespace tavorin
