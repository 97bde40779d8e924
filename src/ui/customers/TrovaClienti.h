#pragma once
#include "ui/windows/SearchWindow.h"

namespace tavorin {

// The customer search, which is also the picker the other areas open to fill in their customer:
// ten filters over Clienti.pro, the list of the customers found, and on a double-click the chosen
// customer written into the window that the caller's tag names (the customer card, the invoice,
// the diary or the transport document).
class TfrmTrovaClienti : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget* parent = nullptr);


protected:
    ArchiveLines findLines(const QStringList& filters) override;
    void pickLine(const std::optional<ListLine>& line) override;

private:
};

// Opens a new customer search owned by `owner` with the caller tag `tag`, modally.
void ShowCustomerSearch(QWidget* owner, const QString& tag);

// Copies a stored customer into the customer window on screen (frmClienti) with its 1-based
// position, as a pick from the search or from the list to contact again does.
class CustomerRecord;
void LoadIntoCustomerCard(const CustomerRecord& customer, qint64 position);

} // namespace tavorin
