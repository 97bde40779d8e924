// The search, the lists and the exports of the diary, opened from its toolbar.
#include "ui/deadlines/Scadenzario.h"

#include "core/common/RecordFileMessages.h"
#include "ui/deadlines/Confermati.h"
#include "ui/deadlines/DaConfermare.h"
#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"
#include "ui/deadlines/NonConfermati.h"
#include "ui/deadlines/TrovaScadenzario.h"

#include <QLabel>

namespace tavorin {

namespace {

// A window of the diary's tools: a new instance owned by the diary, modal, freed when it closes.
template <typename Window>
void openWindow(QWidget* owner)
{
    Window window(owner);
    window.exec();
}

} // namespace

void TfrmScadenzario::openTool(Tool tool)
{
    switch (tool) {
    case Tool::Search: {
        TfrmTrovaScadenzario search(this);
        search.memory()->setText(QStringLiteral("Scadenzario"));
        search.exec();
        return;
    }
    case Tool::ToConfirm:
        openWindow<TfrmDaConfermare>(this);
        return;
    case Tool::PaymentsToMake:
        openWindow<TfrmConfermati>(this);
        return;
    case Tool::PaymentsMade:
        openWindow<TfrmNonConfermati>(this);
        return;
    case Tool::DayList:
        openWindow<TfrmExpGiornaliere>(this);
        return;
    case Tool::MonthList:
        openWindow<TfrmExpMensili>(this);
        return;
    case Tool::ImminentList:
        openWindow<TfrmExpImminenti>(this);
        return;
    case Tool::Export:
        openWindow<TfrmExpScadenzario>(this);
        return;
    }
}

} // namespace tavorin
