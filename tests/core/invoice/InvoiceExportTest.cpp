/*
 * Tests two steps of exporting invoices: checking the interval typed by the user, and listing the
 * stored invoices whose dates fall inside it. The interval check is driven by a table of start and
 * end texts, each paired with the failure expected or with none. The listing tests save invoices
 * through the same storage calls that write an archive, into a temporary folder, then read back
 * the number column. One last test skips the archive and compares a single decoded record with its
 * full row of cells.
 */
#include "core/invoice/InvoiceExport.h"
#include "support/core/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "support/core/FaultInjection.h"

using namespace tavorin;

namespace {

// Shared ending of the "non esiste" messages for both bounds. The cases join it to their first
// sentence with "\n\r\n\r", and the comparison is exact, so a change to the wording or the line
// breaks must be made on both sides.
const QString DateFormat = QStringLiteral(
    "Per poter visualizzare il riepilogo è necessario indicare una data valida utilizzando il formato gg/mm/aaaa.");

// One row of the table: the two texts as typed, and the expected outcome, where nullopt means the
// interval is accepted.
struct IntervalCase {
    const char* start;
    const char* end;
    std::optional<IntervalFailure> failure;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// IntervalCase. Without it a failing case would be shown as raw bytes instead of its two dates.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << '"' << c.start << "\" to \"" << c.end << '"'; }

class Interval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(Interval, TheFirstFailingCheckGivesItsMessageAndFocus)
{
    const IntervalCase& c = GetParam();
    // The whole optional is compared, so a valid interval must give nullopt and not merely a
    // failure with another text.
    EXPECT_EQ(CheckExportInterval(QString::fromUtf8(c.start), QString::fromUtf8(c.end)), c.failure);
}

const QString StartFormat =
    QStringLiteral("Attenzione: indicare la data di inizio intervallo utilizzando il formato gg/mm/aaaa.");
const QString EndFormat =
    QStringLiteral("Attenzione: indicare la data di fine intervallo utilizzando il formato gg/mm/aaaa.");

// The cases fix the order of the checks: format of the start, format of the end, existence of the
// start, existence of the end, then the order of the two dates. For example "31/02/2019" with
// "1/02/2019" reports the format of the end, because both formats are tested before either date is
// looked up in the calendar. The format check goes by length: "2019/01/01" has ten characters, so
// it passes and fails only later as a date that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Checks, Interval,
    ::testing::Values(
        IntervalCase{"01/01/2019", "31/12/2019", std::nullopt},
        IntervalCase{"05/03/2019", "05/03/2019", std::nullopt}, // the same day is an interval
        // Nine characters: the format warning, not "does not exist"; the start is tested first.
        IntervalCase{"1/02/2019", "31/02/2019", IntervalFailure{StartFormat, true, QStringLiteral("txtDataInizio")}},
        IntervalCase{"", "", IntervalFailure{StartFormat, true, QStringLiteral("txtDataInizio")}},
        IntervalCase{" 1/02/2019", "01/02/2019 ", IntervalFailure{EndFormat, true, QStringLiteral("txtDataFine")}},
        IntervalCase{"31/02/2019", "1/02/2019", IntervalFailure{EndFormat, true, QStringLiteral("txtDataFine")}},
        IntervalCase{"31/02/2019", "31/12/2019",
                     IntervalFailure{QStringLiteral("Attenzione: la data 31/02/2019 di inizio intervallo non esiste.")
                                         + QStringLiteral("\n\r\n\r") + DateFormat,
                                     false, QStringLiteral("txtDataInizio")}},
        // Ten characters with a blank before a one-digit day still make a date.
        IntervalCase{" 1/02/2019", "01/02/2019", std::nullopt},
        IntervalCase{"00/02/2019", "01/02/2019",
                     IntervalFailure{QStringLiteral("Attenzione: la data 00/02/2019 di inizio intervallo non esiste.")
                                         + QStringLiteral("\n\r\n\r") + DateFormat,
                                     false, QStringLiteral("txtDataInizio")}},
        IntervalCase{"01/01/2019", "2019/01/01",
                     IntervalFailure{QStringLiteral("Attenzione: la data 2019/01/01 di fine intervallo non esiste.")
                                         + QStringLiteral("\n\r\n\r") + DateFormat,
                                     false, QStringLiteral("txtDataFine")}},
        IntervalCase{"02/03/2019", "01/03/2019",
                     IntervalFailure{QStringLiteral("Attenzione: la data di fine intervallo (01/03/2019) non può essere "
                                                    "anteriore a quella di inizio intervallo (02/03/2019).\n\r\n\rPer "
                                                    "poter visualizzare il riepilogo è necessario indicare un "
                                                    "intervallo di tempo valido."),
                                     false, QString()}},
        // Dates, not texts: 01/02/2019 comes after 31/01/2019 although it sorts before it.
        IntervalCase{"31/01/2019", "01/02/2019", std::nullopt}));

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and no
// archive file in it.
class ExportListing : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Archivio_Fatture.sdi")); }

    // Saves one invoice after those already stored. The date goes in as plain text, unchecked,
    // which lets tests store dates that cannot be read. ASSERT_TRUE needs a void function and on
    // failure leaves only this helper, so the calling test carries on.
    void append(const QString& number, const QString& date, const QString& firstLine = QString()) const
    {
        FormTexts form;
        form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
        form.set(QStringLiteral("txtNumero"), number);
        form.set(QStringLiteral("txtData"), date);
        form.set(QStringLiteral("txtDescBene01"), firstLine);
        form.set(QStringLiteral("txtDescBene02"), QStringLiteral("seconda linea"));
        const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(path()), {.record = InvoiceRecordFromForm(form).bytes()});
        ASSERT_TRUE(saved.written()) << saved.failure.reason.toStdString();
    }

    // Lists the interval and reduces each row to cell 1, the invoice number. A result without rows
    // becomes the single entry "<nothing>", which keeps it apart from a listing that worked but
    // matched no invoice and gives an empty vector. Both bounds are dereferenced unchecked, so
    // callers must pass real dates as dd/MM/yyyy.
    std::vector<QString> numbers(const char* from, const char* to) const
    {
        const auto rows = ListInvoicesForExport(*ParseDate(from), *ParseDate(to), CutTail::LeftUntold, path()).value;
        std::vector<QString> listed;
        if (!rows)
            return {QStringLiteral("<nothing>")};
        for (const QStringList& row : *rows)
            listed.push_back(row.value(1));
        return listed;
    }

    static std::optional<QDate> ParseDate(const char* text)
    {
        const QDate d = QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }

    // Deletes the folder and the archive in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ExportListing, BothBoundsAreIncludedAndFileOrderKept)
{
    // Numbers and dates are deliberately out of step: 00003 is stored first, so a listing sorted
    // by number would fail. 28/02 and 16/03 lie one day outside the interval used first, and
    // 01/03/2018 matches its first day in all but the year.
    append(QStringLiteral("00003"), QStringLiteral("01/03/2019"));
    append(QStringLiteral("00001"), QStringLiteral("28/02/2019"));
    append(QStringLiteral("00002"), QStringLiteral("15/03/2019"));
    append(QStringLiteral("00004"), QStringLiteral("16/03/2019"));
    append(QStringLiteral("00005"), QStringLiteral("01/03/2018"));
    EXPECT_EQ(numbers("01/03/2019", "15/03/2019"), (std::vector<QString>{QStringLiteral("00003"), QStringLiteral("00002")}));
    EXPECT_EQ(numbers("15/03/2019", "15/03/2019"), std::vector<QString>{QStringLiteral("00002")});
    EXPECT_EQ(numbers("01/01/2018", "31/12/2019").size(), 5u); // longer than a calendar year
    EXPECT_EQ(numbers("01/01/2020", "31/12/2020"), std::vector<QString>{}) << "no invoice: an empty listing";
}

// An invoice whose date cannot be read is passed over; the invoices stored after it still appear.
TEST_F(ExportListing, ARecordWhoseDateCannotBeReadIsPassedOver)
{
    append(QStringLiteral("00001"), QStringLiteral("05/03/2019"));
    // Two kinds of unreadable date: none at all, and one with the right shape that is not in the
    // calendar.
    append(QStringLiteral("00002"), QString());
    append(QStringLiteral("00003"), QStringLiteral("31/02/2019"));
    append(QStringLiteral("00004"), QStringLiteral("06/03/2019"));
    EXPECT_EQ(numbers("01/03/2019", "31/03/2019"),
              (std::vector<QString>{QStringLiteral("00001"), QStringLiteral("00004")}));
}

TEST_F(ExportListing, AnEmptyOrMissingArchiveListsNothingAndTheMissingOneIsCreated)
{
    // This call has to come first, since listing is what creates the missing file that the next
    // two checks look at. The same call at the end then takes the other path, an archive that
    // exists but holds zero bytes.
    EXPECT_EQ(numbers("01/01/2019", "31/12/2019"), std::vector<QString>{QStringLiteral("<nothing>")});
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
    EXPECT_EQ(numbers("01/01/2019", "31/12/2019"), std::vector<QString>{QStringLiteral("<nothing>")});
}

TEST_F(ExportListing, AnArchiveThatCannotBeOpenedListsNothing)
{
    append(QStringLiteral("00001"), QStringLiteral("05/03/2019"));
    // Done after the append, which still needs to write to the file.
    QFile::setPermissions(path(), QFileDevice::Permissions());
    // Where the permissions do not stop this user (root), the file layer refuses every open instead.
    std::optional<tavorin::testing::DeniedFolder> denied;
    // Tries the open for real instead of asking who the user is. The optional is declared outside
    // the if, so the refusal lasts until the test ends and covers the listing below.
    if (QFile(path()).open(QIODevice::ReadOnly))
        denied.emplace(true);
    EXPECT_EQ(numbers("01/01/2019", "31/12/2019"), std::vector<QString>{QStringLiteral("<nothing>")});
}

TEST_F(ExportListing, TheCellsFollowTheColumnsWithOnlyTheFirstGoodsLine)
{
    FormTexts form;
    const std::pair<const char*, const char*> fields[] = {
        {"txtTipoDocumento", "TD01 - Fattura"},       {"txtNumero", "00007"},
        {"txtData", "05/03/2019"},                    {"txtDivisa", "EUR - Euro"},
        {"txtDenominazioneCliente", "Bianchi & Figli"}, {"txtCognomeCliente", "Bianchi"},
        {"txtNomeCliente", "Anna"},                   {"txtIdCodiceCliente", "01234567890"},
        {"txtCodFiscCliente", "BNCNNA80A41H501U"},    {"txtCodiceDest", "ABC1234"},
        {"txtPecDest", "anna@pec.it"},                {"txtIndirizzoCliente", "Via Roma 1"},
        {"txtComuneCliente", "Roma"},                 {"txtCapCliente", "00100"},
        {"txtProvCliente", "RM"},                     {"txtNazioneCliente", "IT - Italia"},
        {"txtDescBene01", ""},                        {"txtDescBene02", "Revisione"},
        {"txtPrezzoTot01", ""},                       {"txtPrezzoTot02", "24,40"},
        {"txtCausale", "Vendita"},                    {"txtBeneficiario", "Rossi Srl"},
        {"txtAnnotazioni", "Consegna al mattino"},    {"lblAllImponibile", "20,00"},
        {"lblAllImposta", "4,40"},                    {"lblTotFattura", "24,40"},
    };
    for (const auto& [name, value] : fields)
        form.set(QString::fromLatin1(name), QString::fromLatin1(value));
    // The form goes through the record's bytes and back, so the cells are built from decoded texts
    // as they would be for a stored invoice.
    const InvoiceTexts texts = InvoiceRecordFromForm(form).decode();
    const QStringList cells = InvoiceExportCells(texts);
    // Cells 16 and 17 belong to the first goods line and stay blank, although the second line has
    // "Revisione" and "24,40": nothing is taken from a later line. Cell 20 keeps its fixed words
    // even with no DDT number or date, hence the two spaces after "n.".
    EXPECT_EQ(cells,
              (QStringList{"TD01 - Fattura", "00007", "05/03/2019", "EUR - Euro", "Bianchi & Figli", "Bianchi", "Anna",
                           "01234567890", "BNCNNA80A41H501U", "ABC1234", "anna@pec.it", "Via Roma 1", "Roma", "00100",
                           "RM", "IT - Italia", "", "", "Vendita", "Rossi Srl", "DDT n.  del ",
                           "Consegna al mattino", "20,00", "4,40", "24,40"}));

    // The same form is used again with only the two DDT fields added, and both end up in the one
    // cell at index 20.
    form.set(QStringLiteral("txtNumeroDDT"), QStringLiteral("12"));
    form.set(QStringLiteral("txtDataDDT"), QStringLiteral("01/03/2019"));
    EXPECT_EQ(InvoiceExportCells(InvoiceRecordFromForm(form).decode()).value(20), QStringLiteral("DDT n. 12 del 01/03/2019"));
}

} // namespace
