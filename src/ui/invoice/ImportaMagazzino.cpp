#include "ui/invoice/ImportaMagazzino.h"

#include "ui/common/FormControls.h"
#include "ui/common/Windows.h"

namespace tavorin {

TfrmImportaMagazzino::TfrmImportaMagazzino(QWidget* parent)
    : ArticleImportWindow(parent)
{
}

void TfrmImportaMagazzino::fillLine(int line, const ChosenArticle& article)
{
    QWidget* invoices = WindowRegistry::find(QStringLiteral("frmFattureXML"));
    if (!invoices)
        return;
    const QString nn = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
    // The rate last: its change rule empties the line total and, for a rate, the nature code.
    FormControls(invoices).write({{QStringLiteral("txtDescBene") + nn, article.description},
                                  {QStringLiteral("txtPrezzoUni") + nn, article.price},
                                  {QStringLiteral("txtPercIva") + nn, article.rate}});
}

} // namespace tavorin
