/*
 * Fixes the flag list window to the payments-made list, with its object name and captions; the
 * base does everything else.
 */
#include "ui/deadlines/NonConfermati.h"

namespace tavorin {

TfrmNonConfermati::TfrmNonConfermati(QWidget* parent)
    : DeadlineFlagListWindow(DeadlineFlagList::PaymentsMade, QStringLiteral("TfrmNonConfermati"), QStringLiteral(" Riepilogo pagamenti effettuati"),
                             QStringLiteral("Riepilogo pagamenti effettuati"), parent)
{
}

} // namespace tavorin
