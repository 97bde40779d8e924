#pragma once
#include "ui/windows/ListWindow.h"

namespace tavorin {

// The unpaid invoices: every stored invoice whose paid flag reads "No", in file order; a
// double-click loads that invoice into the invoice window.
class TfrmSospese : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmSospese(QWidget* parent = nullptr);

protected:
    void fillList() override;
    void pickLine(const std::optional<ListLine>& line) override;
};

} // namespace tavorin
