/*
 * Pins the exact bytes of an exported sheet: an HTML table in Windows-1252 saved under an .xls
 * name. The helpers build the expected file from head, header row, rows and tail, and
 * SpreadsheetBytes must match it byte for byte. One test has LibreOffice read a written file back,
 * and the last one checks how WriteSpreadsheet treats the disk. Two layouts are shared: Diary,
 * with text columns, and Codes, whose last column holds amounts.
 */
#include "core/app/SpreadsheetExport.h"

#include "support/core/Spreadsheets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The fixed head of the file, written out piece by piece as the layout gives it, with the sheet
// name in its place.
QByteArray Head(const QByteArray& sheet)
{
    // The sheet name goes in as given, so a caller passes it already escaped and in Windows-1252.
    // The sum starts from a QByteArray because two string literals cannot be added.
    return QByteArray("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                      "xmlns=\"http://www.w3.org/TR/REC-html40\">")
           + "<head>" + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           + "<!--[if gte mso 9]><xml>" + "<x:ExcelWorkbook>" + "<x:ExcelWorksheets>" + "<x:ExcelWorksheet>"
           + "<x:Name>" + sheet + "</x:Name>" + "<x:WorksheetOptions>" + "<x:Selected/>" + "<x:Panes>"
           + "<x:Pane>" + "<x:Number>1</x:Number>" + "<x:ActiveRow>3</x:ActiveRow>" + "</x:Pane>" + "</x:Panes>"
           + "<x:ProtectContents>False</x:ProtectContents>" + "<x:ProtectObjects>False</x:ProtectObjects>"
           + "<x:ProtectScenarios>False</x:ProtectScenarios>" + "</x:WorksheetOptions>" + "</x:ExcelWorksheet>"
           + "</x:ExcelWorksheets>" + "</x:ExcelWorkbook>" + "</xml><![endif]-->" + "</head>" + "<body>"
           + "<table x:str>";
}
const QByteArray Tail = "</table></body></html>";
QByteArray HeaderCell(int width, const QByteArray& title)
{
    return "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" + title
           + "</td>";
}
QByteArray Cell(const QByteArray& text) { return tavorin::testing::TextCell(text); }

// No kind is given for these columns, and their cells are then written as text; the last column of
// Codes asks for amounts.
const SpreadsheetLayout Diary{QStringLiteral("Scadenze_Mensili.xls"),
                              QStringLiteral("Scadenze del mese"),
                              {{QStringLiteral("Data"), 200},
                               {QStringLiteral("Pagata"), 150},
                               {QStringLiteral("Codice univoco"), 150}}};

TEST(SpreadsheetExport, AGridWithoutRowsIsTheHeadTheHeaderRowAndTheTail)
{
    const QByteArray expected = Head("Scadenze del mese") + "<tr>" + HeaderCell(200, "Data")
                                + HeaderCell(150, "Pagata") + HeaderCell(150, "Codice univoco") + "</tr>" + Tail;
    EXPECT_EQ(SpreadsheetBytes(Diary, {}), expected);
}

TEST(SpreadsheetExport, RowsAreTrimmedEscapedAndWrittenInWindows1252OnOneLine)
{
    // The columns decide how many cells a row gets: a short row is filled up to three with empty
    // cells, and the fourth value of a long one is dropped. Trimming takes off a tab as well as
    // blanks.
    const std::vector<QStringList> rows = {
        {QStringLiteral("  07/03/2026 "), QString::fromUtf8("Sì"), QStringLiteral("03070905")},
        {QStringLiteral(" Rossi & Figli\t"), QStringLiteral("<b>x</b>"), QString::fromUtf8("€ 5 > 3")},
        {QString(), QString(), QString()}, // an empty design row: three empty cells
        {QStringLiteral("solo il primo")}, // missing cells are written empty
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("oltre le colonne")},
    };
    // EC is the accented i and 80 the euro sign in Windows-1252. A hex escape in C++ runs on over
    // the hex digits that follow it, so the blank after 80 is also what keeps the 5 out of it.
    const QByteArray expected =
        Head("Scadenze del mese") + "<tr>" + HeaderCell(200, "Data") + HeaderCell(150, "Pagata")
        + HeaderCell(150, "Codice univoco") + "</tr>"
        + "<tr>" + Cell("07/03/2026") + Cell("S\xEC") + Cell("03070905") + "</tr>"
        + "<tr>" + Cell("Rossi &amp; Figli") + Cell("&lt;b&gt;x&lt;/b&gt;") + Cell("\x80 5 &gt; 3") + "</tr>"
        + "<tr>" + Cell("") + Cell("") + Cell("") + "</tr>"
        + "<tr>" + Cell("solo il primo") + Cell("") + Cell("") + "</tr>"
        + "<tr>" + Cell("a") + Cell("b") + Cell("c") + "</tr>" + Tail;
    const QByteArray bytes = SpreadsheetBytes(Diary, rows);
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_FALSE(bytes.contains('\r'));
}

// Codes, dates and amounts as a shop's exports hold them, one column of each kind.
const SpreadsheetLayout Codes{QStringLiteral("Prova.xls"),
                              QStringLiteral("Prova"),
                              {{QStringLiteral("Partita IVA"), 200},
                               {QStringLiteral("Data"), 150},
                               {QStringLiteral("Importo"), 150, SpreadsheetCell::Amount}}};
// A spreadsheet left to guess would read 00184 as 184 and 1E5 as 100000, which is why such codes
// are here. The amounts cover a minus sign between blanks, decimals that are zeros, and no
// decimals.
const std::vector<QStringList> CodeRows = {
    {QStringLiteral("02468135799"), QStringLiteral("01/02/2026"), QStringLiteral("219,356")},
    {QStringLiteral("00184"), QStringLiteral("1E5"), QStringLiteral(" -18,30 ")},
    {QStringLiteral("0000000"), QString(), QStringLiteral("80,0000")},
    {QStringLiteral("00001"), QString(), QStringLiteral("5")},
    {QString(), QString(), QStringLiteral("non indicato")}, // no number: a text
    {QString(), QString(), QString()},
};

TEST(SpreadsheetExport, CodesAreTextCellsAndAmountsNumberCellsWithTheirDecimals)
{
    using tavorin::testing::AmountCell;
    // An amount cell is given two forms of its number: the trimmed text with its comma and
    // decimals, and the value with a point and without closing zeros, so " -18,30 " yields -18,30
    // and -18.3. The column's kind alone does not make a number cell: an entry that is no number,
    // or is empty, becomes a text cell.
    const QByteArray expected =
        Head("Prova") + "<tr>" + HeaderCell(200, "Partita IVA") + HeaderCell(150, "Data") + HeaderCell(150, "Importo")
        + "</tr>"
        + "<tr>" + Cell("02468135799") + Cell("01/02/2026") + AmountCell("219,356", "219.356") + "</tr>"
        + "<tr>" + Cell("00184") + Cell("1E5") + AmountCell("-18,30", "-18.3") + "</tr>"
        + "<tr>" + Cell("0000000") + Cell("") + AmountCell("80,0000", "80") + "</tr>"
        + "<tr>" + Cell("00001") + Cell("") + AmountCell("5", "5") + "</tr>"
        + "<tr>" + Cell("") + Cell("") + Cell("non indicato") + "</tr>"
        + "<tr>" + Cell("") + Cell("") + Cell("") + "</tr>" + Tail;
    EXPECT_EQ(SpreadsheetBytes(Codes, CodeRows), expected);
}

// What the shop sees: LibreOffice keeps every code's zeros and reads every amount as its number,
// the decimal comma included, though its own locale writes a point.
TEST(SpreadsheetExport, LibreOfficeKeepsTheCodesAndReadsTheAmounts)
{
    using namespace tavorin::testing;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Prova.xls"));
    ASSERT_FALSE(WriteSpreadsheet(path, Codes, CodeRows).failed());
    const std::vector<ReadSheet> read = ReadWithLibreOffice({path});
    ASSERT_EQ(read.size(), 1u);
    // Numbers come back with a point and without closing zeros, so 80,0000 is read as 80. An empty
    // text cell is read as {}, and the last row of CodeRows, empty throughout, has no row here.
    const ReadSheet expected = {
        {Text(QStringLiteral("Partita IVA")), Text(QStringLiteral("Data")), Text(QStringLiteral("Importo"))},
        {Text(QStringLiteral("02468135799")), Text(QStringLiteral("01/02/2026")), Number(QStringLiteral("219.356"))},
        {Text(QStringLiteral("00184")), Text(QStringLiteral("1E5")), Number(QStringLiteral("-18.3"))},
        {Text(QStringLiteral("0000000")), {}, Number(QStringLiteral("80"))},
        {Text(QStringLiteral("00001")), {}, Number(QStringLiteral("5"))},
        {{}, {}, Text(QStringLiteral("non indicato"))},
    };
    EXPECT_EQ(read[0], expected);
}

TEST(SpreadsheetExport, TitlesAndSheetNameAreEscapedAndAccentedInWindows1252)
{
    // The sheet name and the column titles come from the layout, not from the rows, yet need the
    // same escaping and encoding as cells; the accented a becomes E0.
    const SpreadsheetLayout layout{QStringLiteral("Magazzino.xls"), QStringLiteral("A&B <1>"),
                                   {{QString::fromUtf8("Modalità ordine & <merce>"), 350}}};
    const QByteArray expected = Head("A&amp;B &lt;1&gt;") + "<tr>"
                                + HeaderCell(350, "Modalit\xE0 ordine &amp; &lt;merce&gt;") + "</tr>" + Tail;
    EXPECT_EQ(SpreadsheetBytes(layout, {}), expected);
}

TEST(SpreadsheetExport, WritingReplacesTheFileAndTellsWhenItCannot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DDT.xls"));
    {
        // Leaving the block closes the old file, so its bytes are on disk before WriteSpreadsheet
        // replaces it. They are more than the new sheet needs: a write that did not cut the file
        // would leave some x at its end.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
    }
    const std::vector<QStringList> rows = {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}};
    ASSERT_FALSE(WriteSpreadsheet(path, Diary, rows).failed());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), SpreadsheetBytes(Diary, rows));
    // QFile refuses to open a file object that is already open, so it is closed here; the later
    // open then reads the file afresh from its start.
    written.close();

    // Where no file can be made (a missing folder; a folder of that name), the writer says so
    // and the written file stays as it was.
    EXPECT_TRUE(WriteSpreadsheet(dir.filePath(QStringLiteral("manca/DDT.xls")), Diary, rows).failed());
    // Here the path exists but is a folder, which cannot be opened for writing as a file, unlike
    // the first case, where the folder in the path is missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Clienti.xls")));
    EXPECT_TRUE(WriteSpreadsheet(dir.filePath(QStringLiteral("Clienti.xls")), Diary, rows).failed());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), SpreadsheetBytes(Diary, rows));
}

} // namespace
