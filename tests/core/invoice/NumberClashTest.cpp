// Which stored invoice stands against a new one: the same number, compared as a number, in the same
// year; and which number is offered instead.
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "support/core/TestFiles.h"
#include "support/core/StoredNumberRuns.h"
#include "support/core/CaseNames.h"

#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"
#include "support/core/FaultInjection.h"
#include "support/core/FixedClock.h"

#include <QDir>
#include <QFile>
#include "core/common/Text.h"
#include <QTemporaryDir>
#include <optional>
#include <cerrno>
#include <sys/file.h>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

QByteArray bytesOf(const QString& path)
{
    return tavorin::testing::ReadTestFile(path);
}

InvoiceRecord invoice(const char* number, const char* date)
{
    FormTexts form;
    form.set(QStringLiteral("txtNumero"), QString::fromUtf8(number));
    form.set(QStringLiteral("txtData"), QString::fromUtf8(date));
    return InvoiceRecordFromForm(form);
}

struct ClashCase {
    const char* name;
    const char* number; // the new invoice, appended after 00001 and 00005 of 2024, 00009 of 2023
    const char* date;
    const char* clash;  // "<stored number> <stored date> <offered>", or "" when it is stored
};

class NumberClashes : public ::testing::TestWithParam<ClashCase> {};

TEST_P(NumberClashes, AreTheSameNumberInTheSameYear)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    for (const auto& [number, date] : {std::pair{"00001", "02/01/2024"}, {"00005", "03/02/2024"}, {"00009", "30/12/2023"}})
        ASSERT_TRUE(SaveStoredDocument(InvoiceDocuments(path), {.record = invoice(number, date).bytes()}).written());
    const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(path), {.record = invoice(GetParam().number, GetParam().date).bytes()});
    const QString clash = saved.clash ? QStringLiteral("%1 %2 %3").arg(saved.clash->number, saved.clash->storedDate,
                                                                         saved.clash->freeNumber)
                                      : QString();
    EXPECT_EQ(clash, QString::fromUtf8(GetParam().clash));
    EXPECT_EQ(saved.written(), !saved.clash);
    EXPECT_EQ(saved.outcome == SaveResult::Outcome::Clash, bool(saved.clash));
    EXPECT_TRUE(saved.failure.reason.isEmpty());
    EXPECT_EQ(QFile(path).size(), (saved.written() ? 4 : 3) * InvoiceRecordSize);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberClashes,
    ::testing::Values(ClashCase{"SameNumberSameYear", "00001", "05/03/2024", "00001 02/01/2024 00006"},
                      ClashCase{"AsANumber", "5", "05/03/2024", "00005 03/02/2024 00006"},
                      ClashCase{"PaddedFurther", "0000000005", "31/12/2024", "00005 03/02/2024 00006"},
                      ClashCase{"AnotherYear", "00009", "05/03/2024", ""},
                      ClashCase{"TheOtherYearsOwn", "9", "01/01/2023", "00009 30/12/2023 00010"},
                      ClashCase{"AFreeNumber", "00002", "05/03/2024", ""},
                      ClashCase{"NotADate", "00001", "marzo", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class InvoiceNumberRuns : public ::testing::TestWithParam<tavorin::testing::NumberRun> {};

TEST_P(InvoiceNumberRuns, OfferTheFirstFreeNumberUpwardOfTheYear)
{
    tavorin::testing::ExpectOfferedOverRun(
        InvoiceDocuments(QString()),
        [](const QString& number, const QString& date) {
            return invoice(number.toUtf8().constData(), date.toUtf8().constData()).bytes();
        },
        GetParam());
}

INSTANTIATE_TEST_SUITE_P(Runs, InvoiceNumberRuns, ::testing::ValuesIn(tavorin::testing::NumberRuns()),
                         tavorin::testing::CaseName());

TEST(NumberClash, NoNumberIsOfferedThatTheFieldCouldNotHold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    ASSERT_TRUE(SaveStoredDocument(InvoiceDocuments(path), {.record = invoice("9999999999", "02/01/2024").bytes()}).written());
    const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(path), {.record = invoice("9999999999", "03/01/2024").bytes()});
    ASSERT_TRUE(saved.clash);
    EXPECT_EQ(saved.clash->freeNumber, QString());
    EXPECT_EQ(NumberClashWarning(*saved.clash, QStringLiteral("la fattura")),
              QStringLiteral("Attenzione: in archivio è già presente la fattura numero 9999999999 del 02/01/2024.\n\r\n\r"
                             "Indicare un altro numero prima di salvare."));
    // A stored invoice saved again keeps its number.
    EXPECT_TRUE(SaveStoredDocument(InvoiceDocuments(path), {.record = invoice("9999999999", "02/01/2024").bytes(), .position = QStringLiteral("1")}).written());
}

// The number check reads every stored invoice under the append's lock. A read refused there as
// busy (another workstation's lock, kept longer than a reader waits) has checked nothing: the save
// is refused as busy, not taken for one whose number no stored invoice holds, and nothing is written.
TEST(NumberClash, ACheckStoppedByABusyArchiveSavesNothingAndTellsBusy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    ASSERT_TRUE(SaveStoredDocument(InvoiceDocuments(path), {.record = invoice("00001", "02/01/2024").bytes()}).written());
    const QByteArray before = bytesOf(path);
    for (const char* number : {"00001", "00002"}) { // one a stored invoice holds, one free
        NumberedSave saved;
        {
            bool locked = false;
            const tavorin::testing::NestedPlan busy([&](const filecalls::CallSite& site) {
                if (site.call == filecalls::Call::Lock && (site.operation & LOCK_EX))
                    locked = true;
                return locked && site.call == filecalls::Call::Read ? filecalls::Verdict{EAGAIN} : filecalls::Verdict{};
            });
            saved = SaveStoredDocument(InvoiceDocuments(path), {.record = invoice(number, "05/03/2024").bytes()});
            ASSERT_TRUE(locked) << number;
        }
        EXPECT_TRUE(saved.failure.busy) << number;
        EXPECT_FALSE(saved.clash) << number;
        EXPECT_EQ(saved.failure.reason, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, BusyArchiveReason())) << number;
        EXPECT_EQ(bytesOf(path), before) << number;
    }
}


// --- A number a file carried ---------------------------------------------------------------------

// The register of the names given: invoice 3's file was made when it was 00004 of 2024; the
// invoice was renumbered 00003 since. The exchange system has 00004.
class SentNumber : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* number : {"00001", "00002", "00003"})
            ASSERT_TRUE(SaveStoredDocument(InvoiceDocuments(archive()), {.record = invoice(number, "02/01/2024").bytes()}).written());
    }
    void sent(const char* number, const char* date, const char* position)
    {
        Record record(XmlNameLayout());
        record.setText(QStringLiteral("Trasmittente"), QStringLiteral("01234567890"));
        record.setText(QStringLiteral("Progressivo"), RightStr(QString::fromUtf8(number), 5));
        record.setText(QStringLiteral("Numero"), QString::fromUtf8(number));
        record.setText(QStringLiteral("Data"), QString::fromUtf8(date));
        record.setText(QStringLiteral("Posizione"), QString::fromUtf8(position));
        record.setText(QStringLiteral("Archivio"), QStringLiteral("3"));
        QFile file(names());
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(record.bytes()), XmlNameRecordSize);
    }
    QString archive() const { return m_dir.filePath(QStringLiteral("Archivio_Fatture.sdi")); }
    QString names() const { return m_dir.filePath(QStringLiteral("Nomi_File_XML.sdi")); }
    QString settings() const { return m_dir.filePath(QStringLiteral("Impostazioni.ini")); }
    const tavorin::testing::FixedClock m_clock{tavorin::testing::DocumentTestMoment()};
    QTemporaryDir m_dir;
};

TEST_F(SentNumber, IsNeverProposedForANewInvoiceOfItsYear)
{
    // Start 1 and three invoices stored: 00004 would come next.
    EXPECT_EQ(ProposeInvoiceNumber(settings(), archive(), CutTail::LeftUntold).number, QStringLiteral("00004"));
    sent("00004", "02/01/2024", "3");
    const NewDocumentNumber proposed = ProposeInvoiceNumber(settings(), archive(), CutTail::LeftUntold);
    EXPECT_EQ(proposed.outcome, NewDocumentNumber::Outcome::Proposed);
    EXPECT_EQ(proposed.number, QStringLiteral("00005"));
}

TEST_F(SentNumber, OfAnotherYearIsNoBar)
{
    sent("00004", "30/12/2023", "3");
    EXPECT_EQ(ProposeInvoiceNumber(settings(), archive(), CutTail::LeftUntold).number, QStringLiteral("00004"));
}

TEST_F(SentNumber, IsRefusedToAnotherInvoiceAndOfferedTheFirstFreeOne)
{
    sent("00004", "02/01/2024", "3");
    sent("00005", "03/01/2024", "2"); // invoice 2's file too, since renumbered back
    const QByteArray before = bytesOf(archive());
    const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(archive()), {.record = invoice("00004", "05/03/2024").bytes()});
    ASSERT_TRUE(saved.clash);
    EXPECT_FALSE(saved.written());
    EXPECT_EQ(saved.clash->number, QStringLiteral("00004"));
    EXPECT_EQ(saved.clash->freeNumber, QStringLiteral("00006"));
    EXPECT_EQ(saved.clash->heldBy, QStringLiteral("IT01234567890_00004.xml"));
    EXPECT_EQ(NumberClashQuestion(*saved.clash, QStringLiteral("la fattura")),
              QStringLiteral("Attenzione: il numero 00004 del 02/01/2024 è già stato dato al file "
                             "IT01234567890_00004.xml, inviato o da inviare al Sistema di Interscambio, e non può essere "
                             "dato a un'altra fattura.\n\r\n\rSalvare la fattura corrente con il numero 00006?"));
    EXPECT_EQ(bytesOf(archive()), before);
}

TEST_F(SentNumber, StaysTheInvoicesOwnThatCarriedIt)
{
    sent("00004", "02/01/2024", "3");
    const NumberedSave saved = SaveStoredDocument(
        InvoiceDocuments(archive()),
        {.record = invoice("00004", "02/01/2024").bytes(), .position = QStringLiteral("3"),
         .shown = invoice("00003", "02/01/2024").bytes()});
    EXPECT_TRUE(saved.written()) << saved.failure.reason.toStdString();
    EXPECT_FALSE(saved.clash);
}

// The number is held also where the walk over the archive never meets the invoice whose file
// carried it: one past the archive's end, one in a record the clerk chose to pass over, an archive
// with no invoice left at all, or a name the register gives no invoice.
struct NotMetCase {
    const char* name;
    const char* carriedBy; // the position the register names
    bool emptyArchive;
    qint64 unreadable; // the record the check cannot read, -1 none
};
const NotMetCase kNotMet[] = {
    {"PastTheArchivesEnd", "7", false, -1},
    {"AtARecordPassedOver", "2", false, 1},
    {"InAnEmptyArchive", "3", true, -1},
    {"WithNoInvoiceNamed", "", false, -1},
};
void PrintTo(const NotMetCase& c, std::ostream* os) { *os << c.name; }

class SentNumberNotMet : public SentNumber, public ::testing::WithParamInterface<NotMetCase> {};

TEST_P(SentNumberNotMet, IsRefusedToAnotherInvoice)
{
    const NotMetCase& c = GetParam();
    if (c.emptyArchive) {
        ASSERT_TRUE(QFile::remove(archive()));
    }
    sent("00004", "02/01/2024", c.carriedBy);
    const QByteArray before = c.emptyArchive ? QByteArray() : bytesOf(archive());
    std::optional<tavorin::testing::UnreadableRecord> damaged;
    if (c.unreadable >= 0)
        damaged.emplace(c.unreadable, InvoiceRecordSize);
    const NumberedSave saved = SaveStoredDocument(
        InvoiceDocuments(archive()), {.record = invoice("00004", "05/03/2024").bytes(), .passUnreadable = true});
    damaged.reset();
    EXPECT_FALSE(saved.written());
    ASSERT_TRUE(saved.clash) << saved.failure.reason.toStdString();
    EXPECT_EQ(saved.clash->heldBy, QStringLiteral("IT01234567890_00004.xml"));
    EXPECT_EQ(QFile::exists(archive()) ? bytesOf(archive()) : QByteArray(), before);
}

INSTANTIATE_TEST_SUITE_P(Invoices, SentNumberNotMet, ::testing::ValuesIn(kNotMet),
                         [](const auto& info) { return std::string(info.param.name); });

// A register that cannot be read checks nothing: the save is refused as the failure it is.
TEST_F(SentNumber, ARegisterThatCannotBeReadSavesNothing)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Nomi_File_XML.sdi"))); // no file the program can read
    const QByteArray before = bytesOf(archive());
    const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(archive()), {.record = invoice("00007", "05/03/2024").bytes()});
    EXPECT_FALSE(saved.written());
    EXPECT_EQ(saved.outcome, SaveResult::Outcome::Failed);
    EXPECT_TRUE(saved.failure.reason.contains(names())) << saved.failure.reason.toStdString();
    EXPECT_EQ(bytesOf(archive()), before);
    EXPECT_EQ(ProposeInvoiceNumber(settings(), archive(), CutTail::LeftUntold).outcome,
              NewDocumentNumber::Outcome::ArchiveFailed);
}

} // namespace
