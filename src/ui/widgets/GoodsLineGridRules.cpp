/*
 * Ties the goods grid's cells to their column rules and carries texts between the controls and the
 * by-name form texts the totals are computed on. ApplyGoodsLineRules walks the columns and binds
 * each ruled cell; the amount and rate handlers write through WriteGoodsLineControls. A
 * calculation reads the cells and totals into a copy, computes on it and writes back just the
 * names the computation reports. Key rules add up on a widget, so binding the same grid twice
 * would run them twice for each key.
 */
#include "ui/widgets/GoodsLineGridRules.h"

#include "ui/widgets/Commands.h"

#include "ui/platform/Platform.h"

#include "core/common/GoodsLineRules.h"
#include "core/common/KeyFilters.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/Refusals.h"

#include <QLabel>
#include <QPointer>

namespace tavorin {

namespace {

// The search goes down through all descendants, so cells inside the pages are found too; a name
// without a control gives null.
QWidget* controlOf(const GoodsLineGrid& grid, const QString& name)
{
    return grid.findChild<QWidget*>(name);
}

QList<QLabel*> totalLabels(const GoodsLineGrid& grid)
{
    return {grid.totalLabel(), grid.taxableTotalLabel(), grid.taxTotalLabel()};
}

void bindAmount(GoodsLineGrid& grid, LineEdit* cell, int line, int decimals)
{
    // The rule is kept with the cell, so it checks that the grid still exists before writing to
    // it.
    QPointer<GoodsLineGrid> owner(&grid);
    // Every key that reaches the field makes the line's results stale, before it is filtered.
    AddKeyRule(cell, [owner, line](KeyPress&) {
        if (owner)
            guarded([&] { WriteGoodsLineControls(*owner, AmountKeyWrites(line)); });
    });
    // Must come after the rule above: a dropped key ends the run, so behind this filter that rule
    // would miss the keys the filter refuses.
    UseAmountKeyFilter(cell);
    OnNumberFieldExit(cell, [decimals](const QString& text) { return AmountFieldExit(text, decimals, QString()); });
}

void bindRate(GoodsLineGrid& grid, ComboEdit* rate, int line)
{
    PickOnlyCombo(rate);
    // The rate is read when the signal arrives, so the writes follow the text the drop-down shows
    // by then.
    OnSignal(
        rate, &ComboEdit::changed, &grid,
        [&grid, rate, line] { WriteGoodsLineControls(grid, VatRateChangeWrites(line, rate->text())); },
        FocusedField::KeptAsTyped);
}

void bindNature(GoodsLineGrid& grid, LineEdit* nature, const QString& tag, const VatNaturePickerOpener& open)
{
    QPointer<GoodsLineGrid> owner(&grid);
    // The field is read-only: the key itself changes nothing, whatever the rule does.
    AddKeyRule(nature, [owner, nature, tag, open](KeyPress& key) {
        switch (ChoiceFieldKeyAction(ChoiceFieldKind::CodeList, key.key)) {
        case ChoiceKeyAction::Clear:
            // Read-only stops the user's typing, not setText, so clearing works here.
            nature->setText(QString());
            break;
        case ChoiceKeyAction::Open:
            // Calling an empty std::function throws, so without an opener the key does nothing.
            if (owner && open)
                guarded([&] { open(owner->window(), tag); });
            break;
        case ChoiceKeyAction::Pass:
            break;
        }
    });
}

} // namespace

void ApplyGoodsLineRules(GoodsLineGrid& grid, const GoodsLineRules& rules, VatNaturePickerOpener openNaturePicker)
{
    for (const GoodsLineGrid::ColumnSpec& spec : GoodsLineGrid::Columns()) {
        const GoodsColumnRule* rule = rules.column(QString::fromLatin1(spec.prefix));
        if (!rule)
            continue;
        for (int line = 1; line <= GoodsLineGrid::LineCount; ++line) {
            switch (rule->keys) {
            case GoodsCellKeys::None:
                break;
            case GoodsCellKeys::Amount:
                bindAmount(grid, grid.edit(spec.column, line), line, rule->exitDecimals);
                break;
            case GoodsCellKeys::Text:
                // IgnoreEnter puts its rule in the list that runs first, so Enter is dropped
                // before the text filter whatever the order of these two calls.
                IgnoreEnter(grid.edit(spec.column, line));
                UseTextKeyFilter(grid.edit(spec.column, line));
                break;
            case GoodsCellKeys::RateChoice:
                bindRate(grid, grid.rate(line), line);
                break;
            case GoodsCellKeys::NaturePicker:
                bindNature(grid, grid.edit(spec.column, line), rules.natureTag(line), openNaturePicker);
                break;
            }
        }
    }
}

FormTexts GoodsLineTexts(const GoodsLineGrid& grid)
{
    // A cell that yields no text is entered as empty, so 8 x 50 cells and 3 totals give 403
    // entries whatever is filled in.
    FormTexts texts;
    for (const GoodsLineGrid::ColumnSpec& spec : GoodsLineGrid::Columns())
        for (int line = 1; line <= GoodsLineGrid::LineCount; ++line)
            texts.set(GoodsLineGrid::cellName(spec.column, line), TextOf(grid.cell(spec.column, line)).value_or(QString()));
    for (const QLabel* label : totalLabels(grid))
        texts.set(label->objectName(), label->text());
    return texts;
}

void WriteGoodsLineControls(GoodsLineGrid& grid, const QList<FormWrite>& writes)
{
    for (const FormWrite& write : writes)
        if (QWidget* control = controlOf(grid, write.control))
            SetTextOf(control, write.text);
}

std::optional<Refusal> CalculateGoodsLineTotals(GoodsLineGrid& grid)
{
    FormTexts texts = GoodsLineTexts(grid);
    QStringList written;
    // What was worked out before a refusal is shown too.
    const std::optional<Refusal> refused = ComputeLineTotals(texts, {}, &written);
    QList<FormWrite> writes;
    // The texts come from the copy after the computation has changed it; cells it does not report
    // are not written.
    for (const QString& name : written)
        writes.append({name, texts.get(name)});
    WriteGoodsLineControls(grid, writes);
    return refused;
}

bool CalculateGoodsLineTotalsOrWarn(GoodsLineGrid& grid)
{
    // The results worked out before a refusal are already in the controls when the warning
    // appears.
    const std::optional<Refusal> refused = CalculateGoodsLineTotals(grid);
    if (refused)
        TellRefusal(grid.window(), *refused);
    return !refused;
}

} // namespace tavorin
