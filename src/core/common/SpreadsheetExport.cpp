/*
 * Builds an HTML table that Excel opens as a workbook, first as one string, then as Windows-1252
 * bytes, then as a file put in place in one step. Head, header row, data rows and closing tags are
 * appended in that order, and the sheet name, titles and cells all pass through the same escaping.
 */
#include "core/common/SpreadsheetExport.h"

#include "core/common/AtomicFile.h"
#include "core/common/Text.h"
#include "core/common/Windows1252.h"

namespace tavorin {

namespace {

// Everything before the header row; the sheet name goes between the two halves.
constexpr const char16_t* HeadBeforeName =
    u"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    u" xmlns=\"http://www.w3.org/TR/REC-html40\">"
    u"<head>"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    u"<!--[if gte mso 9]><xml>"
    u"<x:ExcelWorkbook>"
    u"<x:ExcelWorksheets>"
    u"<x:ExcelWorksheet>"
    u"<x:Name>";
// The `x:str` on the table marks its cells as text, so that Excel keeps the zeros of a code such
// as 007.
constexpr const char16_t* HeadAfterName =
    u"</x:Name>"
    u"<x:WorksheetOptions>"
    u"<x:Selected/>"
    u"<x:Panes>"
    u"<x:Pane>"
    u"<x:Number>1</x:Number>"
    u"<x:ActiveRow>3</x:ActiveRow>"
    u"</x:Pane>"
    u"</x:Panes>"
    u"<x:ProtectContents>False</x:ProtectContents>"
    u"<x:ProtectObjects>False</x:ProtectObjects>"
    u"<x:ProtectScenarios>False</x:ProtectScenarios>"
    u"</x:WorksheetOptions>"
    u"</x:ExcelWorksheet>"
    u"</x:ExcelWorksheets>"
    u"</x:ExcelWorkbook>"
    u"</xml><![endif]-->"
    u"</head>"
    u"<body>"
    u"<table x:str>";
constexpr const char16_t* Tail = u"</table></body></html>";
// Stops right after `width=` so that the number and the closing bracket can follow it, as in
// `width=120>`.
constexpr const char16_t* HeaderCellStart = u"<td style=\"text-align: left; font-weight: bold;\" width=";
constexpr const char16_t* CellStart = u"<td style=\"text-align: left;\">";

} // namespace

// Reads the source once and writes to another string, so the "&" that starts an added entity is
// not escaped again. Quotes pass unchanged, which is enough between tags but would not be inside a
// quoted attribute.
QString EscapeSpreadsheetText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString SpreadsheetText(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    QString out = QString::fromUtf16(HeadBeforeName) + EscapeSpreadsheetText(layout.sheetName)
                  + QString::fromUtf16(HeadAfterName);
    out += QStringLiteral("<tr>");
    for (const SpreadsheetColumn& column : layout.columns)
        out += QString::fromUtf16(HeaderCellStart) + QString::number(column.width) + u'>'
               + EscapeSpreadsheetText(column.title) + QStringLiteral("</td>");
    out += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        out += QStringLiteral("<tr>");
        // Counts over the columns, not the row: `value` gives an empty text past the row's end, so
        // with 5 columns a row of 3 ends in two empty cells.
        for (qsizetype c = 0; c < qsizetype(layout.columns.size()); ++c)
            out += QString::fromUtf16(CellStart) + EscapeSpreadsheetText(Trim(row.value(c)))
                   + QStringLiteral("</td>");
        out += QStringLiteral("</tr>");
    }
    out += QString::fromUtf16(Tail);
    return out;
}

QByteArray SpreadsheetBytes(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    // The head declares windows-1252, so this encoding and that declaration have to change
    // together.
    return EncodeWindows1252(SpreadsheetText(layout, rows));
}

bool WriteSpreadsheet(const QString& path, const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    return WriteFileAtomically(path, SpreadsheetBytes(layout, rows));
}

} // namespace tavorin
