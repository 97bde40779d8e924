#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"

namespace tavorin {

// How a goods-line cell answers the keyboard. The invoice and the transport document share these
// rules; a window passes its own GoodsLineRules for what differs between them.
enum class GoodsCellKeys {
    None,        // computed and read-only: no rule of its own
    Amount,      // every key first makes the line's results stale, then only digits, the comma and
                 // Backspace, Delete, Left, Right pass
    Text,        // the general text filter; Enter does nothing
    RateChoice,  // pick-only drop-down; every change of its text makes the line total stale and a
                 // rate that is not blank empties the line's VAT nature
    NaturePicker // Backspace or Delete empty it, Left and Right pass, any other key opens the
                 // VAT-nature picker with the line's caller tag
};

// One column of the 50 goods lines: its key rule and the decimals it is rounded to when left
// (-1: no exit rule).
struct GoodsColumnRule {
    GoodsCellKeys keys;
    int exitDecimals;
};

// The goods-line rules of one window: its eight columns in the order of the stored goods-line
// block (GoodsColumns), and the prefix of the caller tag its VAT-nature fields send to the picker.
struct GoodsLineRules {
    std::array<GoodsColumnRule, GoodsColumns.size()> columns;
    QString natureTagPrefix;

    // "esenz07" in the invoice, "esenz_ddt_07" in the transport document.
    QString natureTag(int line) const;
    // The rule of the column whose controls begin with `controlPrefix` ("txtQuant"); none when no
    // column does.
    const GoodsColumnRule* column(const QString& controlPrefix) const;
};

// The control prefix of column `column` (0..7) of the stored block: "txtQuant", "txtDescBene", ...
QString GoodsControlPrefix(int column);

const GoodsLineRules& InvoiceGoodsLineRules();
const GoodsLineRules& DdtGoodsLineRules();

// The control prefix of the VAT-nature column.
QString VatNaturePrefix();

// What a key in line `line`'s quantity, unit price or discount does before the key is filtered,
// whether it then passes or not: the line's taxable amount and total emptied, the document total
// not computed. The hidden taxable and tax totals keep the last run's texts.
QList<FormWrite> AmountKeyWrites(int line, const LineTotalsNames& names = {});

// The change rule of line `line`'s VAT rate, run for every change of `rate`: the line total
// emptied, the document total not computed, and the VAT nature emptied when the rate is not
// blank (a line has a rate or a nature). The taxable amount does not depend on the rate.
QList<FormWrite> VatRateChangeWrites(int line, const QString& rate, const LineTotalsNames& names = {});

// What a percentage of a document must hold: "deve contenere una percentuale da 0,00 a 100,00 con
// due decimali." (the data check's words, after the field it names).
QString PercentRequirement();

// A discount takes a share of a line's amount, from 0 to 100 %: outside it the line would bill a
// negative amount, or more than its price. The first goods line (1..50) whose discount is a number
// outside that range, with the data check's warning naming the line ("Attenzione: lo sconto della
// linea 03 deve contenere ...") and the discount field to focus, as a refusal; none when every
// discount is blank, in range or no number at all (the totals tell that one). No document is stored
// with it.
std::optional<Refusal> FirstDiscountOutOfRange(const FormTexts& form, const LineTotalsNames& names = {});

// The goods lines (1..50, ascending) that hold anything in any of their eight fields, blanks
// aside: what taking over another document's lines would replace.
std::vector<int> FilledGoodsLines(const FormTexts& form);

} // namespace tavorin
