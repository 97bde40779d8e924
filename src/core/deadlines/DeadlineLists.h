#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/app/ListRules.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

// What the diary's search, lists and exports make of the deadline records.

// The ten filters of the diary search, in order: the filter edit and the record field it is looked
// for in (the date and the time through their texts lblData and lblOra).
struct DeadlineFilter {
    const char* edit;
    const char* field;
};
const std::array<DeadlineFilter, 10>& DeadlineSearchFilters();
// The list lines of the records that the filters admit (texts in the order of the filters).
QStringList SearchDeadlineLines(const std::vector<Record>& records, const QStringList& filters);
// The same over the year file at `path`, read as ReadDeadlineFile reads it: when the file could
// not be read to its end, the lines of the records read before stay beside the failure. Each line
// keeps its record. A cut is met as `cut` chooses, as in DeadlineDateRows.
ArchiveLines SearchDeadlines(const QString& path, const QStringList& filters, CutTail cut);

// The lists of appointments to confirm, of payments to make and of payments made: a record is in a
// list when its flag, trimmed, is the list's text ("Sì", "No", "Sì"), letter case counting.
enum class DeadlineFlagList { ToConfirm, PaymentsToMake, PaymentsMade };
bool IsInFlagList(const Record& record, DeadlineFlagList list);

// The cells of the export grids after "N.": the 19 fields of the archive export, each trimmed.
QStringList DeadlineGridCells(const Record& record);

// A row of the lists of date and time: its running number in reading order and its 20 cells (the
// 19 of the archive export and the key).
struct DeadlineRow {
    int number = 0;
    QStringList cells;
    bool operator==(const DeadlineRow&) const = default;
};

// The lists opened from the start panel: the imminent deadlines (today within a record's warning
// days; the current year's file, then next year's when it exists), those of a day and those of a
// month (of the calendar's date, in the file of its year). Rows come sorted by their key, a year's
// rows before the next year's. A record whose date or warning days cannot be read is passed over;
// a file that cannot be read ends the filling, and what was read stays unsorted (the failure in
// `read`).
enum class DeadlineDateList { Imminent, Day, Month };
struct DeadlineRows {
    bool designRows = true; // no file read holds a record: the grid keeps its empty design rows
    ArchiveReadOutcome read;
    std::vector<DeadlineRow> rows;
};
DeadlineRows DeadlineDateRows(DeadlineDateList list, const QDate& date, CutTail cut);

} // namespace tavorin
