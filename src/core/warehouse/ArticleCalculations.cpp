#include "core/warehouse/ArticleCalculations.h"

#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleRecord.h"
#include "core/warehouse/StockMovement.h"

#include <utility>

namespace tavorin {

namespace {

const QString ZeroAmount = QStringLiteral("0,00");

QString orDefault(const QString& text, const QString& blank) { return Trim(text).isEmpty() ? blank : text; }

double rateOf(const QString& rate) { return Trim(rate).isEmpty() ? 0 : TextToNumber(rate); }

// The result written in general format, read back, rounded to two decimals, written again and
// completed: the field's text after a calculation.
QString amountText(double value)
{
    return NormalizeTwoDecimals(NumberToText(RoundToDecimals(TextToNumber(NumberToText(value)), 2)));
}

// A worked-out value of the card as its field keeps it, or refused (RequireFitsField).
const QString& fitting(const QString& text, const char* field, const char* what, const char* focus)
{
    return RequireFitsField(text, ArticleRecord::Layout().field(QLatin1String(field)).width, QString::fromUtf8(what),
                            QLatin1String(focus));
}

} // namespace

PriceTexts CalculatePriceWithVat(PriceTexts f)
{
    f.price = orDefault(f.price, ZeroAmount);
    f.priceWithVat = orDefault(f.priceWithVat, ZeroAmount);
    const double rate = rateOf(f.rate);
    const double net = TextToNumber(f.price);
    TextToNumber(f.priceWithVat); // must be a number, though its value is replaced
    const double tax = net * rate / 100;
    f.priceWithVat = fitting(amountText(net + tax), "Prezzo_con_Iva", "il prezzo con IVA", "txtPrezzo_con_Iva");
    return f;
}

PriceTexts SeparateVat(PriceTexts f)
{
    const double rate = rateOf(f.rate);
    f.priceWithVat = orDefault(f.priceWithVat, ZeroAmount);
    const double gross = TextToNumber(f.priceWithVat);
    f.price = fitting(amountText(gross * 100 / (rate + 100)), "Prezzo", "il prezzo", "txtPrezzo");
    return f;
}

StockValueTexts CalculateStockValue(StockValueTexts f, StockValueRounding rounding)
{
    f.cost = orDefault(f.cost, ZeroAmount);
    f.stock = orDefault(f.stock, QStringLiteral("0"));
    f.value = orDefault(f.value, ZeroAmount);
    const double value = TextToNumber(f.cost) * TextToNumber(f.stock);
    f.value = fitting(rounding == StockValueRounding::ThroughText
                          ? amountText(value)
                          : NormalizeTwoDecimals(NumberToText(RoundToDecimals(value, 2))),
                      "Valore", "il valore della merce in giacenza", "txtValore");
    return f;
}

PriceTexts ResetPrices() { return {ZeroAmount, QString(), ZeroAmount}; }

QString CalculatePriceFailedMessage()
{
    return QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e l'aliquota IVA "
                          "prima di premere il pulsante Calcola.");
}

QString SeparateVatFailedMessage()
{
    return QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA inclusa e "
                          "l'aliquota IVA prima di premere il pulsante Scorpora.");
}

StockChange StockChangeOf(const QString& caption)
{
    const QString mode = Trim(caption);
    if (mode == StockChangeCaption(StockChange::Add))
        return StockChange::Add;
    if (mode == StockChangeCaption(StockChange::Subtract))
        return StockChange::Subtract;
    return StockChange::None;
}

QString StockChangeCaption(StockChange change)
{
    switch (change) {
    case StockChange::Add:
        return QStringLiteral("Quantità da aggiungere:");
    case StockChange::Subtract:
        return QStringLiteral("Quantità da sottrarre:");
    case StockChange::None:
        break;
    }
    return QString();
}

QString StockTotal(const QString& stock, const QString& quantity, const QString& total, StockChange change)
{
    const QString before = orDefault(stock, QStringLiteral("0"));
    TextToNumber(before);
    const double amount = TextToNumber(orDefault(quantity, QStringLiteral("0")));
    // The total the card then saves is moved by the stock's one rule, its refusal included.
    const auto moved = [&before](double by) {
        const MovedField total = MoveStock(before, by);
        if (total.refused)
            throw AmountTooLargeError(total.refused->reason, QStringLiteral("txtGiacenza"));
        if (!total.text)
            throw ConversionError(before);
        return *total.text;
    };
    switch (change) {
    case StockChange::Add:
        return moved(amount);
    case StockChange::Subtract:
        return moved(-amount);
    case StockChange::None:
        break;
    }
    return orDefault(total, QStringLiteral("0"));
}

RecordMerge ArticleRecordMerge()
{
    RecordMerge merge{.layout = &ArticleRecord::Layout(),
                      .groups = {},
                      .derived = {QStringLiteral("Valore"), QStringLiteral("Prezzo_con_Iva")},
                      .movements = {QStringLiteral("Giacenza")},
                      .move = MoveStock,
                      .rework = {}};
    merge.rework = [](QByteArray& bytes) -> std::optional<Refusal> {
        ArticleRecord record(bytes);
        const auto t = [&record](const char* field) { return record.text(QLatin1String(field)); };
        try {
            const PriceTexts prices = CalculatePriceWithVat({t("Prezzo"), t("PercIva"), t("Prezzo_con_Iva")});
            const StockValueTexts value = CalculateStockValue({t("Costo"), t("Giacenza"), t("Valore")});
            record.setText(QStringLiteral("Prezzo_con_Iva"), prices.priceWithVat);
            record.setText(QStringLiteral("Valore"), value.value);
        } catch (const ConversionError& e) {
            return Refusal{e.message()};
        } catch (const AmountTooLargeError& e) {
            return e.refusal();
        }
        bytes = record.bytes();
        return std::nullopt;
    };
    return merge;
}

StoredArticleNumbers StoreArticleNumbers(FormTexts& card, const QByteArray& shown)
{
    using Outcome = StoredArticleNumbers::Outcome;
    // Every number is read before anything changes: a text no exit rule passed (set by code) is
    // told naming its field, the card as it was. The rate is the price calculation's to tell.
    for (const char* control : {"txtGiacenza", "txtSottoscorta", "txtCosto", "txtValore", "txtPrezzo",
                                "txtPrezzo_con_Iva"}) {
        double number = 0;
        if (const QString text = Trim(card.get(QLatin1String(control)));
            !text.isEmpty() && !TryTextToNumber(text, &number))
            return {.outcome = Outcome::Unreadable, .field = QLatin1String(control), .message = QString()};
    }
    const std::pair<const char*, const char*> blanks[] = {
        {"txtGiacenza", "0"}, {"txtSottoscorta", "0"}, {"txtCosto", "0,00"},
        {"txtValore", "0,00"}, {"txtPrezzo", "0,00"}, {"txtPrezzo_con_Iva", "0,00"},
    };
    FormTexts stored = card;
    for (const auto& [control, blank] : blanks)
        if (Trim(stored.get(QLatin1String(control))).isEmpty())
            stored.set(QLatin1String(control), QLatin1String(blank));
    struct Counted {
        const char* control;
        const char* field;
        QString (*round)(double);
        QString refused;
    };
    const Counted counted[] = {
        {.control = "txtGiacenza", .field = "Giacenza", .round = QuantityText, .refused = StockTooLargeMessage()},
        {.control = "txtSottoscorta",
         .field = "Sottoscorta",
         .round = [](double n) { return NumberToText(RoundToDecimals(n, 0)); },
         .refused = ValueTooLargeMessage(QStringLiteral("l'avviso sottoscorta"))},
    };
    for (const Counted& c : counted) {
        const QString text = Trim(stored.get(QLatin1String(c.control)));
        if (shown.size() == ArticleRecordSize && text == Trim(ArticleRecord(shown).text(QLatin1String(c.field)))) {
            stored.set(QLatin1String(c.control), ArticleRecord(shown).text(QLatin1String(c.field)));
            continue; // untouched: as the record holds it
        }
        const QString round = c.round(TextToNumber(text));
        if (!FitsAmountField(round, ArticleRecord::Layout().field(QLatin1String(c.field)).width))
            return {.outcome = Outcome::TooLarge, .field = QLatin1String(c.control), .message = c.refused};
        stored.set(QLatin1String(c.control), round);
    }
    card = stored;
    return {};
}

} // namespace tavorin
