#pragma once
#include "core/deadlines/DeadlineLists.h"
#include "ui/common/ListWindow.h"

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
    void pickLine(const std::optional<QString>& line) override;

private:
    DeadlineFlagList m_list;
};

// Loads every record of the diary's open year whose list line is `line` into the diary card, so
// that of identical lines the last record wins. Errors end the load silently.
void LoadDeadlineWithLine(const QString& line);

} // namespace tavorin
