#include "ui/warehouse/ExpMagazzino.h"

#include "core/app/Manual.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/warehouse/ArticleListWindow.h"

namespace tavorin {

namespace {

// The grid's columns after the row number: the record field each shows, the grid header and
// width, the file's width, whether the user may change it, and the file's title where it differs.
struct Column {
    const char* field;
    const char16_t* header;
    int gridWidth;
    int exportWidth;
    bool editable;
    const char16_t* exportTitle;
};
const Column Columns[] = {
    {"Codice", u"Codice articolo", 150, 250, false, nullptr},
    {"Tipologia", u"Tipologia", 150, 250, false, nullptr},
    {"Marca", u"Marca", 150, 250, false, nullptr},
    {"Modello", u"Modello", 150, 250, false, nullptr},
    {"Descrizione", u"Descrizione in fattura", 350, 400, false, nullptr},
    {"Accessori", u"Accessori", 350, 400, true, nullptr},
    {"Fornitore", u"Fornitore", 200, 250, false, nullptr},
    {"Recapiti", u"Telefono preferenziale", 200, 250, false, nullptr},
    {"Data", u"Data acquisto", 100, 200, false, nullptr},
    {"Documento", u"Estremi documento di acquisto", 350, 350, false, u"Estremi documento acquisto"},
    {"Ordine", u"Modalità ordine merce", 250, 350, false, nullptr},
    {"Giacenza", u"Giacenza", 100, 200, false, nullptr},
    {"Costo", u"Costo", 100, 200, false, nullptr},
    {"Valore", u"Valore", 100, 200, false, nullptr},
    {"Prezzo", u"Prezzo senza IVA", 100, 200, false, nullptr},
    {"PercIva", u"Perc. IVA", 100, 150, false, nullptr},
    {"Prezzo_con_Iva", u"Prezzo con IVA", 100, 200, false, nullptr},
    {"Collocazione", u"Collocazione in magazzino", 300, 350, false, nullptr},
    {"memConsumo", u"Altezza", 200, 200, true, nullptr},
    {"memAderenza", u"Larghezza", 200, 200, true, nullptr},
    {"memRumore", u"Lunghezza", 200, 200, true, nullptr},
    {"memOnde", u"Scadenza", 200, 200, true, nullptr},
    {"Note", u"Note", 350, 400, false, nullptr},
};

GridExportWindow::Options ExportOptions()
{
    GridExportWindow::Options o;
    o.caption = QStringLiteral(" Esporta archivio prodotti e servizi in Microsoft Excel");
    o.fileName = QStringLiteral("Magazzino.xls");
    o.sheetName = QStringLiteral("Magazzino");
    for (const Column& c : Columns)
        o.columns.emplace_back(QString::fromUtf16(c.header), c.gridWidth, c.exportWidth, c.editable, QString(),
                               c.exportTitle ? QString::fromUtf16(c.exportTitle) : QString());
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

void TfrmExpMagazzino::fillGrid()
{
    std::vector<QStringList> rows;
    ForEachArticle([&](const ArticleRecord& article) {
        QStringList cells;
        for (const Column& c : Columns)
            cells << article[c.field];
        rows.push_back(cells);
    });
    // An empty archive leaves the ten empty design rows.
    if (rows.empty())
        return;
    setRowCount(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        setRecordRow(int(r), int(r) + 1, rows[r]);
}

} // namespace tavorin
