#pragma once
#include <QString>
#include <array>

namespace tavorin {

class RecordLayout;

// The goods lines of an invoice or transport document as stored: 50 lines of eight columns, kept
// column by column (all 50 quantities, then all 50 descriptions, ...), then the three document
// totals. Both record types carry the block with this exact layout.
struct GoodsColumn {
    const char* prefix; // the field of line n is prefix + two-digit n ("Quant07"); its edit is "txt" + field
    int width;
    const char16_t* caption; // over the column on screen
};

inline constexpr int GoodsLineCount = 50;

// In stored order: quantity, description, unit price, discount percent, taxable amount, VAT rate,
// VAT nature code, line total.
inline constexpr std::array<GoodsColumn, 8> GoodsColumns{{
    {"Quant", 8, u"Quant."},
    {"DescBene", 250, u"Descrizione bene o servizio:"},
    {"PrezzoUni", 15, u"Prezzo unitario:"},
    {"PercSconto", 8, u"% Sc."},
    {"Imponibile", 15, u"Imponibile:"},
    {"PercIva", 5, u"% IVA:"},
    {"Esenz", 2, u"Esenz."},
    {"PrezzoTot", 15, u"Prezzo totale:"},
}};

// The totals follow the columns; their fields bear the names of the labels that show them.
inline constexpr std::array<const char*, 3> GoodsTotals{{"lblAllImponibile", "lblAllImposta", "lblTotFattura"}};
inline constexpr int GoodsTotalWidth = 15;

inline constexpr int GoodsLineBlockSize = 16348;

// Appends the 403 fields of the block after the layout's last field.
void AppendGoodsLineBlock(RecordLayout& layout);

// How the question names goods line `line` (1..50).
QString GoodsLineName(int line);

// A goods cell as the clerk knows it: the caption over its column and its line ("Quant. della
// linea 3"), for its edit's name ("txtQuant03") or its field's ("Quant03"); the name as it comes
// for any other. The grid names its cells so (FieldCaption), and a refusal of a cell a record
// holds, where no window is at hand, the same.
QString GoodsCellCaption(const QString& control);

} // namespace tavorin
