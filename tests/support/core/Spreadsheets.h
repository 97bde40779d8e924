#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace tavorin::testing {

// The data cells of an export, written out by hand as a spreadsheet program is to read them.
// A text cell: Excel's text format and LibreOffice's, so a code keeps its leading zeros.
QByteArray TextCell(const QByteArray& text);
// An amount cell: `shown` as the window shows it ("219,356"), `value` with a decimal point and no
// zeros at the end ("219.356", "80" for "80,0000") in both readers' attributes, and its format
// with the decimals shown.
QByteArray AmountCell(const QByteArray& shown, const QByteArray& value);
// The cell of an export's column: in an amount column a plain decimal number ("-18,30") is an
// amount cell, anything else a text cell.
QByteArray ExportCell(const QByteArray& shown, bool amountColumn);

// One cell as LibreOffice read it: "string" or "float", the value of a number ("219.356") and the
// text a string holds.
struct ReadCell {
    QString type;
    QString value;
    QString text;
    bool operator==(const ReadCell&) const = default;
};
void PrintTo(const ReadCell& cell, std::ostream* os);
using ReadSheet = std::vector<std::vector<ReadCell>>;
// A text cell and a number cell, to compare with.
ReadCell Text(const QString& text);
ReadCell Number(const QString& value);

// Opens the workbooks in `files` (full paths, one folder) with LibreOffice headless, in one run,
// and returns each one's first sheet as LibreOffice read it, row by row. Fails the test, and
// returns empty sheets, when LibreOffice is missing (scripts/install-deps.sh installs it) or fails.
std::vector<ReadSheet> ReadWithLibreOffice(const QStringList& files);

} // namespace tavorin::testing
