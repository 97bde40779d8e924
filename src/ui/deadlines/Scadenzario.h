#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

#include "core/common/RecordLayout.h"
#include "ui/windows/CardWindow.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;

namespace tavorin {

class ComboEdit;
class LineEdit;

// The diary of deadlines and appointments. Each showing opens on the start panel (panAvvio): the
// current year proposed, the imminent-deadline alert and a calendar with the lists of a day and a
// month; "Apri" turns to the card panel (panContainer), one card of the year typed at a time. Its
// one instance is shown by the main menu and shows the main menu again when it closes.
class TfrmScadenzario : public CardWindow {
    Q_OBJECT
public:
    explicit TfrmScadenzario(QWidget* parent = nullptr);
    ~TfrmScadenzario() override;

    // The year file open on the card (lblFile, trimmed) and the calendar's date.
    QString yearFile() const;
    QDate calendarDate() const;

    // Writes a record into the card and binds the card to its 1-based position: what the search
    // and the lists do with a chosen line. Nothing else of the window changes.
    void LoadDeadline(const Record& record, qint64 position);

    // Empties the card, empties lblPosizione and focuses the day.
    void ClearDeadlineCard();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildStartPanel();
    void buildCommands();
    void buildCard();
    void buildFieldRules();
    void cmdStampaClick(bool preview);

    void FormShow() override;
    void FormClose() override;
    void imminentAlert();
    void btnApriClick();
    void imgGuidaClick();
    void impPagClick();
    void btnCodFiscClick();

    // The card's record in the year's file: the checks of a save, a new card and a copy.
    QString archivePath() const override { return yearFile(); }
    int recordSize() const override;
    std::optional<QByteArray> storeCard() override;
    QString appendedMessage() const override;
    void loadCard(const QByteArray& record) override;
    RecordMerge recordMerge() const override;
    std::optional<RecordControls> recordControls() const override;
    void newCard() override { ClearDeadlineCard(); }
    void copyReady() override;

    QWidget* m_start = nullptr;
    QWidget* m_card = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    LineEdit* m_year = nullptr;
    QPushButton* m_ok = nullptr;
    QWidget* m_present = nullptr;
    QWidget* m_absent = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_yearLabel = nullptr;
    QHash<QString, LineEdit*> m_edits;
    QHash<QString, ComboEdit*> m_combos;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLabel*> m_labels;
};

} // namespace tavorin
