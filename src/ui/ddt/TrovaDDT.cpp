/*
 * Searches the stored transport documents and hands the picked one to the window that asked. The
 * filters go to SearchDdts, which returns the lines; a picked line carries its archive position,
 * and the document is read again from there. The caller tag given to ShowDdtSearch decides the
 * receiver, so it must be one of the two tags defined below.
 */
#include "ui/ddt/TrovaDDT.h"

#include "core/app/ListRules.h"
#include "core/common/Text.h"
#include "core/ddt/DdtLists.h"
#include "ui/ddt/DDT.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/Windows.h"

#include <QLabel>

namespace tavorin {

namespace {

ListWindow::Options searchOptions()
{
    return ListWindow::Options::Search(QStringLiteral("TfrmTrovaDDT"), QStringLiteral("Riepilogo DDT"));
}

SearchWindow::SearchOptions filterOptions()
{
    const QStringList captions = {
        QStringLiteral("DDT n."),
        QStringLiteral("Data emissione (gg/mm/aaaa):"),
        QStringLiteral("Cognome:"),
        QStringLiteral("Nome:"),
        QStringLiteral("Denominazione Ditta:"),
        QStringLiteral("Codice fiscale:"),
        QStringLiteral("Via / Piazza e numero civico:"),
        QStringLiteral("Comune di residenza:"),
        QStringLiteral("Aspetto esteriore dei beni:"),
        QStringLiteral("Note:"),
    };
    SearchWindow::SearchOptions s;
    // Filters and captions pair by index: the first caption goes with DdtSearchFilters()[0], the
    // tenth with [9], so both lists must keep the same order.
    for (int i = 0; i < captions.size(); ++i)
        s.filters.append({DdtSearchFilters()[i], captions[i]});
    s.countLine = SummaryCountLine;
    return s;
}

const QString kDdtTag = QStringLiteral("ddt");
const QString kInvoiceTag = QStringLiteral("fattureXML");

} // namespace

TfrmTrovaDDT::TfrmTrovaDDT(QWidget* parent)
    : SearchWindow(searchOptions(), filterOptions(), parent)
{
    setObjectName(QStringLiteral("frmTrovaDDT"));
    setWindowTitle(QStringLiteral(" Trova DDT in archivio"));
    setFixedSize(862, 560);
    // No search has run yet, so the count line starts at zero.
    setCountLine(SummaryCountLine(0));
}

ArchiveLines TfrmTrovaDDT::findLines(const QStringList& filters) { return SearchDdts(filters, CutTail::SetAside); }

void TfrmTrovaDDT::pickLine(const std::optional<ListLine>& line)
{
    // The document is read and decoded whole before the target is touched.
    loadAndClose(line, [](const QString& tag, const ListLine& picked) {
        // An unknown tag ends here, before the archive is read.
        if (tag != kDdtTag && tag != kInvoiceTag)
            return;
        // A pick tells nothing of what its read met: a document that cannot be read loads nothing.
        const DdtLookup lookup = ReadDdtAt(picked.position, CutTail::LeftUntold);
        if (!lookup.read || !lookup.found)
            return;
        // If the target window is not found, or the one named frmFattureXML is not a
        // DdtGoodsTaker, the pick loads nothing.
        if (tag == kDdtTag) {
            if (auto* ddt = WindowRegistry::get<TfrmDDT>(QStringLiteral("frmDDT")))
                ddt->LoadStoredDdt(lookup.found->record, lookup.found->position);
        } else if (auto* invoice = dynamic_cast<DdtGoodsTaker*>(WindowRegistry::find(QStringLiteral("frmFattureXML")))) {
            invoice->ImportDdtGoods(lookup.found->record);
        }
    });
}

void ShowDdtSearch(QWidget* owner, const QString& tag) { SearchWindow::showModal<TfrmTrovaDDT>(owner, tag); }

} // namespace tavorin
