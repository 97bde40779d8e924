// The export of the transport-document archive: its grid and DDT.xls byte by byte.
#include "support/core/Spreadsheets.h"
#include "support/core/TestFiles.h"
#include "core/common/DataFolder.h"
#include "core/ddt/DdtRecord.h"
#include "support/ui/PlatformDoubles.h"
#include "ui/ddt/ExpDDT.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using Answer = tavorin::Dialogs::Answer;

namespace {

// The file as the export layout gives it, written out here piece by piece.
QByteArray Head()
{
    // The literal is built by hand instead of by calling the exporter, so a changed byte in the
    // exporter's output shows up as a difference. The charset declared here is the one in which
    // the title bytes of HeaderRow() are written.
    return QByteArray("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                      "xmlns=\"http://www.w3.org/TR/REC-html40\">")
           + "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           + "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
           + "<x:Name>Riepilogo DDT</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
           + "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
           + "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
           + "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
           + "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";
}

QByteArray HeaderRow()
{
    // The order is the file's cell order, counted from 0: "Prezzo totale", "Acconto" and "Saldo"
    // are cells 13, 14 and 15, which Row() treats as amounts. \xE0 is "à" in Windows-1252; the
    // space after it ends the hex escape, which would swallow a following hex digit.
    const std::pair<const char*, int> titles[] = {
        {"DDT n.", 180}, {"Data emissione", 180}, {"Cliente", 250}, {"Denominazione Ditta", 250},
        {"Telefono preferenziale", 200}, {"Via/Piazza e numero civico", 280}, {"Comune di residenza", 280},
        {"Codice fiscale", 200}, {"Aspetto esteriore dei beni", 400}, {"Note", 350}, {"Numero colli", 250},
        {"Luogo di destinazione", 280}, {"Modalit\xE0 di pagamento", 250}, {"Prezzo totale", 180},
        {"Acconto", 180}, {"Saldo", 180}, {"Vettore", 250}, {"Causale del trasporto", 250}, {"Riferimenti", 300},
        {"Peso dei beni", 250}, {"Porto", 250}, {"Trasporto a cura di", 300}, {"Persone a bordo", 250},
        {"Data e ora inizio trasporto", 250}, {"Data e ora consegna merce", 250}};
    QByteArray row = "<tr>";
    for (const auto& [title, width] : titles)
        row += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" + title
               + "</td>";
    return row + "</tr>";
}

// Cells beyond the given list come out empty, because QList::value() returns a default QByteArray
// past the end. A short list is therefore padded to 25 cells: seven values leave 18 blank ones,
// and Row({}) is a wholly blank row.
QByteArray Row(const QList<QByteArray>& cells)
{
    QByteArray row = "<tr>";
    for (int c = 0; c < 25; ++c) // the price, the deposit and the balance are amounts
        row += tavorin::testing::ExportCell(cells.value(c), c >= 13 && c <= 15);
    return row + "</tr>";
}

class DdtExport : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::set(folder.path()); }
    // The data folder is global state, so it is reset here, while the temporary folder still
    // exists; the member that deletes it is destroyed only after TearDown().
    void TearDown() override { DataFolder::set(QString()); }
    // The archive is the records' bytes one after the other, with no header or separator. The
    // tests call this before they build the window, since its grid already holds the rows once
    // show() returns.
    void store(const std::vector<FormTexts>& documents) const
    {
        QByteArray bytes;
        for (const FormTexts& d : documents)
            bytes += DdtRecordFromForm(d).bytes();
        tavorin::testing::WriteTestFile(DataFolder::file("Archivio_DDT.pro"), bytes);
    }
    QByteArray exported() const
    {
        // The marker keeps an export that was never written distinct from one that is empty.
        return tavorin::testing::ReadTestFileIfThere(DataFolder::file("DDT.xls"), "<missing>");
    }
    QTemporaryDir folder;
    tavorin::testing::PlatformDoubles doubles;
};

TEST_F(DdtExport, EveryDocumentIsARowOfItsTwentyFiveCells)
{
    FormTexts first;
    // Each field gets its name's first two letters and a 1, so "Numero" holds "Nu1". The thirty
    // fields give 25 cells: surname and name share one, town and province share another, and the
    // seller, "CapRes" and "Interno" have none.
    for (const char* c : {"Numero", "Data", "Cognome", "Nome", "Ditta", "Recapito", "IndirizzoRes", "ComuneRes",
                          "ProvRes", "CodFisc", "Aspetto", "Note", "Colli", "Luogo", "Pagamento", "Prezzo", "Acconto",
                          "Saldo", "Vettore", "Causale", "Riferimenti", "Peso", "Porto", "Cura", "Bordo", "Inizio",
                          "Consegna", "Venditore", "CapRes", "Interno"})
        first.set(QStringLiteral("txt") + QLatin1String(c), QLatin1String(c).left(2) + QStringLiteral("1"));
    // Outer spaces and HTML characters together: the expected cell is trimmed and has &, < and >
    // escaped.
    first.set("txtNote", "  Sedie & <tavoli> ");
    first.set("txtPagamento", QString::fromUtf8("Alla consegna, 30 gg"));
    FormTexts second; // no name, a town without province
    second.set("txtNumero", "2");
    second.set("txtComuneRes", "Lodi");
    store({first, second});

    TfrmExpDDT window;
    window.show();
    QTableWidget* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // Grid column 0 is the row's own number, so grid column 3 is the file's cell 2; that is also
    // why the grid has 26 columns and the file 25.
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Co1 No1"));
    // The province was set to "Pr1" but comes back as "Pr".
    EXPECT_EQ(grid->item(0, 7)->text(), QStringLiteral("Co1 Pr"));
    // Two parts are joined with a space even when one or both are empty. The grid keeps that
    // space, while the file drops it: "Lodi " here is "Lodi" in the expected row.
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral(" "));
    EXPECT_EQ(grid->item(1, 7)->text(), QStringLiteral("Lodi "));
    EXPECT_EQ(grid->columnCount(), 26);

    // The first answer lets the export go ahead, the second declines to open the file, so the
    // shell double must stay empty.
    doubles.dialogs.answer(Answer::Yes);
    doubles.dialogs.answer(Answer::No);
    window.exportGrid();
    const QByteArray expected =
        Head() + HeaderRow()
        + Row({"Nu1", "Da1", "Co1 No1", "Di1", "Re1", "In1", "Co1 Pr", "Co1", "As1", "Sedie &amp; &lt;tavoli&gt;",
               "Co1", "Lu1", "Alla consegna, 30 gg", "Pr1", "Ac1", "Sa1", "Ve1", "Ca1", "Ri1", "Pe1", "Po1", "Cu1",
               "Bo1", "In1", "Co1"})
        + Row({"2", "", "", "", "", "", "Lodi"}) + "</table></body></html>";
    EXPECT_EQ(exported(), expected);
    EXPECT_TRUE(doubles.shell.opened.isEmpty());
}

// The export opened in LibreOffice: the number, the tax code and the telephone as the grid shows
// them, the price, deposit and balance as numbers whatever LibreOffice's own decimal mark.
TEST_F(DdtExport, LibreOfficeKeepsTheCodesAndReadsTheAmounts)
{
    using namespace tavorin::testing;
    // Leading zeros reveal a code read as a number: "00001" would become 1. The amount "219,356"
    // has three decimals, so a comma taken for a thousands separator would give 219356 instead of
    // 219.356.
    FormTexts document;
    for (const auto& [name, value] : {std::pair{"txtNumero", "00001"}, {"txtData", "04/03/2019"}, {"txtCognome", "Rossi"},
                                      {"txtRecapito", "0612345678"}, {"txtCodFisc", "02468135799"}, {"txtColli", "3"},
                                      {"txtPrezzo", "219,356"}, {"txtAcconto", "100,00"}, {"txtSaldo", "119,356"}})
        document.set(QLatin1String(name), QLatin1String(value));
    store({document});
    TfrmExpDDT window;
    window.show();
    doubles.dialogs.answer(Answer::Yes);
    doubles.dialogs.answer(Answer::No);
    window.exportGrid();

    const std::vector<ReadSheet> read = ReadWithLibreOffice({DataFolder::file("DDT.xls")});
    ASSERT_EQ(read.size(), 1u);
    // One row of titles and one for the document.
    ASSERT_EQ(read[0].size(), 2u);
    const std::vector<ReadCell>& row = read[0][1];
    // Stops the test before the indexing below, which reaches cell 15.
    ASSERT_GE(row.size(), 16u);
    EXPECT_EQ(row[0], Text(QStringLiteral("00001")));
    EXPECT_EQ(row[1], Text(QStringLiteral("04/03/2019")));
    EXPECT_EQ(row[4], Text(QStringLiteral("0612345678")));
    EXPECT_EQ(row[7], Text(QStringLiteral("02468135799")));
    // The number of packages stays text although it is all digits; only cells 13 to 15 become
    // numbers.
    EXPECT_EQ(row[10], Text(QStringLiteral("3")));
    EXPECT_EQ(row[13], Number(QStringLiteral("219.356")));
    EXPECT_EQ(row[14], Number(QStringLiteral("100")));
    EXPECT_EQ(row[15], Number(QStringLiteral("119.356")));
}

TEST_F(DdtExport, AnEmptyArchiveGivesTenEmptyRows)
{
    TfrmExpDDT window;
    window.show();
    EXPECT_EQ(window.grid()->rowCount(), 10);
    // Nothing was stored in this test, so showing the window is what created the archive file.
    EXPECT_TRUE(QFile::exists(DataFolder::file("Archivio_DDT.pro")));
    doubles.dialogs.answer(Answer::Yes);
    // This second "Yes" asks for the file to be opened, which the shell double records as the path
    // in double quotes.
    doubles.dialogs.answer(Answer::Yes);
    window.exportGrid();
    QByteArray rows;
    // The ten blank grid rows are exported too, each with its 25 empty cells.
    for (int r = 0; r < 10; ++r)
        rows += Row({});
    EXPECT_EQ(exported(), Head() + HeaderRow() + rows + "</table></body></html>");
    EXPECT_EQ(doubles.shell.opened, QStringList{u'"' + DataFolder::file("DDT.xls") + u'"'});
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Esporta archivio DDT in Microsoft Excel"));
}

} // namespace
