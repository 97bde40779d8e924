#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "core/storage/Merge.h"
#include "core/storage/RecordArchive.h"
#include "core/warehouse/ArticleRecord.h"

namespace tavorin {

// The one road of an article's stock: the card's save, an import's lowering and a put-back all
// move it by the rule below, onto the stock as the archive holds it under its lock.

// The stock `stored` moved by `by` (below zero lowers it), rounded once (MovedQuantity): refused
// with StockTooLargeMessage when the result would not fit the article's stock field, neither text
// nor refusal when `stored` is no number. What a card's save moves (ArticleRecordMerge), what an
// import moves (MoveArticleStock) and the stock dialog's total (StockTotal) all come here.
MovedField MoveStock(const QString& stored, double by);

// A stock too large for the article's record, from the card or from an import alike.
QString StockTooLargeMessage();
// A stock `stock` that is no number, as every road that moves it refuses it: naming the card's
// field (UnreadableNumberRefusal, ArticleFieldCaption), txtGiacenza to mend where the card is the
// window that tells it.
Refusal UnreadableStockRefusal(const QString& stock);

// One movement of the stock of the article at `position` (1-based) by `by` (below zero lowers it):
// the record as `shown` with its stock moved (MoveStock), saved over the stored one under the
// archive's lock with the article's merge (SaveRecord, ArticleRecordMerge). Where another
// workstation changed the record since `shown`, its code included (the record at a position is
// always the same article), the movement goes onto the stock it holds now and its other changes
// stay. A stock that would not fit, as shown or as stored then, or that is no number, is Refused
// with its refusal (StockTooLargeMessage, UnreadableStockRefusal), nothing written. `rework` (the
// merge's own when empty) works the derived fields out on the record about to be written, and may
// refuse it.
SaveResult MoveArticleStock(qint64 position, const QByteArray& shown, double by,
                            const std::function<std::optional<Refusal>(QByteArray& record)>& rework,
                            const QString& path = ArticleArchivePath());

} // namespace tavorin
