#pragma once
#include "core/deadlines/DeadlineLists.h"
#include "ui/windows/ListWindow.h"

namespace tavorin {

// The base of the diary's lists by flag (appointments to confirm, payments to make, payments
// made): the records of the year the diary has open whose flag admits them, one line each; a
// double-click loads the chosen record into the diary card and closes the list.
class DeadlineFlagListWindow : public ListWindow {
    Q_OBJECT
public:
    DeadlineFlagListWindow(DeadlineFlagList list, const QString& kind, const QString& caption,
                           const QString& printTitle, QWidget* parent);

protected:
    void fillList() override;
    void pickLine(const std::optional<ListLine>& line) override;

private:
    DeadlineFlagList m_list;
};

// Loads the record at `position` of the diary's open year (a picked line's) into the diary card; a
// year file that cannot be read, or no longer holds it, loads nothing, in silence.
void LoadDeadlineAt(qint64 position);

} // namespace tavorin
