#pragma once
#include "ui/deadlines/DeadlineExportWindow.h"

namespace tavorin {

// The grid and spreadsheet export of the whole archive of the year the diary has open, in the order of the file.
class TfrmExpScadenzario : public DeadlineExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpScadenzario(QWidget* parent = nullptr);
};

} // namespace tavorin
