#include "core/app/SpreadsheetExport.h"

#include "core/storage/AtomicFile.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include <optional>

namespace tavorin {

namespace {

// Everything before the header row; the sheet name goes between the two halves.
constexpr const char* HeadBeforeName =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    " xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>";
constexpr const char* HeadAfterName =
    "</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>";
constexpr const char* Tail = "</table></body></html>";
constexpr const char* HeaderCellStart = "<td style=\"text-align: left; font-weight: bold;\" width=";
// The text format for both readers: Excel's style and LibreOffice's own number attribute.
constexpr const char* TextCellStart =
    "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">";

} // namespace

namespace {

// The file is made straight in the form it is wanted in: text, or the bytes that go to the file
// (a whole archive's rows, so no second copy of it as text). The markup is ASCII, the same bytes
// in Windows-1252: it is copied, not encoded.
void put(QString& out, QStringView text) { out.append(text); }
void put(QString& out, QLatin1StringView markup) { out.append(markup); }
void put(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    EncodeWindows1252Into(text, out.data() + at);
}
void put(QByteArray& out, QLatin1StringView markup) { out.append(markup.data(), markup.size()); }
void put(auto& out, const char* markup) { put(out, QLatin1StringView(markup)); }

// Appends `text` escaped.
template <typename Out>
void putEscaped(Out& out, QStringView text)
{
    qsizetype plain = 0; // the start of the run of characters that need no reference
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'&' && c != u'<' && c != u'>')
            continue;
        put(out, text.mid(plain, i - plain));
        put(out, c == u'&' ? "&amp;" : c == u'<' ? "&lt;" : "&gt;");
        plain = i + 1;
    }
    put(out, text.mid(plain));
}

// The start of an amount cell holding `cell` (trimmed), or nothing when it holds no number. The
// value is written with a decimal point in Excel's x:num and LibreOffice's sdval, its format in
// the English notation both read in every locale: "0.000" for "219,356", so the cell shows the
// decimals the window showed.
std::optional<QString> amountCellStart(QStringView cell)
{
    double value = 0;
    if (cell.isEmpty() || !TryTextToNumber(cell.toString(), &value))
        return std::nullopt;
    const QString number = NumberToText(value).replace(QLatin1Char(','), QLatin1Char('.'));
    QString format = QStringLiteral("General");
    QString excelFormat = QStringLiteral("General");
    if (!cell.contains(QLatin1Char('E')) && !cell.contains(QLatin1Char('e'))) {
        const qsizetype comma = cell.indexOf(QLatin1Char(','));
        const qsizetype decimals = comma < 0 ? 0 : cell.size() - comma - 1;
        format = QStringLiteral("0");
        excelFormat = QStringLiteral("0");
        if (decimals > 0) {
            format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
            excelFormat += QStringLiteral("\\.") + QString(decimals, QLatin1Char('0'));
        }
    }
    return QStringLiteral("<td style=\"text-align: left; mso-number-format:'%1';\" x:num=\"%2\" sdval=\"%2\" "
                          "sdnum=\"1033;0;%3\">")
        .arg(excelFormat, number, format);
}

template <typename Out>
Out sheet(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    const QLatin1StringView textCellStart(TextCellStart);
    const qsizetype columns = qsizetype(layout.columns.size());
    // Room for the whole file at once: the cells as they stand and the markup around them (an
    // amount's is longer).
    qsizetype room = 4096 + layout.sheetName.size();
    for (const SpreadsheetColumn& column : layout.columns)
        room += 80 + column.title.size();
    for (const QStringList& row : rows) {
        room += 9 + columns * (textCellStart.size() + 5);
        for (const SpreadsheetColumn& column : layout.columns)
            if (column.cells == SpreadsheetCell::Amount)
                room += 90;
        for (qsizetype c = 0; c < columns && c < row.size(); ++c)
            room += row.at(c).size();
    }
    Out out;
    out.reserve(room);
    put(out, HeadBeforeName);
    putEscaped(out, layout.sheetName);
    put(out, HeadAfterName);
    put(out, "<tr>");
    for (const SpreadsheetColumn& column : layout.columns) {
        put(out, HeaderCellStart);
        put(out, QLatin1StringView(QByteArray::number(column.width)));
        put(out, ">");
        putEscaped(out, column.title);
        put(out, "</td>");
    }
    put(out, "</tr>");
    for (const QStringList& row : rows) {
        put(out, "<tr>");
        for (qsizetype c = 0; c < columns; ++c) {
            const QStringView cell = c < row.size() ? TrimView(row.at(c)) : QStringView();
            std::optional<QString> amount;
            if (layout.columns[size_t(c)].cells == SpreadsheetCell::Amount)
                amount = amountCellStart(cell);
            if (amount)
                put(out, *amount);
            else
                put(out, textCellStart);
            putEscaped(out, cell);
            put(out, "</td>");
        }
        put(out, "</tr>");
    }
    put(out, Tail);
    return out;
}

} // namespace

QString SpreadsheetText(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    return sheet<QString>(layout, rows);
}

QByteArray SpreadsheetBytes(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    return sheet<QByteArray>(layout, rows);
}

FileFailure WriteSpreadsheet(const QString& path, const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    return WriteFileAtomically(path, SpreadsheetBytes(layout, rows));
}

} // namespace tavorin
