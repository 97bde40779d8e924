// The spreadsheet writer over any titles and cells a record may hold: the table keeps its shape,
// no text can add markup, and every cell reads back as its trimmed text.
#include "support/Fuzz.h"

#include "core/common/SpreadsheetExport.h"
#include "core/common/Text.h"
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
    for (uint32_t c = 0; c < columns; ++c)
        layout.columns.push_back({in.utf16(30), int(in.number(500))});
    std::vector<QStringList> rows(in.number(20));
    for (QStringList& row : rows) {
        const uint32_t cells = in.number(9);
        for (uint32_t c = 0; c < cells; ++c)
            row.append(in.utf16(60));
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

    // Each data cell, in order, is its trimmed text; a missing cell is empty.
    const QString cellStart = QStringLiteral("<td style=\"text-align: left;\">");
    qsizetype at = text.indexOf(cellStart);
    for (const QStringList& row : rows) {
        for (uint32_t c = 0; c < columns; ++c) {
            FUZZ_CHECK(at >= 0, QStringLiteral("a cell is missing"));
            const qsizetype begin = at + cellStart.size();
            const qsizetype end = text.indexOf(QStringLiteral("</td>"), begin);
            FUZZ_CHECK(Unescaped(text.mid(begin, end - begin)) == Trim(row.value(qsizetype(c))), row.value(qsizetype(c)));
            at = text.indexOf(cellStart, end);
        }
    }
    FUZZ_CHECK(at < 0, QStringLiteral("a cell too many"));

    const QByteArray bytes = SpreadsheetBytes(layout, rows);
    FUZZ_CHECK(bytes == EncodeWindows1252(text), QStringLiteral("the file is not the text in Windows-1252"));
    FUZZ_CHECK(!bytes.endsWith('\n'), QStringLiteral("a line break at the end"));
    fuzz::ScratchDataFolder folder;
    FUZZ_CHECK(WriteSpreadsheet(folder.file("Export.xls"), layout, rows), QStringLiteral("write"));
    FUZZ_CHECK(folder.readFile("Export.xls") == bytes, QStringLiteral("written bytes"));
    return 0;
}
