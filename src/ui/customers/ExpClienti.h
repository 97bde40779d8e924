#pragma once
#include "ui/windows/GridExportWindow.h"

namespace tavorin {

// The export of Clienti.pro as the spreadsheet file Clienti.xls: every customer in a grid, then
// written as it stands.
class TfrmExpClienti : public GridExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget* parent = nullptr);

protected:
    bool fillGrid(ArchiveReadOutcome& met) override;
};

} // namespace tavorin
