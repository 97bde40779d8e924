#pragma once
#include "core/warehouse/ArticleCalculations.h"
#include "ui/windows/Windows.h"

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The stock dialog of the article card: adds a quantity to the stock or subtracts it, and writes
// the new stock into the card of frmMagazzino. The card keeps it until it is saved.
class TfrmGiacenza : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmGiacenza(QWidget* parent = nullptr);

    // What the card puts into the dialog before showing it: the mode and the card's stock.
    void prepare(StockChange change, const QString& stock);

    LineEdit* txtGiacenza = nullptr;
    LineEdit* txtAggiunta = nullptr;
    LineEdit* txtTotale = nullptr;
    QLabel* lblAggiunta = nullptr;
    QPushButton* btnTotale = nullptr;
    QPushButton* btnAggiorna = nullptr;
    QPushButton* btnChiudi = nullptr;

    bool btnTotaleClick(); // false when a number could not be read or the total was refused (told)
    void btnAggiornaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavorin
