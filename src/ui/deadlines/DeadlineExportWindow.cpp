/*
 * Fills the diary's export grid in four variants, told apart by an optional list kind. Without a
 * list the window shows the open year's file record by record; with one it shows the rows
 * DeadlineDateRows gives for a date. The kind is used twice: at construction it chooses columns,
 * captions, file name and help, and in fillGrid it chooses the source. Both uses take the same
 * value, so columns and cells belong to the same variant.
 */
#include "ui/deadlines/DeadlineExportWindow.h"

#include "core/app/Manual.h"
#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/deadlines/Scadenzario.h"

namespace tavorin {

namespace {

// Nineteen columns serve the archive export, and the three lists add a twentieth. The key column
// is appended last, so the positions used below still hold; a column inserted or moved above must
// shift those indexes too.
std::vector<GridExportColumn> columns(std::optional<DeadlineDateList> list)
{
    std::vector<GridExportColumn> all = {
        {QStringLiteral("Data scadenza"), 150, 150, false, QStringLiteral("colData")},
        {QStringLiteral("Ora appuntamento"), 150, 150, false, QStringLiteral("colOraApp")},
        {QStringLiteral("Cognome e nome contatto"), 250, 250, false, QStringLiteral("colPagatore")},
        {QStringLiteral("Codice fiscale"), 180, 200, false, QStringLiteral("colCodFisc")},
        {QStringLiteral("Comune di residenza"), 250, 250, false, QStringLiteral("colNumTessera")},
        {QStringLiteral("Questioni in sospeso"), 250, 250, false, QStringLiteral("colCarica")},
        {QStringLiteral("Tel. cellulare"), 200, 200, false, QStringLiteral("colTelCel")},
        {QStringLiteral("Tel. preferenziale"), 200, 200, false, QStringLiteral("colRecapito")},
        {QStringLiteral("Operatore telefonico"), 250, 250, false, QStringLiteral("colAnticipi")},
        {QStringLiteral("Luogo appuntamento"), 250, 250, false, QStringLiteral("colComplessivo")},
        {QStringLiteral("Durata prevista"), 200, 200, false, QStringLiteral("colRateazione")},
        {QStringLiteral("Agente incaricato"), 250, 250, false, QStringLiteral("colBeneficiario")},
        {QStringLiteral("Causale scadenza"), 300, 300, false, QStringLiteral("colDettagli")},
        {QStringLiteral("Modalità di pagamento"), 300, 300, true, QStringLiteral("colOfficina")},
        {QStringLiteral("Importo in euro"), 200, 200, true, QStringLiteral("colCosto"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("Estremi ricevuta"), 250, 250, true, QStringLiteral("colContatto")},
        {QStringLiteral("Appuntamento da confermare"), 200, 250, true, QStringLiteral("colDaConfermare")},
        {QStringLiteral("Pagamento effettuato"), 200, 250, true, QStringLiteral("colEffettuata")},
        {QStringLiteral("Note"), 300, 300, false, QStringLiteral("colNote")},
    };
    if (!list)
        return all;
    all.emplace_back(QStringLiteral("Codice univoco"), 150, 150, true, QStringLiteral("colCodice"));
    // Index 13 is the payment-method column, named colOfficina in the other variants; only the
    // name changes here, not the heading or the widths.
    if (*list == DeadlineDateList::Imminent)
        all[13].name = QStringLiteral("colPagamento");
    // Index 6 is the mobile phone column, narrowed in the grid from 200 to 180 for the month list
    // alone.
    if (*list == DeadlineDateList::Month)
        all[6].gridWidth = 180;
    return all;
}

// One help text serves all three lists, so it explains both the imminent list and the calendar
// buttons.
QString listsHelp()
{
    return HelpText({
        QStringLiteral("L'elenco delle scadenze imminenti si richiama con il pulsante OK dell'area iniziale dello "
                       "Scadenzario, che è attivo soltanto quando ci sono scadenze imminenti."),
        QStringLiteral("L'elenco tiene conto dei giorni di preavviso indicati in ciascuna scheda: può quindi "
                       "presentare scadenze ancora lontane, se per esse è stato scelto un preavviso lungo."),
        QStringLiteral("I due pulsanti posti sotto il calendario richiamano le scadenze del giorno o del mese "
                       "selezionato."),
        QStringLiteral("Le scadenze elencate sono ordinate per data e ora, qualunque sia l'ordine in cui sono state "
                       "registrate."),
        QStringLiteral("L'elenco può essere esportato in un foglio di Microsoft Excel facendo clic sull'icona e "
                       "salvando il file creato in tempo reale."),
    });
}

// The archive export returns early with its own help; past that point the list holds a value,
// which makes *list valid in the switch. The day and month lists keep the shared help title, while
// the imminent list replaces it.
GridExportWindow::Options exportOptions(std::optional<DeadlineDateList> list)
{
    GridExportWindow::Options o;
    o.columns = columns(list);
    if (!list) {
        o.caption = QStringLiteral(" Esporta archivio Scadenzario e appuntamenti");
        o.fileName = QString::fromLatin1(files::DeadlineExport);
        o.sheetName = QStringLiteral("Scadenze e Appuntamenti");
        o.helpTitle = QStringLiteral("Esportazione Scadenzario e appuntamenti in Microsoft Excel.");
        o.helpText = HelpText({
            QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le schede dello Scadenzario "
                           "registrate in un anno solare in un foglio di lavoro di Microsoft Excel, che potrà essere "
                           "aperto con qualsiasi software in grado di gestire i file in formato XLS (ad esempio, Open "
                           "Office, Libre Office o Microsoft Office)."),
            QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona "
                           "di Excel. Questa operazione crea in tempo reale un file in formato XLS contenente le "
                           "schede in archivio, che potrà essere aperto immediatamente rispondendo affermativamente "
                           "al messaggio di domanda che appare."),
            QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un "
                           "nome qualsiasi."),
        });
        return o;
    }
    o.helpText = listsHelp();
    o.helpTitle = QStringLiteral("Visualizzazione scadenze e appuntamenti.");
    switch (*list) {
    case DeadlineDateList::Imminent:
        o.caption = QStringLiteral(" Scadenze imminenti");
        o.fileName = QString::fromLatin1(files::ImminentDeadlineExport);
        o.sheetName = QStringLiteral("Scadenze imminenti");
        o.helpTitle = QStringLiteral("Visualizzazione scadenze o appuntamenti.");
        break;
    case DeadlineDateList::Day:
        o.caption = QStringLiteral(" Scadenze del giorno");
        o.fileName = QString::fromLatin1(files::DayDeadlineExport);
        o.sheetName = QStringLiteral("Scadenze del giorno");
        break;
    case DeadlineDateList::Month:
        o.caption = QStringLiteral(" Scadenze del mese");
        o.fileName = QString::fromLatin1(files::MonthDeadlineExport);
        o.sheetName = QStringLiteral("Scadenze del mese");
        break;
    }
    return o;
}

} // namespace

// The base is built first, from the parameter, as m_list has no value yet at that point; m_list
// then keeps the kind for fillGrid.
DeadlineExportWindow::DeadlineExportWindow(std::optional<DeadlineDateList> list, QWidget* parent)
    : GridExportWindow(exportOptions(list), parent)
    , m_list(list)
{
}

bool DeadlineExportWindow::fillGrid(ArchiveReadOutcome& met)
{
    // The diary may be missing: the archive export then has no file to read and leaves the grid as
    // it is, whereas the lists can still go on with today's date.
    auto* diary = WindowRegistry::get<TfrmScadenzario>(QStringLiteral("frmScadenzario"));
    if (!m_list) {
        // The archive in the order of the file; a file without records keeps the design rows.
        if (!diary)
            return true;
        const DeadlineFile file = ReadDeadlineFile(diary->yearFile(), CutTail::SetAside);
        // The read outcome is passed on before the records are looked at, so a failed read that
        // gave no records still reaches the caller.
        met.add(file.read);
        if (!file.records.empty()) {
            setRowCount(int(file.records.size()));
            // Grid rows count from 0 and record numbers from 1: the first record goes to row 0
            // with number 1.
            for (size_t i = 0; i < file.records.size(); ++i)
                setRecordRow(int(i), int(i) + 1, DeadlineGridCells(file.records[i]));
        }
        return true; // what was read stays; empty rows are not "nothing due"
    }
    // The imminent deadlines are those of today; the day and the month come from the calendar.
    const QDate date = *m_list == DeadlineDateList::Imminent || !diary ? Clock::today() : diary->calendarDate();
    const DeadlineRows rows = DeadlineDateRows(*m_list, date, CutTail::SetAside);
    met.add(rows.read);
    // With designRows set the grid keeps the rows it has; otherwise the count follows the result,
    // even down to zero. Each row brings its own number, instead of taking it from its place as in
    // the archive export.
    if (!rows.designRows) {
        setRowCount(int(rows.rows.size()));
        for (size_t i = 0; i < rows.rows.size(); ++i)
            setRecordRow(int(i), rows.rows[i].number, rows.rows[i].cells);
    }
    return true; // what was read stays; empty rows are not "nothing due"
}

} // namespace tavorin
