#pragma once
#include <QString>
#include <QWidget>

#include "ui/windows/DocumentWindow.h"

class QPushButton;

namespace tavorin {

class DdtRecord;

// The transport-document window: one document at a time, the document band (number, date,
// seller) always on screen and one of two sections below it, "Cliente e trasporto" or "Beni e
// servizi". Its one instance is shown by the main menu and returns to it when it closes; the
// customer search, the document search, the date and nature pickers and the article import write
// into it through that instance.
class TfrmDDT : public DocumentWindow {
    Q_OBJECT
public:
    explicit TfrmDDT(QWidget* parent = nullptr);
    ~TfrmDDT() override;

    // The new-document state: section "Cliente e trasporto", every field empty but for the three
    // amounts "0,00" and the totals "---", no position, the focus in txtCognome. The seller stays.
    void ResetDdtForm();
    // The item lists of the 50 rate drop-downs from memIva01..memIva03.
    void FillVatRateLists();
    // "Calcola Totale >>": each line's taxable amount and total and the three document totals. A
    // text that is not a number, or an amount too large for its field, is refused naming its field
    // and gives false, what was worked out before it left on screen.
    bool btnCalcolaTotFatturaClick();

    // The two sections: the customer one with the focus in txtCognome; the goods one on page 1
    // (the focus is left to the caller).
    void showCustomerSection();
    void showGoodsSection();
    bool goodsSectionShown() const;

    // A stored document brought back from the search, as browsing shows one.
    void LoadStoredDdt(const DdtRecord& record, qint64 position);

protected:
    // What the archive of transport documents is (DDT_Archive.cpp).
    static DocumentArchive archive();
    void resetDocument() override { ResetDdtForm(); }
    std::optional<Refusal> refuseSave(const FormTexts& form) override;
    FormTexts settingsTexts() const override;
    const SettingsTable& settingsTable() const override;
    void showDocumentWindow(bool readable) override;
    void showSettingsValues(const FormTexts& values, bool readable) override;

private:
    void buildDocumentPanel();
    void buildSectionButtons();
    void buildCustomerSection();
    void buildGoodsSection();
    void bindCommands();
    LineEdit* addHeaderEdit(int field, QWidget* parent, int x, int y, int width);
    // A field of a row: its control, where it starts and how wide it is.
    struct Place {
        const char* control;
        int x;
        int width;
    };
    // Rows of header edits from `top`, `pitch` apart, each with the button beside it that it has.
    void placeRows(QWidget* parent, const std::vector<std::vector<Place>>& rows, int top, int pitch);

    void btnBeniClick();
    void btnCondizioniClick();
    void bindGoodsLines();
    void impLineaClick(int line);

    QWidget* m_container = nullptr;
    QWidget* m_customer = nullptr; // panCondizioni
    QWidget* m_goodsPanel = nullptr; // panBeni
    QPushButton* m_customerButton = nullptr; // btnCondizioni
    QPushButton* m_goodsButton = nullptr;    // btnBeni
};

} // namespace tavorin
