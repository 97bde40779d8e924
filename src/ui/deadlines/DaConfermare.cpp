/*
 * Selects the ToConfirm list and its titles; the filling and the picking are done by
 * DeadlineFlagListWindow.
 */
#include "ui/deadlines/DaConfermare.h"

namespace tavorin {

TfrmDaConfermare::TfrmDaConfermare(QWidget* parent)
    : DeadlineFlagListWindow(DeadlineFlagList::ToConfirm, QStringLiteral("TfrmDaConfermare"), QStringLiteral(" Riepilogo appuntamenti da confermare"),
                             QStringLiteral("Riepilogo appuntamenti da confermare"), parent)
{
}

} // namespace tavorin
