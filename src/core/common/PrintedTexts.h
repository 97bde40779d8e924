#pragma once
#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/common/FormTexts.h"

namespace tavorin {

// What the printed documents (the invoice summary, the two sides of the transport document) put
// into their text objects, read from the controls of the window they print.

// A piece of a printed text: a control whose trimmed text goes in, or a fixed text.
struct PrintPiece {
    bool control;
    const char16_t* text;
};
constexpr PrintPiece FromControl(const char16_t* name) { return {true, name}; }
constexpr PrintPiece Fixed(const char16_t* text) { return {false, text}; }

// A text object and the pieces it prints, joined in order. The joined text is not trimmed again,
// so empty parts leave their fixed pieces in place.
struct PrintedObject {
    const char16_t* object;
    std::initializer_list<PrintPiece> pieces;
};

// The controls the objects read, in order (a control read twice is named twice).
void AppendPrintedControls(std::span<const PrintedObject> objects, std::vector<QString>& controls);
// The text of each object, in order.
void AppendPrintedTexts(std::span<const PrintedObject> objects, const FormTexts& form, std::vector<FormWrite>& texts);

// The page of the goods lines: the seven printed columns of the 50 lines (the VAT nature code is
// never printed) and the three document totals. Each object prints the control of its own name,
// trimmed; the totals print the labels lblAllImponibile, lblAllImposta and lblTotFattura. The
// amounts aligned to the right of their cells (unit price, taxable amount, line total and the
// three totals) end in one blank that keeps them off the cell's edge.
const std::vector<QString>& GoodsPageControls();
void AppendGoodsPageTexts(const FormTexts& form, std::vector<FormWrite>& texts);
std::vector<FormWrite> GoodsPageTexts(const FormTexts& form);

// The printed-at line of a print: `lead` + " in data " + the date + " alle ore " + the time
// ("Stampa eseguita in data 05/03/2024 alle ore 09:30:00").
QString PrintedAtText(const QString& lead, const QDateTime& now);

} // namespace tavorin
