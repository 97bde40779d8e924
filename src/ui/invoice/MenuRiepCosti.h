#pragma once
#include "ui/windows/Navigation.h"

class QLabel;
class QPushButton;

namespace tavorin {

class ComboEdit;
class LineEdit;

// The period window of the income summary: a year, the first and last day and month of the
// interval, and two optional filters. "Visualizza riepilogo" checks them, writes the two dates
// into its hidden labels and opens the list (TfrmRiepCosti), which reads them from this window's
// start-up instance. A navigation window: closing it shows the main menu.
class TfrmMenuRiepCosti : public InvoiceAreaWindow {
    Q_OBJECT
public:
    explicit TfrmMenuRiepCosti(QWidget* parent = nullptr);

    // What the list reads.
    QString taxCodeFilter() const;
    QString descriptionFilter() const;
    QString startDate() const;
    QString endDate() const;
    void hideWaitingText();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeading(QWidget* container);
    void buildFilters(QWidget* card);
    void buildPeriod(QWidget* card);
    QPushButton* buildCommands(QWidget* card);
    void bindFields(QPushButton* exitButton);
    void btnVisualizzaClick();
    bool checkFields();

    LineEdit* m_year = nullptr;
    LineEdit* m_taxCode = nullptr;
    LineEdit* m_description = nullptr;
    ComboEdit* m_startDay = nullptr;
    ComboEdit* m_startMonth = nullptr;
    ComboEdit* m_endDay = nullptr;
    ComboEdit* m_endMonth = nullptr;
    QLabel* m_startYear = nullptr;
    QLabel* m_endYear = nullptr;
    QLabel* m_startDate = nullptr;
    QLabel* m_endDate = nullptr;
    QLabel* m_waiting = nullptr;
    QPushButton* m_view = nullptr;
};

} // namespace tavorin
