#pragma once
#include <array>

#include "ui/windows/Windows.h"

class QPushButton;

namespace tavorin {

class LineEdit;

// The extra-data dialog of the article card: height, width, length and expiry, free texts kept in
// the card's hidden labels memConsumo, memAderenza, memRumore and memOnde until the card is saved.
// The caption this dialog gives the text the card keeps in its hidden label `label` ("Altezza:"
// for memConsumo), by which a save's question names it; empty for another label.
QString ExtraDatumCaption(const QString& label);

class TfrmDatiPneumatici : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmDatiPneumatici(QWidget* parent = nullptr);

    // The card's four texts, in the order height, width, length, expiry.
    void prepare(const std::array<QString, 4>& values);

    std::array<LineEdit*, 4> fields{}; // txtConsumo, txtAderenza, txtRumore, txtOnde
    QPushButton* btnApplica = nullptr;
    QPushButton* btnAnnulla = nullptr;

    void btnApplicaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavorin
