#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/windows/CardWindow.h"

class QCheckBox;
class QLabel;

namespace tavorin {

namespace report {
class Report;
}
class ComboEdit;
class CustomerRecord;
class LineEdit;

// The customer window: the card of one customer of Clienti.pro at a time, with its toolbar, its
// browse bar and the dialogs its buttons open. Its one instance is shown by the main menu, starts
// on an empty card each time, and gives the main menu back when it closes. The search and the
// list of customers to contact again load a chosen customer into it.
class TfrmClienti : public CardWindow {
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget* parent = nullptr);
    ~TfrmClienti() override;

    // The card's 31 fields by control name: 29 edits and the two province combo edits.
    QWidget* field(const QString& control) const { return m_fields.value(control); }
    LineEdit* edit(const QString& control) const;
    ComboEdit* province(const QString& control) const;
    QCheckBox* recontact() const { return m_recontact; }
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

private:
    void buildBands();
    void bindInputRules();
    void bindCommands();

    QString archivePath() const override;
    int recordSize() const override;
    std::optional<QByteArray> storeCard() override;
    void loadCard(const QByteArray& record) override;
    RecordMerge recordMerge() const override;
    std::optional<RecordControls> recordControls() const override;
    void newCard() override;
    void detachCopy() override;
    void copyReady() override;

    QCheckBox* m_recontact = nullptr;
    QHash<QString, QWidget*> m_fields;
    QList<QLabel*> m_attachments; // the six hidden attachment labels
};

} // namespace tavorin
