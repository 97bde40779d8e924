#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceLists.h"

namespace tavorin {

// The income summary and the revenue chart: what they read of the invoice archive. Both only
// read it; an invoice whose date or total cannot be read is passed over, so a total always equals
// the sum of what is listed.

// The date text of a day ("05"), a month name and a year: "05/03/2024"; empty for no month.
QString IntervalDateText(const QString& day, const QString& monthName, const QString& year);

// The period the income summary covers, as the fields of its window give it: the year as typed,
// each end's day and month name as picked and its year as shown beside them.
struct IncomePeriodFields {
    QString year;
    QString startDay;
    QString startMonth;
    QString startYear;
    QString endDay;
    QString endMonth;
    QString endYear;
};
enum class IncomePeriodField { None, Year, StartDay, StartMonth, EndDay, EndMonth };
// The check of a period, in its order: a year of four characters; each end's day and month
// picked; the start's date, then the end's, a date that exists (`IntervalDateText`); the end not
// before the start. Each date is built once the checks before it passed (and kept, existing or
// not), and is empty otherwise. `failure` is the text told, empty when the period holds; a field
// left out is a warning, a date a plain message (`plain`), which takes the focus before it is told.
struct IncomePeriodCheck {
    QString start{};
    QString end{};
    QString failure{};
    IncomePeriodField focus = IncomePeriodField::None;
    bool plain = false;
    bool operator==(const IncomePeriodCheck&) const = default;
};
IncomePeriodCheck CheckIncomePeriod(const IncomePeriodFields& fields);

struct IncomeSummaryFilters {
    QString taxCode;     // looked for in CodFiscCliente, as typed
    QString description; // looked for in DescBene01, as typed
    QDate start;         // both ends included
    QDate end;
};

struct IncomeSummary {
    QStringList lines;            // in file order
    QString total = QStringLiteral("0,00"); // the sum of the listed signed totals, 4 decimals at most
};

// The invoices of the archive at `path` issued within the interval and matching the filters
// (at least as many found as are filled), with a total. Empty when the archive cannot be opened
// (a missing one is created empty). Here and below a cut is met as `cut` chooses.
ArchiveResult<IncomeSummary> BuildIncomeSummary(const IncomeSummaryFilters& filters, CutTail cut,
                                                const QString& path = InvoiceArchivePath());

// "Dal   01/01/2024   al   31/12/2024"
QString IntervalText(const QString& start, const QString& end);

// The revenue of each month of a year: the sum of the signed document totals (SignedInvoiceTotal:
// a credit note subtracts) of the invoices issued in that month (the date read as dd/mm/yyyy with
// two-digit day and month), rounded to whole euros and written without decimals. A total that cannot be read counts as 0. Empty when the archive
// cannot be opened.
using MonthlyRevenue = std::array<QString, 12>;
ArchiveResult<MonthlyRevenue> ReadMonthlyRevenue(const QString& year, CutTail cut,
                                                 const QString& path = InvoiceArchivePath());

} // namespace tavorin
