#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/common/AreaWindow.h"

class QCheckBox;
class QLabel;

namespace tavorin {

namespace report {
class Report;
}
class ComboEdit;
class CustomerRecord;
class LineEdit;
class StatusHint;
enum class BrowseButton;

// The customer window: the card of one customer of Clienti.pro at a time, with its toolbar, its
// browse bar and the dialogs its buttons open. Its one instance is shown by the main menu, starts
// on an empty card each time, and gives the main menu back when it closes. The search and the
// list of customers to contact again load a chosen customer into it.
class TfrmClienti : public AreaWindow {
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget* parent = nullptr);
    ~TfrmClienti() override;

    // The card's 31 fields by control name: 29 edits and the two province combo edits.
    QWidget* field(const QString& control) const { return m_fields.value(control); }
    LineEdit* edit(const QString& control) const;
    ComboEdit* province(const QString& control) const;
    QCheckBox* recontact() const { return m_recontact; }
    QLabel* position() const { return m_position; }
    QLabel* statusLine() const { return m_status; }
    // Every field's text, trimmed (the print reads them).
    QString fieldText(const QString& control) const;

    // Empties the card: the fields, the flag, the attachments and the position; focus on the surname.
    void ClearCustomerCard();
    // A stored customer onto the card; the position is the caller's.
    void LoadCustomerCard(const CustomerRecord& record);
    // The card as a record: every text trimmed and cut to its field.
    CustomerRecord StoreCustomerCard() const;

    // The card report filled from the card as it stands on screen, saved or not.
    report::Report CustomerCardReport() const;

protected:
    void FormShow() override { ClearCustomerCard(); }
    void FormClose() override;

private:
    void buildBands();
    void buildToolbar();
    void buildBrowseBar();
    void buildHidden();
    void bindInputRules();
    void bindCommands();

    // The archive: new card, save, duplicate and the four arrows.
    void bindArchiveCommands();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void browse(BrowseButton button);

    // The card's print, preview and PDF.
    void bindPrintCommands();
    void cmdPDFClick();

    QWidget* m_container = nullptr;
    StatusHint* m_hints = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_position = nullptr;
    QCheckBox* m_recontact = nullptr;
    QHash<QString, QWidget*> m_fields;
    QHash<QString, QLabel*> m_labels; // the six attachment labels
};

} // namespace tavorin
