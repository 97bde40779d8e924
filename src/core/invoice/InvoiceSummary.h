#pragma once
#include <QString>
#include <vector>

#include "core/common/FormTexts.h"

namespace tavorin {

// The two-page paper summary of the invoice on screen ("Sintesi fattura elettronica"): which
// controls of the invoice window it reads and what each of its text objects prints.

// The controls of the invoice window the summary reads: the 41 header edits, the seven printed
// columns of the 50 goods lines and the three total labels.
const std::vector<QString>& InvoiceSummaryControls();

// The text of every filled object of the summary, in filling order: page 1 from top to bottom,
// then the goods lines column by column, then the three totals. A plain object prints its
// control's text trimmed; a composed one joins the trimmed texts with its fixed separators and
// is not trimmed again, so empty parts leave their separators in place. Right-aligned amounts
// end in one blank that keeps them off the edge of their cell.
std::vector<FormWrite> InvoiceSummaryTexts(const FormTexts& form);

} // namespace tavorin
