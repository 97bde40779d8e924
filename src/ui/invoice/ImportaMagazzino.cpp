/*
 * Sets up the shared article import window for the invoice window, choosing stock value rounding
 * through text.
 */
#include "ui/invoice/ImportaMagazzino.h"

namespace tavorin {

TfrmImportaMagazzino::TfrmImportaMagazzino(QWidget* parent)
    : ArticleImportWindow({QStringLiteral("TfrmImportaMagazzino"), QStringLiteral("frmFattureXML"),
                           StockValueRounding::ThroughText},
                          parent)
{
}

} // namespace tavorin
