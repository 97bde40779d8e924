/*
 * Works out the number texts of an article card: prices with and without VAT, the value of the
 * stock, the stock after a movement, and the form in which the card's numbers are stored. Each
 * calculation takes texts and gives back texts with an optional refusal, so the caller has
 * something to show in either case. The record merge reworks its two derived fields through the
 * same price and stock value calculations, and both reach the record's layout for the width a
 * result may take.
 */
#include "core/warehouse/ArticleCalculations.h"

#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleRecord.h"
#include "core/warehouse/StockMovement.h"

#include <utility>

#include <algorithm>

namespace tavorin {

namespace {

const QString ZeroAmount = QStringLiteral("0,00");

// The text comes back untrimmed when it is not blank; trimming serves only for the test.
QString orDefault(const QString& text, const QString& blank) { return Trim(text).isEmpty() ? blank : text; }

// A blank rate counts as 0 but its text is left blank, unlike the amounts, which are filled with
// "0,00".
double rateOf(const QString& rate) { return Trim(rate).isEmpty() ? 0 : TextToNumber(rate); }

// The result written in general format, read back, rounded to two decimals, written again and
// completed: the field's text after a calculation.
QString amountText(double value)
{
    // Digits the written text does not carry are gone before the rounding, so the two decimals
    // come from the number as it would be read and not from the raw product or quotient.
    return NormalizeTwoDecimals(NumberToText(RoundToDecimals(TextToNumber(NumberToText(value)), 2)));
}

// The refusal of a worked-out value of the card its field would not keep (RequireFitsField).
std::optional<Refusal> unfitting(const QString& text, const char* field, const char* what, const char* focus)
{
    // The limit is the field's width in the record layout, so `field` must be a name the layout
    // knows, while `focus` is the name of a control.
    return RequireFitsField(text, ArticleRecord::Layout().field(QLatin1String(field)).width, QString::fromUtf8(what),
                            QLatin1String(focus));
}

// Whether every text is blank or a number.
bool readable(std::initializer_list<QString> texts)
{
    return std::all_of(texts.begin(), texts.end(), BlankOrNumber);
}

} // namespace

// The two refusals give back different texts: an unreadable number returns the reset prices, a
// result too wide for its field returns the texts as they came.
OrRefusal<PriceTexts> CalculatePriceWithVat(PriceTexts f)
{
    // Copied before the blanks are filled, so a refusal for width gives back a blank price as
    // blank and not as "0,00".
    const PriceTexts before = f;
    f.price = orDefault(f.price, ZeroAmount);
    f.priceWithVat = orDefault(f.priceWithVat, ZeroAmount);
    // The price with VAT must be a number, though its value is replaced.
    if (!readable({f.rate, f.price, f.priceWithVat}))
        return {ResetPrices(), Refusal{CalculatePriceFailedMessage(), QStringLiteral("txtPrezzo_con_Iva")}};
    const double rate = rateOf(f.rate);
    const double net = TextToNumber(f.price);
    // The rate is a percentage: a net price of 100 at 22 gives a tax of 22 and the text "122,00".
    // A blank rate gives no tax, and both prices are the same.
    const double tax = net * rate / 100;
    f.priceWithVat = amountText(net + tax);
    if (std::optional<Refusal> refused = unfitting(f.priceWithVat, "Prezzo_con_Iva", "il prezzo con IVA", "txtPrezzo_con_Iva"))
        return {before, refused};
    return {f, std::nullopt};
}

OrRefusal<PriceTexts> SeparateVat(PriceTexts f)
{
    const PriceTexts before = f;
    f.priceWithVat = orDefault(f.priceWithVat, ZeroAmount);
    // The old net price is not tested, since it is replaced without being read; text that is no
    // number there does not stop the calculation.
    if (!readable({f.rate, f.priceWithVat}))
        return {ResetPrices(), Refusal{SeparateVatFailedMessage(), QStringLiteral("txtPrezzo_con_Iva")}};
    const double rate = rateOf(f.rate);
    // A rate of -100 (a stored card may hold one) leaves nothing to divide by: refused as a rate
    // that cannot be used, never a price out of a division by zero.
    if (rate + 100 == 0)
        return {ResetPrices(), Refusal{SeparateVatFailedMessage(), QStringLiteral("txtPrezzo_con_Iva")}};
    const double gross = TextToNumber(f.priceWithVat);
    // The inverse of the VAT calculation: 122 at 22 is 12200 / 122, which gives "100,00". The
    // divisor cannot be zero here, as the test above has returned.
    f.price = amountText(gross * 100 / (rate + 100));
    if (std::optional<Refusal> refused = unfitting(f.price, "Prezzo", "il prezzo", "txtPrezzo"))
        return {before, refused};
    return {f, std::nullopt};
}

OrRefusal<StockValueTexts> CalculateStockValue(StockValueTexts f, StockValueRounding rounding)
{
    const StockValueTexts before = f;
    f.cost = orDefault(f.cost, ZeroAmount);
    f.stock = orDefault(f.stock, QStringLiteral("0"));
    f.value = orDefault(f.value, ZeroAmount);
    // Cost is tested before stock, so with both unreadable the refusal names the cost. The old
    // value is not tested, because it is overwritten below.
    for (const auto& [text, control] : {std::pair{f.cost, "txtCosto"}, std::pair{f.stock, "txtGiacenza"}})
        if (!readable({text}))
            return {before, UnreadableNumberRefusal(ArticleFieldCaption(QLatin1String(control)), text, QLatin1String(control))};
    const double value = TextToNumber(f.cost) * TextToNumber(f.stock);
    // ThroughText rounds the product as written and read back, the other way rounds the product
    // itself; a cost of 2,50 and a stock of 3 give "7,50" either way.
    f.value = rounding == StockValueRounding::ThroughText ? amountText(value)
                                                          : NormalizeTwoDecimals(NumberToText(RoundToDecimals(value, 2)));
    if (std::optional<Refusal> refused = unfitting(f.value, "Valore", "il valore della merce in giacenza", "txtValore"))
        return {before, refused};
    return {f, std::nullopt};
}

// The rate, in the middle, is cleared to blank and not to zero, so the clerk has to enter it again
// along with the prices.
PriceTexts ResetPrices() { return {ZeroAmount, QString(), ZeroAmount}; }

QString CalculatePriceFailedMessage()
{
    return QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e l'aliquota IVA "
                          "prima di premere il pulsante Calcola.");
}

QString ArticleFieldCaption(const QString& control)
{
    static const std::pair<const char*, const char16_t*> captions[] = {
        {"txtGiacenza", u"Giacenza"},  {"txtSottoscorta", u"Avviso sottoscorta n."},
        {"txtCosto", u"Costo"},        {"txtValore", u"Valore (costo x giacenza)"},
        {"txtPrezzo", u"Prezzo"},      {"txtPercIva", u"Perc. IVA"},
        {"txtPrezzo_con_Iva", u"Prezzo con IVA"},
    };
    // A control not in the table comes back as its own name, so a refusal always has something to
    // call the field.
    for (const auto& [name, caption] : captions)
        if (control == QLatin1String(name))
            return QString::fromUtf16(caption);
    return control;
}

QString SeparateVatFailedMessage()
{
    return QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA inclusa e "
                          "l'aliquota IVA prima di premere il pulsante Scorpora.");
}

StockChange StockChangeOf(const QString& caption)
{
    // The label on screen is itself the state: it is compared with the captions StockChangeCaption
    // writes, so both directions follow one wording. Any other text, a blank included, means no
    // change.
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

OrRefusal<QString> StockTotal(const QString& stock, const QString& quantity, const QString& total, StockChange change)
{
    const QString before = orDefault(stock, QStringLiteral("0"));
    // The number is dropped, but the stock text goes through the conversion whatever the change,
    // even for None, where the stock plays no part in the result.
    TextToNumber(before);
    const double amount = TextToNumber(orDefault(quantity, QStringLiteral("0")));
    // The total the card then saves is moved by the stock's one rule, its refusal included.
    const auto moved = [&before](double by) -> OrRefusal<QString> {
        // The sign of `by` tells the direction: a quantity of 5 moves the stock by 5 when added
        // and by -5 when subtracted. A blank stock starts from "0".
        const MovedField total = MoveStock(before, by);
        // Only the reason of the refusal is kept; the focus is set to the quantity, the field the
        // clerk has just filled in.
        if (total.refused)
            return {QString(), Refusal{total.refused->reason, QStringLiteral("txtAggiunta")}};
        if (!total.text)
            throw ConversionError(before);
        return {*total.text, std::nullopt};
    };
    switch (change) {
    case StockChange::Add:
        return moved(amount);
    case StockChange::Subtract:
        return moved(-amount);
    case StockChange::None:
        break;
    }
    // With no movement chosen the quantity is left out of the result: the total given comes back
    // as it is, or "0" when blank.
    return {orDefault(total, QStringLiteral("0")), std::nullopt};
}

RecordMerge ArticleRecordMerge()
{
    // The derived fields are the two that `rework` writes back at its end, so the list and the
    // lambda must change together. The stock is named as a movement and goes through MoveStock,
    // the rule StockTotal also uses.
    RecordMerge merge{.layout = &ArticleRecord::Layout(),
                      .groups = {},
                      .derived = {QStringLiteral("Valore"), QStringLiteral("Prezzo_con_Iva")},
                      .movements = {QStringLiteral("Giacenza")},
                      .move = MoveStock,
                      .rework = {}};
    merge.rework = [](QByteArray& bytes) -> std::optional<Refusal> {
        ArticleRecord record(bytes);
        const auto t = [&record](const char* field) { return record.text(QLatin1String(field)); };
        // A number the merged record holds that cannot be read is refused naming its field.
        for (const char* field : {"Prezzo", "PercIva", "Prezzo_con_Iva", "Costo", "Giacenza"}) {
            // Read ahead of the calculations because the price calculation tells an unreadable
            // number with one general message. "Valore" is not in the list, being replaced unread;
            // the price with VAT is, since the calculation wants it readable.
            const QString text = t(field);
            if (!readable({text})) {
                // The control's name is the field's with "txt" before it: "PercIva" gives
                // "txtPercIva", which ArticleFieldCaption turns into "Perc. IVA".
                const QString control = QStringLiteral("txt") + QLatin1String(field);
                return UnreadableNumberRefusal(ArticleFieldCaption(control), text, control);
            }
        }
        const OrRefusal<PriceTexts> prices = CalculatePriceWithVat({t("Prezzo"), t("PercIva"), t("Prezzo_con_Iva")});
        if (prices.refused())
            return prices.refusal;
        const OrRefusal<StockValueTexts> value = CalculateStockValue({t("Costo"), t("Giacenza"), t("Valore")});
        if (value.refused())
            return value.refusal;
        // Both calculations have succeeded by now. Writing the price earlier would leave the
        // record half reworked if the stock value were then refused.
        record.setText(QStringLiteral("Prezzo_con_Iva"), prices.value.priceWithVat);
        record.setText(QStringLiteral("Valore"), value.value.value);
        bytes = record.bytes();
        return std::nullopt;
    };
    return merge;
}

std::optional<Refusal> StoreArticleNumbers(FormTexts& card, const QByteArray& shown)
{
    // Every number is read before anything changes: a text no exit rule passed (set by code) is
    // told naming its field, the card as it was. The rate is the price calculation's to tell.
    for (const char* control : {"txtGiacenza", "txtSottoscorta", "txtCosto", "txtValore", "txtPrezzo",
                                "txtPrezzo_con_Iva"}) {
        const QString name = QLatin1String(control);
        if (const QString text = Trim(card.get(name)); !readable({text}))
            return UnreadableNumberRefusal(ArticleFieldCaption(name), text, name);
    }
    // Counts are filled with "0" and amounts with "0,00". The VAT rate is not here, so a blank one
    // stays blank, which the price calculations count as 0.
    const std::pair<const char*, const char*> blanks[] = {
        {"txtGiacenza", "0"}, {"txtSottoscorta", "0"}, {"txtCosto", "0,00"},
        {"txtValore", "0,00"}, {"txtPrezzo", "0,00"}, {"txtPrezzo_con_Iva", "0,00"},
    };
    // The work is done on a copy, handed to `card` only at the end, so a number found too large in
    // the last loop leaves no filled blanks or rounded counts behind.
    FormTexts stored = card;
    for (const auto& [control, blank] : blanks)
        if (Trim(stored.get(QLatin1String(control))).isEmpty())
            stored.set(QLatin1String(control), QLatin1String(blank));
    // `round` is a plain function pointer, so a lambda given for it may capture nothing.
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
        // The size is tested first, so with no record shown, or bytes of another length, every
        // count is rounded and checked. A field blank in the record has become "0" by now, so it
        // does not match and is stored as "0".
        if (shown.size() == ArticleRecordSize && text == Trim(ArticleRecord(shown).text(QLatin1String(c.field)))) {
            stored.set(QLatin1String(c.control), ArticleRecord(shown).text(QLatin1String(c.field)));
            continue; // untouched: as the record holds it
        }
        // The reorder notice is rounded to a whole number: 12,4 is stored as "12".
        const QString round = c.round(TextToNumber(text));
        // The width is tested on the rounded text, the one that will be stored, and not on what
        // was typed.
        if (!FitsAmountField(round, ArticleRecord::Layout().field(QLatin1String(c.field)).width))
            return Refusal{c.refused, QLatin1String(c.control)};
        stored.set(QLatin1String(c.control), round);
    }
    card = stored;
    return std::nullopt;
}

} // namespace tavorin
