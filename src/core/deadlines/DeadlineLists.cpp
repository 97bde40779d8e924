/*
 * Picks out diary records for the search and for the start panel's lists, and turns them into text
 * lines or grid rows. The two rule classes work out what they compare once, then judge records one
 * at a time, mostly as ForEachDeadline hands them over from a year file, so that only the results
 * are kept in memory. Rows for a list of date and time carry their sort key as the last cell, and
 * sortByKey relies on finding it there. The outcome of the reading travels beside the results.
 */
#include "core/deadlines/DeadlineLists.h"

#include "core/common/Dates.h"
#include "core/app/ListRules.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineRecord.h"

#include <algorithm>

namespace tavorin {

const std::array<DeadlineFilter, 10>& DeadlineSearchFilters()
{
    // Position is what ties a filter text to its field: DeadlineSearchRule looks up field i for
    // filter i, so reordering these entries means reordering the texts the callers pass.
    static const std::array<DeadlineFilter, 10> filters = {{
        {"txtData", "lblData"},
        {"txtOra", "lblOra"},
        {"txtPagatore", "Pagatore"},
        {"txtCodFisc", "CodFisc"},
        {"txtNumTessera", "NumTessera"},
        {"txtCarica", "Carica"},
        {"txtAnticipi", "Anticipi"},
        {"txtBeneficiario", "Beneficiario"},
        {"txtDettagli", "Dettagli"},
        {"txtNote", "Note"},
    }};
    return filters;
}

namespace {

// The search over records handed one by one: the fields of the filters found once.
class DeadlineSearchRule {
public:
    explicit DeadlineSearchRule(const QStringList& filters)
        : m_rule(filters)
    {
        for (const DeadlineFilter& filter : DeadlineSearchFilters())
            m_fields.push_back(&DeadlineLayout().field(QLatin1String(filter.field)));
    }
    void add(const Record& record, qint64 position, ListLines& lines) const
    {
        // A field is decoded only when the rule asks for its index, and m_fields is indexed
        // without a bounds check.
        if (m_rule.matches([&](qsizetype i) { return record.text(*m_fields[size_t(i)]); }))
            lines.append({DeadlineListLine(record), position});
    }

private:
    SearchRule m_rule;
    // The pointers lead into the static layout of DeadlineLayout(), which outlives the rule.
    std::vector<const FieldSpec*> m_fields;
};

} // namespace

QStringList SearchDeadlineLines(const std::vector<Record>& records, const QStringList& filters)
{
    const DeadlineSearchRule rule(filters);
    ListLines lines;
    // Position 0 serves here because these records come from memory and only the texts of the
    // lines are returned.
    for (const Record& record : records)
        rule.add(record, 0, lines);
    return ListTexts(lines);
}

ArchiveLines SearchDeadlines(const QString& path, const QStringList& filters, CutTail cut)
{
    const DeadlineSearchRule rule(filters);
    ArchiveLines search;
    // Lines are appended while the walk runs, so those found before a failed read are still
    // returned.
    search.read = ForEachDeadline(path, true, cut, [&](const Record& record, qint64 position) {
        rule.add(record, position, search.lines);
    });
    return search;
}

bool IsInFlagList(const Record& record, DeadlineFlagList list)
{
    switch (list) {
    case DeadlineFlagList::ToConfirm:
        // The comparison is exact: a flag holding neither "Sì" nor "No" puts the record in none of
        // the three lists.
        return record.text(QStringLiteral("chkDaConfermare")) == QStringLiteral("Sì");
    case DeadlineFlagList::PaymentsToMake:
        return record.text(QStringLiteral("chkEffettuata")) == QStringLiteral("No");
    case DeadlineFlagList::PaymentsMade:
        return record.text(QStringLiteral("chkEffettuata")) == QStringLiteral("Sì");
    }
    return false;
}

QStringList DeadlineGridCells(const Record& record)
{
    // The notes come last although they precede the two flags in the record.
    static const char* const fields[] = {"lblData",  "lblOra",       "Pagatore",    "CodFisc",    "NumTessera",
                                         "Carica",   "TelCel",       "Recapito",    "Anticipi",   "Complessivo",
                                         "Rateazione", "Beneficiario", "Dettagli",  "Officina",   "Costo",
                                         "Contatto", "chkDaConfermare", "chkEffettuata", "Note"};
    // The lookups by name happen on the first call only; later records just decode their texts.
    static const std::vector<const FieldSpec*> specs = [] {
        std::vector<const FieldSpec*> all;
        for (const char* field : fields)
            all.push_back(&DeadlineLayout().field(QLatin1String(field)));
        return all;
    }();
    QStringList cells;
    cells.reserve(qsizetype(specs.size()) + 1); // and the key of the lists of date and time
    for (const FieldSpec* spec : specs)
        cells.append(record.text(*spec));
    return cells;
}

namespace {

// Which records a list of date and time takes: what it compares is worked out once per list.
class DateListRule {
public:
    DateListRule(DeadlineDateList list, const QDate& date)
        : m_list(list)
        , m_date(date)
        , m_dateText(FormatDateText(date))
        , m_monthName(MonthNameOfNumber(m_dateText.mid(3, 2)))
        , m_yearText(m_dateText.mid(6, 4))
    {
    }

    // For 05/03/2024 the constructor keeps "05/03/2024", "marzo" and "2024". The record's month is
    // lowered before the comparison because m_monthName is already in lower case. An unreadable
    // date or warning period counts as not imminent.
    bool admits(const Record& record) const
    {
        static const FieldSpec& dateField = DeadlineLayout().field(QStringLiteral("lblData"));
        static const FieldSpec& monthField = DeadlineLayout().field(QStringLiteral("Mese"));
        static const FieldSpec& yearField = DeadlineLayout().field(QStringLiteral("lblAnno"));
        switch (m_list) {
        case DeadlineDateList::Imminent:
            return IsImminentDeadline(record, m_date).value_or(false);
        case DeadlineDateList::Day:
            return record.text(dateField) == m_dateText;
        case DeadlineDateList::Month:
            return LowerCaseAscii(record.text(monthField)) == m_monthName && record.text(yearField) == m_yearText;
        }
        return false;
    }

private:
    DeadlineDateList m_list;
    QDate m_date;
    // This must stay declared before the month and the year, which the constructor cuts out of it:
    // members are initialised in the order of declaration.
    QString m_dateText;
    QString m_monthName;
    QString m_yearText;
};

} // namespace

namespace {

// Rows from `first` on in the order of their keys, lowered and compared as the locale orders
// texts; equal keys keep their reading order. Each key is lowered once.
void sortByKey(std::vector<DeadlineRow>& rows, size_t first)
{
    std::vector<std::pair<QString, DeadlineRow>> keyed;
    keyed.reserve(rows.size() - first);
    // std::move is only a cast here; the row is moved inside emplace_back, after its key has been
    // copied in lower case.
    for (size_t i = first; i < rows.size(); ++i)
        keyed.emplace_back(rows[i].cells.last().toLower(), std::move(rows[i]));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[first + i] = std::move(keyed[i].second);
}

} // namespace

DeadlineRows DeadlineDateRows(DeadlineDateList list, const QDate& date, CutTail cut)
{
    DeadlineRows result;
    std::vector<QDate> years = {date};
    if (list == DeadlineDateList::Imminent)
        years.push_back(date.addYears(1)); // read only when it exists, never created
    const DateListRule rule(list, date);
    for (size_t y = 0; y < years.size(); ++y) {
        const size_t first = result.rows.size();
        result.read.add(ForEachDeadline(DeadlineYearPath(years[y]), y == 0, cut, [&](const Record& record, qint64) {
            // Set before the rule is asked, so that a file with records but no match gives an
            // empty list instead of the design rows.
            result.designRows = false;
            if (!rule.admits(record))
                return;
            DeadlineRow row;
            // Numbered before the sort and on across both years, so the numbers on screen need not
            // ascend.
            row.number = int(result.rows.size()) + 1;
            row.cells = DeadlineGridCells(record);
            row.cells.append(DeadlineKey(record));
            result.rows.push_back(std::move(row));
        }));
        if (!result.read)
            return result;
        // Each year is sorted on its own because the key holds no year: a January key "01..." of
        // next year would otherwise land before this December's "12...".
        sortByKey(result.rows, first);
    }
    return result;
}

} // namespace tavorin
