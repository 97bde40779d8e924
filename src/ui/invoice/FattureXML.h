#pragma once
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/invoice/CheckFailure.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/windows/DocumentWindow.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tavorin {

enum class InvoiceCheckMode;
class ComboEdit;
class FormControls;
class FormTexts;
class GoodsLineGrid;
class InvoiceRecord;
class LineEdit;
class StatusHint;
enum class BrowseButton;
struct HeaderLookup;

// The electronic-invoice window: one invoice at a time, a header band that is always on screen
// and six sections of which one is open. Its one instance is shown by the invoices sub-menu and
// returns to the main menu when it closes.
class TfrmFattureXML : public DocumentWindow, public DdtGoodsTaker {
    Q_OBJECT
public:
    explicit TfrmFattureXML(QWidget* parent = nullptr);
    ~TfrmFattureXML() override;

    // Opens section `section`: its red tab and its panel shown, the other five closed.
    void ShowSection(InvoiceSection section);
    InvoiceSection openSection() const;
    // The new-invoice state: defaults, no number, date, customer, lines or attachments, section 01.
    void ResetInvoiceForm();
    // The item lists of the 50 rate drop-downs from memIva01..memIva03.
    void FillVatRateLists();
    // "Calcola Totale Fattura >>": each line's taxable amount and total and the document totals.
    // A text that is not a number, or an amount too large for its field, is refused naming its
    // field and gives false, what was worked out before it left on screen; the save, the print
    // and the checks that run it stop there too.
    bool btnCalcolaTotFatturaClick();

    // A stored invoice brought back from a list (search, unpaid invoices), as browsing shows one:
    // the summary emptied, every stored value written, the record's 1-based position in
    // lblPosizione and "Crea file XML" disabled until the next data check.
    void LoadStoredInvoice(const InvoiceRecord& record, qint64 position);
    // Takes over a stored transport document's goods lines and totals (DdtGoodsWrites, in the
    // order of the stored block); everything else of the invoice stays, but its data check must be
    // run again. What article imports took for the lines replaced is settled first (asked, put back
    // on "Sì"); a put-back that fails is told and the lines stay.
    void ImportDdtGoods(const DdtRecord& record) override;

    QTimer* timer() const { return m_timer; }

protected:
    // What the archive of invoices is (FattureXML_Archive.cpp).
    static DocumentArchive archive();
    void resetDocument() override { ResetInvoiceForm(); }
    std::optional<Refusal> refuseSave(const FormTexts& form) override;
    bool confirmSave(const FormTexts& form, const QByteArray* kept) override;
    void leavingDocument() override { emptySummary(); } // the summary belongs to the invoice it was computed for
    void storedDocumentShown() override;
    FormTexts settingsTexts() const override { return issuerTexts(); }
    const SettingsTable& settingsTable() const override;
    void showDocumentWindow(bool readable) override;
    void showSettingsValues(const FormTexts& values, bool readable) override;

private:
    void bindToolbar();
    void buildHeaderBand();
    void buildTabs();
    void buildPaidBox();
    void buildIssuerSection(QWidget* panel);
    void buildCustomerSection(QWidget* panel);
    void buildGoodsSection(QWidget* panel);
    void bindGoodsLines();
    void buildSummarySection(QWidget* panel);
    void buildXmlSection(QWidget* panel);
    void buildOtherDataSection(QWidget* panel);
    void buildHidden();

    // A header edit of the field table with its caption above it and its input rules.
    LineEdit* addHeaderEdit(const QString& control, QWidget* parent, int x, int y, int width);
    QPushButton* addButton(const QString& name, const QString& caption, QWidget* parent, const QRect& geometry,
                           const QString& hint);

    void sectionTabClick(InvoiceSection section);
    void emptySummary();
    void Timer1Timer();

    void cmdTrovaClick();
    // "Importa DDT": asks first when goods lines are filled (ImportOverFilledLinesQuestion); "No"
    // opens no search and keeps them.
    void cmdImportaPrevClick();
    void cmdDaSaldareClick();
    void impLineaClick(int line);
    // The header's lookups: the buttons and keys that open the code-list pickers, the date picker
    // and the customer search, and the customer's pairs of "Inserisci in XML" boxes.
    void buildLookups();
    void OpenPicker(const HeaderLookup& lookup);
    // The commands that open the attachment, check and logo windows, and the print.
    void buildCommands();
    void cmdStampaClick();

    // The settings file's issuer data and the controls they belong to.
    FormTexts issuerTexts() const;
    bool m_settingsRead = true; // whether the settings file could be read and was the program's when shown
    void applyTexts(const FormTexts& texts);

    // "CALCOLA  >>" and "Controlla dati inseriti": one check-and-summary run, and "Crea file XML".
    void connectCheckButtons();
    void btnRiepilogoClick();
    void btnControlloDatiClick();
    void runInvoiceCheck(InvoiceCheckMode mode);
    StoreOutcome btnCreaXMLClick(); // Nothing until the archive holds the invoice as shown
    // What the checks and the XML file read: the stored fields, the summary and the transmission data.
    static FormTexts invoiceTexts(const FormControls& controls);

    QWidget* m_container = nullptr;
    std::array<QWidget*, 6> m_panels{};
    std::array<QAbstractButton*, 6> m_blueTabs{};
    std::array<QAbstractButton*, 6> m_redTabs{};
    QTimer* m_timer = nullptr;
    QLabel* m_checkIcon = nullptr;
    QPushButton* m_summaryButton = nullptr;
    QPushButton* m_dataCheckButton = nullptr;
    QPushButton* m_createXmlButton = nullptr;
    QRadioButton* m_issuerCompanyName = nullptr;
    QRadioButton* m_issuerPersonName = nullptr;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLabel*> m_labels;        // lblPosizione, the totals, the hidden labels
    QHash<QString, LineEdit*> m_summaryEdits; // repIva01, repImponibileN1, RepRife01, ...
    std::array<ComboEdit*, 3> m_chargeability{};
};

// The question of "Importa DDT" over filled goods lines (`lines`, 1..50, not empty), naming them
// and what the import does to them.
QString ImportOverFilledLinesQuestion(const std::vector<int>& lines);

// The question of "Crea file XML" over an invoice the archive does not hold as shown, saying `why`:
// one never saved, one changed here since its last save, or one another workstation saved since
// the window showed it.
QString SaveBeforeXmlQuestion(StoredComparison::Outcome why);
// The question of a stored invoice saved with another number than the one its files carried
// (`sent`: each file's name and number).
QString SentNumberChangeQuestion(const std::vector<SentInvoiceNumber>& sent, const QString& number);

} // namespace tavorin
