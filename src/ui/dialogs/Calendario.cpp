/*
 * Lets the user pick a day and hands it, as text, to a field of another window. ShowDatePicker
 * stores the caller's tag in the hidden label before the user acts; on "Importa" the tag is
 * resolved to a window and a control, and the selected date is written there through
 * WriteCallerControls. The field's present text is not read, so the calendar does not open on the
 * date already entered.
 */
#include "ui/dialogs/Calendario.h"

#include "ui/widgets/Commands.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/CallerTags.h"
#include "core/common/Dates.h"
#include "ui/widgets/MonthCalendar.h"
#include "ui/dialogs/CallerControls.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/windows/Windows.h"

namespace tavorin {

TfrmCalendario::TfrmCalendario(QWidget* parent)
    : ModalWindow(parent)
{
    setWindowTitle(QStringLiteral(" Importazione data"));
    setFixedSize(253, 294);

    lblMemory = HiddenLabel(this, QStringLiteral("lblMemory"));

    lblCampo001 = new QLabel(QStringLiteral("Importare una data:"), this);
    lblCampo001->setObjectName(QStringLiteral("lblCampo001"));
    // A copy of the label's font is made bold and set back, so family and size stay those of the
    // window.
    QFont heading = lblCampo001->font();
    heading.setBold(true);
    lblCampo001->setFont(heading);

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    // Only the names of the months and days are shown in Italian; dates become texts by our own rule.
    SetUpMonthCalendar(calAppuntamenti);
    calAppuntamenti->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calAppuntamenti->setGridVisible(false);

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton* button : {btnImportaData, btnAnnulla})
        button->setMinimumHeight(30);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnImportaData);
    buttons->addWidget(btnAnnulla);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 12);
    page->setSpacing(8);
    page->addWidget(lblCampo001);
    // The calendar alone has a stretch, so it takes the height that the heading and the buttons
    // leave free.
    page->addWidget(calAppuntamenti, 1);
    page->addLayout(buttons);

    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);

    OnClick(btnImportaData, this, [this] { btnImportaDataClick(); });
    CloseWindowClick(btnAnnulla, this);
}

// Resolves the tag only now, at the click. The window closes after the write, so when the target
// window or control is missing the exception leaves the picker open with the day still selected.
void TfrmCalendario::btnImportaDataClick()
{
    // An unknown tag writes nothing and leaves the window open.
    const std::optional<ControlRef> target = DatePickerTarget(lblMemory->text());
    if (!target)
        return;
    WriteCallerControls(target->window, {FormWrite{.control = target->control,
                                                   .text = FormatDateText(calAppuntamenti->selectedDate())}});
    close();
}

// The tag is the picker's only input; without one that DatePickerTarget knows, "Importa" does
// nothing.
void ShowDatePicker(QWidget* owner, const QString& tag)
{
    ShowModal<TfrmCalendario>(owner, [&](TfrmCalendario& picker) { picker.lblMemory->setText(tag); });
}

} // namespace tavorin
