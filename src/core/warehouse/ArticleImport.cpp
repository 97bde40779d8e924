#include "core/warehouse/ArticleImport.h"

#include "core/common/GoodsLineBlock.h"
#include "core/common/LineTotals.h"
#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Numbers.h"
#include "core/storage/RecordFile.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/StockMovement.h"

namespace tavorin {

namespace {

ChosenArticle chosenOf(const ArticleRecord& r, qint64 position)
{
    return {r["Codice"], r["Descrizione"], r["Giacenza"], r["Costo"], r["Valore"], r["Prezzo"], r["PercIva"], position};
}

// Every article in file order with its 0-based index, and what the walk met.
ArchiveReadOutcome forEachArticle(const QString& path, CutTail cut,
                                  const std::function<void(const ArticleRecord&, qint64)>& visit)
{
    return ForEachRecord(path, ArticleRecordSize, cut,
                         [&](const QByteArray& bytes, qint64 index) { visit(ArticleRecord(bytes), index); });
}

} // namespace

QString ArticleImportLine(const ArticleRecord& r)
{
    return FitColumn(r["Codice"], 30) + QStringLiteral("  ") + FitColumn(r["Descrizione"], 45)
        + QStringLiteral("  Prezzo: ") + FitColumn(r["Prezzo"], 15) + QStringLiteral("  Giacenza: ") + r["Giacenza"];
}

ArchiveLines SearchArticlesToImport(const QStringList& filters, CutTail cut, const QString& path)
{
    const SearchRule rule(filters);
    ArchiveLines found;
    found.read = forEachArticle(path, cut, [&](const ArticleRecord& r, qint64 index) {
        if (rule.matches(ArticleSearchFields(r)))
            found.lines.append({ArticleImportLine(r), index + 1});
    });
    return ListedIfRead(std::move(found));
}

ArticleLookup ReadArticleAt(qint64 position, CutTail cut, const QString& path)
{
    const ListedRecord listed = ReadListedRecord(path, ArticleRecordSize, position, cut);
    ArticleLookup lookup{listed.read, std::nullopt};
    if (listed.record)
        lookup.article = chosenOf(ArticleRecord(*listed.record), position);
    return lookup;
}

std::optional<QString> ImportQuantityExit(const QString& text) { return QuantityFieldExit(text, QString()); }

StockUpdate LowerArticleStock(const ChosenArticle& chosen, const QString& quantity, StockValueRounding rounding,
                              const QString& path)
{
    StockUpdate update;
    // The key filter keeps a minus sign out of the field, but a paste, a drop or another window's
    // write does not pass through it; a quantity below zero would raise the stock.
    double wanted = 0;
    const QString amount = Trim(quantity).isEmpty() ? QStringLiteral("0") : quantity;
    if (!TryTextToNumber(amount, &wanted) || !(wanted >= 0)) {
        update.outcome = StockUpdate::Outcome::BadQuantity;
        return update;
    }
    // What the field shows once left: no more decimals than the line's quantity keeps.
    wanted = RoundToDecimals(wanted, 4);
    // The record as it stands now: the movement goes onto it, or, should another workstation
    // change it before the lock is taken, onto the record as it is then.
    RecordFile file(path, ArticleRecordSize);
    const auto failed = [&] {
        update.outcome = StockUpdate::Outcome::Failed;
        update.failure = file.failure();
        return update;
    };
    if (!file.open())
        return failed();
    const qint64 index = chosen.position - 1;
    const qint64 count = file.count();
    if (count < 0)
        return failed();
    if (index < 0 || index >= count) { // the file was cut meanwhile
        update.outcome = StockUpdate::Outcome::Gone;
        return update;
    }
    QByteArray shown;
    if (!file.read(index, &shown))
        return failed();
    file.close();
    double stock = 0;
    if (!TryTextToNumber(ArticleRecord(shown)["Giacenza"], &stock)) {
        update.outcome = StockUpdate::Outcome::NotANumber;
        return update;
    }
    // The stock is checked on the record about to be written, the one under the lock.
    bool aboveStock = false, notANumber = false;
    const auto rework = [&](QByteArray& bytes) -> std::optional<Refusal> {
        ArticleRecord record(bytes);
        double left = 0;
        if (!TryTextToNumber(record["Giacenza"], &left)) {
            notANumber = true;
            return UnreadableStockRefusal(record["Giacenza"]);
        }
        if (left < 0) {
            aboveStock = true;
            return Refusal{QuantityAboveStockMessage(), QString()};
        }
        // A cost that is not a number values the stock at nothing.
        QString value = QStringLiteral("0,00");
        if (BlankOrNumber(record["Costo"])) {
            const OrRefusal<StockValueTexts> worked =
                CalculateStockValue({record["Costo"], record["Giacenza"], record["Valore"]}, rounding);
            if (worked.refused())
                return worked.refusal; // a value the record could not hold
            value = worked.value.value;
        }
        record.setText(QStringLiteral("Valore"), value);
        bytes = record.bytes();
        return std::nullopt;
    };
    const SaveResult saved = MoveArticleStock(chosen.position, shown, -wanted, rework, path);
    if (aboveStock) {
        update.outcome = StockUpdate::Outcome::AboveStock;
        return update;
    }
    // Only a stock that is no number can stand against a movement: the other fields go as stored.
    if (notANumber || !saved.conflicts.empty()) {
        update.outcome = StockUpdate::Outcome::NotANumber;
        return update;
    }
    if (saved.outcome == SaveResult::Outcome::Refused) {
        update.outcome = StockUpdate::Outcome::Refused;
        update.refusal = saved.refusal;
        return update;
    }
    if (saved.outcome == SaveResult::Outcome::Replaced) {
        update.outcome = StockUpdate::Outcome::Gone;
        return update;
    }
    if (!saved.written()) {
        update.outcome = StockUpdate::Outcome::Failed;
        update.failure = saved.failure;
        return update;
    }
    update.outcome = StockUpdate::Outcome::Done;
    update.article = chosenOf(ArticleRecord(saved.stored), chosen.position);
    update.written = saved.stored;
    update.quantity = wanted;
    if (wanted > 0) {
        // The two decimals a line shows, unless they would not fit the line's quantity field.
        update.taken = NormalizeTwoDecimals(NumberToText(wanted));
        if (update.taken.size() > GoodsColumns[0].width)
            update.taken = NumberToText(wanted);
    }
    return update;
}

TakenStock TakenFor(int line, const StockUpdate& update)
{
    return {line, update.article.position, update.article.code, update.taken, update.quantity, update.written};
}

SaveResult PutBackStock(const TakenStock& taken, const QString& path)
{
    return MoveArticleStock(taken.position, taken.written, taken.taken, {}, path);
}

QString PutBackStockQuestion(const std::vector<TakenStock>& taken)
{
    QStringList lines;
    for (const TakenStock& t : taken)
        lines.append(QStringLiteral("%1: %2").arg(t.code, t.quantity));
    return QStringLiteral("Attenzione: il documento corrente non è stato salvato, ma l'importazione degli articoli "
                          "ha già scaricato dal magazzino:\n\r\n\r%1\n\r\n\r"
                          "Rimettere in magazzino le quantità scaricate?")
        .arg(lines.join(QStringLiteral("\n\r")));
}

QString EarlierImportPutBackMessage(const TakenStock& taken)
{
    return QStringLiteral("Attenzione: la quantità importata in precedenza su questa riga (%1: %2) è stata rimessa "
                          "in magazzino e non è stato possibile scaricarla di nuovo.")
        .arg(taken.code, taken.quantity);
}

QString QuantityAboveStockMessage()
{
    return QStringLiteral("Attenzione: la quantità da scaricare non può essere superiore alla giacenza in magazzino.\n\r\n\r"
                          "Indicare una quantità inferiore oppure utilizzare il pulsante per importare l'articolo senza "
                          "aggiornare la giacenza.");
}

QString BadQuantityMessage()
{
    return QStringLiteral("Attenzione: la quantità da scaricare deve essere un numero positivo.\n\r\n\r"
                          "Indicare una quantità valida oppure utilizzare il pulsante per importare l'articolo senza "
                          "aggiornare la giacenza.");
}

QString NoArticleChosenMessage()
{
    return QStringLiteral("Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");
}

} // namespace tavorin
