#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/common/FormTexts.h"
#include "ui/platform/Report.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"

class QLabel;
class QPushButton;

namespace tavorin {

// The base of the print windows of the documents (the invoice summary, the two sides of the
// transport document). The window explains the operation on a white panel over a blue-to-white
// gradient; "Stampa" reads the controls of the window it prints as they stand (edits not yet
// saved included), fills the document, prints it through the print dialog and closes; "Annulla"
// closes. Cancelled, or without a printer, nothing is printed and the window closes all the same;
// an error raised while filling or printing is reported and leaves the window open.
class PrintWindow : public ModalWindow {
    Q_OBJECT
public:
    struct Options {
        QString title;          // lblTitolo; the caption is the title after one blank
        QFont titleFont = theme::PrintTitleFont(); // lblTitolo's font
        QStringList about;      // lblInfo02, lblInfo03: what the print does, after "Questa operazione provvederà a"
        QString sheetBadge;     // the figure's badge: empty for a tick, else the page it prints ("1")
        bool withLogo = true;   // imgLogo and imgTemp: the company logo, loaded each time it is shown
        QString source;         // the global name of the window it prints ("frmFattureXML")
        // The controls of that window the document reads, and the text of each of its objects.
        const std::vector<QString>& (*controls)() = nullptr;
        std::vector<FormWrite> (*texts)(const FormTexts& form) = nullptr;
    };

    PrintWindow(Options options, report::Report document, QWidget* parent = nullptr);

    // The company logo the print takes (Logo.bmp, or the placeholder); null without a logo.
    const QImage& logo() const { return m_logo; }
    // The document as the last print filled it.
    const report::Report& document() const { return m_document; } // repDocumento

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void btnStampaClick();
    QWidget* printedWindow() const;

    Options m_options;
    QPushButton* m_print = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_logoPicture = nullptr; // imgLogo
    QImage m_logo;
    report::Report m_document;
};

} // namespace tavorin
