/*
 * Selects the Day list; DeadlineExportWindow supplies columns, titles and rows.
 */
#include "ui/deadlines/ExpGiornaliere.h"

namespace tavorin {

TfrmExpGiornaliere::TfrmExpGiornaliere(QWidget* parent)
    : DeadlineExportWindow(DeadlineDateList::Day, parent)
{
}

} // namespace tavorin
