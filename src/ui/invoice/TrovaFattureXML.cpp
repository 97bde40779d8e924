/*
 * Sets up the search over the stored invoices and supplies its two invoice steps, the search
 * itself and the load of the chosen one. Two local functions build the window's look and its
 * filters, which the constructor hands to the SearchWindow base. From there findLines turns the
 * filter texts into list lines, and pickLine passes the position of a chosen line to the invoice
 * loader.
 */
#include "ui/invoice/TrovaFattureXML.h"

#include "core/common/Text.h"
#include "core/invoice/InvoiceLists.h"
#include "ui/invoice/InvoiceLoader.h"

#include <QLabel>

namespace tavorin {

namespace {

ListWindow::Options searchOptions()
{
    ListWindow::Options o =
        ListWindow::Options::Search(QStringLiteral("TfrmTrovaFattureXML"), QStringLiteral("Riepilogo fatture in archivio"));
    o.banner = QStringLiteral("Fatture in archivio");
    o.magnifier = true;
    return o;
}

SearchWindow::SearchOptions filterOptions()
{
    const QStringList captions = {
        QStringLiteral("Numero documento:"),
        QStringLiteral("Data emissione (gg/mm/aaaa):"),
        QStringLiteral("Denominazione Ditta cliente:"),
        QStringLiteral("Codice Destinatario (attribuito da SdI):"),
        QStringLiteral("Cognome cliente:"),
        QStringLiteral("Nome cliente:"),
        QStringLiteral("Partita IVA italiana / ID fiscale estero:"),
        QStringLiteral("Codice fiscale:"),
        QStringLiteral("Causale fattura:"),
        QStringLiteral("Annotazioni personali:"),
    };
    SearchWindow::SearchOptions s;
    // Captions and filters are paired by index, so "Numero documento:" labels entry 0 of
    // InvoiceSearchFilters(). That list needs at least ten entries in this same order: a caption
    // moved here alone would label another filter.
    for (int i = 0; i < captions.size(); ++i)
        s.filters.append({InvoiceSearchFilters()[i], captions[i]});
    s.countLine = SummaryCountLine;
    s.stripPicture = Picture::Info;
    s.decorations = {Picture::Numbering, Picture::Calendar, Picture::Find};
    return s;
}

} // namespace

const QString TfrmTrovaFattureXML::CallerTag = QStringLiteral("fattureXML");

TfrmTrovaFattureXML::TfrmTrovaFattureXML(QWidget* parent)
    : SearchWindow(searchOptions(), filterOptions(), parent)
{
    setWindowTitle(QStringLiteral(" Trova fatture in archivio"));
    setFixedSize(862, 560);
    setCountLine(ListCountLine(0));
}

ArchiveLines TfrmTrovaFattureXML::findLines(const QStringList& filters)
{
    return SearchInvoices(filters, CutTail::SetAside);
}

void TfrmTrovaFattureXML::pickLine(const std::optional<ListLine>& line)
{
    loadAndClose(line, [](const QString& tag, const ListLine& chosen) {
        // With any other tag nothing is loaded here.
        if (tag == CallerTag)
            LoadInvoiceAt(chosen.position);
    });
}

} // namespace tavorin
