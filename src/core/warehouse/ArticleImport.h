#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleRecord.h"
#include "core/warehouse/StockMovement.h"

namespace tavorin {

// The import of a warehouse article into a goods line (of an invoice or a transport document):
// the search over Magazzino.pro, the chosen article and the stock update.

// An article as a line of the import list: code (30), two blanks, description (45),
// "  Prezzo: " price (15), "  Giacenza: " and the stock, neither filled nor cut.
QString ArticleImportLine(const ArticleRecord& record);

// The lines of the articles that match the ten filters (in the order of the article search), in
// file order, each keeping its record; none when the file cannot be read. A cut archive is met as
// `cut` chooses, here and in ReadArticleAt.
ArchiveLines SearchArticlesToImport(const QStringList& filters, CutTail cut,
                                    const QString& path = ArticleArchivePath());

// The article a picked line stands for.
struct ChosenArticle {
    QString code, description, stock, cost, value; // trimmed
    QString price, rate;                           // what a goods line receives
    qint64 position = 0;                           // 1-based
};
struct ArticleLookup {
    ArchiveReadOutcome read;              // a failure: the file could not be read
    std::optional<ChosenArticle> article; // none: it no longer holds the position
};
ArticleLookup ReadArticleAt(qint64 position, CutTail cut, const QString& path = ArticleArchivePath());

// The quantity to unload when it is left: blank stays blank; a number is rounded to 4 decimals
// and written in its shortest form ("2,50" gives "2,5"); a text that cannot be read gives nothing
// (the clerk is told).
std::optional<QString> ImportQuantityExit(const QString& text);

// Lowering the stock of the chosen article by `quantity` (blank counts as 0), taken as the
// quantity field's rule leaves it (rounded to 4 decimals), whatever road it came by: a quantity
// that is no number or is below zero is refused before the file is opened, since a negative one
// would raise the stock. The movement (MoveArticleStock) checks the quantity against the stock of
// the record as it is under the lock and writes the new stock and the value (cost x new stock
// rounded as `rounding` says; "0,00" when the cost is not a number) into exactly that record, so
// a change made meanwhile by another workstation is never lost.
struct StockUpdate {
    enum class Outcome {
        Done,        // stored; `article` holds the record as written
        AboveStock,  // the quantity is larger than the stock: nothing written
        Gone,        // the archive holds no record at the position any more: nothing written
        BadQuantity, // the quantity is no number, or below zero: nothing opened or written
        NotANumber,  // the stored stock is not a number: nothing written
        Refused,     // the stock left, or its value, would not fit the article's record
                     // (`refusal`: StockTooLargeMessage, or the value's): nothing written
        Failed,      // the file could not be opened, locked, read or written (busy, too): it is as it was
    };
    Outcome outcome = Outcome::Failed;
    ChosenArticle article;
    // Done: the quantity taken off the stock as a goods line's quantity shows it ("4" gives
    // "4,00", "1,2345" stays, "999999" keeps no decimals, which would not fit the line), so that
    // the line bills what left the warehouse; empty when nothing was taken (blank or zero).
    QString taken;
    double quantity = 0; // Done: the quantity taken, as a number
    QByteArray written;  // Done: the record as the import wrote it
    FileFailure failure; // Failed: why (as SaveResult's)
    Refusal refusal;     // Refused: why, as the clerk is told it
};
StockUpdate LowerArticleStock(const ChosenArticle& chosen, const QString& quantity, StockValueRounding rounding,
                              const QString& path = ArticleArchivePath());

// The stock an import took for goods line `line` of a document that has not been saved with it
// since: the article's record as the import wrote it, where it stands and the quantity taken.
struct TakenStock {
    int line = 0;
    qint64 position = 0; // 1-based
    QString code;
    QString quantity;    // as the line shows it
    double taken = 0;
    QByteArray written{};
};
TakenStock TakenFor(int line, const StockUpdate& update);

// Puts back the stock `taken` took, as a movement (MoveArticleStock) over the record the import
// wrote: the quantity goes onto the stock as the file holds it now and another workstation's
// movements since stay, the value worked out again from the stock it stores.
SaveResult PutBackStock(const TakenStock& taken, const QString& path = ArticleArchivePath());

// The question of a document left unsaved after its imports took stock, naming each article and
// its quantity.
QString PutBackStockQuestion(const std::vector<TakenStock>& taken);
// The warning of a second import over a line whose earlier quantity went back to the stock and
// could not be taken again once the second import did not go through.
QString EarlierImportPutBackMessage(const TakenStock& taken);

// The message of a quantity above the stock.
QString QuantityAboveStockMessage();
// The message of a quantity that is no number or is below zero.
QString BadQuantityMessage();
// The message of an import button pressed with no article chosen.
QString NoArticleChosenMessage();

} // namespace tavorin
