#pragma once
#include "ui/windows/Navigation.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;
class RevenueChart;

// The monthly revenue chart of a year: the year panel asks for the year, "Apri" sums the invoice
// totals of each month and shows the chart panel, where the chart is drawn as bars or as a pie and
// printed. A navigation window: closing it shows the main menu.
class TfrmStatistiche : public InvoiceAreaWindow {
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);

    RevenueChart* chart() const { return m_chart; }

    static const QString HelpTitle;
    static QString HelpText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The year panel ("panAvvio") and the chart panel ("panContainer"), both in the window's `layout`.
    void addYearPanel(QGridLayout* layout);
    void addChartPanel(QGridLayout* layout);
    void btnApriClick();
    void btnStampaClick();
    void imgGuidaClick();

    LineEdit* m_year = nullptr;
    QPushButton* m_open = nullptr;
    QWidget* m_yearPanel = nullptr;
    QWidget* m_chartPanel = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_title = nullptr;
    QList<QLabel*> m_months;
    RevenueChart* m_chart = nullptr;
};

} // namespace tavorin
