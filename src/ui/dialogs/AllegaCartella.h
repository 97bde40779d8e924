#pragma once
#include <array>

#include "core/app/CallerTags.h"
#include "ui/windows/Windows.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tavorin {

class LineEdit;

// The attachment dialog: the three file paths with their descriptions of the card or invoice on
// screen. "Applica e chiudi" writes them, trimmed, into the labels of the window that the caller's
// tag names; the caller stores them when the user saves.
class TfrmAllegaCartella : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr;
    std::array<QLabel*, 3> lblRigo{};
    // Index 0 holds attachment 1 (txtFile01, btnSfoglia01, ...).
    std::array<LineEdit*, kAttachmentCount> txtFile{};
    std::array<QToolButton*, kAttachmentCount> imgCancella{};
    std::array<QPushButton*, kAttachmentCount> btnSfoglia{};
    std::array<QPushButton*, kAttachmentCount> btnApri{};
    std::array<LineEdit*, kAttachmentCount> txtDesc{};
    QPushButton* btnApplica = nullptr;
    QPushButton* btnAnnulla = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnSfogliaClick(int index);
    void btnApriClick(int index);
    void imgCancellaClick(int index);
    void txtFileChange(int index);
    void btnApplicaClick();
};

// Opens the attachment dialog owned by `caller` with the tag `tag`: the caller's labels lblFile01,
// lblDesc01 ... lblFile03, lblDesc03, each trimmed, fill the paths and descriptions. Shown modally.
void ShowAttachmentDialog(QWidget* caller, const QString& tag);

} // namespace tavorin
