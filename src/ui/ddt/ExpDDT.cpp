/*
 * Sets up the window that exports the archive of transport documents to a spreadsheet. The
 * window's texts, file name and columns are put together once and passed to GridExportWindow on
 * construction; fillGrid then reads the archive and writes one grid row per document. Columns and
 * row values are produced in different places, so the two have to stay in step.
 */
#include "ui/ddt/ExpDDT.h"

#include "core/common/DataFolder.h"
#include "core/ddt/DdtArchive.h"
#include "core/ddt/DdtExport.h"
#include "core/ddt/DdtRecord.h"

namespace tavorin {

namespace {

// A row arrives as a plain QStringList without column names, so the order of the columns here has
// to match the order of the values from DdtExportRows. Inserting, removing or moving a column
// means changing both. The three money columns also set the cell kind to Amount, and the empty
// braces before it leave the preceding member at its default.
GridExportWindow::Options ExportOptions()
{
    GridExportWindow::Options o;
    o.caption = QStringLiteral(" Esporta archivio DDT in Microsoft Excel");
    // Read as Latin-1, one character per byte, so an accented letter stored as UTF-8 in that
    // constant would come out as two characters.
    o.fileName = QString::fromLatin1(files::DdtExport);
    o.sheetName = QStringLiteral("Riepilogo DDT");
    // Header, grid width, file width, whether the user may type in it, name.
    o.columns = {
        {QStringLiteral("DDT n."), 150, 180, false, QStringLiteral("colNumero")},
        {QStringLiteral("Data emissione"), 150, 180, false, QStringLiteral("colData")},
        {QStringLiteral("Cliente"), 250, 250, false, QStringLiteral("colCliente")},
        {QStringLiteral("Denominazione Ditta"), 250, 250, false, QStringLiteral("colDitta")},
        {QStringLiteral("Telefono preferenziale"), 200, 200, false, QStringLiteral("colRecapito")},
        {QStringLiteral("Via/Piazza e numero civico"), 250, 280, false, QStringLiteral("colIndirizzoRes")},
        {QStringLiteral("Comune di residenza"), 250, 280, true, QStringLiteral("colComuneRes")},
        {QStringLiteral("Codice fiscale"), 150, 200, false, QStringLiteral("colCodFisc")},
        {QStringLiteral("Aspetto esteriore dei beni"), 350, 400, false, QStringLiteral("colAspetto")},
        {QStringLiteral("Note"), 350, 350, true, QStringLiteral("colNote")},
        {QStringLiteral("Numero colli"), 200, 250, false, QStringLiteral("colColli")},
        {QStringLiteral("Luogo di destinazione"), 250, 280, false, QStringLiteral("colLuogo")},
        {QStringLiteral("Modalità di pagamento"), 250, 250, false, QStringLiteral("colPagamento")},
        {QStringLiteral("Prezzo totale"), 150, 180, false, QStringLiteral("colPrezzo"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("Acconto"), 150, 180, true, QStringLiteral("colAcconto"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("Saldo"), 150, 180, false, QStringLiteral("colSaldo"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("Vettore"), 250, 250, true, QStringLiteral("colVettore")},
        {QStringLiteral("Causale del trasporto"), 250, 250, true, QStringLiteral("colCausale")},
        {QStringLiteral("Riferimenti"), 300, 300, true, QStringLiteral("colRiferimenti")},
        {QStringLiteral("Peso dei beni"), 250, 250, false, QStringLiteral("colPeso")},
        {QStringLiteral("Porto"), 180, 250, true, QStringLiteral("colPorto")},
        {QStringLiteral("Trasporto a cura di"), 250, 300, false, QStringLiteral("colCura")},
        {QStringLiteral("Persone a bordo"), 250, 250, true, QStringLiteral("colBordo")},
        {QStringLiteral("Data e ora inizio trasporto"), 250, 250, false, QStringLiteral("colInizio")},
        {QStringLiteral("Data e ora consegna merce"), 250, 250, true, QStringLiteral("colConsegna")},
    };
    o.helpTitle = QStringLiteral("Esportazione archivio DDT in Microsoft Excel.");
    // The adjacent literals form one string, and each needs its own trailing space where a
    // sentence runs on. The accented letters require the source to be compiled with the encoding
    // it is saved in.
    o.helpText = QStringLiteral(
        "Il pulsante Esporta archivio consente di esportare i dati di tutti i DDT in un foglio di lavoro di "
        "Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in formato XLS "
        "(ad esempio, Open Office, Libre Office o Microsoft Office).\r\n\r\n"
        "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel. "
        "Questa operazione crea in tempo reale un file in formato XLS contenente le schede in archivio, che potrà "
        "essere aperto immediatamente rispondendo affermativamente al messaggio di domanda che appare.\r\n\r\n"
        "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.");
    return o;
}

} // namespace

// The options come from a free function because they are needed before the base class exists, when
// no member of this object can be used yet.
TfrmExpDDT::TfrmExpDDT(QWidget* parent)
    : GridExportWindow(ExportOptions(), parent)
{
    setObjectName(QStringLiteral("frmExpDDT"));
}

// Returns true on both paths, even after a failed read; how the reading went is reported through
// met alone.
bool TfrmExpDDT::fillGrid(ArchiveReadOutcome& met)
{
    const ArchiveRows read = DdtExportRows(CutTail::SetAside);
    // Recorded before the test for empty rows, so that a read that failed without yielding a
    // single row is still reported.
    met.add(read.read);
    const std::vector<QStringList>& rows = read.rows;
    // An archive that cannot be read is told once the grid shows what was read (fillFromArchive).
    if (rows.empty())
        return true; // the grid keeps its empty design rows
    // The grid gets its size before the loop writes to it. With three documents the loop fills
    // rows 0 to 2 and passes 1 to 3 as the second argument, which counts from one.
    setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        setRecordRow(int(r), int(r) + 1, rows[r]);
    return true;
}

} // namespace tavorin
