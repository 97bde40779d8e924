/*
 * Drives the invoice window's search and its list of unpaid invoices by clicks, over an archive of
 * three records written afresh before each test. A list opens as a modal window, so the work on it
 * is done in the callback given to ModalsDuring, and the checks on the invoice window follow once
 * it has closed. What ties a line to its record is lblPosizione, the place in the file counted
 * from 1, whatever order the list shows. Tests that need more invoices append raw record bytes to
 * the same file, so the first added one is number 4.
 */
#include "InvoiceWindowTestSupport.h"
#include "support/core/TestFiles.h"

#include "core/storage/RecordFile.h"
#include "core/invoice/InvoiceLists.h"
#include "support/core/InvoiceFixtures.h"
#include "support/core/LockHeldElsewhere.h"
#include "ui/invoice/Sospese.h"
#include "ui/invoice/TrovaFattureXML.h"
#include "ui/widgets/ListBox.h"
#include "ui/windows/SearchWindow.h"

#include <QFileInfo>
#include <QPushButton>

using namespace tavorin;
using tavorin::testing::InvoiceOnScreenTest;
using tavorin::testing::StoredInvoice;

namespace {

// Three invoices, the second unpaid; the third carries a line whose stored total the rates would
// not compute, a rate with a nature code, and issuer data other than today's settings.
class InvoiceLoading : public InvoiceOnScreenTest {
protected:
    // The numbers are stored in the order 00010, 00002, 00007, so a list sorted by number can be
    // told from one in file order.
    void SetUp() override
    {
        InvoiceOnScreenTest::SetUp();
        std::vector<InvoiceRecord> records = {
            StoredInvoice{"00010", "10/01/2024", "100,00"}.record(),
            StoredInvoice{"00002", "02/02/2024", "50,00", "Verdi Mario", "VRDMRA60C01L219Y", "Riparazione", false}.record(),
            StoredInvoice{"00007", "07/03/2024", "500,00", "Bianchi S.p.A.", "BNCLRA70B41F205X", "Caldaia"}.record(),
        };
        // The reference stays valid because the vector does not grow after this point.
        InvoiceRecord& third = records[2];
        third.setText(QStringLiteral("Quant01"), QStringLiteral("2,00"));
        third.setText(QStringLiteral("PrezzoUni01"), QStringLiteral("10,00"));
        third.setText(QStringLiteral("PercIva01"), QStringLiteral("22,00"));
        // Quantity 2,00 at 10,00 would give 20,00, so 999,9900 on the screen can only have come
        // from the stored record.
        third.setText(QStringLiteral("PrezzoTot01"), QStringLiteral("999,9900"));
        third.setText(QStringLiteral("PercIva02"), QStringLiteral("10,00"));
        third.setText(QStringLiteral("Esenz02"), QStringLiteral("N3"));
        third.setText(QStringLiteral("ProvDitta"), QStringLiteral("MI - Milano"));
        third.setText(QStringLiteral("TelefonoDitta"), QStringLiteral("02123456"));
        third.setText(QStringLiteral("Causale"), QStringLiteral("Fornitura marzo"));
        // The archive is the records end to end with nothing between them, so the third starts at
        // twice InvoiceRecordSize.
        QByteArray bytes;
        for (const InvoiceRecord& r : records)
            bytes += r.bytes();
        tavorin::testing::WriteTestFile(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")), bytes);
    }

    // Double-clicks line `row` of a list window's list.
    static void doubleClick(ListWindow* window, int row) { tavorin::testing::DoubleClickLine(window, row); }
};

} // namespace

// Three searches over the same archive: an empty filter, a customer name and part of a number.
TEST_F(InvoiceLoading, SearchingByCustomerOrNumberListsTheRightInvoicesSorted)
{
    // Results are copied out of the search window while it is open, so the checks after it closes
    // do not touch its widgets.
    struct Found {
        QStringList lines;
        QString count;
        bool onList = false;
    };
    // Opens the search by the button, fills one filter and leaves the others as the window sets
    // them.
    const auto searchWith = [&](const QString& filter, const QString& text) {
        Found found;
        const QStringList opened = ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
            auto* search = qobject_cast<TfrmTrovaFattureXML*>(modal);
            // A failed ASSERT in here leaves only the callback, not the test. The result then
            // stays empty and the size checks below stop the test.
            ASSERT_NE(search, nullptr);
            // This tag decides whether a pick is loaded into the invoice window; another spelling
            // of it loads nothing, as a later test shows.
            EXPECT_EQ(search->memory()->text(), QStringLiteral("fattureXML"));
            EXPECT_EQ(search->windowTitle(), QStringLiteral(" Trova fatture in archivio"));
            EXPECT_TRUE(search->filterPage()->isVisible());
            search->filter(filter)->setText(text);
            search->searchButton()->click();
            found.lines = search->list()->lines();
            found.count = search->countLabel()->text();
            // A finished search swaps pages: the list shows and the filters hide.
            found.onList = search->listPage()->isVisible() && !search->filterPage()->isVisible();
        });
        EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaFattureXML")});
        return found;
    };

    // An empty filter matches every invoice, and the lines come by number although 00010 is first
    // in the file.
    const Found all = searchWith(QStringLiteral("txtNumero"), QString());
    ASSERT_EQ(all.lines.size(), 3);
    EXPECT_TRUE(all.lines[0].startsWith(QStringLiteral("Doc. n. 00002")));
    EXPECT_TRUE(all.lines[1].startsWith(QStringLiteral("Doc. n. 00007")));
    EXPECT_TRUE(all.lines[2].startsWith(QStringLiteral("Doc. n. 00010")));
    EXPECT_EQ(all.count, QStringLiteral("Il presente riepilogo contiene 3 schede."));
    EXPECT_TRUE(all.onList);

    // The lower-case text finds "Bianchi S.p.A.", so the comparison ignores case.
    const Found byCustomer = searchWith(QStringLiteral("txtDenominazioneCliente"), QStringLiteral("bianchi"));
    ASSERT_EQ(byCustomer.lines.size(), 1);
    EXPECT_TRUE(byCustomer.lines[0].contains(QStringLiteral("Bianchi S.p.A.")));

    // The number is found without its leading zeros, and 00002 and 00007 do not match.
    const Found byNumber = searchWith(QStringLiteral("txtNumero"), QStringLiteral("10"));
    ASSERT_EQ(byNumber.lines.size(), 1);
    EXPECT_TRUE(byNumber.lines[0].startsWith(QStringLiteral("Doc. n. 00010")));
    // The count text keeps its plural form for a single invoice.
    EXPECT_EQ(byNumber.count, QStringLiteral("Il presente riepilogo contiene 1 schede."));
}

// Another workstation saves an invoice (its lock held for a while) as this one searches: on a
// share whose locks are mandatory (SMB) the search meets that save, and still lists every invoice
// with no box.
TEST_F(InvoiceLoading, TheSearchListsEveryInvoiceWhileAnotherWorkstationSaves)
{
    const tavorin::testing::LockHeldElsewhere other(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")));
    // Without this check the test could pass with no lock to meet.
    ASSERT_TRUE(other.held());
    QStringList lines;
    ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
        auto* search = qobject_cast<TfrmTrovaFattureXML*>(modal);
        ASSERT_NE(search, nullptr);
        search->searchButton()->click();
        lines = search->list()->lines();
    });
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(platform.dialogs.texts(), QStringList());
}

// The window is first given values that differ from the stored ones, so a field the load skips
// would keep its old value and fail the checks.
TEST_F(InvoiceLoading, LoadingShowsEveryStoredValueAndNeedsANewDataCheck)
{
    // The load must disable this button again, since the earlier data check says nothing about the
    // invoice just loaded.
    control<QAbstractButton>(QStringLiteral("btnCreaXML"))->setEnabled(true); // as a completed data check leaves it
    setText(QStringLiteral("txtProvDitta"), QStringLiteral("RM - Roma"));
    setText(QStringLiteral("txtEsenz02"), QStringLiteral("N1"));
    ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
        auto* search = static_cast<TfrmTrovaFattureXML*>(modal);
        search->filter(QStringLiteral("txtCausale"))->setText(QStringLiteral("marzo"));
        search->searchButton()->click();
        ASSERT_EQ(search->list()->count(), 1);
        doubleClick(search, 0);
        EXPECT_FALSE(search->isVisible()); // a double-click ends the search
    });
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QStringLiteral("00007"));
    EXPECT_EQ(text(QStringLiteral("txtDenominazioneCliente")), QStringLiteral("Bianchi S.p.A."));
    EXPECT_EQ(text(QStringLiteral("txtCausale")), QStringLiteral("Fornitura marzo"));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot01")), QStringLiteral("999,9900")); // as stored, not recomputed
    EXPECT_EQ(text(QStringLiteral("txtPercIva02")), QStringLiteral("10,00"));
    EXPECT_EQ(text(QStringLiteral("txtEsenz02")), QStringLiteral("N3"));
    // The total is the stored one too: it does not follow the 999,9900 of the first line.
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("500,00"));
    // The stored issuer data come back whole, so a save keeps them.
    EXPECT_EQ(text(QStringLiteral("txtProvDitta")), QStringLiteral("MI - Milano"));
    EXPECT_EQ(text(QStringLiteral("txtTelefonoDitta")), QStringLiteral("02123456"));
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("btnCreaXML"))->isEnabled());
}

// The tag differs from the right one only in case, so the comparison is exact. The double-click
// still closes the search, but the invoice window stays empty.
TEST_F(InvoiceLoading, ASearchOpenedWithAnotherTagLoadsNothing)
{
    // Built directly instead of through the button, so the tag can be changed before the search
    // runs. It is a local with the window as parent: it is destroyed first and leaves its parent's
    // children, so it is not deleted twice.
    TfrmTrovaFattureXML search(window.get());
    search.memory()->setText(QStringLiteral("fatturexml"));
    search.show();
    search.searchButton()->click();
    doubleClick(&search, 0);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QString());
}

TEST_F(InvoiceLoading, TheUnpaidListShowsUnpaidInvoicesInFileOrderAndLoadsOne)
{
    // A second unpaid invoice stored after the others.
    {
        // The inner block closes the file at its end, so the new record is written out before the
        // list reads the archive.
        QFile file(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(StoredInvoice{"00001", "11/03/2024", "7,00", "Neri", "NRENRE", "", false}.record().bytes());
    }
    QStringList lines;
    const QStringList opened = ModalsDuring([&] { click(QStringLiteral("cmdDaSaldare")); }, [&](QWidget* modal) {
        auto* unpaid = qobject_cast<TfrmSospese*>(modal);
        ASSERT_NE(unpaid, nullptr);
        EXPECT_EQ(unpaid->windowTitle(), QStringLiteral(" Riepilogo fatture non saldate"));
        lines = unpaid->list()->lines();
        doubleClick(unpaid, 1);
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmSospese")});
    ASSERT_EQ(lines.size(), 2);
    // 00002 comes before 00001 because this list keeps file order; sorting by number would turn
    // them round.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Doc. n. 00002")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Doc. n. 00001")));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QStringLiteral("00001"));
    EXPECT_FALSE(checked(QStringLiteral("chkSaldata")));
}

// An unpaid credit note is money the shop owes: it is listed as a credit, and its line still loads it.
TEST_F(InvoiceLoading, TheUnpaidListShowsACreditNoteAsACreditAndLoadsIt)
{
    {
        // The amount is stored positive, 61,00. The document type is what makes the list show it
        // as -61,00.
        StoredInvoice credit{"00011", "11/03/2024", "61,00", "Neri", "NRENRE", "Reso", false};
        credit.documentType = QStringLiteral("TD04 - Nota di credito");
        QFile file(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(credit.record().bytes());
    }
    QStringList lines;
    ModalsDuring([&] { click(QStringLiteral("cmdDaSaldare")); }, [&](QWidget* modal) {
        auto* unpaid = qobject_cast<TfrmSospese*>(modal);
        ASSERT_NE(unpaid, nullptr);
        lines = unpaid->list()->lines();
        doubleClick(unpaid, 1);
    });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  Tot. 50,00")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  Tot. -61,00")));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QStringLiteral("00011"));
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("61,00")); // the card shows it as stored
}

// Two unpaid invoices whose lines read alike (they differ only in their reason, which no line
// shows), in the search and in the unpaid list: each line loads its own invoice.
TEST_F(InvoiceLoading, EachOfIdenticalLinesLoadsItsOwnInvoice)
{
    {
        // The twins become records 4 and 5, equal in everything but the reason.
        QFile file(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        for (const char* reason : {"primo", "secondo"}) {
            InvoiceRecord twin = StoredInvoice{"00020", "11/03/2024", "7,00", "Neri", "NRENRE", "", false}.record();
            twin.setText(QStringLiteral("Causale"), QLatin1String(reason));
            file.write(twin.bytes());
        }
    }
    // Here twin is the offset from the first of the two equal lines, and position and reason tell
    // which record must load.
    struct Case {
        const char* command;
        int twin;
        const char* position;
        const char* reason;
    };
    // The expected position changes from each case to the next (4, 5, 4, 5), so a pick that loaded
    // nothing would leave the previous one and fail.
    for (const Case& c : {Case{"cmdTrova", 0, "4", "primo"}, Case{"cmdTrova", 1, "5", "secondo"},
                          Case{"cmdDaSaldare", 0, "4", "primo"}, Case{"cmdDaSaldare", 1, "5", "secondo"}}) {
        SCOPED_TRACE(QStringLiteral("%1, line %2").arg(QLatin1String(c.command)).arg(c.twin).toStdString());
        ModalsDuring([&] { click(QLatin1String(c.command)); }, [&](QWidget* modal) {
            // Both windows are list windows, but only the search needs its button pressed to fill
            // the list; the cast below tells them apart.
            auto* list = static_cast<ListWindow*>(modal);
            if (auto* search = qobject_cast<SearchWindow*>(modal))
                search->searchButton()->click();
            const QStringList lines = list->list()->lines();
            int first = -1;
            // Walking backwards leaves the lowest matching index. In the search, sorted by number,
            // that is 3, after 00002, 00007 and 00010; in the unpaid list it is 1, after 00002.
            for (int i = int(lines.size()) - 1; i >= 0; --i)
                if (lines[i].startsWith(QStringLiteral("Doc. n. 00020")))
                    first = i;
            ASSERT_GE(first, 0);
            // Makes sure the two lines really are identical, or the test would prove nothing. If
            // there is no second line, value() gives an empty string and the check fails without
            // reading past the end.
            ASSERT_EQ(lines.value(first + 1), lines[first]);
            doubleClick(list, first + c.twin);
            EXPECT_FALSE(list->isVisible());
        });
        EXPECT_EQ(text(QStringLiteral("lblPosizione")), QLatin1String(c.position));
        EXPECT_EQ(text(QStringLiteral("txtCausale")), QLatin1String(c.reason));
    }
}

// Covers all three actions on an empty list: the search counts 0, the find button tells there is
// nothing to look through, and printing still produces a page with the title.
TEST_F(InvoiceLoading, AnEmptySearchSaysSoOnFindAndPrintsTheTitleOnly)
{
    // The archive still exists but holds no record.
    QFile::resize(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")), 0);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("vuoto.pdf"));
    // Sends the print to a PDF in a temporary folder, where its text can be read back.
    platform.dialogs.printTo(pdf);
    ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
        auto* search = static_cast<TfrmTrovaFattureXML*>(modal);
        search->searchButton()->click();
        EXPECT_EQ(search->countLabel()->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
        search->findButton()->click();
        search->printButton()->click();
    });
    // Exactly one box is expected, so neither the search nor the print told anything.
    EXPECT_EQ(platform.dialogs.texts(), QStringList{QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")});
    EXPECT_TRUE(tavorin::testing::PdfText(pdf).contains(QStringLiteral("Riepilogo fatture in archivio")));
}

// The archive is cut after the search listed it (a workstation stopped inside a save): the pick
// tells nothing, so it must leave the tail where it is for a window that tells what it sets aside.
TEST_F(InvoiceLoading, APickOverAnArchiveCutAfterTheSearchLeavesTheTail)
{
    const QString archive = DataFolder::file(QStringLiteral("Archivio_Fatture.sdi"));
    ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
        auto* search = qobject_cast<TfrmTrovaFattureXML*>(modal);
        ASSERT_NE(search, nullptr);
        search->searchButton()->click();
        ASSERT_EQ(search->list()->count(), 3);
        // The cut is made while the list is already filled, so it is the pick, not the search,
        // that meets it.
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(StoredInvoice{"00030", "12/03/2024", "9,00"}.record().bytes().left(100));
        // Closing writes the 100 bytes out before the double-click reads the archive again.
        file.close();
        doubleClick(search, 0);
        EXPECT_FALSE(search->isVisible());
    });
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QStringLiteral("00002"));
    // Three whole records and the 100 bytes remain: the tail was neither trimmed off nor, as the
    // next check shows, copied to a file of its own.
    EXPECT_EQ(QFileInfo(archive).size(), 3 * qint64(InvoiceRecordSize) + 100);
    EXPECT_FALSE(QFileInfo::exists(SetAsideTailPath(archive)));
    EXPECT_EQ(platform.dialogs.texts(), QStringList());
}
