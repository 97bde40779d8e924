/*
 * Checks what is worked out from an invoice archive on disk: the income summary of an interval,
 * the revenue of each month and the list of unpaid invoices. Archive tests write their invoices
 * with WriteInvoiceArchive() into a temporary directory and then read them back through the
 * functions under test, so the writing has to come first. Separate tests cover the steps before a
 * summary, where day, month and year texts become dates and CheckIncomePeriod() reports the first
 * thing wrong with them. Amounts and dates are Italian texts, with a decimal comma and day before
 * month.
 */
#include "core/invoice/IncomeSummary.h"
#include "core/invoice/InvoiceLists.h"
#include "support/core/CaseNames.h"
#include "support/core/InvoiceFixtures.h"
#include "support/core/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::StoredInvoice;
using tavorin::testing::WriteInvoiceArchive;

namespace {

// Each test gets a new fixture object and with it a new temporary directory, so no archive carries
// over from one test to the next. The directory is removed when the fixture is destroyed.
class IncomeArchive : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("Archivio_Fatture.sdi")); }
    IncomeSummary summary(const QString& from, const QString& to, const QString& taxCode = {},
                          const QString& description = {})
    {
        // Taking the value out of ParseDate() relies on that helper never returning an empty
        // optional: text that does not match the format arrives here as an invalid QDate, so the
        // dates given by a test must be well formed.
        const std::optional<IncomeSummary> s =
            BuildIncomeSummary({taxCode, description, *ParseDate(from), *ParseDate(to)}, CutTail::LeftUntold, path()).value;
        // A failed read is recorded without ending the test, since ASSERT macros need a function
        // returning void. The caller then goes on with an empty summary.
        EXPECT_TRUE(s.has_value());
        return s.value_or(IncomeSummary{});
    }
    static std::optional<QDate> ParseDate(const QString& text) { return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")); }
    static QStringList numbers(const IncomeSummary& s)
    {
        QStringList out;
        // A list line starts with "Doc. n. ", which is 8 characters, followed by the number padded
        // to 10. This slice must move together with the columns checked in
        // ListLineHasItsFixedColumns.
        for (const QString& line : s.lines)
            out.append(line.mid(8, 10).trimmed());
        return out;
    }

    QTemporaryDir dir;
};

// Two years of invoices, in file order.
std::vector<StoredInvoice> twoYears()
{
    // The values are number, date, total, customer name, tax code, description and whether it is
    // paid; members left out keep the defaults of StoredInvoice. The dates sit on and just outside
    // the bounds of 2024, and the numbers are out of sequence so that file order can be told from
    // sorted order.
    return {
        {"00001", "31/12/2023", "50,00"},
        {"00003", "15/03/2024", "22,5", "Bianchi S.p.A.", "BNCLRA70B41F205X", "Riparazione caldaia"},
        {"00002", "01/01/2024", "100,00", "Verdi Mario", "VRDMRA60C01L219Y", "Consulenza tecnica", false},
        {"00004", "31/12/2024", "10,10"},
        {"00005", "01/01/2025", "999,00"},
        {"00006", "", "77,00"},           // no date: unreadable, passed over
        {"00007", "12/06/2024", ""},      // no total yet: never listed
        {"00008", "12/06/2024", "dodici"}, // a total that is not a number: passed over
        {"00009", "1/02/2024", "5,00"},   // a one-digit day is still a date for the list
    };
}

} // namespace

TEST_F(IncomeArchive, ListsTheInvoicesOfTheIntervalAndTotalsWhatIsListed)
{
    WriteInvoiceArchive(path(), twoYears());
    const IncomeSummary year = summary(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
    EXPECT_EQ(numbers(year), (QStringList{"00003", "00002", "00004", "00009"})); // file order; the window sorts
    // 22,5 + 100,00 + 10,10 + 5,00 = 137,60. The invoices of 1 January and 31 December count, so
    // both ends of the interval are included, while those one day outside it do not.
    EXPECT_EQ(year.total, QStringLiteral("137,60"));

    // Moving each end inwards by one day drops exactly the two invoices that lay on the bounds.
    EXPECT_EQ(numbers(summary(QStringLiteral("02/01/2024"), QStringLiteral("30/12/2024"))),
              (QStringList{"00003", "00009"}));
    // An interval of one day is valid and still finds that day's invoice.
    EXPECT_EQ(summary(QStringLiteral("01/01/2024"), QStringLiteral("01/01/2024")).total, QStringLiteral("100,00"));
    // With nothing to list, the total is written as "0,00" and not left blank.
    EXPECT_EQ(summary(QStringLiteral("01/02/2023"), QStringLiteral("28/02/2023")).total, QStringLiteral("0,00"));
}

// Shops type a credit note's total with or without the minus sign, and older archives hold it
// with one: either way it lowers the takings, in the summary, the chart and the unpaid list.
TEST_F(IncomeArchive, ACreditNoteLowersTheTakingsWhateverSignItWasTypedWith)
{
    // The same kind of document is stored once without a sign and once with one. Both are marked
    // unpaid so that the unpaid list below picks them up, while the plain invoice of 100,00 stays
    // out of it.
    StoredInvoice typedPlain{"00002", "20/06/2024", "61,00"};
    typedPlain.documentType = QStringLiteral("TD04 - Nota di credito");
    typedPlain.paid = false;
    StoredInvoice typedMinus{"00003", "25/06/2024", "-2,70"};
    typedMinus.documentType = QStringLiteral("TD04 - Nota di credito");
    typedMinus.paid = false;
    // A month holding nothing but a credit note has to come out negative, so this copy is moved to
    // July.
    StoredInvoice aloneInJuly = typedMinus;
    aloneInJuly.number = QStringLiteral("00004");
    aloneInJuly.date = QStringLiteral("05/07/2024");
    WriteInvoiceArchive(path(), {{"00001", "10/06/2024", "100,00"}, typedPlain, typedMinus, aloneInJuly});

    const IncomeSummary june = summary(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    // Ends the test on a wrong count, because the lines are then read by index.
    ASSERT_EQ(june.lines.size(), 3);
    EXPECT_TRUE(june.lines[0].endsWith(QStringLiteral("  Tot. 100,00")));
    EXPECT_TRUE(june.lines[1].endsWith(QStringLiteral("  Tot. -61,00")));
    EXPECT_TRUE(june.lines[2].endsWith(QStringLiteral("  Tot. -2,70")));
    // 100,00 - 61,00 - 2,70 = 36,30. The sign typed as minus is not turned round a second time.
    EXPECT_EQ(june.total, QStringLiteral("36,30"));
    EXPECT_EQ(summary(QStringLiteral("01/07/2024"), QStringLiteral("31/07/2024")).total, QStringLiteral("-2,70"));

    const std::optional<MonthlyRevenue> revenue =
        ReadMonthlyRevenue(QStringLiteral("2024"), CutTail::LeftUntold, path()).value;
    ASSERT_TRUE(revenue);
    // Months count from 0, so 5 is June and 6 is July. June's 36,30 is rounded to 36.
    EXPECT_EQ(revenue->at(5), QStringLiteral("36"));
    EXPECT_EQ(revenue->at(6), QStringLiteral("-3")); // the floor form: -2,7 is -3

    const ArchiveLines unpaid = UnpaidInvoiceLines(CutTail::LeftUntold, path());
    ASSERT_TRUE(unpaid.read);
    // The unpaid list has no interval, so July's credit note stands beside the two of June.
    ASSERT_EQ(unpaid.lines.size(), 3);
    EXPECT_TRUE(unpaid.lines[0].text.endsWith(QStringLiteral("  Tot. -61,00")));
    EXPECT_TRUE(unpaid.lines[1].text.endsWith(QStringLiteral("  Tot. -2,70")));
    EXPECT_TRUE(unpaid.lines[2].text.endsWith(QStringLiteral("  Tot. -2,70")));
}

// Beside an invoice of 10,00, one whose total is of each kind a shop meets: listed and summed when
// it reads as a number, whatever its sign and a zero too; passed over, and not summed, when blank
// or no number.
namespace {
// The total is kept as the text a user would type, since the cases turn on how that text is read.
struct TotalCase {
    const char* name;
    const char* total;
    bool creditNote;
    bool listed;
    const char* sum; // the summary's total
};
// googletest finds this overload through the namespace of the type and prints the case by its
// name; without it the struct would be shown as raw bytes.
void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the archive fixture through WithParamInterface. TestWithParam would bring
// in a second ::testing::Test base beside the one IncomeArchive already has.
class IncomeTotals : public IncomeArchive, public ::testing::WithParamInterface<TotalCase> {};
} // namespace

TEST_P(IncomeTotals, AreListedAndSummedWhenTheyReadAsANumber)
{
    const TotalCase& c = GetParam();
    StoredInvoice second{.number = QStringLiteral("00002"), .date = QStringLiteral("11/06/2024"), .total = QString::fromLatin1(c.total)};
    if (c.creditNote)
        second.documentType = QStringLiteral("TD04 - Nota di credito");
    const StoredInvoice first{.number = QStringLiteral("00001"), .date = QStringLiteral("10/06/2024"), .total = QStringLiteral("10,00")};
    WriteInvoiceArchive(path(), {first, second});
    const IncomeSummary june = summary(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    // The first invoice is expected in both outcomes, so a total that cannot be read must drop its
    // own line without disturbing the others.
    EXPECT_EQ(numbers(june), c.listed ? QStringList({"00001", "00002"}) : QStringList{"00001"});
    EXPECT_EQ(june.total, QString::fromLatin1(c.sum));
}

// A credit note typed as 2,50 gives 10,00 - 2,50 = 7,50, the same sum as a plain invoice of -2,50.
// Zero and blank both leave the sum at 10,00, and only the listed lines tell them apart. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IncomeTotals,
    ::testing::Values(TotalCase{.name = "Positive", .total = "2,50", .creditNote = false, .listed = true, .sum = "12,50"},
                      TotalCase{.name = "Negative", .total = "-2,50", .creditNote = false, .listed = true, .sum = "7,50"},
                      TotalCase{.name = "Zero", .total = "0,00", .creditNote = false, .listed = true, .sum = "10,00"},
                      TotalCase{.name = "ZeroWithoutDecimals", .total = "0", .creditNote = false, .listed = true, .sum = "10,00"},
                      TotalCase{.name = "ZeroWithASign", .total = "-0,00", .creditNote = false, .listed = true, .sum = "10,00"},
                      TotalCase{.name = "ACreditNoteOfZero", .total = "0,00", .creditNote = true, .listed = true, .sum = "10,00"},
                      TotalCase{.name = "ACreditNoteTypedPlain", .total = "2,50", .creditNote = true, .listed = true, .sum = "7,50"},
                      TotalCase{.name = "Blank", .total = "", .creditNote = false, .listed = false, .sum = "10,00"},
                      TotalCase{.name = "NoNumber", .total = "dieci", .creditNote = false, .listed = false, .sum = "10,00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncomeArchive, FiltersNeedEveryFilledFilterFoundWithoutRegardToCase)
{
    WriteInvoiceArchive(path(), twoYears());
    const QString from = QStringLiteral("01/01/2023");
    const QString to = QStringLiteral("31/12/2025");
    // Lower-case "rss" finds the rows that keep the default tax code. Invoices 00006, 00007 and
    // 00008 stay out even so, because their date or total cannot be used.
    EXPECT_EQ(numbers(summary(from, to, QStringLiteral("rss"))), (QStringList{"00001", "00004", "00005", "00009"}));
    EXPECT_EQ(numbers(summary(from, to, QStringLiteral("VRD"), QStringLiteral("consulenza"))), QStringList{"00002"});
    // Each filter finds an invoice by itself, 00002 by the code and 00003 by the description, but
    // no invoice satisfies both.
    EXPECT_TRUE(summary(from, to, QStringLiteral("VRD"), QStringLiteral("caldaia")).lines.isEmpty());
    // A filter of spaces counts as not filled in. The stored "22,5" also shows that the summary's
    // total is written with two decimals, whatever was typed.
    EXPECT_EQ(summary(from, to, QStringLiteral("  "), QStringLiteral("caldaia")).total, QStringLiteral("22,50"));
}

TEST_F(IncomeArchive, ListLineHasItsFixedColumns)
{
    // The name and description are longer than their columns, to show that they are cut instead of
    // pushing the later columns to the right.
    StoredInvoice long_{"00012", "03/04/2024", "1234,5",
                        "Una ditta dal nome davvero molto lungo e ancora più lungo", "BNCLRA70B41F205X",
                        "Una descrizione che supera i trentotto caratteri della colonna"};
    const QString line = InvoiceListLine(long_.record().decode());
    EXPECT_EQ(line,
              QStringLiteral("Doc. n. 00012       Data: 03/04/2024  Una ditta dal nome davvero molto lu  C.F. "
                             "BNCLRA70B41F205X  Una descrizione che supera i trentotto  Tot. 1234,5"));
    // The columns add up as "Doc. n. " 8, number 10, gap 2, "Data: " 6, date 10, gap 2, name 35,
    // gap 2, "C.F. " 5, tax code 16, gap 2 and description 38, which makes 136. The total comes
    // last and keeps its typed form, so its length moves nothing.
    EXPECT_EQ(line.indexOf(QStringLiteral("  Tot. ")), 136);
}

TEST_F(IncomeArchive, MissingArchiveIsCreatedEmpty)
{
    // No archive has been written at this point. The summary helper also expects a value, so a
    // missing file must read as an empty archive and not as a failure.
    EXPECT_EQ(summary(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")).total, QStringLiteral("0,00"));
    EXPECT_TRUE(QFile::exists(path()));
}

TEST(IncomeInterval, DatesFromDayMonthAndYear)
{
    EXPECT_EQ(IntervalDateText(QStringLiteral("05"), QStringLiteral("Marzo"), QStringLiteral("2024")),
              QStringLiteral("05/03/2024"));
    // Month names are matched after trimming and without regard to case; a name that is not a
    // month gives an empty text. Whether the day exists is not checked at this stage: the period
    // cases below expect "31/04/2023" to be built first and refused afterwards.
    EXPECT_EQ(IntervalDateText(QStringLiteral("31"), QStringLiteral(" DICEMBRE "), QStringLiteral("2024")),
              QStringLiteral("31/12/2024"));
    EXPECT_EQ(IntervalDateText(QStringLiteral("01"), QStringLiteral("Brumaio"), QStringLiteral("2024")), QString());
    EXPECT_EQ(IntervalText(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")),
              QStringLiteral("Dal   01/01/2024   al   31/12/2024"));
}

// A case lists only what differs from a valid set of fields, as pairs of a member pointer and its
// new text, together with the complete result expected.
struct PeriodCase {
    const char* name;
    std::vector<std::pair<QString IncomePeriodFields::*, const char*>> changes;
    IncomePeriodCheck expected;
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class IncomePeriod : public ::testing::TestWithParam<PeriodCase> {};

// The checks in their order, each failure with its text, its field and the dates built before it.
TEST_P(IncomePeriod, TheFirstFailingCheckIsToldWithTheDatesBuiltBeforeIt)
{
    // The valid starting point, with the year first, then day, month and year of the start, then
    // those of the end: 01/03/2023 to 15/03/2023.
    IncomePeriodFields fields{QStringLiteral("2023"), QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("2023"),
                              QStringLiteral("15"),   QStringLiteral("Marzo"), QStringLiteral("2023")};
    for (const auto& [field, text] : GetParam().changes)
        fields.*field = QString::fromUtf8(text);
    const IncomePeriodCheck check = CheckIncomePeriod(fields);
    // The message is compared by itself first, so that a wrong wording shows up as text and not
    // only as two unequal results.
    EXPECT_EQ(check.failure.toStdString(), GetParam().expected.failure.toStdString());
    EXPECT_EQ(check, GetParam().expected);
}

using F = IncomePeriodFields;
using Field = IncomePeriodField;
// The ending shared by the messages for a start and an end date that do not exist. It begins with
// a space because it follows "di inizio" or "di fine" directly.
const QString kMissing = QStringLiteral(" intervallo non esiste.\n\r\n\rPer poter visualizzare il riepilogo è necessario "
                                        "indicare una data valida.");
// Builds the message for a day or month left blank; the argument names the one to choose.
QString Pick(const char* what)
{
    return QStringLiteral("Attenzione: indicare il %1 intervallo selezionandolo dall'elenco a cascata.").arg(QLatin1String(what));
}

// Most failing rows break a later check as well, which fixes the order: year, start day, start
// month, end day, end month, existence of the start, existence of the end, then start against end.
// The year must have four characters untrimmed, so " 2023" fails, while days and months are
// trimmed. An unknown month leaves the date empty, hence the two spaces in "la data  di inizio".
// Equal dates pass, and a start after the end points to no field. The last member is true only for
// failures found once dates are being built.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomePeriod,
    ::testing::Values(
        PeriodCase{"valid", {}, {.start = QStringLiteral("01/03/2023"), .end = QStringLiteral("15/03/2023")}},
        PeriodCase{"oneDay", {{&F::endDay, "01"}}, {.start = QStringLiteral("01/03/2023"), .end = QStringLiteral("01/03/2023")}},
        PeriodCase{"trimmedAndAnyCase", {{&F::startDay, " 01 "}, {&F::startMonth, " GENNAIO"}, {&F::endMonth, "dicembre "}},
                   {.start = QStringLiteral("01/01/2023"), .end = QStringLiteral("15/12/2023")}},
        PeriodCase{"february29InALeapYear",
                   {{&F::year, "2024"}, {&F::startYear, "2024"}, {&F::endYear, "2024"}, {&F::startDay, "29"},
                    {&F::startMonth, "Febbraio"}},
                   {.start = QStringLiteral("29/02/2024"), .end = QStringLiteral("15/03/2024")}},
        PeriodCase{"yearOfThreeDigits", {{&F::year, "202"}, {&F::startDay, ""}},
                   {{}, {}, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."), Field::Year}},
        PeriodCase{"yearUntrimmed", {{&F::year, " 2023"}},
                   {{}, {}, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."), Field::Year}},
        PeriodCase{"blankStartDay", {{&F::startDay, "  "}, {&F::startMonth, ""}},
                   {{}, {}, Pick("giorno di inizio"), Field::StartDay}},
        PeriodCase{"noStartMonth", {{&F::startMonth, ""}, {&F::endDay, ""}}, {{}, {}, Pick("mese di inizio"), Field::StartMonth}},
        PeriodCase{"noEndDay", {{&F::endDay, ""}, {&F::endMonth, ""}}, {{}, {}, Pick("giorno di fine"), Field::EndDay}},
        PeriodCase{"noEndMonth", {{&F::endMonth, " "}, {&F::startDay, "31"}, {&F::startMonth, "Aprile"}},
                   {{}, {}, Pick("mese di fine"), Field::EndMonth}},
        PeriodCase{"startThatDoesNotExist", {{&F::startDay, "31"}, {&F::startMonth, "Aprile"}, {&F::endDay, "32"}},
                   {QStringLiteral("31/04/2023"), {}, QStringLiteral("Attenzione: la data 31/04/2023 di inizio") + kMissing,
                    Field::StartDay, true}},
        PeriodCase{"unknownStartMonth", {{&F::startMonth, "Brumaio"}},
                   {{}, {}, QStringLiteral("Attenzione: la data  di inizio") + kMissing, Field::StartDay, true}},
        PeriodCase{"february29InACommonYear", {{&F::endDay, "29"}, {&F::endMonth, "Febbraio"}},
                   {QStringLiteral("01/03/2023"), QStringLiteral("29/02/2023"),
                    QStringLiteral("Attenzione: la data 29/02/2023 di fine") + kMissing, Field::EndDay, true}},
        PeriodCase{"startAfterEnd", {{&F::startDay, "16"}},
                   {QStringLiteral("16/03/2023"), QStringLiteral("15/03/2023"),
                    QStringLiteral("Attenzione: la data di fine intervallo (15/03/2023) non può essere anteriore a quella "
                                   "di inizio intervallo (16/03/2023).\n\r\n\rPer poter visualizzare il riepilogo è "
                                   "necessario indicare un intervallo di tempo valido."),
                    Field::None, true}}),
    tavorin::testing::CaseName());

TEST_F(IncomeArchive, MonthlyRevenueRoundsEachMonthAfterAdding)
{
    // Written for rounding and for what counts: halves on both sides of zero, a neighbouring year,
    // and dates or totals that cannot be used. The empty texts in the second row are only there to
    // reach the paid flag.
    WriteInvoiceArchive(path(), {
                                    {"1", "10/01/2024", "0,40"},
                                    {"2", "20/01/2024", "0,40", "", "", "", false}, // unpaid counts too
                                    {"3", "01/02/2024", "1234,50"},
                                    {"4", "01/03/2024", "1234,49"},
                                    {"5", "31/12/2023", "500,00"},  // the year before
                                    {"6", "1/04/2024", "300,00"},   // not dd/mm/yyyy: not counted
                                    {"7", "05/05/2024", "-2,5"},    // a credit note
                                    {"8", "06/06/2024", "-2,7"},
                                    {"9", "07/07/2024", ""},        // no total: counts as 0
                                    {"10", "31/12/2024", "7,00"},
                                    {"11", "01/12/2024", "x"},      // unreadable: counts as 0
                                });
    const std::optional<MonthlyRevenue> revenue = ReadMonthlyRevenue(QStringLiteral("2024"), CutTail::LeftUntold, path()).value;
    ASSERT_TRUE(revenue);
    // January shows that rounding follows the sum: 0,40 + 0,40 = 0,80 gives 1, whereas rounding
    // each invoice would give 0. Halves go upwards, as floor(x + 0.5) does: 1234,50 gives 1235,
    // -2,5 gives -2 and -2,7 gives -3. April stays 0 although the income list accepts a one-digit
    // day, and December's unreadable total leaves the 7,00 beside it intact.
    const MonthlyRevenue expected = {"1", "1235", "1234", "0", "-2", "-3", "0", "0", "0", "0", "0", "7"};
    EXPECT_EQ(*revenue, expected);

    const std::optional<MonthlyRevenue> empty = ReadMonthlyRevenue(QStringLiteral("2030"), CutTail::LeftUntold, path()).value;
    // A year without invoices is still a successful read, with "0" in every month instead of an
    // empty optional.
    ASSERT_TRUE(empty);
    for (const QString& month : *empty)
        EXPECT_EQ(month, QStringLiteral("0"));
}
