#pragma once
#include <QString>
#include <QStringList>

#include "core/common/FormTexts.h"

namespace tavorin {

// The controls the totals read and write: the column prefixes of the 50 goods lines (the line
// number follows with two digits) and the three document totals. The invoice and the transport
// document name them alike, so both pass the defaults.
struct LineTotalsNames {
    QString quantity = QStringLiteral("txtQuant");
    QString unitPrice = QStringLiteral("txtPrezzoUni");
    QString discount = QStringLiteral("txtPercSconto");
    QString taxable = QStringLiteral("txtImponibile");
    QString vatRate = QStringLiteral("txtPercIva");
    QString lineTotal = QStringLiteral("txtPrezzoTot");
    QString documentTotal = QStringLiteral("lblTotFattura");
    QString taxableTotal = QStringLiteral("lblAllImponibile");
    QString taxTotal = QStringLiteral("lblAllImposta");
};

// Computes each goods line's taxable amount and total and the document's total, taxable total and
// tax from the line texts in `texts`, and writes the results back there as amount texts; a line
// whose quantity and unit price are both blank keeps what it shows. Every amount is held as a
// double and each step is computed in extended precision: which values are held decides the last
// digits. The discount and VAT rate are only read, so no rate change rule is ever set off.
//
// Throws ConversionError at the first text that is not a number; everything written before it
// stays written and nothing after it is touched. `written`, when given, receives the name of each
// control written, once, in the order of its first write (also when the run fails), so the window
// can apply exactly those to its controls.
void ComputeLineTotals(FormTexts& texts, const LineTotalsNames& names = {}, QStringList* written = nullptr);

} // namespace tavorin
