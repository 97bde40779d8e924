#pragma once
#include <QString>

#include "core/common/FormTexts.h"
#include "core/storage/RecordArchive.h"

namespace tavorin {

// The calculations of the article card. Each takes the texts of the fields involved and returns
// what the fields then show, or its refusal (a value the record could not hold, RequireFitsField; a
// text that is not a number), returned with what the fields then show.
// Every result passes through the general number format, is rounded to two decimals and completed
// to two decimals ("12,2" becomes "12,20").

struct PriceTexts {
    QString price;        // txtPrezzo: without VAT
    QString rate;         // txtPercIva: a rate text or empty (no VAT)
    QString priceWithVat; // txtPrezzo_con_Iva
    bool operator==(const PriceTexts&) const = default;
};

// "Calcola": the price with VAT from the price and the rate. A blank price or price with VAT is
// first "0,00"; the price with VAT must be a number although its value is not used. A price, rate
// or price with VAT that is not a number is refused in the card's words (CalculatePriceFailedMessage),
// the prices then reset (ResetPrices), txtPrezzo_con_Iva to mend; a price with VAT the record could
// not hold is refused with the prices as they were.
OrRefusal<PriceTexts> CalculatePriceWithVat(PriceTexts fields);
// "Scorpora": the price without VAT from the price with VAT and the rate; refused alike
// (SeparateVatFailedMessage).
OrRefusal<PriceTexts> SeparateVat(PriceTexts fields);

struct StockValueTexts {
    QString cost;  // txtCosto
    QString stock; // txtGiacenza
    QString value; // txtValore
    bool operator==(const StockValueTexts&) const = default;
};
// How cost x stock becomes an amount of cents. The card and the invoice's article import write
// the product as a number text (15 significant digits) and round what that text reads back as;
// the transport document's article import rounds the product itself. The two part where the
// product lies a hair off a half cent: 1,07 x 2,5 gives 2,67 through the text and 2,68 directly.
enum class StockValueRounding { ThroughText, Direct };

// "Calcola valore": cost x stock. Blank fields are first "0,00", "0" and "0,00". A cost or stock
// that is not a number is refused naming it (UnreadableNumberRefusal, ArticleFieldCaption), a value
// the record could not hold refused too; the fields then as they were.
OrRefusal<StockValueTexts> CalculateStockValue(StockValueTexts fields,
                                               StockValueRounding rounding = StockValueRounding::ThroughText);

// What a failed price calculation leaves in the card: the price, the rate and the price with VAT.
PriceTexts ResetPrices();

QString CalculatePriceFailedMessage();
QString SeparateVatFailedMessage();

// A number field of the article card as the card captions it ("txtGiacenza" gives "Giacenza"), for
// a refusal the core words where the card is not at hand (a stored record's stock met by an import
// or a merge); the name as it comes for any other.
QString ArticleFieldCaption(const QString& control);

// The stock dialog.
enum class StockChange { Add, Subtract, None };
// The mode from the dialog's caption (trimmed): "Quantità da aggiungere:" adds, "Quantità da
// sottrarre:" subtracts, anything else computes nothing.
StockChange StockChangeOf(const QString& caption);
QString StockChangeCaption(StockChange change);
// "Calcola totale": the stock moved by the quantity (MoveStock); blank texts count as "0". A total
// the article's record could not hold is refused (StockTooLargeMessage), the quantity txtAggiunta
// to mend. Without a mode it returns `total`. The stock and the quantity are numbers the dialog has
// read (NumbersReadable): another text is a programming error (ConversionError).
OrRefusal<QString> StockTotal(const QString& stock, const QString& quantity, const QString& total, StockChange change);

// How a save over an article another workstation changed merges it: the stock is a quantity
// every save moves (an import lowers it elsewhere), so the clerk's movement goes onto the stock as
// stored; the value and the price with VAT are worked out again from the merged record, as the
// card's save works them out.
RecordMerge ArticleRecordMerge();

// What "Salva" makes of the article card's numbers before its calculations run, on the card's
// texts by control name (txtGiacenza, txtSottoscorta, txtCosto, txtValore, txtPrezzo,
// txtPrezzo_con_Iva): a blank number becomes zero ("0" for the stock and the minimum,
// "0,00" for the amounts); the stock is rounded as every stock is (QuantityText), the minimum to
// whole units; a stock or minimum left as `shown` holds it (the record the card showed, when it
// showed one) stays byte for byte, so a save that did not touch the stock writes back what another
// road wrote there. Nothing is stored, the card unchanged, when a number cannot be read or the stock
// or minimum would not fit the record: the refusal says why and names the control that stops the
// save.
std::optional<Refusal> StoreArticleNumbers(FormTexts& card, const QByteArray& shown);

} // namespace tavorin
