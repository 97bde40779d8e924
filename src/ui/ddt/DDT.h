#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/common/AreaWindow.h"
#include "ui/common/Pictures.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace tavorin {

class GoodsLineGrid;
class LineEdit;
class StatusHint;
enum class BrowseButton;

// The transport-document window: one document at a time, the document band (number, date,
// seller) always on screen and one of two sections below it, "Cliente e trasporto" or "Beni e
// servizi". Its one instance is shown by the main menu and returns to it when it closes; the
// customer search, the document search, the date and nature pickers and the article import write
// into it through that instance.
class TfrmDDT : public AreaWindow {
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
    // text that is not a number ends it with a ConversionError once what came before is on screen.
    // An amount too large for its field is refused with a warning and gives false.
    bool btnCalcolaTotFatturaClick();

    // The two sections: the customer one with the focus in txtCognome; the goods one on page 1
    // (the focus is left to the caller).
    void showCustomerSection();
    void showGoodsSection();
    bool goodsSectionShown() const;

    LineEdit* header(const QString& control) const { return m_header.value(control); }
    GoodsLineGrid* goods() const { return m_goods; }
    QLabel* position() const { return m_position; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void buildToolbar();
    void buildDocumentPanel();
    void buildSectionButtons();
    void buildCustomerSection();
    void buildGoodsSection();
    void buildStatusLine();
    void buildHidden();
    void bindCommands();
    LineEdit* addHeaderEdit(int field, QWidget* parent, int x, int y, int width);
    QAbstractButton* addFieldButton(const QString& name, Picture picture, QWidget* parent, int x, int y,
                                    const QString& hint);
    QAbstractButton* button(const char* name) const;

    void btnBeniClick();
    void btnCondizioniClick();
    void bindGoodsLines();
    void impLineaClick(int line);

    // The archive commands: new document, save and the four browse buttons.
    void cmdNuovoClick();
    void cmdSalvaClick();
    void browse(BrowseButton button);

    QWidget* m_container = nullptr;
    QWidget* m_customer = nullptr; // panCondizioni
    QWidget* m_goodsPanel = nullptr; // panBeni
    QPushButton* m_customerButton = nullptr; // btnCondizioni
    QPushButton* m_goodsButton = nullptr;    // btnBeni
    StatusHint* m_hints = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_start = nullptr; // lblInizio
    QHash<QString, LineEdit*> m_header;
    GoodsLineGrid* m_goods = nullptr;
};

} // namespace tavorin
