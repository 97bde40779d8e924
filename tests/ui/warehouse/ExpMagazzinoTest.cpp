// The article export: the grid filled from Magazzino.pro and Magazzino.xls byte by byte.
#include "support/core/Spreadsheets.h"
#include "support/core/TestFiles.h"
#include "WarehouseFixture.h"

#include "ui/warehouse/ExpMagazzino.h"

#include <QTableWidget>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;

namespace {

// The file as the spreadsheet programs read it, written out here from the layout of the format.
QByteArray ExpectedFile(const QList<QStringList>& rows)
{
    // The result is compared as a whole byte array, so each space in these literals counts.
    // Adjacent literals join with nothing between them, which is why some pieces end in a space:
    // without it two attributes would run together.
    QString text = QStringLiteral(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Magazzino</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
        "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
        "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
        "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
        "<body><table x:str><tr>");
    // The order here is the column order of the file, 23 titles counted from 0. Giacenza is index
    // 11 and Prezzo con IVA index 16, so moving a title also means moving the amount range tested
    // in the row loop below.
    const std::pair<const char*, int> titles[] = {
        {"Codice articolo", 250}, {"Tipologia", 250}, {"Marca", 250}, {"Modello", 250},
        {"Descrizione in fattura", 400}, {"Accessori", 400}, {"Fornitore", 250}, {"Telefono preferenziale", 250},
        {"Data acquisto", 200}, {"Estremi documento acquisto", 350}, {"Modalità ordine merce", 350},
        {"Giacenza", 200}, {"Costo", 200}, {"Valore", 200}, {"Prezzo senza IVA", 200}, {"Perc. IVA", 150},
        {"Prezzo con IVA", 200}, {"Collocazione in magazzino", 350}, {"Altezza", 200}, {"Larghezza", 200},
        {"Lunghezza", 200}, {"Scadenza", 200}, {"Note", 400},
    };
    for (const auto& [title, width] : titles)
        text += QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=%1>%2</td>")
                    .arg(width)
                    .arg(QString::fromUtf8(title));
    text += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        // Cells must arrive with their markup already escaped, as the caller does with
        // "&lt;M6&gt;". The second argument of ExportCell is true for indexes 11 to 16, both ends
        // included.
        text += QStringLiteral("<tr>");
        // Stock, cost, value, the two prices and the rate are amounts.
        for (int c = 0; c < row.size(); ++c)
            text += QString::fromLatin1(tavorin::testing::ExportCell(row[c].toLatin1(), c >= 11 && c <= 16));
        text += QStringLiteral("</tr>");
    }
    text += QStringLiteral("</table></body></html>");
    // The header declares windows-1252, so an accented letter such as the "à" of "Modalità" has to
    // be one byte. Latin-1 gives it the same byte as windows-1252, where UTF-8 would give two and
    // break the comparison.
    return text.toLatin1();
}

class ArticleExport : public WarehouseTest {
protected:
    // Reads the file from disk at each call, so it has to follow exportGrid().
    QByteArray exported() const
    {
        return tavorin::testing::ReadTestFile(DataFolder::file(QStringLiteral("Magazzino.xls")));
    }
};

} // namespace

// Runs two articles through the grid into the file: a nearly blank one, edited in the grid, and
// one with each field filled. What is compared is the complete file, so a cell out of place or a
// stray byte fails the test.
TEST_F(ArticleExport, WritesEveryArticleWithTheGridsEditsAndEscapedMarkup)
{
    // Each field holds the first five characters of its own name, so the column a value lands in
    // can be traced back to its field. Prezzo and Prezzo_con_Iva both shorten to "Prezz", hence
    // the two equal entries in the expected list.
    ArticleRecord full;
    for (const FieldSpec& f : ArticleRecord::Layout().fields())
        full.setText(f.name, f.name.left(5));
    full.setText(QStringLiteral("Note"), QStringLiteral("viti <M6> & dadi"));
    full.setText(QStringLiteral("Ordine"), QStringLiteral("più veloce"));
    writeArchive({Article({{"Codice", "A1"}, {"Giacenza", "3"}}), full});

    TfrmExpMagazzino* window = nullptr;
    // The second lambda runs while the window is open. An ASSERT that fails inside it leaves the
    // lambda and not the test, so the comparisons after it still run.
    WhileModal([&] { click("cmdEsporta"); }, [&](QWidget* modal) {
        window = qobject_cast<TfrmExpMagazzino*>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), " Esporta archivio prodotti e servizi in Microsoft Excel");
        QTableWidget* grid = window->grid();
        ASSERT_EQ(grid->rowCount(), 2);
        // The grid has one column more than the file: column 0 shows the article's position, "2"
        // in the second row. A grid column is therefore the file column plus one, and the stock,
        // index 11 in the file, is read from column 12.
        ASSERT_EQ(grid->columnCount(), 24);
        EXPECT_EQ(grid->horizontalHeaderItem(10)->text(), "Estremi documento di acquisto");
        EXPECT_EQ(window->cell(1, 0), "2");
        EXPECT_EQ(window->cell(0, 12), "3");
        // Accessories and the extra data may be changed before exporting; the other cells may not.
        for (int column = 1; column <= 23; ++column) {
            // Column 6 is Accessori and 19 to 22 are Altezza, Larghezza, Lunghezza and Scadenza,
            // which in the file are indexes 5 and 18 to 21.
            const bool editable = column == 6 || (column >= 19 && column <= 22);
            EXPECT_EQ(bool(grid->item(0, column)->flags() & Qt::ItemIsEditable), editable) << column;
        }
        // The spaces around the word are there to be trimmed: the file must hold "bulloni".
        window->setCell(0, 6, QStringLiteral("  bulloni  "));
        // Both answers are queued before exportGrid() because the questions are asked inside that
        // call. The second one decides whether the file is opened afterwards; No is why nothing
        // reaches the shell below.
        platform.dialogs.answer(Answer::Yes);
        platform.dialogs.answer(Answer::No);
        window->exportGrid();
    });

    // Starts as 23 empty strings. Fields the article leaves blank, amounts included, must come out
    // as blank cells and not as zeros.
    QStringList first(23);
    first[0] = "A1";
    first[5] = "bulloni";
    first[11] = "3";
    QStringList second;
    const char* const fields[] = {"Codic", "Tipol", "Marca", "Model", "Descr", "Acces", "Forni", "Recap",
                                  "Data", "Docum", "Ordin", "Giace", "Costo", "Valor", "Prezz", "PercI",
                                  "Prezz", "Collo", "memCo", "memAd", "memRu", "memOn", "Note"};
    for (const char* f : fields)
        second << QString::fromUtf8(f);
    second[10] = QStringLiteral("più veloce");
    second[22] = QStringLiteral("viti &lt;M6&gt; &amp; dadi");
    EXPECT_EQ(exported(), ExpectedFile({first, second}));
    // The edit made in the grid goes to the spreadsheet alone; the stored article keeps its blank
    // Accessori.
    EXPECT_EQ(stored(0).text(QStringLiteral("Accessori")), "");
    EXPECT_TRUE(platform.shell.opened.isEmpty());
}

// The export opened in LibreOffice: the code and the telephone as the grid shows them, the stock,
// cost, value, prices and rate as numbers whatever LibreOffice's own decimal mark.
TEST_F(ArticleExport, LibreOfficeKeepsTheCodesAndReadsTheAmounts)
{
    using namespace tavorin::testing;
    // The values are picked so that a wrong cell type shows: "00123" and "0612345678" would lose
    // their leading zero if read as numbers, and the date would change form.
    writeArchive({Article({{"Codice", "00123"}, {"Recapiti", "0612345678"}, {"Data", "01/02/2026"},
                           {"Giacenza", "8"}, {"Costo", "3,10"}, {"Valore", "24,80"}, {"Prezzo", "12,5000"},
                           {"PercIva", "22,00"}, {"Prezzo_con_Iva", "15,25"}})});
    WhileModal([&] { click("cmdEsporta"); }, [&](QWidget* modal) {
        platform.dialogs.answer(Answer::Yes);
        platform.dialogs.answer(Answer::No);
        qobject_cast<TfrmExpMagazzino*>(modal)->exportGrid();
    });
    const std::vector<ReadSheet> read = ReadWithLibreOffice({DataFolder::file(QStringLiteral("Magazzino.xls"))});
    ASSERT_EQ(read.size(), 1u);
    // Two rows, the headings and the one article, so the article is at index 1.
    ASSERT_EQ(read[0].size(), 2u);
    const std::vector<ReadCell>& row = read[0][1];
    // The highest index used below is 16, hence at least 17 cells; how many follow is left open.
    ASSERT_GE(row.size(), 17u);
    EXPECT_EQ(row[0], Text(QStringLiteral("00123")));
    EXPECT_EQ(row[7], Text(QStringLiteral("0612345678")));
    EXPECT_EQ(row[8], Text(QStringLiteral("01/02/2026")));
    // Number() takes a point as decimal mark and no trailing zeros: "12,5000" in the archive is
    // expected as 12.5 and "22,00" as 22.
    EXPECT_EQ(row[11], Number(QStringLiteral("8")));
    EXPECT_EQ(row[12], Number(QStringLiteral("3.1")));
    EXPECT_EQ(row[13], Number(QStringLiteral("24.8")));
    EXPECT_EQ(row[14], Number(QStringLiteral("12.5")));
    EXPECT_EQ(row[15], Number(QStringLiteral("22")));
    EXPECT_EQ(row[16], Number(QStringLiteral("15.25")));
}

TEST_F(ArticleExport, AnEmptyArchiveExportsTheHeaderAndTenEmptyRows)
{
    // Here the window is built on the card and shown without a modal loop, so the test can call it
    // directly and must close it itself.
    TfrmExpMagazzino window(card.get());
    window.show();
    // With no article the grid still has ten rows, and the export writes each of them as 23 blank
    // cells.
    EXPECT_EQ(window.grid()->rowCount(), 10);
    platform.dialogs.answer(Answer::Yes);
    platform.dialogs.answer(Answer::Yes);
    window.exportGrid();
    EXPECT_EQ(exported(), ExpectedFile(QList<QStringList>(10, QStringList(23))));
    // The second Yes opens the file. The path goes to the shell between double quotes, which keeps
    // a folder name with spaces in one piece.
    EXPECT_EQ(platform.shell.opened,
              QStringList({QLatin1Char('"') + DataFolder::file(QStringLiteral("Magazzino.xls")) + QLatin1Char('"')}));
    window.close();
}

// The longest amount, stock and date an article stores show whole in the grid, each heading too:
// a cost cut to "1234567890…" would read as another number.
TEST_F(ArticleExport, TheLongestAmountsStockAndDateShowWholeUnderWholeHeadings)
{
    // The long amounts and stocks are 15 characters, sign and comma included: "-99999999999,99"
    // has one digit fewer than "999999999999,99" to make room for the minus. The second article
    // adds the negative stock.
    writeArchive({Article({{"Codice", "A1"}, {"Data", "31/12/2026"}, {"Giacenza", "999999999999999"},
                           {"Costo", "123456789012,34"}, {"Valore", "999999999999,99"},
                           {"Prezzo", "123456789012,34"}, {"PercIva", "100,00"},
                           {"Prezzo_con_Iva", "-99999999999,99"}}),
                  Article({{"Codice", "A2"}, {"Giacenza", "-99999999999999"}, {"Costo", "0,01"}})});
    WhileModal([&] { click("cmdEsporta"); }, [&](QWidget* modal) {
        auto* window = qobject_cast<TfrmExpMagazzino*>(modal);
        ASSERT_NE(window, nullptr);
        // Confirms that the grid holds the long cost before looking for cut cells; an empty grid
        // would have none and pass for nothing.
        ASSERT_EQ(window->cell(0, 13), "123456789012,34");
        EXPECT_EQ(CutCells(window->grid(), {"Data acquisto", "Giacenza", "Costo", "Valore", "Prezzo senza IVA",
                                            "Perc. IVA", "Prezzo con IVA"}),
                  QStringList());
        window->close();
    });
}
