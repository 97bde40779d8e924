// The goods lines of the transport-document window: the shared rules of their columns, the
// article-import buttons and "Calcola Totale >>".
#include "ui/ddt/DDT.h"

#include "core/common/GoodsLineRules.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/dialogs/VatNaturePicker.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/GoodsLineGridRules.h"

namespace tavorin {

void TfrmDDT::bindGoodsLines()
{
    ApplyGoodsLineRules(*m_goods, DdtGoodsLineRules(), OpenVatNaturePicker);
}

bool TfrmDDT::btnCalcolaTotFatturaClick() { return computeTotals(); }

void TfrmDDT::impLineaClick(int line) { TfrmImportaMagazzinoDDT(this).runForLine(line); }

} // namespace tavorin
