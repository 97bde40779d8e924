#include "core/warehouse/ArticleLists.h"

#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleRecord.h"

namespace tavorin {

namespace {

QString brandAndModel(const ArticleRecord& r) { return r["Marca"] + QLatin1Char(' ') + r["Modello"]; }

QString line(const QString& code, const QString& middle, int middleWidth, const QString& costCaption,
             const ArticleRecord& r, const QString& lastCaption, const QString& last)
{
    return FitColumn(code, 30) + QStringLiteral("  ") + FitColumn(middle, middleWidth) + costCaption +
           FitColumn(r["Costo"], 12) + QStringLiteral("  Giacenza: ") + FitColumn(r["Giacenza"], 12) + lastCaption + last;
}

const QString CostCaption = QStringLiteral("  Costo: ");
const QString EuroCostCaption = QStringLiteral("  Costo: € ");
const QString EuroValueCaption = QStringLiteral("  Valore: € ");

} // namespace

QString ArticleSearchLine(const ArticleRecord& r)
{
    return line(r["Codice"], brandAndModel(r), 40, CostCaption, r, QStringLiteral("  Note: "), r["Note"]);
}

QString ArticleValueLine(const ArticleRecord& r)
{
    return line(r["Codice"], r["Descrizione"], 50, EuroCostCaption, r, EuroValueCaption, r["Valore"]);
}

QString InventoryLine(const ArticleRecord& r)
{
    return line(r["Codice"], brandAndModel(r), 40, EuroCostCaption, r, EuroValueCaption, r["Valore"]);
}

namespace {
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

std::optional<bool> IsBelowMinimum(const ArticleRecord& record)
{
    double stock = 0;
    double minimum = 0;
    if (!TryTextToNumber(record["Giacenza"], &stock) || !TryTextToNumber(record["Sottoscorta"], &minimum))
        return std::nullopt;
    return stock <= minimum;
}

std::optional<double> InventoryValueOf(const ArticleRecord& record)
{
    const QString value = record["Valore"];
    double number = 0;
    if (value.isEmpty() || !TryTextToNumber(value, &number))
        return std::nullopt;
    return number;
}

bool InInventoryOfType(const ArticleRecord& record, const QString& typed)
{
    if (Trim(typed).isEmpty())
        return true;
    const QString type = record["Tipologia"];
    return !type.isEmpty() && ContainsIgnoringAsciiCase(type, typed);
}

QString InventoryTypeTitle(const QString& typed)
{
    const QString type = Trim(typed);
    return type.isEmpty() ? AllArticlesTitle : type;
}

QString RunningTotalText(double sum) { return NumberToText(sum); }

QString InventoryTotalText(double sum)
{
    const double shown = TextToNumber(RunningTotalText(sum));
    return QStringLiteral("€ ") + NormalizeTwoDecimals(NumberToText(RoundToDecimals(shown, 4)));
}

} // namespace tavorin
