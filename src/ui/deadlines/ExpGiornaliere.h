#pragma once
#include "ui/deadlines/DeadlineExportWindow.h"

namespace tavorin {

// The grid and spreadsheet export of the deadlines of the day chosen in the diary's calendar.
class TfrmExpGiornaliere : public DeadlineExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpGiornaliere(QWidget* parent = nullptr);
};

} // namespace tavorin
