#include "core/common/GoodsLineBlock.h"

#include "core/common/RecordLayout.h"

namespace tavorin {

void AppendGoodsLineBlock(RecordLayout& layout)
{
    for (const GoodsColumn& column : GoodsColumns)
        layout.numberedTexts(QLatin1String(column.prefix), GoodsLineCount, column.width);
    for (const char* total : GoodsTotals)
        layout.text(QLatin1String(total), GoodsTotalWidth);
}

QString GoodsLineName(int line) { return QStringLiteral("Riga %1").arg(line); }

} // namespace tavorin
