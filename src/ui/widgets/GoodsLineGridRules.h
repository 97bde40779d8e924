#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/common/FormTexts.h"
#include "core/common/Refusal.h"

class QWidget;

namespace tavorin {

class GoodsLineGrid;
struct GoodsLineRules;

// Opens the VAT-nature picker, modal and owned by `owner`, with `tag` as its caller tag; the picker
// writes the chosen nature into the line itself.
using VatNaturePickerOpener = std::function<void(QWidget* owner, const QString& tag)>;

// Binds the column rules to the 50 lines of `grid`: the key rules of the amount, description,
// VAT-rate and VAT-nature cells, the rounding of the amounts when they are left, and the change
// rule of the rates. `openNaturePicker` is called for a key that opens a line's nature picker.
void ApplyGoodsLineRules(GoodsLineGrid& grid, const GoodsLineRules& rules, VatNaturePickerOpener openNaturePicker);

// The texts of the 400 goods-line cells and the three document totals, by control name.
FormTexts GoodsLineTexts(const GoodsLineGrid& grid);

// Writes texts into the grid's cells and totals by control name, in order; a write into a VAT
// rate runs its change rule when the text changes. Names the grid does not hold are passed over.
void WriteGoodsLineControls(GoodsLineGrid& grid, const QList<FormWrite>& writes);

// Computes the lines' taxable amounts and totals and the three document totals on the grid's
// texts, and writes what the computation wrote into the controls; returns its refusal
// (ComputeLineTotals: a cell no number can be read from, an amount too large for its field), what
// it wrote until then written all the same, the refused line or totals showing what they showed.
std::optional<Refusal> CalculateGoodsLineTotals(GoodsLineGrid& grid);

// The same for the windows' own "Calcola Totale" and their save and print: a refusal is told
// (TellRefusal: its warning, the cell it names focused on its page) and gives false.
bool CalculateGoodsLineTotalsOrWarn(GoodsLineGrid& grid);

} // namespace tavorin
