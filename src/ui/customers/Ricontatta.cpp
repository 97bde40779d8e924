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

// A file that cannot be read lists what was read before, without a message.
void TfrmRicontatta::fillList()
{
    bool read = false;
    const QStringList lines = RecontactLines(CustomerArchivePath(), &read);
    addArchiveLines(lines, read);
}

void TfrmRicontatta::pickLine(const std::optional<QString>& line)
{
    // Whatever happens, a double-click ends the list; a failed pick says nothing.
    try {
        if (line) {
            if (const std::optional<ChosenCustomer> chosen = FindCustomerByLine(*line, RecontactListLine))
                LoadIntoCustomerCard(chosen->record, chosen->position);
        }
    } catch (...) {
    }
    close();
}

} // namespace tavorin
