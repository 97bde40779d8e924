#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>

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

// Computes each goods line's taxable amount and total and the document's total, taxable total and
// tax from the line texts in `texts`, and writes the results back there as amount texts; a line
// whose quantity and unit price are both blank keeps what it shows. Every amount is held as a
// double and each step is computed in extended precision: which values are held decides the last
// digits. The discount and VAT rate are only read, so no rate change rule is ever set off.
//
// Throws UnreadableFieldError (a ConversionError naming its control) at the first text that is not
// a number; everything written before it
// stays written and nothing after it is touched. Throws AmountTooLargeError, with the same partial
// result, when a line's amounts or the document totals would not fit the stored amount field or
// would need an exponent: the refused line (or the three totals) keeps what it showed, defaults
// included, so the record never holds a cut amount. `written`, when given, receives the name of each
// control written, once, in the order of its first write (also when the run fails), so the window
// can apply exactly those to its controls.
class UnreadableFieldError : public ConversionError {
public:
    UnreadableFieldError(const QString& field, const QString& text)
        : ConversionError(text)
        , m_field(field)
    {
    }
    QString field() const { return m_field; } // the control whose text is no number

private:
    QString m_field;
};

class AmountTooLargeError : public std::runtime_error {
public:
    AmountTooLargeError(const QString& message, const QString& focus);
    QString message() const { return m_refusal.reason; }
    // The refusal as the clerk is told it: a value that would not fit, no failure of a file.
    const Refusal& refusal() const { return m_refusal; }
    QString focus() const { return m_focus; } // the quantity of the refused line; empty for the totals

private:
    Refusal m_refusal;
    QString m_focus;
};

// Whether an amount text fits a stored amount field of `width` characters as the window shows it:
// digits, at most one comma and a leading minus only, so no exponent and nothing cut.
bool FitsAmountField(const QString& text, int width);

// The one rule for every number the program works out, or reads from a file a hand may have
// edited, and puts into a stored field: it fits the field as shown (FitsAmountField), or it is
// refused before anything is written, with a warning naming the field (`what`, as the clerk reads
// it: "la giacenza", "il capitale sociale") and `focus`, the control to go back to. Returns `text`.
const QString& RequireFitsField(const QString& text, int width, const QString& what, const QString& focus = QString());
QString ValueTooLargeMessage(const QString& what);
// Whether a typed amount, as its field's exit rule completed it ("2" gives "2,00"), is stored as
// shown in a field of `width`: blank, or no longer than the field and not in exponent form. A text
// that is no number at all is left to the data checks. A save that finds one that is not refuses.
bool AmountKeptAsShown(const QString& text, int width);

void ComputeLineTotals(FormTexts& texts, const LineTotalsNames& names = {}, QStringList* written = nullptr);

} // namespace tavorin
