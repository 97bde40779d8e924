#include "ui/warehouse/Sottoscorta.h"

#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"

namespace tavorin {

TfrmSottoscorta::TfrmSottoscorta(QWidget* parent)
    : ArticleListWindow(
          [] {
              Options o = ArticleListOptions(QStringLiteral("TfrmSottoscorta"));
              o.printTitle = QStringLiteral("Materiali in esaurimento");
              return o;
          }(),
          parent)
{
    setObjectName(QStringLiteral("frmSottoscorta"));
    setWindowTitle(QStringLiteral(" Materiali in esaurimento"));
}

void TfrmSottoscorta::fillList()
{
    list()->selectLine(0);
    // An article whose stock or minimum cannot be read is passed over.
    addArchiveLines(BelowMinimumLines(CutTail::SetAside));
}

} // namespace tavorin
