/*
 * Selects the PaymentsToMake list and its titles; the filling and the picking are done by
 * DeadlineFlagListWindow.
 */
#include "ui/deadlines/Confermati.h"

namespace tavorin {

TfrmConfermati::TfrmConfermati(QWidget* parent)
    : DeadlineFlagListWindow(DeadlineFlagList::PaymentsToMake, QStringLiteral("TfrmConfermati"), QStringLiteral(" Riepilogo pagamenti da effettuare"),
                             QStringLiteral("Riepilogo pagamenti da effettuare"), parent)
{
}

} // namespace tavorin
