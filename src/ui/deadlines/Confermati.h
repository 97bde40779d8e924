#pragma once
#include "ui/deadlines/DeadlineFlagListWindow.h"

namespace tavorin {

// The list of the payments still to make (the name runs opposite to the caption) in the year the diary has open.
class TfrmConfermati : public DeadlineFlagListWindow {
    Q_OBJECT
public:
    explicit TfrmConfermati(QWidget* parent = nullptr);
};

} // namespace tavorin
