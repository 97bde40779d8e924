#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "core/common/RecordLayout.h"

namespace tavorin {

// The filters of a search window. A filter counts as filled when its trimmed text is not empty;
// a record is listed when at least that many filters occur, each as typed and without regard to
// the case of A..Z, inside their fields. With every filter blank every record is listed.
class SearchRule {
public:
    explicit SearchRule(const QStringList& filters);

    int filledFilters() const { return m_required; }
    // `fields[i]` is the record field that filter i is looked for in.
    bool matches(const QStringList& fields) const;

private:
    QStringList m_filters;
    int m_required = 0;
};

// Find in a list. `remembered` is the last text searched in this kind of window (held with A..Z
// lowered); it becomes `text` lowered, whether a line matched or not. The same text again
// (compared without regard to the case of A..Z) is looked for from the line after `selected`,
// going round to the first and ending with `selected` itself; another text from the first line.
// With no line selected the first counts as selected. Returns the line to select: the first
// that contains `text` as typed (A..Z in either case), or the selection unchanged (the first line
// when there was none). An empty text matches no line. An empty list gives -1.
int FindNextLine(const QStringList& lines, int selected, const QString& text, QString& remembered);

// How long a kind of window keeps its last find text: the search, record-list and article-import
// windows forget it each time they are shown; the code-list pickers and the income summary keep
// it until the program ends.
enum class FindTextLifetime { WhileShown, UntilExit };

// The last find text of each kind of window, for the life of the process.
class FindMemory {
public:
    static QString& text(const QString& kind);
    static void forget(const QString& kind);
};

// The order of a sorted list: by CompareListText, equal lines keeping their order.
void SortListLines(QStringList& lines);

// Count lines under the search and inventory lists.
QString SummaryCountLine(qsizetype lines);   // "Il presente riepilogo contiene N schede."
QString ListCountLine(qsizetype lines);      // "Il presente elenco contiene N schede."
QString InventoryCountLine(qsizetype lines); // "Il presente inventario contiene N articoli."

// Choosing a line: reads every record of the file at `path` from the first to the last and hands
// each record whose list line (rebuilt by `lineOf`) equals `chosen`, both trimmed, to `load` with
// its 1-based position; so of identical lines the last record wins. Records that cannot be read
// are passed over. Returns false when the file cannot be opened (a missing file is created empty).
bool LoadRecordsWithLine(const QString& path, const RecordLayout& layout,
                         const std::function<QString(const Record&)>& lineOf, const QString& chosen,
                         const std::function<void(const Record&, qint64 position)>& load);

} // namespace tavorin
