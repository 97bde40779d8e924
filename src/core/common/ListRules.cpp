#include "core/common/ListRules.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordFile.h"
#include "core/common/Text.h"

#include <QHash>
#include <algorithm>

namespace tavorin {

SearchRule::SearchRule(const QStringList& filters)
    : m_filters(filters)
{
    for (const QString& f : filters) {
        if (!Trim(f).isEmpty())
            ++m_required;
    }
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

void SortListLines(QStringList& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return CompareListText(a, b) < 0; });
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
