#pragma once
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/common/RecordArchive.h"
#include "core/common/RecordLayout.h"

class QAbstractButton;
class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;

namespace tavorin {

class ComboEdit;
class LineEdit;
class StatusHint;

// The diary of deadlines and appointments. Each showing opens on the start panel (panAvvio): the
// current year proposed, the imminent-deadline alert and a calendar with the lists of a day and a
// month; "Apri" turns to the card panel (panContainer), one card of the year typed at a time. Its
// one instance is shown by the main menu and shows the main menu again when it closes.
class TfrmScadenzario : public QWidget {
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
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildStartPanel();
    void buildCardPanel();
    void buildToolbar();
    void buildCard();
    void buildFieldRules();
    LineEdit* addEdit(const QString& name, const QString& caption, QWidget* parent, int x, int y, int width,
                      int maxLength);
    ComboEdit* addCombo(const QString& name, const QString& caption, const QStringList& items, QWidget* parent,
                        int x, int y, int width);
    QAbstractButton* button(const QString& name) const;
    // The windows that the start panel's list buttons and the card's tools open: each a new
    // instance owned by the diary, shown modally and freed when it closes.
    enum class Tool { DayList, MonthList, ImminentList, Search, Export, ToConfirm, PaymentsToMake, PaymentsMade };
    void openTool(Tool tool);
    void cmdStampaClick(bool preview);

    void FormShow();
    void FormClose();
    void imminentAlert();
    void btnApriClick();
    void imgGuidaClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void browse(BrowseButton button);
    void impPagClick();
    void btnCodFiscClick();
    // The exit rule of the field that has the focus, run before a save reads the card.
    void settleFocusedField();
    void setPosition(const QString& position);

    QWidget* m_start = nullptr;
    QWidget* m_card = nullptr;
    StatusHint* m_hints = nullptr;
    QLabel* m_status = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    LineEdit* m_year = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_ok = nullptr;
    QWidget* m_present = nullptr;
    QWidget* m_absent = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_yearLabel = nullptr;
    QLabel* m_position = nullptr;
    QHash<QString, LineEdit*> m_edits;
    QHash<QString, ComboEdit*> m_combos;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLabel*> m_labels;
    QHash<QWidget*, std::function<void()>> m_exitRules;
};

} // namespace tavorin
