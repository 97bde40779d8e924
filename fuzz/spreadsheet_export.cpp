// The spreadsheet writer over any titles and cells a record may hold: the table keeps its shape,
// no text can add markup, every cell reads back as its trimmed text, and an amount cell carries
// the value its text holds.
#include "support/Fuzz.h"

#include "core/common/Numbers.h"
#include "core/app/SpreadsheetExport.h"
#include "core/common/Text.h"

#include <cmath>
#include "core/common/Windows1252.h"

using namespace tavorin;

namespace {

QString Unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Every "&" of the file begins one of the three references the writer makes.
bool OnlyOwnReferences(const QString& text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0; at = text.indexOf(QLatin1Char('&'), at + 1)) {
        const QStringView rest = QStringView(text).mid(at);
        if (!rest.startsWith(u"&amp;") && !rest.startsWith(u"&lt;") && !rest.startsWith(u"&gt;"))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    SpreadsheetLayout layout;
    layout.fileName = QStringLiteral("Export.xls");
    layout.sheetName = in.utf16(40);
    const uint32_t columns = 1 + in.number(7);
    for (uint32_t c = 0; c < columns; ++c) {
        const QString title = in.utf16(30);
        const int width = int(in.number(500));
        layout.columns.push_back({title, width, in.number(1) ? SpreadsheetCell::Amount : SpreadsheetCell::Text});
    }
    std::vector<QStringList> rows(in.number(20));
    for (QStringList& row : rows) {
        const uint32_t cells = in.number(9);
        for (uint32_t c = 0; c < cells; ++c) {
            // An amount column mostly holds numbers, as the windows write them.
            const double value = c < columns && layout.columns[c].cells == SpreadsheetCell::Amount && in.number(1)
                ? in.real()
                : NAN;
            row.append(std::isfinite(value) ? NumberToText(value) : in.utf16(60));
        }
    }

    const QString text = SpreadsheetText(layout, rows);
    FUZZ_CHECK(OnlyOwnReferences(text), text);

    // The same markup as a table of empty texts: no title or cell added a tag.
    SpreadsheetLayout blank = layout;
    blank.sheetName.clear();
    for (SpreadsheetColumn& column : blank.columns)
        column.title.clear();
    const QString shape = SpreadsheetText(blank, std::vector<QStringList>(rows.size()));
    FUZZ_CHECK(text.count(QLatin1Char('<')) == shape.count(QLatin1Char('<'))
                   && text.count(QLatin1Char('>')) == shape.count(QLatin1Char('>')),
               text);

    // Each data cell, in order, is its trimmed text; a missing cell is empty. A cell of an amount
    // column that holds a number carries that number, with a point, for the spreadsheet.
    const QString cellStart = QStringLiteral("<td style=\"text-align: left; mso-number-format:");
    qsizetype at = text.indexOf(cellStart);
    for (const QStringList& row : rows) {
        for (uint32_t c = 0; c < columns; ++c) {
            FUZZ_CHECK(at >= 0, QStringLiteral("a cell is missing"));
            const qsizetype begin = text.indexOf(QLatin1Char('>'), at) + 1;
            const qsizetype end = text.indexOf(QStringLiteral("</td>"), begin);
            const QString cell = Trim(row.value(qsizetype(c)));
            FUZZ_CHECK(Unescaped(text.mid(begin, end - begin)) == cell, row.value(qsizetype(c)));
            const QString start = text.mid(at, begin - at);
            const qsizetype sdval = start.indexOf(QStringLiteral("sdval=\""));
            double value = 0;
            const bool amount = layout.columns[c].cells == SpreadsheetCell::Amount && !cell.isEmpty()
                                && TryTextToNumber(cell, &value);
            FUZZ_CHECK((sdval >= 0) == amount, start);
            if (amount) {
                const qsizetype from = sdval + 7;
                QString written = start.mid(from, start.indexOf(QLatin1Char('"'), from) - from);
                double read = 0;
                FUZZ_CHECK(!written.contains(QLatin1Char(','))
                               && TryTextToNumber(written.replace(QLatin1Char('.'), QLatin1Char(',')), &read)
                               && NumberToText(read) == NumberToText(value),
                           start);
            }
            at = text.indexOf(cellStart, end);
        }
    }
    FUZZ_CHECK(at < 0, QStringLiteral("a cell too many"));

    const QByteArray bytes = SpreadsheetBytes(layout, rows);
    FUZZ_CHECK(bytes == EncodeWindows1252(text), QStringLiteral("the file is not the text in Windows-1252"));
    FUZZ_CHECK(!bytes.endsWith('\n'), QStringLiteral("a line break at the end"));
    fuzz::ScratchDataFolder folder;
    const FileFailure failure = WriteSpreadsheet(folder.file("Export.xls"), layout, rows);
    FUZZ_CHECK(!failure.failed(), failure.reason);
    FUZZ_CHECK(folder.readFile("Export.xls") == bytes, QStringLiteral("written bytes"));
    return 0;
}
