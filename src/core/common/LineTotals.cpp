#include "core/common/LineTotals.h"

#include "core/common/GoodsLineBlock.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"

#include <cmath>

namespace tavorin {

namespace {

constexpr int kLines = 50;
constexpr int kLineDecimals = 4;
constexpr int kTotalDecimals = 2;
// The width of every stored amount of the goods-line block (taxable amount, line total, totals).
constexpr int kAmountWidth = 15;

// The text an amount write-back leaves: the value written, read back, rounded and completed; the
// rounding goes by the 15-digit text, not by the value computed before it.
QString roundedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString(); // fits no field
    const double shown = static_cast<double>(TextToExtended(NumberToText(value)));
    return NormalizeTwoDecimals(NumberToText(RoundToDecimals(shown, decimals)));
}

// Reads and writes the texts as the window's controls would hold them: each step sees what the
// steps before it wrote. The first text no number can be read from is kept as the run's refusal.
class Controls {
public:
    Controls(FormTexts& texts, QStringList* written) : m_texts(texts), m_written(written) {}

    QString get(const QString& name) const { return m_texts.get(name); }
    bool blank(const QString& name) const { return Trim(get(name)).isEmpty(); }

    void set(const QString& name, const QString& text)
    {
        m_texts.set(name, text);
        if (m_written && !m_written->contains(name))
            m_written->append(name);
    }

    // A value read from a control's text, as it enters the next operation (not yet held); none,
    // the refusal naming the control kept, when the text is no number.
    std::optional<long double> read(const QString& name) { return named(name, get(name)); }
    std::optional<long double> readTrimmed(const QString& name) { return named(name, Trim(get(name))); }

    std::optional<Refusal> refusal;

private:
    std::optional<long double> named(const QString& name, const QString& text)
    {
        long double value = 0;
        if (TryTextToExtended(text, &value))
            return value;
        refusal = UnreadableNumberRefusal(GoodsCellCaption(name), text, name);
        return std::nullopt;
    }

    FormTexts& m_texts;
    QStringList* m_written;
};

// Puts back the texts a refused computation had written, so what the window shows is what it
// showed before: never an amount cut to its field.
class Undo {
public:
    Undo(Controls& c, QStringList names) : m_c(c), m_names(std::move(names))
    {
        for (const QString& name : m_names)
            m_before.append(m_c.get(name));
    }
    Refusal refuse(const QString& message, const QString& focus)
    {
        for (qsizetype i = 0; i < m_names.size(); ++i) {
            if (m_c.get(m_names[i]) != m_before[i])
                m_c.set(m_names[i], m_before[i]);
        }
        return Refusal{message, focus};
    }

private:
    Controls& m_c;
    QStringList m_names;
    QStringList m_before;
};

std::optional<Refusal> computeLine(Controls& c, const LineTotalsNames& names, int line)
{
    const QString quantity = FormTexts::line(names.quantity, line);
    const QString unitPrice = FormTexts::line(names.unitPrice, line);
    if (c.blank(quantity) && c.blank(unitPrice))
        return std::nullopt;
    const QString taxableName = FormTexts::line(names.taxable, line);
    const QString totalName = FormTexts::line(names.lineTotal, line);
    Undo undo(c, {quantity, unitPrice, taxableName, totalName});
    const auto writeFitting = [&](const QString& name, double value) -> std::optional<Refusal> {
        const QString text = roundedText(value, kLineDecimals);
        if (!FitsAmountField(text, kAmountWidth))
            return undo.refuse(QStringLiteral("Attenzione: l'importo della linea %1 è troppo grande per essere registrato."
                                              "\n\r\n\rRidurre la quantità o il prezzo unitario.")
                                   .arg(LineSuffix(line)),
                               quantity);
        c.set(name, text);
        return std::nullopt;
    };

    // The conversions run in this order, so a bad text fails at the same point every time; all of
    // them before the line is written, so that a text no number can be read from leaves the line
    // as it was (a blank quantity or price is shown as the number it counts as only once the line
    // is worked out).
    const QString discountName = FormTexts::line(names.discount, line);
    const QString rateName = FormTexts::line(names.vatRate, line);
    const std::optional<long double> discount = c.blank(discountName) ? 0.0L : c.readTrimmed(discountName);
    if (!discount)
        return c.refusal;
    const std::optional<long double> price = c.blank(unitPrice) ? 0.0L : c.readTrimmed(unitPrice);
    if (!price)
        return c.refusal;
    const std::optional<long double> count = c.blank(quantity) ? 1.0L : c.readTrimmed(quantity);
    if (!count)
        return c.refusal;
    const std::optional<long double> rateRead = c.blank(rateName) ? 0.0L : c.readTrimmed(rateName);
    if (!rateRead)
        return c.refusal;
    const double rate = static_cast<double>(*rateRead);

    if (c.blank(quantity))
        c.set(quantity, QStringLiteral("1,00"));
    if (c.blank(unitPrice))
        c.set(unitPrice, QStringLiteral("0,00"));

    const double gross = static_cast<double>(*price * *count);
    const double cut = static_cast<double>(static_cast<long double>(gross) * static_cast<double>(*discount) / 100.0L);
    const double net = static_cast<double>(static_cast<long double>(gross) - cut);
    if (std::optional<Refusal> refused = writeFitting(taxableName, net))
        return refused;

    // The tax comes from the unrounded net, not from the taxable text just written.
    const double vat = static_cast<double>(static_cast<long double>(net) * rate / 100.0L);
    const double total = static_cast<double>(static_cast<long double>(net) + vat);
    return writeFitting(totalName, total);
}

std::optional<Refusal> computeDocument(Controls& c, const LineTotalsNames& names)
{
    Undo undo(c, {names.documentTotal, names.taxableTotal, names.taxTotal});
    double lineTotals[kLines];
    for (int line = 1; line <= kLines; ++line) {
        const QString name = FormTexts::line(names.lineTotal, line);
        const std::optional<long double> total = c.blank(name) ? 0.0L : c.read(name);
        if (!total)
            return c.refusal;
        lineTotals[line - 1] = static_cast<double>(*total);
    }
    // Summed in groups of ten, the running sum held after each group.
    double sum = 0.0;
    for (int group = 0; group < kLines; group += 10) {
        long double running = sum;
        for (int line = group; line < group + 10; ++line)
            running += lineTotals[line];
        sum = static_cast<double>(running);
    }
    c.set(names.documentTotal, NumberToText(sum));

    double taxable = 0.0;
    for (int line = 1; line <= kLines; ++line) {
        const QString name = FormTexts::line(names.taxable, line);
        if (c.blank(name))
            continue;
        const std::optional<long double> amount = c.read(name);
        if (!amount)
            return c.refusal;
        taxable = line == 1 ? static_cast<double>(*amount) : static_cast<double>(*amount + taxable);
    }
    c.set(names.taxableTotal, NumberToText(taxable));

    // The tax is the unrounded total as written, less the unrounded taxable sum; the texts read
    // here are the run's own numbers.
    const double tax = static_cast<double>(TextToExtended(c.get(names.documentTotal)) - taxable);
    c.set(names.taxTotal, NumberToText(tax));

    // Each label is rounded on its own, so the three need not add up.
    for (const QString& label : {names.taxableTotal, names.taxTotal, names.documentTotal}) {
        const QString text = roundedText(static_cast<double>(TextToExtended(c.get(label))), kTotalDecimals);
        if (!FitsAmountField(text, kAmountWidth))
            return undo.refuse(QStringLiteral("Attenzione: il totale del documento è troppo grande per essere registrato."
                                              "\n\r\n\rRidurre gli importi delle linee."),
                               QString());
        c.set(label, text);
    }
    return std::nullopt;
}

} // namespace

bool FitsAmountField(const QString& text, int width)
{
    if (text.isEmpty() || text.size() > width)
        return false;
    int commas = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char(','))
            ++commas;
        else if (!(ch.isDigit() && ch.unicode() < 128) && !(ch == QLatin1Char('-') && i == 0))
            return false;
    }
    return commas <= 1;
}

QString ValueTooLargeMessage(const QString& what)
{
    return QStringLiteral("Attenzione: il valore indicato per %1 è troppo grande per essere registrato.\n\r\n\r"
                          "Indicare un valore più piccolo.")
        .arg(what);
}

bool AmountKeptAsShown(const QString& text, int width)
{
    const QString amount = Trim(text);
    double value = 0;
    const bool exponent = amount.contains(QLatin1Char('E'), Qt::CaseInsensitive) && TryTextToNumber(amount, &value);
    return amount.size() <= width && !exponent;
}

std::optional<Refusal> RequireFitsField(const QString& text, int width, const QString& what, const QString& focus)
{
    if (!FitsAmountField(Trim(text), width))
        return Refusal{ValueTooLargeMessage(what), focus};
    return std::nullopt;
}

std::optional<Refusal> ComputeLineTotals(FormTexts& texts, const LineTotalsNames& names, QStringList* written)
{
    Controls controls(texts, written);
    for (int line = 1; line <= kLines; ++line)
        if (std::optional<Refusal> refused = computeLine(controls, names, line))
            return refused;
    return computeDocument(controls, names);
}

} // namespace tavorin
