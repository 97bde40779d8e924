// The goods lines of the invoice window: the rules of their columns and "Calcola Totale Fattura >>".
#include "ui/invoice/FattureXML.h"

#include "core/common/GoodsLineRules.h"
#include "ui/common/GoodsLineGrid.h"
#include "ui/common/GoodsLineGridRules.h"
#include "ui/dialogs/VatNaturePicker.h"
#include "ui/platform/ErrorBoundary.h"

#include <QPushButton>

namespace tavorin {

void TfrmFattureXML::bindGoodsLines()
{
    ApplyGoodsLineRules(*m_goods, InvoiceGoodsLineRules(), OpenVatNaturePicker);
    connect(m_goods->calculateButton(), &QPushButton::clicked, this,
            [this] { guarded([this] { btnCalcolaTotFatturaClick(); }); });
}

bool TfrmFattureXML::btnCalcolaTotFatturaClick() { return CalculateGoodsLineTotalsOrWarn(*m_goods); }

} // namespace tavorin
