// The goods lines of the transport-document window: the shared rules of their columns, the
// article-import buttons and "Calcola Totale >>".
#include "ui/ddt/DDT.h"

#include "core/common/GoodsLineRules.h"
#include "ui/common/GoodsLineGrid.h"
#include "ui/common/GoodsLineGridRules.h"
#include "ui/invoice/VatNaturePicker.h"
#include "ui/platform/ErrorBoundary.h"

#include <QPushButton>

namespace tavorin {

void TfrmDDT::bindGoodsLines()
{
    ApplyGoodsLineRules(*m_goods, DdtGoodsLineRules(), OpenVatNaturePicker);
    connect(m_goods->calculateButton(), &QPushButton::clicked, this,
            [this] { guarded([this] { btnCalcolaTotFatturaClick(); }); });
}

void TfrmDDT::btnCalcolaTotFatturaClick() { CalculateGoodsLineTotals(*m_goods); }

void TfrmDDT::impLineaClick(int line)
{
    // The article import of the transport document ("linea01".."linea50") opens here once it is
    // part of the program.
    Q_UNUSED(line);
}

} // namespace tavorin
