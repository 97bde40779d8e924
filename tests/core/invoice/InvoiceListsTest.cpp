/*
 * Runs the archive search, the unpaid list and the reading of one record against a real archive in
 * a temporary directory. A test first writes StoredInvoice rows, in some cases changes or appends
 * raw record bytes through QFile, and then queries the same path. Positions count records from 1,
 * while byte offsets and list indexes count from 0, and several checks depend on keeping the two
 * apart. Results carry a read flag apart from their content, so an archive that was read but held
 * no match differs from one that was not read.
 */
#include "core/invoice/InvoiceLists.h"
#include "support/core/InvoiceFixtures.h"
#include "support/core/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::StoredInvoice;
using tavorin::testing::WriteInvoiceArchive;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own empty directory and
// has to write the archive before querying it.
class InvoiceListArchive : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("Archivio_Fatture.sdi")); }
    // Filters are matched to fields by their place in the list, so a short list is filled up to
    // ten with null strings, which ask for nothing.
    QStringList numbersFound(const QStringList& filters)
    {
        QStringList padded = filters;
        while (padded.size() < 10)
            padded.append(QString());
        const ArchiveLines found = SearchInvoices(padded, CutTail::LeftUntold, path());
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void.
        EXPECT_TRUE(found.read);
        QStringList numbers;
        // A line opens with the eight characters "Doc. n. ", so the number starts at index 8 and
        // takes at most ten.
        for (const ListLine& line : found.lines)
            numbers.append(line.text.mid(8, 10).trimmed());
        return numbers;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(InvoiceListArchive, SearchFiltersAreFoundInTheirFieldsAsTyped)
{
    std::vector<StoredInvoice> invoices = {
        {"00120", "03/03/2019", "10,00"}, {"00012", "15/03/2019", "20,00"}, {"01234", "01/04/2019", "30,00"},
        {"00007", "03/05/2019", "40,00", "Bianchi S.p.A.", "BNCLRA70B41F205X"},
    };
    WriteInvoiceArchive(path(), invoices);
    {
        // Surnames live outside the fixture's defaults: set them on the stored records.
        QFile file(path());
        // ReadWrite keeps what the file holds; WriteOnly alone would truncate it and lose the
        // third and fourth records.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        InvoiceRecord first = invoices[0].record();
        first.setText(QStringLiteral("CognomeCliente"), QStringLiteral("Rossi"));
        InvoiceRecord second = invoices[1].record();
        second.setText(QStringLiteral("CognomeCliente"), QStringLiteral("rossi"));
        // The run of three blanks is what later lets a filter made only of blanks find 00012,
        // which has no 7 in its number.
        second.setText(QStringLiteral("Causale"), QStringLiteral("Saldo   lavori"));
        // The two changed records go back to back over the first two; the others stay as written.
        file.seek(0);
        file.write(first.bytes());
        file.write(second.bytes());
    }
    EXPECT_EQ(numbersFound({}), (QStringList{"00120", "00012", "01234", "00007"}));
    EXPECT_EQ(numbersFound({"12"}), (QStringList{"00120", "00012", "01234"}));
    // Part of a date is enough: 03/03/2019 and 15/03/2019 contain the text, 01/04/2019 and
    // 03/05/2019 do not.
    EXPECT_EQ(numbersFound({"", "03/2019"}), (QStringList{"00120", "00012"}));
    EXPECT_EQ(numbersFound({"", "", "", "", "ROSSI"}), (QStringList{"00120", "00012"}));
    // Both filters must hold: 01234 contains 12 but has no surname, so it drops out.
    EXPECT_EQ(numbersFound({"12", "", "", "", "ROSSI"}), (QStringList{"00120", "00012"}));
    EXPECT_EQ(numbersFound({"1234", "", "", "", "ROSSI"}), QStringList());       // one of two found
    // A filter of blanks is not required, but counts as found where the field holds that run.
    EXPECT_EQ(numbersFound({"7", "", "", "", "", "", "", "", "   "}), (QStringList{"00012", "00007"}));
    EXPECT_EQ(numbersFound({"", "", "", "", "", "", "", "BNCLRA"}), QStringList{"00007"});
}

TEST_F(InvoiceListArchive, UnpaidInvoicesInFileOrder)
{
    // The numbers run 3, 1, 2, so file order cannot be mistaken for sorted order. The last value
    // is the paid flag, which keeps 00002 off the list.
    WriteInvoiceArchive(path(), {{"00003", "01/01/2024", "1,00", "A", "", "", false},
                                 {"00001", "02/01/2024", "2,00", "B", "", "", false},
                                 {"00002", "03/01/2024", "3,00", "C", "", "", true}});
    {
        // An old record with an empty paid flag is not listed.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        InvoiceRecord old = StoredInvoice{"00004", "04/01/2024", "4,00"}.record();
        old.setText(QStringLiteral("chkSaldata"), QString());
        file.write(old.bytes());
    }
    const ArchiveLines unpaid = UnpaidInvoiceLines(CutTail::LeftUntold, path());
    ASSERT_TRUE(unpaid.read);
    const ListLines* lines = &unpaid.lines;
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(0).text.startsWith(QStringLiteral("Doc. n. 00003")));
    EXPECT_TRUE(lines->at(1).text.startsWith(QStringLiteral("Doc. n. 00001")));
}

TEST_F(InvoiceListArchive, EachLineKeepsItsRecordAndAPickReadsThatRecord)
{
    StoredInvoice twin{"00005", "05/05/2024", ""};
    twin.customer = QStringLiteral("Una ditta dal nome più lungo di trentacinque caratteri");
    StoredInvoice other{"00006", "06/05/2024", "9,00"};
    // The twins take positions 2 and 4 with other invoices between them, so a position wrong by
    // one reads a visibly different record.
    WriteInvoiceArchive(path(), {other, twin, other, twin, other});
    {
        // The fourth record differs from the second only outside its line.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        InvoiceRecord fourth = twin.record();
        fourth.setText(QStringLiteral("Causale"), QStringLiteral("la seconda"));
        // Skipping three whole records lands on the first byte of the fourth.
        file.seek(3 * InvoiceRecordSize);
        file.write(fourth.bytes());
    }
    const QString line = InvoiceListLine(twin.record().decode());
    EXPECT_TRUE(line.endsWith(QStringLiteral("  Tot. ")));
    // Ten empty filters exclude nothing, so all five records are listed.
    const ArchiveLines found = SearchInvoices(QStringList(10), CutTail::LeftUntold, path());
    ASSERT_TRUE(found.read);
    const ListLines* lines = &found.lines;
    ASSERT_EQ(lines->size(), 5);
    // The twins' lines read alike and still stand each for its own record.
    EXPECT_EQ(lines->at(1), (ListLine{line, 2}));
    EXPECT_EQ(lines->at(3), (ListLine{line, 4}));
    for (const qint64 position : {2, 4}) {
        const InvoiceLookup found = ReadInvoiceAt(position, CutTail::LeftUntold, path());
        ASSERT_TRUE(found.read);
        ASSERT_TRUE(found.invoice);
        EXPECT_EQ(found.invoice->position, position);
        // Only this text tells the twins apart, so it proves which of the two was read.
        EXPECT_EQ(found.invoice->record.decode().text(QStringLiteral("Causale")),
                  position == 4 ? QStringLiteral("la seconda") : QString());
    }

    // One past the five records: the archive is read without trouble, and the absent record shows
    // only as an empty invoice.
    const InvoiceLookup gone = ReadInvoiceAt(6, CutTail::LeftUntold, path());
    EXPECT_TRUE(gone.read);
    EXPECT_FALSE(gone.invoice);
}

TEST_F(InvoiceListArchive, AnUnpaidCreditNoteIsListedAsACreditAndItsLineFindsIt)
{
    StoredInvoice invoice{"00007", "05/05/2024", "61,00", "Neri", "NRENRE", "Reso merce", false};
    // A copy that differs only in its document type, so the minus sign in its line can come from
    // nothing else.
    StoredInvoice credit = invoice;
    credit.documentType = QStringLiteral("TD04 - Nota di credito");
    WriteInvoiceArchive(path(), {credit, invoice});
    const ArchiveLines unpaid = UnpaidInvoiceLines(CutTail::LeftUntold, path());
    ASSERT_TRUE(unpaid.read);
    const ListLines* lines = &unpaid.lines;
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(0).text.endsWith(QStringLiteral("  Tot. -61,00")));
    EXPECT_TRUE(lines->at(1).text.endsWith(QStringLiteral("  Tot. 61,00")));
    // Each line loads its own record.
    for (qint64 position : {1, 2}) {
        // Both records are unpaid, so list index 0 holds position 1 and index 1 holds position 2.
        EXPECT_EQ(lines->at(position - 1).position, position);
        const InvoiceLookup found = ReadInvoiceAt(lines->at(position - 1).position, CutTail::LeftUntold, path());
        ASSERT_TRUE(found.invoice);
        EXPECT_EQ(found.invoice->position, position);
    }
}
