#pragma once
#include "ui/deadlines/DeadlineExportWindow.h"

namespace tavorin {

// The grid and spreadsheet export of the deadlines of the month of the day chosen in the diary's calendar.
class TfrmExpMensili : public DeadlineExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpMensili(QWidget* parent = nullptr);
};

} // namespace tavorin
