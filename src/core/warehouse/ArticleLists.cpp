/*
 * Builds the text lists drawn from the article archive: the search, the articles at or below their
 * minimum stock, the inventory with its total, and the rows of an export. Each list walks the
 * archive once through forEachArticle, tests the record with a small predicate and, if it is kept,
 * formats it with the shared line function and stores it with its position. The public functions
 * that take one ArticleRecord go through the same predicates and formatter, so a single article is
 * judged and shown as the lists do it. Failures of the walk travel in the `read` member of the
 * result. The field specs are looked up by name once and then reused for each record.
 */
#include "core/warehouse/ArticleLists.h"

#include "core/app/ListRules.h"
#include "core/common/Numbers.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleRecord.h"

namespace tavorin {

namespace {

// A field of the article layout, found once by name.
const FieldSpec& field(const char* name) { return ArticleRecord::Layout().field(QLatin1String(name)); }

// Holds references into the article layout, not copies, so the layout has to outlive it. The names
// must match the layout's own spelling.
struct ListFields {
    const FieldSpec& code = field("Codice");
    const FieldSpec& brand = field("Marca");
    const FieldSpec& model = field("Modello");
    const FieldSpec& description = field("Descrizione");
    const FieldSpec& cost = field("Costo");
    const FieldSpec& stock = field("Giacenza");
    const FieldSpec& minimum = field("Sottoscorta");
    const FieldSpec& value = field("Valore");
    const FieldSpec& type = field("Tipologia");
    const FieldSpec& notes = field("Note");
};
const ListFields& fields()
{
    // Built on the first call and kept, so a walk over the whole archive does not search the
    // layout by name for each record.
    static const ListFields f;
    return f;
}

enum class Middle { BrandAndModel, Description };

// The line is made in one string, each text decoded straight into its column: the code, the
// middle, the cost and the stock after their captions, then the last text after its caption. The
// cost and the stock columns are as wide as their stored fields: a narrower column would cut an
// amount into another number.
QString line(const Record& r, Middle middle, int middleWidth, QStringView costCaption, QStringView lastCaption,
             const FieldSpec& last)
{
    const ListFields& f = fields();
    QString out;
    // The 12 is the length of "  Giacenza: ". The sum only sizes the buffer, but a new column or
    // caption should be counted here too.
    out.reserve(30 + 2 + middleWidth + costCaption.size() + f.cost.width + 12 + f.stock.width + lastCaption.size()
                + last.width);
    r.appendText(out, f.code);
    FitColumnFrom(out, 0, 30);
    out.append(QLatin1String("  "));
    // `at` marks where the current column starts: FitColumnFrom works on what was appended from
    // there, so it has to be taken after the caption and before the text.
    qsizetype at = out.size();
    if (middle == Middle::BrandAndModel) {
        // Brand and model share one column with a blank between them, so a long brand leaves less
        // room for the model.
        r.appendText(out, f.brand);
        out.append(QLatin1Char(' '));
        r.appendText(out, f.model);
    } else {
        r.appendText(out, f.description);
    }
    FitColumnFrom(out, at, middleWidth);
    out.append(costCaption);
    at = out.size();
    r.appendText(out, f.cost);
    FitColumnFrom(out, at, f.cost.width);
    out.append(QLatin1String("  Giacenza: "));
    at = out.size();
    r.appendText(out, f.stock);
    FitColumnFrom(out, at, f.stock.width);
    out.append(lastCaption);
    // The last text closes the line and needs no column, so notes of any length appear whole.
    r.appendText(out, last);
    return out;
}

const QString CostCaption = QStringLiteral("  Costo: ");
const QString EuroCostCaption = QStringLiteral("  Costo: € ");
const QString EuroValueCaption = QStringLiteral("  Valore: € ");
const QString NotesCaption = QStringLiteral("  Note: ");

// Every article in file order with its 1-based position.
ArchiveReadOutcome forEachArticle(const QString& path, CutTail cut,
                                  const std::function<void(const Record&, qint64 position)>& visit)
{
    return ForEachRecord(path, ArticleRecordSize, cut, [&](const QByteArray& bytes, qint64 index) {
        visit(Record(ArticleRecord::Layout(), bytes), index + 1);
    });
}

std::optional<double> numberOf(const Record& r, const FieldSpec& f)
{
    double number = 0;
    if (!TryTextToNumber(r.text(f), &number))
        return std::nullopt;
    return number;
}

// Nothing when the stock or the minimum cannot be read as a number, so a caller can tell "unknown"
// from "no".
std::optional<bool> belowMinimum(const Record& r)
{
    const std::optional<double> stock = numberOf(r, fields().stock);
    if (!stock)
        return std::nullopt;
    const std::optional<double> minimum = numberOf(r, fields().minimum);
    if (!minimum)
        return std::nullopt;
    // A stock equal to the minimum counts as below it: with a minimum of 4, a stock of 4 is listed
    // and one of 5 is not.
    return *stock <= *minimum;
}

// An empty value gives nothing before any conversion is tried, so it is not taken for a zero.
std::optional<double> valueOf(const Record& r)
{
    const QString value = r.text(fields().value);
    double number = 0;
    if (value.isEmpty() || !TryTextToNumber(value, &number))
        return std::nullopt;
    return number;
}

// A blank `typed` takes in every article, even one without a type; otherwise an article without a
// type is left out and the rest need only contain the typed text, ASCII case ignored.
bool inInventoryOfType(const Record& r, const QString& typed)
{
    if (Trim(typed).isEmpty())
        return true;
    const QString type = r.text(fields().type);
    return !type.isEmpty() && ContainsIgnoringAsciiCase(type, typed);
}

} // namespace

QString ArticleSearchLine(const ArticleRecord& r)
{
    return line(r, Middle::BrandAndModel, 40, CostCaption, NotesCaption, fields().notes);
}

QString ArticleValueLine(const ArticleRecord& r)
{
    return line(r, Middle::Description, 50, EuroCostCaption, EuroValueCaption, fields().value);
}

QString InventoryLine(const ArticleRecord& r)
{
    return line(r, Middle::BrandAndModel, 40, EuroCostCaption, EuroValueCaption, fields().value);
}

namespace {
// The order is a contract: the filter at index i is compared with the field at index i, and the
// control names, the field texts and SearchArticles all follow this array.
const char* const SearchFields[] = {"Codice",      "Tipologia", "Marca",     "Modello",      "Descrizione",
                                    "Accessori",   "Fornitore", "Documento", "Collocazione", "Note"};
}

QStringList ArticleSearchFilterControls()
{
    QStringList controls;
    for (const char* field : SearchFields)
        controls << QStringLiteral("txt") + QLatin1String(field);
    return controls;
}

QStringList ArticleSearchFields(const ArticleRecord& record)
{
    QStringList fields;
    for (const char* field : SearchFields)
        fields << record[field];
    return fields;
}

std::optional<bool> IsBelowMinimum(const ArticleRecord& record) { return belowMinimum(record); }

std::optional<double> InventoryValueOf(const ArticleRecord& record) { return valueOf(record); }

bool InInventoryOfType(const ArticleRecord& record, const QString& typed) { return inInventoryOfType(record, typed); }

QString InventoryTypeTitle(const QString& typed)
{
    const QString type = Trim(typed);
    return type.isEmpty() ? AllArticlesTitle : type;
}

ArchiveLines SearchArticles(const QStringList& filters, CutTail cut, const QString& path)
{
    const SearchRule rule(filters);
    std::vector<const FieldSpec*> searched;
    for (const char* name : SearchFields)
        searched.push_back(&field(name));
    ArchiveLines found;
    found.read = forEachArticle(path, cut, [&](const Record& r, qint64 position) {
        // The rule asks for a field by its index, so a text is decoded only when the rule wants
        // it.
        if (rule.matches([&](qsizetype i) { return r.text(*searched[size_t(i)]); }))
            found.lines.append({line(r, Middle::BrandAndModel, 40, CostCaption, NotesCaption, fields().notes), position});
    });
    return ListedIfRead(std::move(found));
}

ArchiveLines BelowMinimumLines(CutTail cut, const QString& path)
{
    ArchiveLines found;
    found.read = forEachArticle(path, cut, [&](const Record& r, qint64 position) {
        // An article whose stock or minimum cannot be read is left out of the list.
        if (belowMinimum(r).value_or(false))
            found.lines.append({line(r, Middle::BrandAndModel, 40, CostCaption, NotesCaption, fields().notes), position});
    });
    return found;
}

ArticleTotalList InventoryValueList(CutTail cut, const QString& path)
{
    ArticleTotalList list;
    // Articles without a value are not listed; one whose value cannot be read is passed over, so
    // the total is always the sum of what is listed.
    list.read = forEachArticle(path, cut, [&](const Record& r, qint64 position) {
        if (const std::optional<double> value = valueOf(r)) {
            list.lines.append({line(r, Middle::Description, 50, EuroCostCaption, EuroValueCaption, fields().value),
                               position});
            list.sum += *value;
        }
    });
    return list;
}

ArticleTotalList InventoryOfType(const QString& typed, CutTail cut, const QString& path)
{
    ArticleTotalList list;
    const bool every = Trim(typed).isEmpty();
    // An article whose value cannot be read is passed over, so the total is the sum of the list.
    list.read = forEachArticle(path, cut, [&](const Record& r, qint64 position) {
        // The title comes with the first article, of any type for a blank one, with a type otherwise.
        if (!list.typeTitle && (every || !r.text(fields().type).isEmpty()))
            list.typeTitle = InventoryTypeTitle(typed);
        if (!inInventoryOfType(r, typed))
            return;
        double value = 0;
        if (!TryTextToNumber(r.text(fields().value), &value))
            return;
        list.lines.append({line(r, Middle::BrandAndModel, 40, EuroCostCaption, EuroValueCaption, fields().value), position});
        list.sum += value;
    });
    return list;
}

const std::vector<const char*>& ArticleExportFields()
{
    static const std::vector<const char*> names = {
        "Codice",   "Tipologia", "Marca",          "Modello",      "Descrizione", "Accessori",  "Fornitore", "Recapiti",
        "Data",     "Documento", "Ordine",         "Giacenza",     "Costo",       "Valore",     "Prezzo",    "PercIva",
        "Prezzo_con_Iva", "Collocazione", "memConsumo", "memAderenza", "memRumore", "memOnde", "Note"};
    return names;
}

// The cells come in the order of ArticleExportFields, so a heading row made from those names lines
// up with them. The specs are resolved on the first call only.
QStringList ArticleExportCells(const Record& article)
{
    static const std::vector<const FieldSpec*> columns = [] {
        std::vector<const FieldSpec*> all;
        for (const char* name : ArticleExportFields())
            all.push_back(&field(name));
        return all;
    }();
    QStringList cells;
    cells.reserve(qsizetype(columns.size()));
    for (const FieldSpec* column : columns)
        cells << article.text(*column);
    return cells;
}

ArchiveRows ArticleExportRows(CutTail cut, const QString& path)
{
    ArchiveRows rows;
    rows.read = forEachArticle(path, cut, [&](const Record& r, qint64) { rows.rows.push_back(ArticleExportCells(r)); });
    return rows;
}

QString RunningTotalText(double sum) { return NumberToText(sum); }

QString InventoryTotalText(double sum)
{
    // Going through the number text first drops the binary residue of the additions: 0,1 + 0,2
    // reads back as 0,3 and shows as "€ 0,30". Rounding to 4 decimals then bounds the length,
    // while a total such as 1,2345 keeps its four decimals.
    const double shown = TextToNumber(RunningTotalText(sum));
    return QStringLiteral("€ ") + NormalizeTwoDecimals(NumberToText(RoundToDecimals(shown, 4)));
}

} // namespace tavorin
