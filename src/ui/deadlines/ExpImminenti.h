#pragma once
#include "ui/deadlines/DeadlineExportWindow.h"

namespace tavorin {

// The grid and spreadsheet export of the imminent deadlines of the current year and of next year's file.
class TfrmExpImminenti : public DeadlineExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpImminenti(QWidget* parent = nullptr);
};

} // namespace tavorin
