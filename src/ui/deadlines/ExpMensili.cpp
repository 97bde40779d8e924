/*
 * Selects the Month list; DeadlineExportWindow supplies columns, titles and rows.
 */
#include "ui/deadlines/ExpMensili.h"

namespace tavorin {

TfrmExpMensili::TfrmExpMensili(QWidget* parent)
    : DeadlineExportWindow(DeadlineDateList::Month, parent)
{
}

} // namespace tavorin
