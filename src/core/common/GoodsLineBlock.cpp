#include "core/common/GoodsLineBlock.h"

#include "core/common/RecordArchive.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

void AppendGoodsLineBlock(RecordLayout& layout)
{
    for (const GoodsColumn& column : GoodsColumns)
        layout.numberedTexts(QLatin1String(column.prefix), GoodsLineCount, column.width);
    for (const char* total : GoodsTotals)
        layout.text(QLatin1String(total), GoodsTotalWidth);
}

const MergeGroup& GoodsLineMergeGroup()
{
    static const MergeGroup group = [] {
        MergeGroup g{QStringLiteral("Righe e totali del documento"), {}, QLatin1String(GoodsTotals.back())};
        RecordLayout block;
        AppendGoodsLineBlock(block);
        for (const FieldSpec& field : block.fields())
            g.fields.push_back(field.name);
        return g;
    }();
    return group;
}

} // namespace tavorin
