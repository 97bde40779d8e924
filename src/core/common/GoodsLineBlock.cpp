/*
 * Lays the goods-line table out as record fields and turns a cell's name back into words by
 * matching it against that same table.
 */
#include "core/common/GoodsLineBlock.h"

#include "core/common/RecordLayout.h"
#include "core/common/Text.h"

namespace tavorin {

void AppendGoodsLineBlock(RecordLayout& layout)
{
    for (const GoodsColumn& column : GoodsColumns)
        layout.numberedTexts(QLatin1String(column.prefix), GoodsLineCount, column.width);
    for (const char* total : GoodsTotals)
        layout.text(QLatin1String(total), GoodsTotalWidth);
}

QString GoodsLineName(int line) { return QStringLiteral("Riga %1").arg(line); }

QString GoodsCellCaption(const QString& control)
{
    const QString field = control.startsWith(QLatin1String("txt")) ? control.mid(3) : control;
    for (const GoodsColumn& column : GoodsColumns) {
        const QString prefix = QLatin1String(column.prefix);
        bool number = false;
        const int line = field.mid(prefix.size()).toInt(&number);
        if (field.size() == prefix.size() + 2 && field.startsWith(prefix) && number && line >= 1 && line <= GoodsLineCount)
            return QStringLiteral("%1 della linea %2").arg(CaptionInSentence(QString::fromUtf16(column.caption))).arg(line);
    }
    return control;
}

} // namespace tavorin
