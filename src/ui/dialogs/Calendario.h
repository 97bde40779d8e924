#pragma once
#include "ui/windows/Windows.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace tavorin {

// The date picker: the day picked on the calendar is written, as a date text, into the date field
// that the caller's tag names. It starts on today.
class TfrmCalendario : public ModalWindow {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr;
    QLabel* lblCampo001 = nullptr;
    QCalendarWidget* calAppuntamenti = nullptr;
    QPushButton* btnImportaData = nullptr;
    QPushButton* btnAnnulla = nullptr;

private:
    void btnImportaDataClick();
};

// Opens the date picker owned by `owner` with the caller tag `tag`, modally.
void ShowDatePicker(QWidget* owner, const QString& tag);

} // namespace tavorin
