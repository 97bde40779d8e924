// The goods lines of the invoice window: the rules of their columns and "Calcola Totale Fattura >>".
#include "ui/invoice/FattureXML.h"

#include "core/common/GoodsLineRules.h"
#include "ui/dialogs/VatNaturePicker.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/GoodsLineGridRules.h"

namespace tavorin {

void TfrmFattureXML::bindGoodsLines()
{
    ApplyGoodsLineRules(*m_goods, InvoiceGoodsLineRules(), OpenVatNaturePicker);
}

bool TfrmFattureXML::btnCalcolaTotFatturaClick() { return computeTotals(); }

} // namespace tavorin
