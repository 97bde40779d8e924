#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tavorin {

// The spreadsheet file every export writes: an HTML table with the Office
// namespaces and workbook block, so that a spreadsheet program opens it as a one-sheet workbook,
// stored under an .xls name beside the executable. One single line in Windows-1252, no line
// break anywhere, not even at the end. Titles and cells have "&", "<" and ">" escaped, so a value
// holding them can neither break the table nor inject markup.

// A header cell: its title and its width (written as decimal digits, unquoted).
struct SpreadsheetColumn {
    QString title;
    int width = 0;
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
// place only once it is whole: a failure leaves the old file as it was. False when it fails; when
// the file was written but the system could not confirm it on the disk, `unconfirmed` receives
// what to tell (UnconfirmedWriteMessage).
bool WriteSpreadsheet(const QString& path, const SpreadsheetLayout& layout, const std::vector<QStringList>& rows,
                      QString* unconfirmed = nullptr);

} // namespace tavorin
