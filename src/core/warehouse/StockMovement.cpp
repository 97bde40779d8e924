#include "core/warehouse/StockMovement.h"

#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleCalculations.h"

namespace tavorin {

MovedField MoveStock(const QString& stored, double by)
{
    const std::optional<QString> moved = MovedQuantity(stored, by);
    if (!moved)
        return {};
    if (!FitsAmountField(*moved, ArticleRecord::Layout().field(QStringLiteral("Giacenza")).width))
        return {.text = std::nullopt, .refused = StockTooLargeMessage()};
    return {.text = moved, .refused = QString()};
}

QString StockTooLargeMessage() { return ValueTooLargeMessage(QStringLiteral("la giacenza")); }

SaveResult MoveArticleStock(qint64 position, const QByteArray& shown, double by,
                            const std::function<QString(QByteArray& record)>& rework, const QString& path)
{
    SaveResult failed;
    ArticleRecord mine(shown);
    const MovedField moved = MoveStock(mine["Giacenza"], by);
    if (!moved.text) {
        if (moved.refused.isEmpty()) {
            failed.failure.reason = ConversionError(mine["Giacenza"]).message();
        } else {
            failed.outcome = SaveResult::Outcome::Refused;
            failed.failure.reason = moved.refused;
        }
        return failed;
    }
    mine.setText(QStringLiteral("Giacenza"), *moved.text);
    SaveRequest request{.record = mine.bytes(), .position = QString::number(position), .shown = shown,
                        .merge = ArticleRecordMerge(), .choices = {}, .passUnreadable = false};
    if (rework)
        request.merge.rework = rework;
    // The record as the merge would work it out: written as it is where nobody changed it since.
    failed.failure.reason = request.merge.rework(request.record);
    if (!failed.failure.reason.isEmpty())
        return failed;
    SaveResult saved = SaveRecord(path, request);
    if (saved.outcome == SaveResult::Outcome::Conflicts) { // the stock stored now is no number
        saved.outcome = SaveResult::Outcome::Failed;
        saved.failure.reason = ConversionError(Trim(saved.conflicts.front().theirs)).message();
    }
    return saved;
}

} // namespace tavorin
