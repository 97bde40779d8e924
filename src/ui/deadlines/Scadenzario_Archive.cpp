// The deadline on the card and the year's file: a new card, saving, duplicating, browsing and
// loading a stored deadline, the checks and the customer search it opens, and its print.
#include "ui/deadlines/Scadenzario.h"

#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/common/BrowsePress.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/deadlines/DeadlineCardReport.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/platform/ReportOutput.h"

#include <QCheckBox>
#include <QLabel>

namespace tavorin {

void TfrmScadenzario::ClearDeadlineCard()
{
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    for (const char* empty : {"txtGiorno", "txtMese"})
        m_combos.value(QLatin1String(empty))->setText(QString());
    for (const char* zero : {"txtOreApp", "txtMinutiApp"})
        m_combos.value(QLatin1String(zero))->setText(QStringLiteral("00"));
    for (LineEdit* edit : m_edits)
        edit->setText(QString());
    m_edits.value(QStringLiteral("txtCosto"))->setText(QStringLiteral("0,00"));
    for (QCheckBox* check : m_checks)
        check->setChecked(false);
    setPosition(QString());
    TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
}

void TfrmScadenzario::setPosition(const QString& position) { m_position->setText(position); }

void TfrmScadenzario::cmdNuovoClick() { ClearDeadlineCard(); }

void TfrmScadenzario::settleFocusedField()
{
    QWidget* focused = focusWidget();
    for (auto it = m_exitRules.cbegin(); it != m_exitRules.cend(); ++it)
        if (focused && (focused == it.key() || it.key()->isAncestorOf(focused)))
            it.value()();
}

void TfrmScadenzario::cmdSalvaClick()
{
    // The field being edited applies its exit rule first, so that the card stores what it would
    // show once left (the cost as an amount); the focus stays where it is.
    settleFocusedField();
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    if (Trim(cost->text()).isEmpty())
        cost->setText(QStringLiteral("0,00"));

    const FormControls controls(m_card);
    const QStringList names = DeadlineCardControls();
    const auto card = [&] { return controls.read(std::vector<QString>(names.cbegin(), names.cend())); };
    if (const auto failure = FirstDeadlineCheckFailure(card())) {
        platform::dialogs().warning(failure->message);
        TakeFocus(controls.find(failure->focus));
        return;
    }
    if (Trim(cost->text()).isEmpty())
        cost->setText(QStringLiteral("0,00"));
    const QString hour = Trim(m_combos.value(QStringLiteral("txtOreApp"))->text());
    const QString minutes = Trim(m_combos.value(QStringLiteral("txtMinutiApp"))->text());
    m_labels.value(QStringLiteral("lblOra"))->setText(hour + QLatin1Char(':') + minutes);
    const QString month = MonthNumber(m_combos.value(QStringLiteral("txtMese"))->text());
    if (month.isEmpty()) {
        platform::dialogs().warning(UnknownMonthMessage());
        TakeFocus(m_combos.value(QStringLiteral("txtMese")));
        return;
    }
    QLabel* date = m_labels.value(QStringLiteral("lblData"));
    date->setText(Trim(m_combos.value(QStringLiteral("txtGiorno"))->text()) + QLatin1Char('/') + month +
                  QLatin1Char('/') + Trim(m_yearLabel->text()));
    if (!IsValidDateText(date->text())) {
        platform::dialogs().message(MissingDateMessage(date->text()));
        TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
        return;
    }

    const SaveResult saved = SaveRecordAt(yearFile(), DeadlineRecordFromCard(card()).bytes(), m_position->text());
    if (!saved.ok) {
        platform::dialogs().error(ArchiveAccessMessage());
        return;
    }
    setPosition(saved.position);
    platform::dialogs().information(saved.appended
                                        ? QStringLiteral("La scheda corrente è stata salvata in archivio.")
                                        : RecordOverwrittenMessage());
}

void TfrmScadenzario::cmdDuplicaClick()
{
    if (Trim(m_position->text()).isEmpty()) {
        platform::dialogs().warning(DuplicateRefusedMessage());
        return;
    }
    setPosition(QString());
    if (!TouchRecordFile(yearFile(), DeadlineRecordSize)) {
        platform::dialogs().error(ArchiveAccessMessage());
        return;
    }
    m_combos.value(QStringLiteral("txtGiorno"))->setText(QString());
    m_combos.value(QStringLiteral("txtMese"))->setText(QString());
    m_combos.value(QStringLiteral("txtOreApp"))->setText(QStringLiteral("00"));
    m_combos.value(QStringLiteral("txtMinutiApp"))->setText(QStringLiteral("00"));
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
    platform::dialogs().information(DuplicateReadyMessage());
}

void TfrmScadenzario::browse(BrowseButton which)
{
    // The record is read and decoded whole before the card is touched: a press that fails leaves
    // the card and its position as they were.
    try {
        const BrowseRead read = BrowseRecords(which, m_position->text(), yearFile(), DeadlineRecordSize);
        if (ShowBrowsePress(
                read,
                [this](const BrowseRead& r) {
                    FormControls(m_card).write(DeadlineCardWrites(Record(DeadlineLayout(), r.record)));
                },
                [this](const QString& position) { setPosition(position); }))
            return;
    } catch (...) {
    }
    platform::dialogs().error(ArchiveAccessMessage());
}

void TfrmScadenzario::LoadDeadline(const Record& record, qint64 position)
{
    FormControls(m_card).write(DeadlineCardWrites(record));
    setPosition(QString::number(position));
}

void TfrmScadenzario::btnCodFiscClick() { ShowTaxCodeCheck(this, m_edits.value(QStringLiteral("txtCodFisc"))->text()); }

void TfrmScadenzario::impPagClick() { ShowCustomerSearch(this, QStringLiteral("scadenzario")); }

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
