/*
 * Checks the date interval chosen for an income summary, lists and totals the archived invoices
 * that fall inside it, and adds up a year's revenue month by month. Both archive readers walk the
 * invoices through ForEachInvoice with a callback that skips what does not fit, and they fill in
 * the result's value only when the whole read succeeded. Amounts are summed as doubles and become
 * text only at the end.
 */
#include "core/invoice/IncomeSummary.h"

#include "core/common/Dates.h"
#include "core/app/ListRules.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"

namespace tavorin {

// The month is padded to two digits, while day and year are only trimmed: day "05", a name
// standing for month 3 and year "2024" give "05/03/2024". An unknown month name gives an empty
// text.
QString IntervalDateText(const QString& day, const QString& monthName, const QString& year)
{
    const int month = MonthOfName(monthName);
    if (month == 0)
        return QString();
    return Trim(day) + QLatin1Char('/') + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QLatin1Char('/')
        + Trim(year);
}

// The checks stop at the first failure, so their order decides which message the user sees: year,
// the four picked fields, the start date, the end date, then the order of the two.
IncomePeriodCheck CheckIncomePeriod(const IncomePeriodFields& fields)
{
    using Field = IncomePeriodField;
    IncomePeriodCheck check;
    // Returns a copy of check, so a date text already stored in it travels with the failure.
    const auto fail = [&check](const QString& text, Field focus, bool plain = false) {
        check.failure = text;
        check.focus = focus;
        check.plain = plain;
        return check;
    };
    if (fields.year.size() != 4)
        return fail(QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."), Field::Year);
    const struct {
        const QString& text;
        Field field;
        const char* what;
    } picked[] = {
        {fields.startDay, Field::StartDay, "il giorno di inizio"},
        {fields.startMonth, Field::StartMonth, "il mese di inizio"},
        {fields.endDay, Field::EndDay, "il giorno di fine"},
        {fields.endMonth, Field::EndMonth, "il mese di fine"},
    };
    for (const auto& field : picked)
        if (Trim(field.text).isEmpty())
            return fail(QStringLiteral("Attenzione: indicare ") + QLatin1String(field.what)
                            + QStringLiteral(" intervallo selezionandolo dall'elenco a cascata."),
                        field.field);
    const QString lineBreaks = QStringLiteral("\n\r\n\r");
    const auto missing = [&](const QString& date, const char* which) {
        return QStringLiteral("Attenzione: la data ") + Trim(date) + QStringLiteral(" di ") + QLatin1String(which)
            + QStringLiteral(" intervallo non esiste.") + lineBreaks
            + QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida.");
    };
    check.start = IntervalDateText(fields.startDay, fields.startMonth, fields.startYear);
    if (!IsValidDateText(check.start))
        return fail(missing(check.start, "inizio"), Field::StartDay, true);
    check.end = IntervalDateText(fields.endDay, fields.endMonth, fields.endYear);
    if (!IsValidDateText(check.end))
        return fail(missing(check.end, "fine"), Field::EndDay, true);
    // Both texts have passed IsValidDateText by now, which the dereferences rely on. Equal dates
    // pass, so an interval of one day is accepted.
    if (*ParseDateText(check.start) > *ParseDateText(check.end))
        return fail(QStringLiteral("Attenzione: la data di fine intervallo (") + Trim(check.end)
                        + QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") + Trim(check.start)
                        + QStringLiteral(").") + lineBreaks
                        + QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido."),
                    Field::None, true);
    return check;
}

ArchiveResult<IncomeSummary> BuildIncomeSummary(const IncomeSummaryFilters& filters, CutTail cut, const QString& path)
{
    const InvoiceListFields& f = InvoiceListFields::Get();
    const SearchRule rule({filters.taxCode, filters.description});
    IncomeSummary summary;
    double sum = 0; // the running sum, as the total label holds it
    // The filters, the date and the total are all fields of the list line.
    ArchiveResult<IncomeSummary> built;
    built.read = ForEachInvoice(path, cut, InvoiceListFields::Line(), [&](const InvoiceTexts& invoice, qint64) {
        if (!rule.matches({invoice.text(f.taxCode), invoice.text(f.description)}))
            return;
        const QString total = SignedInvoiceTotal(invoice);
        if (total.isEmpty())
            return;
        const std::optional<QDate> date = ParseDateText(invoice.text(f.date));
        double amount = 0;
        if (!date || !TryTextToNumber(total, &amount))
            return; // unreadable: neither listed nor summed
        // Both ends belong to the interval.
        if (*date < filters.start || *date > filters.end)
            return;
        // The line is listed and its amount added in the same step, after every test, so the total
        // covers exactly the listed invoices.
        summary.lines.append(InvoiceListLine(invoice));
        sum += amount;
    });
    // After a failed read the partial lines and sum are dropped and only the read's outcome is
    // returned.
    if (!built.read)
        return built;
    // The sum goes through its text form and back before it is rounded to four decimals, and only
    // then is it brought to two.
    summary.total = NormalizeTwoDecimals(NumberToText(RoundToDecimals(TextToNumber(NumberToText(sum)), 4)));
    built.value = std::move(summary);
    return built;
}

QString IntervalText(const QString& start, const QString& end)
{
    return QStringLiteral("Dal   ") + Trim(start) + QStringLiteral("   al   ") + Trim(end);
}

ArchiveResult<MonthlyRevenue> ReadMonthlyRevenue(const QString& year, CutTail cut, const QString& path)
{
    const InvoiceListFields& f = InvoiceListFields::Get();
    const QString wanted = Trim(year);
    std::array<double, 12> sums{};
    // "01" to "12", compared as text with the month part of the date, so a month written without
    // its zero matches none.
    static const std::array<QString, 12> monthTexts = [] {
        std::array<QString, 12> texts;
        for (int month = 1; month <= 12; ++month)
            texts[size_t(month - 1)] = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        return texts;
    }();
    ArchiveResult<MonthlyRevenue> revenue;
    revenue.read = ForEachInvoice(path, cut, {f.date, f.total, f.documentType}, [&](const InvoiceTexts& invoice, qint64) {
        // The padding guarantees ten characters, so cutting out the month and year stays within
        // the text even when the date is short or empty. In "15/03/2024" the year starts at
        // character 7 and the month at character 4.
        const QString date = invoice.text(f.date) + QStringLiteral("          ");
        if (Trim(MidStr(date, 7, 4)) != wanted)
            return;
        const QString monthPart = Trim(MidStr(date, 4, 2));
        for (size_t month = 0; month < monthTexts.size(); ++month) {
            if (monthPart != monthTexts[month])
                continue;
            double amount = 0;
            // An amount that cannot be read adds nothing, and the walk goes on.
            if (TryTextToNumber(SignedInvoiceTotal(invoice), &amount))
                sums[month] += amount;
        }
    });
    if (!revenue.read)
        return revenue;
    MonthlyRevenue months;
    // Rounds each month to whole units, so 1234.56 becomes 1235. Index 0 is January, and a month
    // without invoices keeps its sum of zero.
    for (size_t m = 0; m < sums.size(); ++m)
        months[m] = NumberToText(RoundToDecimals(TextToNumber(NumberToText(sums[m])), 0));
    revenue.value = months;
    return revenue;
}

} // namespace tavorin
