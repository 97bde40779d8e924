// The deadline on the card and the year's file: a new card, the checks of a save, a copy, loading
// a stored deadline, the checks and the customer search it opens, and its print.
#include "ui/deadlines/Scadenzario.h"

#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/storage/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/deadlines/DeadlineCardReport.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/platform/Platform.h"
#include "ui/platform/ReportOutput.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"

#include <QCheckBox>
#include <QLabel>

namespace tavorin {

// Also the card window's newCard(), and the last step of btnApriClick. The general resets come
// before the special values: the hours, the minutes and the cost would otherwise not end on their
// defaults.
void TfrmScadenzario::ClearDeadlineCard()
{
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    // The texts are emptied on their own, without relying on the dropped list choice to do it.
    for (const char* empty : {"txtGiorno", "txtMese"})
        m_combos.value(QLatin1String(empty))->setText(QString());
    for (const char* zero : {"txtOreApp", "txtMinutiApp"})
        m_combos.value(QLatin1String(zero))->setText(QStringLiteral("00"));
    for (LineEdit* edit : m_edits)
        edit->setText(QString());
    // Must follow the loop, which has just emptied this field along with the other edits.
    m_edits.value(QStringLiteral("txtCosto"))->setText(QStringLiteral("0,00"));
    for (QCheckBox* check : m_checks)
        check->setChecked(false);
    // Without this the emptied card would still be tied to the record it showed before.
    forgetStoredRecord();
    TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
}

int TfrmScadenzario::recordSize() const { return DeadlineRecordSize; }

QString TfrmScadenzario::appendedMessage() const { return QStringLiteral("La scheda corrente è stata salvata in archivio."); }

// Checks the card and returns the bytes to store, or nullopt once the clerk has been told why not.
// It writes nothing to the year file itself.
std::optional<QByteArray> TfrmScadenzario::storeCard()
{
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);

    const FormControls controls(m_card);
    const QStringList names = DeadlineCardControls();
    // A function, not a saved copy: the card is read once for the check and again for the record,
    // so that the second reading picks up the cost, time and date written to the controls in
    // between.
    const auto card = [&] { return controls.read(std::vector<QString>(names.cbegin(), names.cend())); };
    // The card shows what it stores as far as the check built it, told failure or not.
    const DeadlineSaveCheck check = CheckDeadlineSave(card());
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    if (cost->text() != check.cost)
        cost->setText(check.cost);
    // An empty time or date means the check did not build one, and the label then keeps what it
    // had.
    if (!check.time.isEmpty())
        m_labels.value(QStringLiteral("lblOra"))->setText(check.time);
    if (!check.date.isEmpty())
        m_labels.value(QStringLiteral("lblData"))->setText(check.date);
    if (const auto& failure = check.failure) {
        if (failure->plain)
            platform::dialogs().message(failure->message);
        else
            platform::dialogs().warning(failure->message);
        // The failure names its control, and the focus goes there after the dialog, ready for the
        // correction.
        TakeFocus(controls.find(failure->focus));
        return std::nullopt;
    }

    return DeadlineRecordFromCard(card()).bytes();
}

// A copy needs its own date and time, so only these are reset; the contact, the payment, the notes
// and the flags stay as they were.
void TfrmScadenzario::copyReady()
{
    m_combos.value(QStringLiteral("txtGiorno"))->setText(QString());
    m_combos.value(QStringLiteral("txtMese"))->setText(QString());
    m_combos.value(QStringLiteral("txtOreApp"))->setText(QStringLiteral("00"));
    m_combos.value(QStringLiteral("txtMinutiApp"))->setText(QStringLiteral("00"));
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
}

void TfrmScadenzario::loadCard(const QByteArray& record)
{
    FormControls(m_card).write(DeadlineCardWrites(Record(DeadlineLayout(), record)));
}

void TfrmScadenzario::LoadDeadline(const Record& record, qint64 position) { showStoredCard(record.bytes(), position); }

// The controls are added in the order of the layout's fields, so that each position in the list
// matches the field at the same position.
std::optional<RecordControls> TfrmScadenzario::recordControls() const
{
    RecordControls fields{&DeadlineLayout(), {}};
    for (const FieldSpec& field : DeadlineLayout().fields())
        fields.controls.push_back(DeadlineControl(field.name));
    return fields;
}

RecordMerge TfrmScadenzario::recordMerge() const { return DeadlineRecordMerge(); }

void TfrmScadenzario::btnCodFiscClick() { ShowTaxCodeCheck(this, m_edits.value(QStringLiteral("txtCodFisc"))->text()); }

void TfrmScadenzario::impPagClick() { ShowCustomerSearch(this, QStringLiteral("scadenzario")); }

// Serves both cmdImporta, with preview true, and cmdStampa, with false. The checks of storeCard
// are not run, so an incomplete card can be printed too.
void TfrmScadenzario::cmdStampaClick(bool preview)
{
    // The card as it stands on screen, saved or not; nothing is read from the year file.
    const QStringList names = DeadlineCardControls();
    const FormTexts card = FormControls(m_card).read(std::vector<QString>(names.cbegin(), names.cend()));
    report::Report sheet = report::MakeDeadlineCardReport();
    report::FillDeadlineCardReport(sheet, card, Clock::now());
    if (preview)
        report::Preview(sheet);
    else
        report::Print(sheet);
}

} // namespace tavorin
