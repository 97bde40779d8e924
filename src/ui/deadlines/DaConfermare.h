#pragma once
#include "ui/deadlines/DeadlineFlagListWindow.h"

namespace tavorin {

// The list of the appointments still to be confirmed in the year the diary has open.
class TfrmDaConfermare : public DeadlineFlagListWindow {
    Q_OBJECT
public:
    explicit TfrmDaConfermare(QWidget* parent = nullptr);
};

} // namespace tavorin
