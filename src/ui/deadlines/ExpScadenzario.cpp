/*
 * Passes no list kind, which makes DeadlineExportWindow export the archive.
 */
#include "ui/deadlines/ExpScadenzario.h"

namespace tavorin {

TfrmExpScadenzario::TfrmExpScadenzario(QWidget* parent)
    : DeadlineExportWindow(std::nullopt, parent)
{
}

} // namespace tavorin
