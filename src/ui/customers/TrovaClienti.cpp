/*
 * Searches the customer archive by ten filters and hands the chosen customer to the window that
 * asked. The caller's tag, given to ShowCustomerSearch, comes back in pickLine, where it is turned
 * into a target. The customer card is loaded together with the stored position; other targets get
 * field values written into their controls. LoadIntoCustomerCard is also the entry for other lists
 * that load the card.
 */
#include "ui/customers/TrovaClienti.h"

#include "core/app/CallerTags.h"
#include "core/app/ListRules.h"
#include "core/customers/CustomerLists.h"
#include "ui/customers/Clienti.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/Windows.h"

#include <QLabel>

namespace tavorin {

namespace {

ListWindow::Options searchOptions()
{
    return ListWindow::Options::Search(QStringLiteral("TfrmTrovaClienti"), QStringLiteral("Riepilogo clienti"));
}

SearchWindow::SearchOptions filterOptions()
{
    // Paired by index with CustomerSearchFilterControls(), so the order must match and that list
    // must not grow past these ten captions, or the loop below would read beyond the array.
    const char16_t* const captions[] = {
        u"Cognome cliente:", u"Denominazione Ditta:", u"Partita IVA:", u"Codice fiscale:",
        u"Comune di residenza:", u"Tel. cellulare:", u"Prodotti e servizi di interesse:",
        u"Codice Destinatario:", u"Questioni in sospeso:", u"Note:",
    };
    const QStringList controls = CustomerSearchFilterControls();
    SearchWindow::SearchOptions s;
    for (int i = 0; i < controls.size(); ++i)
        s.filters.append({controls[i], QString::fromUtf16(captions[i])});
    s.countLine = SummaryCountLine;
    return s;
}

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget* parent)
    : SearchWindow(searchOptions(), filterOptions(), parent)
{
    setWindowTitle(QStringLiteral(" Trova clienti in archivio"));
    setFixedSize(862, 560);
    // Shows a count of zero before the first search has run.
    setCountLine(ListCountLine(0));
}

ArchiveLines TfrmTrovaClienti::findLines(const QStringList& filters) { return SearchCustomers(filters, CutTail::SetAside); }

void TfrmTrovaClienti::pickLine(const std::optional<ListLine>& line)
{
    loadAndClose(line, [](const QString& tag, const ListLine& picked) {
        // An unknown tag gives no target, and the pick then does nothing.
        const std::optional<CustomerPick> pick = CustomerPickOf(tag);
        if (!pick)
            return;
        // A pick tells nothing of what its read met: a customer that cannot be read loads nothing.
        if (const std::optional<ChosenCustomer> chosen = ReadCustomerAt(picked.position, CutTail::LeftUntold).customer) {
            // The card takes another path because it must also know the position, so that it
            // stands for the stored customer and not for a new one.
            if (pick->target == CustomerPickTarget::CustomerCard) {
                LoadIntoCustomerCard(chosen->record, chosen->position);
            } else if (QWidget* target = WindowRegistry::find(pick->window)) {
                // Reached when the target window is found; otherwise nothing is written.
                FormControls(target).write(CustomerPickWrites(pick->target, chosen->record));
            }
        }
    });
}

void ShowCustomerSearch(QWidget* owner, const QString& tag) { SearchWindow::showModal<TfrmTrovaClienti>(owner, tag); }

void LoadIntoCustomerCard(const CustomerRecord& customer, qint64 position)
{
    // Without a customer window there is nothing to load into, and the call does nothing.
    if (auto* card = WindowRegistry::get<TfrmClienti>(QStringLiteral("frmClienti"))) {
        card->showStoredCard(customer.bytes(), position);
    }
}

} // namespace tavorin
