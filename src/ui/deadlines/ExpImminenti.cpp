/*
 * Selects the Imminent list; DeadlineExportWindow supplies columns, titles and rows.
 */
#include "ui/deadlines/ExpImminenti.h"

namespace tavorin {

TfrmExpImminenti::TfrmExpImminenti(QWidget* parent)
    : DeadlineExportWindow(DeadlineDateList::Imminent, parent)
{
}

} // namespace tavorin
