#pragma once
#include "ui/windows/ListWindow.h"

#include <QHash>

class QLabel;
class QPushButton;

namespace tavorin {

class LineEdit;

// The diary search: up to ten filters over the records of the year the diary has open, then the
// list of the records found, where a line is found, printed, and loaded into the diary card with a
// double-click when the caller's tag (lblMemory) is "Scadenzario". One search per opening.
class TfrmTrovaScadenzario : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaScadenzario(QWidget* parent = nullptr);

    QLabel* memory() const { return m_memory; } // lblMemory
    LineEdit* filter(const QString& name) const { return m_filters.value(name); }

    // "Cerca": the records that the filters admit, listed; the list page takes the place of the
    // filters. A year file that cannot be read gives the archive message and the filters stay.
    void btnCercaClick();

protected:
    void onShown() override;
    void pickLine(const std::optional<ListLine>& line) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_filterPage = nullptr;
    QLabel* m_memory = nullptr;
    QLabel* m_count = nullptr;   // lblConta
    QLabel* m_waiting = nullptr; // lblAttendere
    QPushButton* m_search = nullptr;
    QHash<QString, LineEdit*> m_filters;
};

} // namespace tavorin
