/*
 * Describes the customer export to the shared grid export window and fills its grid from the
 * archive. exportOptions supplies the file name, sheet name, columns and help before the window is
 * built; fillGrid then reads the customers and sets one grid row for each. The columns declared
 * here and the cells of the rows from CustomerExportRows are matched by position, so they must
 * change together.
 */
#include "ui/customers/ExpClienti.h"

#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/customers/CustomerLists.h"

namespace tavorin {

namespace {

// A free function because the base class needs the options while it is being constructed, before
// this window's own members exist.
GridExportWindow::Options exportOptions()
{
    GridExportWindow::Options o;
    o.caption = QStringLiteral(" Esporta archivio clienti in Microsoft Excel");
    o.fileName = QString::fromLatin1(files::CustomerExport);
    o.sheetName = QStringLiteral("Riepilogo Clienti");
    // 25 columns, in the order of the cells in an export row. The recipient code comes last here,
    // after the notes, so a column moved for looks alone would head the wrong data.
    o.columns = {
        {QStringLiteral("Cliente"), 250, 250},
        {QStringLiteral("Denominazione Ditta"), 250, 250},
        {QStringLiteral("Sesso"), 100, 150},
        {QStringLiteral("Telefono preferenziale"), 200, 250},
        {QStringLiteral("Indirizzo di residenza"), 250, 300},
        {QStringLiteral("Comune di residenza"), 250, 250},
        {QStringLiteral("CAP"), 100, 180},
        {QStringLiteral("Tel. casa"), 200, 250},
        {QStringLiteral("Tel. ufficio"), 200, 250},
        {QStringLiteral("Tel. cellulare"), 200, 250},
        {QStringLiteral("Indirizzo PEC"), 250, 250},
        {QStringLiteral("E-mail"), 250, 250},
        {QStringLiteral("Codice fiscale"), 150, 250},
        {QStringLiteral("Partita IVA"), 150, 250},
        {QStringLiteral("Carta di credito n."), 250, 300},
        {QStringLiteral("IBAN"), 250, 300},
        {QStringLiteral("Tipo documento"), 200, 250},
        {QStringLiteral("Numero documento"), 200, 200},
        {QStringLiteral("Ente rilascio"), 250, 250},
        {QStringLiteral("Data rilascio"), 180, 200},
        {QStringLiteral("Data scadenza"), 180, 200},
        {QStringLiteral("Prodotti e servizi di interesse"), 300, 350},
        {QStringLiteral("Questioni in sospeso"), 300, 350},
        {QStringLiteral("Note"), 350, 350},
        {QStringLiteral("Codice Destinatario"), 160, 200},
    };
    o.helpTitle = QStringLiteral("Esportazione archivio clienti in Microsoft Excel.");
    o.helpText = HelpText({
        QStringLiteral("Il pulsante di esportazione scrive i dati anagrafici di tutti i clienti in archivio in un "
                       "foglio di lavoro che si apre con qualsiasi programma in grado di gestire i file XLS, per "
                       "esempio Microsoft Excel, LibreOffice Calc o Apache OpenOffice Calc."),
        QStringLiteral("In questa finestra, che mostra le schede in una griglia, fare clic sull'immagine di Excel: "
                       "il file XLS con le schede in archivio viene creato subito e si apre rispondendo Sì alla "
                       "domanda che segue."),
        QStringLiteral("Il file si può poi salvare sul disco con il nome che si preferisce."),
    });
    return o;
}

} // namespace

TfrmExpClienti::TfrmExpClienti(QWidget* parent)
    : GridExportWindow(exportOptions(), parent)
{
}

// An empty file leaves the ten empty rows of the layout; an unreadable one ends the filling silently.
bool TfrmExpClienti::fillGrid(ArchiveReadOutcome& met)
{
    // An archive that cannot be read is told once the grid shows what was read (fillFromArchive).
    const ArchiveRows read = CustomerExportRows(CutTail::SetAside);
    // Recorded before the test for empty rows, so that a failed read that gave no customer still
    // reaches the caller.
    met.add(read.read);
    const std::vector<QStringList>& rows = read.rows;
    // Returning here leaves the grid's row count as it was instead of setting it to zero.
    if (rows.empty())
        return true;
    // The rows must exist before setRecordRow writes into them.
    setRowCount(int(rows.size()));
    // Grid rows count from 0 and the record number shown counts from 1: the first customer goes to
    // row 0 with number 1.
    for (size_t i = 0; i < rows.size(); ++i)
        setRecordRow(int(i), int(i) + 1, rows[i]);
    return true;
}

} // namespace tavorin
