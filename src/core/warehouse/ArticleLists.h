#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/warehouse/ArticleRecord.h"

namespace tavorin {

// The lines and selections of the warehouse lists. Every value is trimmed and then padded with
// blanks or cut to its column; the last value of a line is neither padded nor cut.

// The article search and the below-minimum list: code, brand and model, cost, stock and notes.
QString ArticleSearchLine(const ArticleRecord& record);
// The inventory value list: code, description, cost, stock and value.
QString ArticleValueLine(const ArticleRecord& record);
// The inventory by type: code, brand and model, cost, stock and value.
QString InventoryLine(const ArticleRecord& record);

// The filters of the article search, in the order of the window's edits, and the record field
// each is looked for in.
QStringList ArticleSearchFilterControls();
QStringList ArticleSearchFields(const ArticleRecord& record);

// Whether an article stands in the below-minimum list: its stock is at or below its minimum,
// compared as numbers. Empty when either cannot be read as a number (the list passes it over).
std::optional<bool> IsBelowMinimum(const ArticleRecord& record);

// An article of the inventory value list: its value as a number; none when the value is empty
// (not listed) or is not a number (passed over).
std::optional<double> InventoryValueOf(const ArticleRecord& record);

// Whether the inventory of type `typed` (as typed in the menu, untrimmed) lists the article:
// every article when the type is blank, otherwise those whose type contains it, A..Z in either
// case. An article without a type stands only in the inventory of every article.
bool InInventoryOfType(const ArticleRecord& record, const QString& typed);
// What the inventory shows as its type: "Tutti gli articoli in magazzino." for a blank type.
QString InventoryTypeTitle(const QString& typed);
inline const QString AllArticlesTitle = QStringLiteral("Tutti gli articoli in magazzino.");

// The lists of the warehouse windows over the file at `path`, each record read from the first to
// the last; a record that cannot be read is passed over. Lines come in file order (the windows sort
// them), each keeping its record; `read` says what the read met, a file that cannot be opened among
// it (a missing one is created empty), and a cut archive is met as `cut` chooses.

// The article search: the search lines of the articles the filters admit; none when unread.
ArchiveLines SearchArticles(const QStringList& filters, CutTail cut, const QString& path = ArticleArchivePath());
// The below-minimum list: the search lines of the articles at or below their minimum.
ArchiveLines BelowMinimumLines(CutTail cut, const QString& path = ArticleArchivePath());

// A list with a total: its lines and the sum of the values listed, a value unreadable as a number
// being neither listed nor summed.
struct ArticleTotalList {
    ArchiveReadOutcome read;
    ListLines lines;
    double sum = 0;
    // What the inventory shows as its type once a record has set it; none when no record did.
    std::optional<QString> typeTitle;
};
// The inventory value list: the value lines of the articles that have a value.
ArticleTotalList InventoryValueList(CutTail cut, const QString& path = ArticleArchivePath());
// The inventory of type `typed` (as typed in the menu): the inventory lines of the articles it
// lists. Its title is set by every record when the type is blank, otherwise by every record
// that has a type.
ArticleTotalList InventoryOfType(const QString& typed, CutTail cut, const QString& path = ArticleArchivePath());

// The export grid: the record field of each column after "N.", an article's cells, and the cells
// of every article of the file.
const std::vector<const char*>& ArticleExportFields();
QStringList ArticleExportCells(const Record& article);
ArchiveRows ArticleExportRows(CutTail cut, const QString& path = ArticleArchivePath());

// The running sum of a list as the total label shows it while the list fills.
QString RunningTotalText(double sum);
// The finished total: the running sum read back, rounded to four decimals, completed to at least
// two decimals, after "€ " ("€ 30,30", "€ 0,125").
QString InventoryTotalText(double sum);

} // namespace tavorin
