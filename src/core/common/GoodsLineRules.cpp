#include "core/common/GoodsLineRules.h"

#include "core/common/Numbers.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

const QString kNotComputed = QStringLiteral("---");

// Quantity and discount are kept to 2 decimals, the unit price to 4, in both windows.
// In the order of GoodsColumns.
constexpr std::array<GoodsColumnRule, GoodsColumns.size()> kColumns{{
    {GoodsCellKeys::Amount, 2},       // quantity
    {GoodsCellKeys::Text, -1},        // description
    {GoodsCellKeys::Amount, 4},       // unit price
    {GoodsCellKeys::Amount, 2},       // discount percent
    {GoodsCellKeys::None, -1},        // taxable amount
    {GoodsCellKeys::RateChoice, -1},  // VAT rate
    {GoodsCellKeys::NaturePicker, -1},// VAT nature
    {GoodsCellKeys::None, -1},        // line total
}};

} // namespace

QString GoodsLineRules::natureTag(int line) const { return natureTagPrefix + LineSuffix(line); }

const GoodsColumnRule* GoodsLineRules::column(const QString& controlPrefix) const
{
    // The index that matches in GoodsColumns picks the rule, so both tables must keep one order.
    // The match is exact: "txtQuant" finds a rule, "txtQuant07" does not.
    for (size_t c = 0; c < columns.size(); ++c)
        if (controlPrefix == GoodsControlPrefix(int(c)))
            return &columns[c];
    return nullptr;
}

QString GoodsControlPrefix(int column)
{
    return QStringLiteral("txt") + QLatin1String(GoodsColumns[size_t(column)].prefix);
}

const GoodsLineRules& InvoiceGoodsLineRules()
{
    // Built at the first call and kept until the program ends, so a rule pointer taken from
    // column() stays valid too.
    static const GoodsLineRules rules{kColumns, QStringLiteral("esenz")};
    return rules;
}

const GoodsLineRules& DdtGoodsLineRules()
{
    static const GoodsLineRules rules{kColumns, QStringLiteral("esenz_ddt_")};
    return rules;
}

// Counted from 0, column 6 is "Esenz"; the number must follow if GoodsColumns is reordered.
QString VatNaturePrefix() { return GoodsControlPrefix(6); }

QList<FormWrite> AmountKeyWrites(int line, const LineTotalsNames& names)
{
    return {{FormTexts::line(names.taxable, line), QString()},
            {FormTexts::line(names.lineTotal, line), QString()},
            {names.documentTotal, kNotComputed}};
}

QList<FormWrite> VatRateChangeWrites(int line, const QString& rate, const LineTotalsNames& names)
{
    QList<FormWrite> writes{{FormTexts::line(names.lineTotal, line), QString()}, {names.documentTotal, kNotComputed}};
    // A rate of "22" gives three writes; a blank one gives two and leaves the nature in place.
    if (!Trim(rate).isEmpty())
        writes.append({FormTexts::line(VatNaturePrefix(), line), QString()});
    return writes;
}

QString PercentRequirement()
{
    return QStringLiteral("deve contenere una percentuale da 0,00 a 100,00 con due decimali.");
}

std::optional<Refusal> FirstDiscountOutOfRange(const FormTexts& form, const LineTotalsNames& names)
{
    for (int line = 1; line <= GoodsLineCount; ++line) {
        const QString discount = Trim(form.get(names.discount, line));
        double value = 0;
        // The number is compared only once the text has parsed. Both bounds are allowed: 0 and 100
        // pass, 100.5 is refused.
        if (discount.isEmpty() || !TryTextToNumber(discount, &value) || (value >= 0 && value <= 100))
            continue;
        return Refusal{QStringLiteral("Attenzione: lo sconto della linea ") + LineSuffix(line) + QLatin1Char(' ')
                           + PercentRequirement(),
                       FormTexts::line(names.discount, line)};
    }
    return std::nullopt;
}

std::vector<int> FilledGoodsLines(const FormTexts& form)
{
    std::vector<int> filled;
    for (int line = 1; line <= GoodsLineCount; ++line) {
        for (const GoodsColumn& column : GoodsColumns) {
            if (!Trim(form.get(QStringLiteral("txt") + QLatin1String(column.prefix) + LineSuffix(line))).isEmpty()) {
                filled.push_back(line);
                // One filled cell is enough; stopping here lists the line once.
                break;
            }
        }
    }
    return filled;
}

} // namespace tavorin
