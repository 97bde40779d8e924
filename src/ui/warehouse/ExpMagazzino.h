#pragma once
#include "ui/windows/GridExportWindow.h"

namespace tavorin {

// The article export: every article of Magazzino.pro in a grid, written as Magazzino.xls. The
// accessories and the four extra data may be changed in the grid before exporting; the archive
// is never touched.
class TfrmExpMagazzino : public GridExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpMagazzino(QWidget* parent = nullptr);

protected:
    bool fillGrid(ArchiveReadOutcome& met) override;
};

} // namespace tavorin
