/*
 * Lists the issued invoices of a date interval in a grid that can be exported to an XLS file.
 * ExportOptions gives the base window its columns and texts, the constructor adds the band with
 * the two dates and the button, and fillGrid sets both dates to today without loading rows. The
 * button checks the interval, then reads the archive through fillFromArchive and replaces the
 * rows. The check has to come first, because the reading dereferences the parsed dates without
 * testing them.
 */
#include "ui/invoice/ExpFattureXML.h"

#include "ui/widgets/Commands.h"

#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/invoice/InvoiceExport.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tavorin {

namespace {

// Eight digits and two slashes, as in 00/00/0000; it limits what both date entries accept.
constexpr int kDateLength = 10;

const QString kHelpText = QStringLiteral(
    "Il riepilogo delle fatture emesse può essere visualizzato per qualsiasi intervallo di tempo, anche più lungo "
    "di un anno solare, ed esportato in un file di Microsoft Excel che qualsiasi programma in grado di leggere i "
    "file XLS può aprire (ad esempio Microsoft Office, LibreOffice o OpenOffice). Per ottenerlo basta indicare la "
    "data di inizio e la data di fine dell'intervallo e premere il pulsante Visualizza riepilogo."
    "\r\n\r\n"
    "Una volta visualizzato il riepilogo nella griglia, un clic sull'icona di Excel crea subito il file XLS con le "
    "fatture elencate; rispondendo sì alla domanda che segue, il file viene aperto."
    "\r\n\r\n"
    "Il file può poi essere salvato in qualsiasi cartella e con qualsiasi nome.");

} // namespace

// Runs as an argument of the base constructor, before this window's own members exist, so it must
// not use any instance state.
GridExportWindow::Options TfrmExpFattureXML::ExportOptions()
{
    Options o;
    o.caption = QStringLiteral(" Esporta archivio fatture in Microsoft Excel");
    o.fileName = QString::fromLatin1(files::InvoiceExport);
    o.sheetName = QStringLiteral("Riepilogo Fatture");
    // These two names label the fourth value of each column below, which would otherwise be a bare
    // true or false.
    const bool editable = true;
    const bool fixed = false;
    // The rows arrive as plain string lists without column names, so this order has to follow the
    // order of the values from ListInvoicesForExport. Four columns are marked
    // SpreadsheetCell::Amount; the empty braces before it leave the field in between at its
    // default.
    o.columns = {
        {QStringLiteral("Tipo documento"), 200, 250, fixed, QStringLiteral("colTipoDocumento")},
        {QStringLiteral("Numero documento"), 180, 200, fixed, QStringLiteral("colNumero")},
        {QStringLiteral("Data emissione"), 150, 150, editable, QStringLiteral("colData")},
        {QStringLiteral("Divisa"), 200, 250, fixed, QStringLiteral("colDivisa")},
        {QStringLiteral("Denominazione Ditta cliente"), 300, 250, fixed, QStringLiteral("colDenominazioneCliente")},
        {QStringLiteral("Cognome"), 250, 250, fixed, QStringLiteral("colCognomeCliente")},
        {QStringLiteral("Nome"), 250, 250, fixed, QStringLiteral("colNomeCliente")},
        {QStringLiteral("Partita IVA / ID fiscale estero"), 250, 250, fixed, QStringLiteral("colIdCodiceCliente")},
        {QStringLiteral("Codice fiscale"), 200, 200, fixed, QStringLiteral("colCodFiscCliente")},
        {QStringLiteral("Codice Destinatario"), 150, 180, editable, QStringLiteral("colCodiceDest")},
        {QStringLiteral("Indirizzo PEC Destinatario"), 250, 250, editable, QStringLiteral("colPecDest")},
        {QStringLiteral("Indirizzo sede e numero civico"), 280, 250, fixed, QStringLiteral("colIndirizzoCliente")},
        {QStringLiteral("Comune"), 250, 250, fixed, QStringLiteral("colComuneCliente")},
        {QStringLiteral("CAP"), 100, 150, fixed, QStringLiteral("colCapCliente")},
        {QStringLiteral("Prov."), 100, 120, editable, QStringLiteral("colProvCliente")},
        {QStringLiteral("Nazione"), 250, 250, editable, QStringLiteral("colNazioneCliente")},
        {QStringLiteral("Descrizione bene o servizio (linea 1)"), 400, 400, editable, QStringLiteral("colDescBene01")},
        {QStringLiteral("Prezzo totale"), 150, 200, editable, QStringLiteral("colPrezzoTot01"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("Causale fattura"), 400, 400, editable, QStringLiteral("colCausale")},
        {QStringLiteral("Beneficiario pagamento"), 400, 400, editable, QStringLiteral("colBeneficiario")},
        {QStringLiteral("Estremi documento di trasporto"), 300, 300, editable, QStringLiteral("colDDT")},
        {QStringLiteral("Annotazioni personali"), 400, 400, editable, QStringLiteral("colAnnotazioni")},
        {QStringLiteral("Totale imponibile"), 200, 200, editable, QStringLiteral("colAllImponibile"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("Totale imposta"), 200, 200, editable, QStringLiteral("colAllImposta"), {}, SpreadsheetCell::Amount},
        {QStringLiteral("TOTALE FATTURA"), 200, 200, editable, QStringLiteral("colTotFattura"), {}, SpreadsheetCell::Amount},
    };
    o.helpTitle = QStringLiteral("Riepilogo fatture emesse ed esportazione dati in Microsoft Excel.");
    o.helpText = kHelpText;
    o.clientSize = QSize(953, 620);
    // The grid keeps 20 pixels free on each side (20 + 913 + 20 = 953) and starts 12 below the
    // date band, which the constructor ends at 84 + 54 = 138. A change to one of these sizes has
    // to be carried to the others.
    o.gridGeometry = QRect(20, 150, 913, 412);
    return o;
}

TfrmExpFattureXML::TfrmExpFattureXML(QWidget* parent)
    : GridExportWindow(ExportOptions(), parent)
{
    setObjectName(QStringLiteral("frmExpFattureXML"));
    QWidget* container = this->container();

    auto* band = new ShapeRect(QStringLiteral("bkgIntervallo"), theme::PeriodBand, theme::PeriodBandEdge,
                               container, 4);
    band->setGeometry(20, 84, 913, 54);
    hints()->clearOver(band);

    // Each caption as wide as its text, its date right after it, wide enough for the longest date
    // with the caret; the button at the band's end.
    int x = 12;
    // Captures x by reference: each call places its caption and entry at x and then moves x past
    // them, so the order of the calls is the order from left to right.
    const auto addDate = [band, &x](const QString& labelName, const QString& text, const QString& editName) {
        auto* label = new QLabel(text, band);
        label->setObjectName(labelName);
        label->setFont(theme::PeriodFont());
        const int captionWidth = label->fontMetrics().horizontalAdvance(text) + 4;
        label->setGeometry(x, 15, captionWidth, 24);
        auto* edit = new LineEdit(editName, band);
        edit->setFont(theme::PeriodFont());
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaximumLength(kDateLength);
        // The width is measured with the entry's current font, so setFont has to come before this
        // line.
        edit->setGeometry(x + captionWidth + 4, 13, edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16, 28);
        UseDateKeyFilter(edit);
        // QRect::right() is left + width - 1, so the next item starts 15 pixels clear of this
        // entry.
        x = edit->geometry().right() + 16;
        return edit;
    };
    m_start = addDate(QStringLiteral("lblDataInizio"), QStringLiteral("Data inizio intervallo:"),
                      QStringLiteral("txtDataInizio"));
    m_end = addDate(QStringLiteral("lblDataFine"), QStringLiteral("Data fine intervallo:"),
                    QStringLiteral("txtDataFine"));

    m_show = new QPushButton(QStringLiteral(">>  Visualizza riepilogo"), band);
    m_show->setObjectName(QStringLiteral("btnAvanti"));
    m_show->setFont(theme::PeriodButtonFont());
    m_show->setCursor(Qt::PointingHandCursor);
    // The button takes the width the two dates leave and ends 12 pixels before the band's right
    // edge, at 913 - 12 = 901. Longer captions or a larger font therefore make it narrower.
    m_show->setGeometry(x, 11, band->width() - 12 - x, 32);
    hints()->add(m_show,
                 QStringLiteral("Visualizza il riepilogo delle fatture emesse nell'intervallo di tempo selezionato."));
    setTabOrder(m_start, m_end);
    setTabOrder(m_end, m_show);

    OnClick(m_show, this, [this] { btnAvantiClick(); });
}

// Nothing is read from the archive here, so the outcome parameter stays unnamed.
bool TfrmExpFattureXML::fillGrid(ArchiveReadOutcome&)
{
    // The day is read once and used for both entries, so they agree even if midnight passes in
    // between; the interval first offered is that single day.
    const QString today = FormatDateText(Clock::today());
    m_start->setText(today);
    m_end->setText(today);
    m_start->setFocus(Qt::OtherFocusReason);
    return true; // no rows until "Avanti"
}

void TfrmExpFattureXML::btnAvantiClick()
{
    // A failure ends the press before the archive is touched, so the grid keeps its present rows.
    if (const std::optional<IntervalFailure> failure = CheckExportInterval(m_start->text(), m_end->text())) {
        if (failure->warning)
            platform::dialogs().warning(failure->text);
        else
            platform::dialogs().message(failure->text);
        // The focus is moved after the message has been given, to the entry whose object name the
        // failure carries; a name that matches neither entry leaves the focus alone.
        if (failure->focus == m_start->objectName())
            m_start->setFocus(Qt::OtherFocusReason);
        else if (failure->focus == m_end->objectName())
            m_end->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The rows come from this button, not the grid's fill at the opening. An archive that could not
    // be read leaves the grid as it was: the clerk is told, and the rows of the last interval are
    // not exported as this one's.
    fillFromArchive([this](ArchiveReadOutcome& met) {
        // The texts are parsed again here, and both dereferences rely on CheckExportInterval
        // having accepted these same entries just before.
        const ArchiveResult<std::vector<QStringList>> listed = ListInvoicesForExport(
            *ParseDateText(m_start->text()), *ParseDateText(m_end->text()), CutTail::SetAside);
        // Recorded before the rows are looked at, so that what the reading met is passed on even
        // when there is no list.
        met.add(listed.read);
        if (const std::optional<std::vector<QStringList>>& rows = listed.value) {
            // Going to zero first discards the previous interval's rows; a QTableWidget that is
            // only resized keeps the items of the rows that remain. A list that is present but
            // empty therefore leaves an empty grid.
            setRowCount(0);
            setRowCount(int(rows->size()));
            for (size_t r = 0; r < rows->size(); ++r)
                setRecordRow(int(r), int(r) + 1, (*rows)[r]);
        } // else no invoice in the archive: the grid stays as it is
        return true;
    });
}

void ShowInvoiceExport(QWidget* owner)
{
    ShowModal<TfrmExpFattureXML>(owner);
}

} // namespace tavorin
