#pragma once
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

#include "core/storage/RecordArchive.h"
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
    // The same with field i given by `fieldOf(i)`, asked only for the filters that can occur and
    // only until enough have: with every filter blank no field is read.
    bool matches(const std::function<QString(qsizetype)>& fieldOf) const;

private:
    QStringList m_filters;
    QStringList m_raised; // the filters with a..z raised, looked for in a raised field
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

// A line of a list and the record it stands for: the record's 1-based position in the file the
// list was read from, 0 for a line that stands for none (a code list's row, a total). The position
// goes with the line through sorting and finding, and a pick loads that very record: two records
// whose lines read alike are still two lines, each of its own record.
struct ListLine {
    QString text;
    qint64 position = 0;
    bool operator==(const ListLine&) const = default;
};
using ListLines = QList<ListLine>;

// The texts of `lines`, in their order.
QStringList ListTexts(const ListLines& lines);
// Lines that stand for no record.
ListLines UnboundLines(const QStringList& texts);

// The order of a sorted list: by CompareListText, equal lines keeping their order.
void SortListLines(ListLines& lines);

// Count lines under the search and inventory lists.
QString SummaryCountLine(qsizetype lines);   // "Il presente riepilogo contiene N schede."
QString ListCountLine(qsizetype lines);      // "Il presente elenco contiene N schede."
QString InventoryCountLine(qsizetype lines); // "Il presente inventario contiene N articoli."
// What a list, search or summary whose archive could not be read shows, and prints, in place of its
// count line, and in place of a total or a figure: no number, for a zero or the figure of what was
// read so far would pass for the archive's.
QString UnreadListCountLine(); // "Archivio non letto: l'elenco non è completo."
QString UnreadFigureText();    // "archivio non letto"

// List lines read from a record file, with what the read met.
struct ArchiveLines {
    ListLines lines;
    ArchiveReadOutcome read;
};
// What a list shows of the lines its walk found: all of them when the walk read the archive, none
// when it could not, for what was read of it would pass for the whole archive.
ArchiveLines ListedIfRead(ArchiveLines found);

// The record a picked line stands for: the record at its 1-based `position` in the file at
// `path`, read whole; none when the file no longer holds the position (a missing file is created
// empty), and none with the failure in `read` when it cannot be opened or read. Records are never
// deleted or moved: the record there is the one listed, as it stands now.
struct ListedRecord {
    std::optional<QByteArray> record;
    ArchiveReadOutcome read;
};
ListedRecord ReadListedRecord(const QString& path, int recordSize, qint64 position, CutTail cut);

} // namespace tavorin
