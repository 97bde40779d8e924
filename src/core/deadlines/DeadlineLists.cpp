#include "core/deadlines/DeadlineLists.h"

#include "core/common/Dates.h"
#include "core/common/ListRules.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineRecord.h"

#include <algorithm>

namespace tavorin {

const std::array<DeadlineFilter, 10>& DeadlineSearchFilters()
{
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

QStringList SearchDeadlineLines(const std::vector<Record>& records, const QStringList& filters)
{
    const SearchRule rule(filters);
    QStringList lines;
    for (const Record& record : records) {
        QStringList fields;
        for (const DeadlineFilter& filter : DeadlineSearchFilters())
            fields.append(record.text(QLatin1String(filter.field)));
        if (rule.matches(fields))
            lines.append(DeadlineListLine(record));
    }
    return lines;
}

bool IsInFlagList(const Record& record, DeadlineFlagList list)
{
    switch (list) {
    case DeadlineFlagList::ToConfirm:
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
    QStringList cells;
    for (const char* field : fields)
        cells.append(record.text(QLatin1String(field)));
    return cells;
}

namespace {

bool admits(DeadlineDateList list, const Record& record, const QDate& date)
{
    switch (list) {
    case DeadlineDateList::Imminent:
        return IsImminentDeadline(record, date).value_or(false);
    case DeadlineDateList::Day:
        return record.text(QStringLiteral("lblData")) == FormatDateText(date);
    case DeadlineDateList::Month: {
        const QString text = FormatDateText(date);
        return LowerCaseAscii(record.text(QStringLiteral("Mese"))) == MonthNameOfNumber(text.mid(3, 2)) &&
               record.text(QStringLiteral("lblAnno")) == text.mid(6, 4);
    }
    }
    return false;
}

} // namespace

DeadlineRows DeadlineDateRows(DeadlineDateList list, const QDate& date)
{
    DeadlineRows result;
    std::vector<QDate> years = {date};
    if (list == DeadlineDateList::Imminent)
        years.push_back(date.addYears(1)); // read only when it exists, never created
    for (size_t y = 0; y < years.size(); ++y) {
        const DeadlineFile file = ReadDeadlineFile(DeadlineYearPath(years[y]), y == 0);
        if (!file.records.empty())
            result.designRows = false;
        const size_t first = result.rows.size();
        for (const Record& record : file.records) {
            if (!admits(list, record, date))
                continue;
            DeadlineRow row;
            row.number = int(result.rows.size()) + 1;
            row.cells = DeadlineGridCells(record);
            row.cells.append(DeadlineKey(record));
            result.rows.push_back(std::move(row));
        }
        if (!file.ok) {
            result.complete = false;
            return result;
        }
        std::stable_sort(result.rows.begin() + qsizetype(first), result.rows.end(),
                         [](const DeadlineRow& a, const DeadlineRow& b) {
                             return QString::localeAwareCompare(a.cells.last().toLower(), b.cells.last().toLower()) < 0;
                         });
    }
    return result;
}

} // namespace tavorin
