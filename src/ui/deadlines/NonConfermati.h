#pragma once
#include "ui/deadlines/DeadlineFlagListWindow.h"

namespace tavorin {

// The list of the payments made (the name runs opposite to the caption) in the year the diary has open.
class TfrmNonConfermati : public DeadlineFlagListWindow {
    Q_OBJECT
public:
    explicit TfrmNonConfermati(QWidget* parent = nullptr);
};

} // namespace tavorin
