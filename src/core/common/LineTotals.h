#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "core/common/FormTexts.h"
#include "core/common/Numbers.h"
#include "core/common/Refusal.h"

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

// Whether an amount text fits a stored amount field of `width` characters as the window shows it:
// digits, at most one comma and a leading minus only, so no exponent and nothing cut.
bool FitsAmountField(const QString& text, int width);

// The one rule for every number the program works out, or reads from a file a hand may have
// edited, and puts into a stored field: it fits the field as shown (FitsAmountField), or it is
// refused before anything is written: the refusal returned, with a warning naming the field
// (`what`, as the clerk reads it: "la giacenza", "il capitale sociale") and `focus`, the control to
// go back to. None when it fits.
std::optional<Refusal> RequireFitsField(const QString& text, int width, const QString& what,
                                        const QString& focus = QString());
QString ValueTooLargeMessage(const QString& what);
// Whether a typed amount, as its field's exit rule completed it ("2" gives "2,00"), is stored as
// shown in a field of `width`: blank, or no longer than the field and not in exponent form. A text
// that is no number at all is left to the data checks. A save that finds one that is not refuses.
bool AmountKeptAsShown(const QString& text, int width);

// Computes each goods line's taxable amount and total and the document's total, taxable total and
// tax from the line texts in `texts`, and writes the results back there as amount texts; a line
// whose quantity and unit price are both blank keeps what it shows. Every amount is held as a
// double and each step is computed in extended precision: which values are held decides the last
// digits. The discount and VAT rate are only read, so no rate change rule is ever set off.
//
// Returns a refusal at the first text that is not a number (UnreadableNumberRefusal, naming the
// cell by GoodsCellCaption, the cell to focus); everything written before it stays written and
// nothing after it is touched. Returns a refusal too, with the same partial result, when a line's
// amounts or the document totals would not fit the stored amount field or would need an exponent:
// the refused line (or the three totals) keeps what it showed, defaults included, so the record
// never holds a cut amount; the line's quantity is the field to focus, none for the totals.
// `written`, when given, receives the name of each control written, once, in the order of its
// first write (also when the run is refused), so the window can apply exactly those to its controls.
std::optional<Refusal> ComputeLineTotals(FormTexts& texts, const LineTotalsNames& names = {},
                                         QStringList* written = nullptr);

} // namespace tavorin
