#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/storage/AtomicFile.h"

namespace tavorin {

// The spreadsheet file every export writes: an HTML table with the Office
// namespaces and workbook block, so that a spreadsheet program opens it as a one-sheet workbook,
// stored under an .xls name beside the executable. One single line in Windows-1252, no line
// break anywhere, not even at the end. Titles and cells have "&", "<" and ">" escaped, so a value
// holding them can neither break the table nor inject markup.

// How a spreadsheet program is to read the cells of a column, whatever its own locale.
enum class SpreadsheetCell {
    // As written, never taken for a number or a date: a code keeps its leading zeros (a VAT number
    // 02468135799, a postcode 00184, an invoice number 00001), a date its day first.
    Text,
    // An amount: a number cell when the cell holds one (decimal comma, as the windows write it),
    // shown with as many decimals as written; the value goes along with a decimal point, so a
    // reader whose decimal mark is the point reads 219,356 as 219.356, not 219356. A cell that
    // holds no number is a Text cell.
    Amount,
};

// A header cell: its title and its width (written as decimal digits, unquoted), and how the
// column's data cells are read.
struct SpreadsheetColumn {
    QString title;
    int width = 0;
    SpreadsheetCell cells = SpreadsheetCell::Text;
};

// What tells one export from another.
struct SpreadsheetLayout {
    QString fileName;                       // "Clienti.xls": placed in the data folder
    QString sheetName;                      // "Riepilogo Clienti"
    std::vector<SpreadsheetColumn> columns; // in the order written
};

// The whole file as text: the fixed head with the sheet name, the header row, one data row per
// entry of `rows` and the closing tags. Each row gives the cells of the columns in order; cells are
// trimmed, a missing cell is written empty and cells beyond the columns are not written.
QString SpreadsheetText(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows);
// The same in Windows-1252, as it goes to the file.
QByteArray SpreadsheetBytes(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows);

// Writes the file at `path`, replacing any file of that name. The new file takes the old one's
// place only once it is whole: a failure leaves the old file as it was. Gives why it failed.
[[nodiscard]] FileFailure WriteSpreadsheet(const QString& path, const SpreadsheetLayout& layout,
                                           const std::vector<QStringList>& rows);

} // namespace tavorin
