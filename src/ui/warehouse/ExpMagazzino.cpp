/*
 * Describes the columns of the article export and fills its grid from the archive. The Columns
 * table is turned into options once, when the constructor hands them to GridExportWindow, and
 * fillGrid later supplies the rows. The two meet only by position, so the table and the field
 * order of the rows must change together.
 */
#include "ui/warehouse/ExpMagazzino.h"

#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/warehouse/ArticleLists.h"

namespace tavorin {

namespace {

// The grid's columns after the row number, showing the fields of ArticleExportFields() in order:
// the grid header and width, the file's width, whether the user may change it, and the file's
// title where it differs; amounts are number cells in the file.
struct Column {
    const char16_t* header;
    int gridWidth;
    int exportWidth;
    // True for the accessories, the three measures and the expiry; the other columns are fixed.
    bool editable;
    const char16_t* exportTitle;
    // The default lets text columns leave this out; only the stock, cost, value, price and VAT
    // rows name Amount.
    SpreadsheetCell cells = SpreadsheetCell::Text;
};
// Inserting or moving a row here without the same change in ArticleExportFields() would put values
// under the wrong header, for instance a cost under Giacenza, and as the wrong kind of cell.
const Column Columns[] = {
    {u"Codice articolo", 150, 250, false, nullptr},
    {u"Tipologia", 150, 250, false, nullptr},
    {u"Marca", 150, 250, false, nullptr},
    {u"Modello", 150, 250, false, nullptr},
    {u"Descrizione in fattura", 350, 400, false, nullptr},
    {u"Accessori", 350, 400, true, nullptr},
    {u"Fornitore", 200, 250, false, nullptr},
    {u"Telefono preferenziale", 200, 250, false, nullptr},
    {u"Data acquisto", 100, 200, false, nullptr},
    {u"Estremi documento di acquisto", 350, 350, false, u"Estremi documento acquisto"},
    {u"Modalità ordine merce", 250, 350, false, nullptr},
    {u"Giacenza", 100, 200, false, nullptr, SpreadsheetCell::Amount},
    {u"Costo", 100, 200, false, nullptr, SpreadsheetCell::Amount},
    {u"Valore", 100, 200, false, nullptr, SpreadsheetCell::Amount},
    {u"Prezzo senza IVA", 100, 200, false, nullptr, SpreadsheetCell::Amount},
    {u"Perc. IVA", 100, 150, false, nullptr, SpreadsheetCell::Amount},
    {u"Prezzo con IVA", 100, 200, false, nullptr, SpreadsheetCell::Amount},
    {u"Collocazione in magazzino", 300, 350, false, nullptr},
    {u"Altezza", 200, 200, true, nullptr},
    {u"Larghezza", 200, 200, true, nullptr},
    {u"Lunghezza", 200, 200, true, nullptr},
    {u"Scadenza", 200, 200, true, nullptr},
    {u"Note", 350, 400, false, nullptr},
};

// A free function rather than a member, because its result is needed for the base class before the
// window itself is constructed.
GridExportWindow::Options ExportOptions()
{
    GridExportWindow::Options o;
    o.caption = QStringLiteral(" Esporta archivio prodotti e servizi in Microsoft Excel");
    o.fileName = QString::fromLatin1(files::ArticleExport);
    o.sheetName = QStringLiteral("Magazzino");
    // A null exportTitle is passed on as an empty string, which stands for a file title equal to
    // the grid header. Only the purchase document column has its own: "Estremi documento di
    // acquisto" in the grid, "Estremi documento acquisto" in the file.
    for (const Column& c : Columns)
        o.columns.emplace_back(QString::fromUtf16(c.header), c.gridWidth, c.exportWidth, c.editable, QString(),
                               c.exportTitle ? QString::fromUtf16(c.exportTitle) : QString(), c.cells);
    o.helpTitle = QStringLiteral("Esportazione archivio prodotti e servizi in Microsoft Excel.");
    o.helpText = HelpText({
        QStringLiteral("Il pulsante Esporta archivio della scheda articolo esporta tutte le schede di prodotti e "
                       "servizi in un foglio di lavoro che si apre con qualsiasi programma per fogli di calcolo in "
                       "grado di leggere il formato XLS."),
        QStringLiteral("Dopo l'apertura della finestra con la griglia dei dati, un clic sull'icona del foglio di "
                       "calcolo crea subito il file XLS con le schede in archivio; rispondendo sì alla domanda che "
                       "segue, il file viene aperto."),
        QStringLiteral("Il file si può poi salvare in qualsiasi cartella e con qualsiasi nome."),
    });
    return o;
}

} // namespace

TfrmExpMagazzino::TfrmExpMagazzino(QWidget* parent)
    : GridExportWindow(ExportOptions(), parent)
{
    setObjectName(QStringLiteral("frmExpMagazzino"));
}

// What the read met goes out through met, while the return value is true on both paths, with or
// without rows.
bool TfrmExpMagazzino::fillGrid(ArchiveReadOutcome& met)
{
    const ArchiveRows read = ArticleExportRows(CutTail::SetAside);
    // Recorded before the test for empty rows, so that a read which failed and brought nothing is
    // still passed on to the caller.
    met.add(read.read);
    const std::vector<QStringList>& rows = read.rows;
    // An empty archive leaves the ten empty design rows; one that cannot be read is told once the
    // grid shows what was read (fillFromArchive).
    if (rows.empty())
        return true;
    // The grid is sized to the records before they are set, which replaces the design rows.
    setRowCount(int(rows.size()));
    // Grid rows count from 0 and the shown record numbers from 1, so the first article stands in
    // row 0 as number 1.
    for (size_t r = 0; r < rows.size(); ++r)
        setRecordRow(int(r), int(r) + 1, rows[r]);
    return true;
}

} // namespace tavorin
