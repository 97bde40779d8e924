#include "ui/customers/Ricontatta.h"

#include "core/customers/CustomerLists.h"
#include "ui/customers/TrovaClienti.h"

namespace tavorin {

namespace {

ListWindow::Options listOptions()
{
    return ListWindow::Options::Loading(QStringLiteral("TfrmRicontatta"), QStringLiteral("Riepilogo clienti da ricontattare"));
}

} // namespace

TfrmRicontatta::TfrmRicontatta(QWidget* parent)
    : ListWindow(listOptions(), parent)
{
    setWindowTitle(QStringLiteral(" Riepilogo clienti da ricontattare"));
    setFixedSize(862, 560);
}

// A file that cannot be read lists what was read before, and the clerk is told.
void TfrmRicontatta::fillList()
{
    addArchiveLines(RecontactLines(CutTail::SetAside));
}

void TfrmRicontatta::pickLine(const std::optional<ListLine>& line)
{
    // A customer that cannot be read any more loads nothing, in silence.
    pickAndClose(line, [](const ListLine& picked) {
        if (const std::optional<ChosenCustomer> chosen = ReadCustomerAt(picked.position, CutTail::LeftUntold).customer)
            LoadIntoCustomerCard(chosen->record, chosen->position);
    });
}

} // namespace tavorin
