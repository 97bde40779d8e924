/*
 * Shows the stock's lines with their total value, and lends its total row to other inventory lists
 * through AddInventoryTotal(). The window keeps the returned label, writes the sum into it on each
 * fill and reads it back for the print title.
 */
#include "ui/warehouse/ValoreTotale.h"

#include "core/common/Text.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/windows/AppWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavorin {

QLabel* AddInventoryTotal(QVBoxLayout* layout, QWidget* parent, const QString& captionName, const QString& caption)
{
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(caption, parent);
    title->setObjectName(captionName);
    title->setFont(theme::StockValueFont());
    auto* total = new QLabel(QStringLiteral("0,00"), parent);
    total->setObjectName(QStringLiteral("lblTotale"));
    total->setFont(theme::StockValueFont());
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch takes the spare width, which pushes caption and total to the right edge.
    row->addStretch(1);
    row->addWidget(title);
    row->addWidget(total);
    total->setMinimumWidth(180);
    layout->addLayout(row);
    // The label belongs to the parent widget; the caller keeps the pointer just to change the
    // text.
    return total;
}

TfrmValoreTotale::TfrmValoreTotale(QWidget* parent)
    : ArticleListWindow(ArticleListOptions(QStringLiteral("TfrmValoreTotale")), parent)
{
    setObjectName(QStringLiteral("frmValoreTotale"));
    setWindowTitle(QStringLiteral(" Inventario articoli in magazzino"));
    m_total = AddInventoryTotal(extraLayout(), listPage(), QStringLiteral("titValoreTotale"),
                                QStringLiteral("VALORE TOTALE:"));
    addFigure(m_total);
}

void TfrmValoreTotale::fillList()
{
    list()->selectLine(0);
    // Reset before the read: if it fails, the total stays at 0,00 and no older sum remains.
    m_total->setText(QStringLiteral("0,00"));
    const ArticleTotalList value = InventoryValueList(CutTail::SetAside);
    addArchiveLines(value.lines, value.read);
    if (value.read)
        m_total->setText(InventoryTotalText(value.sum));
}

QString TfrmValoreTotale::printTitle() const
{
    return QStringLiteral("Valore totale articoli in giacenza: ") + Trim(m_total->text());
}

} // namespace tavorin
