#pragma once
#include <QString>
#include <array>
#include <vector>

#include "core/app/SettingsOnScreen.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/windows/Windows.h"

class QPushButton;

namespace tavorin {

class LineEdit;

// The three VAT rates offered on every goods line and on the article card, kept in the settings
// file. Opened from the invoices sub-menu as a new modal window.
class TfrmAliquoteIva : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmAliquoteIva(QWidget* parent = nullptr);

    LineEdit* rate(int index) const { return m_rates[index]; } // txtIva01..txtIva03

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    StoreOutcome btnApplicaClick();
    // Tells the rates of `rates` that are equal (EqualVatRates), naming those another workstation
    // changed (`elsewhere`), and focuses the one the clerk typed.
    void tellEqualRates(const std::array<QString, 3>& rates, const std::vector<int>& elsewhere);
    std::array<QString, 3> shownRates() const;
    // The rates as the window showed them when it took them from the file.
    std::array<QString, 3> openedRates() const;

    std::array<LineEdit*, 3> m_rates{};
    SettingsOnScreen m_opened; // the rates as the window took them from the file
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace tavorin
