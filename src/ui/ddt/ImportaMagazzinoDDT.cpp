#include "ui/ddt/ImportaMagazzinoDDT.h"

namespace tavorin {

// The stock value of a lowered stock is the product rounded as it stands, not its text.
TfrmImportaMagazzinoDDT::TfrmImportaMagazzinoDDT(QWidget* parent)
    : ArticleImportWindow({QStringLiteral("TfrmImportaMagazzinoDDT"), QStringLiteral("frmDDT"),
                           StockValueRounding::Direct},
                          parent)
{
}

} // namespace tavorin
