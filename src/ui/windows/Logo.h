#pragma once
#include <QImage>
#include <optional>

#include "ui/platform/ErrorBoundary.h"
#include "ui/windows/Windows.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tavorin {

// The company logo window: the logo printed on the invoice summary and the transport document is
// chosen from a JPEG or bitmap file, or set back to the default picture or to a blank spot, and
// stored as Logo.bmp beside the executable by "Applica e chiudi".
class TfrmLogo : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget* parent = nullptr);

    QLabel* imgTitolo = nullptr;
    QLabel* lblIstruzioni01 = nullptr;
    QLabel* lblIstruzioni02 = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* btnSfoglia = nullptr;
    QToolButton* imgEuro = nullptr;
    QToolButton* btnCancLogo = nullptr;
    QPushButton* btnApplica = nullptr;
    QPushButton* btnAnnulla = nullptr;

    // The picture being edited, at its own size.
    const QImage& logo() const { return m_logo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnSfogliaClick();
    void imgEuroClick();
    void btnCancLogoClick();
    StoreOutcome btnApplicaClick();

    void setLogo(const QImage& picture);
    void choose(const QImage& picture); // the clerk's choice: "Applica" stores it

    QImage m_logo;
    // Logo.bmp's bytes at the opening (none for a missing file); nothing when it could not be read.
    std::optional<QByteArray> m_opened;
    bool m_chosen = false;       // the clerk chose a picture since the opening
};

// The stored company logo, or the default picture when Logo.bmp is missing or cannot be read.
QImage CompanyLogo();

// Opens the logo window owned by `owner`, modally.
void ShowLogoWindow(QWidget* owner);

} // namespace tavorin
