#pragma once
#include <QImage>

#include "ui/common/Windows.h"
#include "ui/platform/Report.h"

class QLabel;
class QPushButton;

namespace tavorin {

// The print of the invoice on screen as a two-page paper summary without fiscal value. The window
// explains the operation; "Stampa" reads the invoice window as it stands (edits not yet saved
// included), fills the summary, prints it through the print dialog and closes; "Annulla" closes.
class TfrmStampaFat : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmStampaFat(QWidget* parent = nullptr);

    // The company logo the print takes (Logo.bmp, or the placeholder), loaded each time the
    // window is shown.
    const QImage& logo() const { return m_logo; }
    // The summary as the last print filled it.
    const report::Report& document() const { return m_document; } // repDocumento

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void btnStampaClick();

    QPushButton* m_print = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_logoPicture = nullptr; // imgLogo
    QImage m_logo;
    report::Report m_document;
};

// The invoice window's print: the summary window owned by `owner`, modally.
void ShowInvoiceSummaryPrint(QWidget* owner);

} // namespace tavorin
