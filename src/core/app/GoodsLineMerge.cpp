#include "core/app/GoodsLineMerge.h"

#include "core/common/FixedText.h"
#include "core/common/FormTexts.h"
#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

void AddGoodsLineMerge(RecordMerge& merge)
{
    // The columns the clerk fills, and the ones the totals work out from them.
    const auto workedOut = [](const GoodsColumn& column) {
        return QLatin1String(column.prefix) == QLatin1String("Imponibile") ||
               QLatin1String(column.prefix) == QLatin1String("PrezzoTot");
    };
    for (int line = 1; line <= GoodsLineCount; ++line) {
        MergeGroup group{GoodsLineName(line), {}, {}};
        for (const GoodsColumn& column : GoodsColumns) {
            const QString field = FormTexts::line(QLatin1String(column.prefix), line);
            if (workedOut(column))
                merge.derived.push_back(field);
            else
                group.fields.push_back(field);
        }
        for (const char* told : {"Quant", "DescBene", "PrezzoTot"})
            group.told.push_back(FormTexts::line(QLatin1String(told), line));
        merge.groups.push_back(std::move(group));
    }
    for (const char* total : GoodsTotals)
        merge.derived.push_back(QLatin1String(total));

    const RecordLayout* layout = merge.layout;
    merge.rework = [layout, before = merge.rework](QByteArray& record) -> std::optional<Refusal> {
        if (before)
            if (std::optional<Refusal> refused = before(record))
                return refused;
        // The totals read the texts by their controls' names: "txt" + field for a line's column,
        // the totals' own names.
        const auto control = [](const QString& field) {
            return field.startsWith(QLatin1String("lbl")) ? field : QStringLiteral("txt") + field;
        };
        RecordLayout block;
        AppendGoodsLineBlock(block);
        FormTexts texts;
        for (const FieldSpec& field : block.fields())
            texts.set(control(field.name), FieldText(record.constData(), layout->field(field.name)));
        // A cell the merged record holds that is no number is refused naming it, as the grid names it.
        if (std::optional<Refusal> refused = ComputeLineTotals(texts))
            return refused;
        for (const FieldSpec& field : block.fields()) {
            const FieldSpec& stored = layout->field(field.name);
            WriteFixedText(record.data() + stored.offset, stored.width, texts.get(control(field.name)));
        }
        return std::nullopt;
    };
}

} // namespace tavorin
