#pragma once
#include "ui/windows/ListWindow.h"

class QLabel;

namespace tavorin {

// The income summary list: one line for each invoice of the interval chosen in the period window
// (TfrmMenuRiepCosti) that matches its filters, the total of those invoices, find and printing.
// It reads the filters and the dates from the period window's start-up instance.
class TfrmRiepCosti : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmRiepCosti(QWidget* parent = nullptr);

    static const QString HelpTitle;
    static QString HelpText();

protected:
    void fillList() override;
    void print() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_taxCode = nullptr;
    QLabel* m_filterCount = nullptr;
    QLabel* m_interval = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace tavorin
