#pragma once
#include "core/deadlines/DeadlineLists.h"
#include "ui/windows/GridExportWindow.h"

#include <optional>

namespace tavorin {

// The diary's export windows: the archive export of the year the diary has open, in the order of
// the file, and the lists of imminent, daily and monthly deadlines, in order of date and time with
// their key in a twentieth column. Each reads its year file once, when it is shown.
class DeadlineExportWindow : public GridExportWindow {
    Q_OBJECT
public:
    // The archive export (no list) or one of the lists of date and time.
    DeadlineExportWindow(std::optional<DeadlineDateList> list, QWidget* parent);

protected:
    bool fillGrid(ArchiveReadOutcome& met) override;

private:
    std::optional<DeadlineDateList> m_list;
};

} // namespace tavorin
