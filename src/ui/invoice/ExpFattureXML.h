#pragma once
#include "ui/windows/GridExportWindow.h"

class QPushButton;

namespace tavorin {

class LineEdit;

// The invoices issued within a date interval, one row each in the export grid, written as
// Riepilogo_Fatture.xls. The grid fills only on ">>  Visualizza riepilogo"; the dates, the
// customer's town, the goods and the amounts may be edited in the grid before exporting.
class TfrmExpFattureXML : public GridExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpFattureXML(QWidget* parent = nullptr);

    static Options ExportOptions();

    LineEdit* startDate() const { return m_start; } // txtDataInizio
    LineEdit* endDate() const { return m_end; }     // txtDataFine

protected:
    // Shown: both dates are today and the start date has the focus; the grid keeps its rows.
    bool fillGrid(ArchiveReadOutcome& met) override;

private:
    void btnAvantiClick();

    LineEdit* m_start = nullptr;
    LineEdit* m_end = nullptr;
    QPushButton* m_show = nullptr;
};

// The invoice window's export: the window owned by `owner`, modally.
void ShowInvoiceExport(QWidget* owner);

} // namespace tavorin
