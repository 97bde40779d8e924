/*
 * Moves the stock of an article and turns what can go wrong into refusals the user can be shown.
 * MoveStock works out the new text without touching the archive; MoveArticleStock applies it to
 * the record as shown, runs the merge's rework on it and only then calls SaveRecord, so a refusal
 * up to that point leaves the archive untouched.
 */
#include "core/warehouse/StockMovement.h"

#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleCalculations.h"

namespace tavorin {

MovedField MoveStock(const QString& stored, double by)
{
    // With no readable number both members of the result stay empty, which callers must tell apart
    // from a refusal.
    const std::optional<QString> moved = MovedQuantity(stored, by);
    if (!moved)
        return {};
    // The moved text is measured, not the number, against the width the layout gives Giacenza, now
    // 15.
    if (!FitsAmountField(*moved, ArticleRecord::Layout().field(QStringLiteral("Giacenza")).width))
        return {.text = std::nullopt, .refused = Refusal{StockTooLargeMessage(), QStringLiteral("txtGiacenza")}};
    return {.text = moved, .refused = std::nullopt};
}

QString StockTooLargeMessage() { return ValueTooLargeMessage(QStringLiteral("la giacenza")); }

Refusal UnreadableStockRefusal(const QString& stock)
{
    const QString control = QStringLiteral("txtGiacenza");
    return UnreadableNumberRefusal(ArticleFieldCaption(control), stock, control);
}

SaveResult MoveArticleStock(qint64 position, const QByteArray& shown, double by,
                            const std::function<std::optional<Refusal>(QByteArray& record)>& rework, const QString& path)
{
    const auto refused = [](Refusal refusal) {
        SaveResult result;
        result.outcome = SaveResult::Outcome::Refused;
        result.refusal = std::move(refusal);
        return result;
    };
    ArticleRecord mine(shown);
    const MovedField moved = MoveStock(mine["Giacenza"], by);
    if (moved.refused)
        return refused(*moved.refused);
    if (!moved.text)
        return refused(UnreadableStockRefusal(mine["Giacenza"]));
    mine.setText(QStringLiteral("Giacenza"), *moved.text);
    SaveRequest request{.record = mine.bytes(), .position = QString::number(position), .shown = shown,
                        .merge = ArticleRecordMerge(), .choices = {}, .passUnreadable = false};
    // A rework passed by the caller replaces the merge's own, and has to do so before the call
    // below, which runs it on the record about to be saved.
    if (rework)
        request.merge.rework = rework;
    // The record as the merge would work it out: written as it is where nobody changed it since.
    if (std::optional<Refusal> reworked = request.merge.rework(request.record))
        return refused(std::move(*reworked));
    SaveResult saved = SaveRecord(path, request);
    // A conflict becomes the same refusal as an unreadable stock in the shown record, so callers
    // handle one case; it quotes the stored text, not the shown one.
    if (saved.outcome == SaveResult::Outcome::Conflicts) { // the stock stored now is no number
        saved.outcome = SaveResult::Outcome::Refused;
        saved.refusal = UnreadableStockRefusal(Trim(saved.conflicts.front().theirs));
    }
    return saved;
}

} // namespace tavorin
