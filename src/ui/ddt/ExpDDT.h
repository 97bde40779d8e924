#pragma once
#include "ui/windows/GridExportWindow.h"

namespace tavorin {

// The export of the transport-document archive: every stored document on one grid row, written
// to DDT.xls through the export flow. The transport-document window opens it as a new modal
// window.
class TfrmExpDDT : public GridExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpDDT(QWidget* parent = nullptr);

protected:
    bool fillGrid(ArchiveReadOutcome& met) override;
};

} // namespace tavorin
