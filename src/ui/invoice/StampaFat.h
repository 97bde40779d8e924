#pragma once
#include "ui/windows/PrintWindow.h"

namespace tavorin {

// The print of the invoice on screen as a two-page paper summary without fiscal value, read from
// the invoice window as it stands.
class TfrmStampaFat : public PrintWindow {
    Q_OBJECT
public:
    explicit TfrmStampaFat(QWidget* parent = nullptr);
};

// The invoice window's print: the summary window owned by `owner`, modally.
void ShowInvoiceSummaryPrint(QWidget* owner);

} // namespace tavorin
