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
};

inline constexpr int GoodsLineCount = 50;

// In stored order: quantity, description, unit price, discount percent, taxable amount, VAT rate,
// VAT nature code, line total.
inline constexpr std::array<GoodsColumn, 8> GoodsColumns{{
    {"Quant", 8},
    {"DescBene", 250},
    {"PrezzoUni", 15},
    {"PercSconto", 8},
    {"Imponibile", 15},
    {"PercIva", 5},
    {"Esenz", 2},
    {"PrezzoTot", 15},
}};

// The totals follow the columns; their fields bear the names of the labels that show them.
inline constexpr std::array<const char*, 3> GoodsTotals{{"lblAllImponibile", "lblAllImposta", "lblTotFattura"}};
inline constexpr int GoodsTotalWidth = 15;

inline constexpr int GoodsLineBlockSize = 16348;

// Appends the 403 fields of the block after the layout's last field.
void AppendGoodsLineBlock(RecordLayout& layout);

// How the question names goods line `line` (1..50).
QString GoodsLineName(int line);

} // namespace tavorin
