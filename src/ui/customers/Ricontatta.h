#pragma once
#include "ui/windows/ListWindow.h"

namespace tavorin {

// The customers flagged "Da ricontattare": their list, find and print, and on a double-click the
// chosen customer loaded into the customer window.
class TfrmRicontatta : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget* parent = nullptr);

protected:
    void fillList() override;
    void pickLine(const std::optional<ListLine>& line) override;
};

} // namespace tavorin
