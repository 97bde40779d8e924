/*
 * Checks the window that lists the stored invoices of a date interval in a grid and writes that
 * grid to Riepilogo_Fatture.xls. Most tests first put invoices into the archive through Store,
 * then call list, which fills in both dates and presses the button, and then read the grid, the
 * focus or the recorded dialogs. The export tests go on from a listed grid to the written file, so
 * a listing has to come before the export. Answers to dialogs are queued before the click that
 * raises them, and the clock stands at 20/03/2019 throughout.
 */
#include "support/core/Spreadsheets.h"
#include "InvoiceWindowsFixture.h"

#include "core/invoice/InvoiceArchive.h"
#include "support/core/FixedClock.h"
#include "core/storage/RecordFileMessages.h"
#include "support/core/FaultInjection.h"
#include "ui/widgets/LineEdit.h"
#include "ui/invoice/ExpFattureXML.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

using namespace tavorin;
using Answer = Dialogs::Answer;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

// A stored invoice from its fields (control names).
void Store(const std::vector<std::pair<const char*, const char*>>& fields)
{
    // The three defaults go in before the caller's fields, so a test names only the fields it
    // cares about.
    FormTexts form;
    form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    form.set(QStringLiteral("txtDivisa"), QStringLiteral("EUR - Euro"));
    form.set(QStringLiteral("txtNazioneCliente"), QStringLiteral("IT - Italia"));
    for (const auto& [name, value] : fields)
        form.set(QString::fromLatin1(name), QString::fromUtf8(value));
    const NumberedSave saved = SaveStoredDocument(InvoiceDocuments(), {.record = InvoiceRecordFromForm(form).bytes()});
    // ASSERT_TRUE leaves only this function: the calling test is marked as failed but runs on, so
    // later failures in it may merely follow from this one.
    ASSERT_TRUE(saved.written()) << saved.failure.reason.toStdString();
}

// Four invoices: two in March 2019, one whose date cannot be read between them, one of 2018.
void StoreFixtureArchive()
{
    // Filled in widely so that a listing has something in many columns. The ampersand, the angle
    // brackets and the accented letter also reach the written file, and the second goods line is
    // there to stay out of it. The sums agree: 90,00 + 19,80 = 109,80.
    Store({{"txtNumero", "00001"}, {"txtData", "04/03/2019"}, {"txtDenominazioneCliente", "Bianchi & Figli Snc"},
           {"txtCognomeCliente", "Bianchi"}, {"txtNomeCliente", "Anna"}, {"txtIdCodiceCliente", "09876543210"},
           {"txtCodFiscCliente", "BNCNNA80A41F205X"}, {"txtCodiceDest", "ABC1234"}, {"txtPecDest", "bianchi@pec.it"},
           {"txtIndirizzoCliente", "Corso Como 5"}, {"txtComuneCliente", "Milano"}, {"txtCapCliente", "20121"},
           {"txtProvCliente", "MI"}, {"txtDescBene01", "Revisione <freni>"}, {"txtPrezzoTot01", "109,80"},
           {"txtDescBene02", "non esportata"}, {"txtCausale", "Riparazione"}, {"txtBeneficiario", "Officina Rossi Srl"},
           {"txtNumeroDDT", "7"}, {"txtDataDDT", "01/03/2019"}, {"txtAnnotazioni", "Consegna però entro venerdì"},
           {"lblAllImponibile", "90,00"}, {"lblAllImposta", "19,80"}, {"lblTotFattura", "109,80"}});
    // Read as day/month/year, 05/13/2019 has month 13. It is stored between two good March
    // invoices, so a listing that stopped here would miss 00003.
    Store({{"txtNumero", "00002"}, {"txtData", "05/13/2019"}, {"txtDenominazioneCliente", "Data illeggibile"}});
    // Has a second goods line but no first, and no DDT fields, so the listing must cope with empty
    // sources for colDescBene01 and colDDT.
    Store({{"txtNumero", "00003"}, {"txtData", "06/03/2019"}, {"txtDenominazioneCliente", "Verdi Spa"},
           {"txtIdCodiceCliente", "01234567890"}, {"txtCodiceDest", "0000000"}, {"txtIndirizzoCliente", "Via Po 3"},
           {"txtComuneCliente", "Torino"}, {"txtCapCliente", "10121"}, {"txtProvCliente", "TO"},
           {"txtDescBene02", "seconda linea"}, {"txtPrezzoTot02", "12,20"}, {"lblAllImponibile", "10,00"},
           {"lblAllImposta", "2,20"}, {"lblTotFattura", "12,20"}});
    // Lies outside March 2019, and is the one invoice that the single-day interval 31/12/2018
    // finds.
    Store({{"txtNumero", "00099"}, {"txtData", "31/12/2018"}, {"txtDenominazioneCliente", "Anno prima"}});
}

// Gives each test a freshly opened window over the base fixture's set-up. The clock is a member
// and so is already fixed when SetUp opens the window, which takes its starting dates from it.
class InvoiceExport : public tavorin::testing::InvoiceWindowsTest {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        window = std::make_unique<TfrmExpFattureXML>();
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the base fixture's set-up and the fixed clock still stand.
        // Left to the member's destructor, it would outlive both.
        window.reset();
        InvoiceWindowsTest::TearDown();
    }

    // Puts the dates in with setText, so no key passes through the edits, and a test can hand over
    // an incomplete or impossible date directly.
    void list(const QString& start, const QString& end)
    {
        window->startDate()->setText(start);
        window->endDate()->setText(end);
        // click() returns only when the button's handler is done, so the caller can check grid and
        // dialogs at once. Unlike a mouse click it does not move the focus to the button, on which
        // the focus checks rely.
        window->findChild<QPushButton*>(QStringLiteral("btnAvanti"))->click();
    }
    // Gives one text per grid row, top to bottom, and an empty list for a grid without rows.
    // Looking the column up by name keeps the tests free of column positions.
    QStringList column(const QString& name) const
    {
        QStringList cells;
        const int c = window->columnOf(name);
        for (int r = 0; r < window->grid()->rowCount(); ++r)
            cells << window->cell(r, c);
        return cells;
    }
    // Asks the window for its own focus widget, which Qt keeps even while the window is not the
    // active one. The result is empty when no child has had the focus.
    QString focused() const { return window->focusWidget() ? window->focusWidget()->objectName() : QString(); }

    std::unique_ptr<TfrmExpFattureXML> window;

private:
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2019, 3, 20), QTime(10, 0))};
};

TEST_F(InvoiceExport, OpensOnTodayWithTheStartFocusedAndTenEmptyRows)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Esporta archivio fatture in Microsoft Excel"));
    EXPECT_EQ(window->size(), QSize(953, 620));
    EXPECT_EQ(window->startDate()->text(), QStringLiteral("20/03/2019"));
    EXPECT_EQ(window->endDate()->text(), QStringLiteral("20/03/2019"));
    EXPECT_EQ(focused(), QStringLiteral("txtDataInizio"));
    // These ten rows stand until a listing replaces them; other tests take a count of 10 as the
    // sign that the grid was not touched.
    EXPECT_EQ(window->grid()->rowCount(), 10);
    EXPECT_EQ(window->grid()->columnCount(), 26);
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("btnAvanti"))->text(),
              QStringLiteral(">>  Visualizza riepilogo"));
    EXPECT_TRUE(platform.dialogs.shown().empty());
}

TEST_F(InvoiceExport, TheDateEditsTakeDigitsAndSlashesUpToTenCharacters)
{
    LineEdit* start = window->startDate();
    // The edit opens with today's date, which already fills its ten characters.
    start->clear();
    start->setFocus();
    // The letter, the dot, the hyphen and the space are dropped, leaving 05/03/2019 after ten
    // characters; the closing 99 is then over the limit.
    tavorin::testing::type(start, QStringLiteral("0a5/03.-/2019 99"));
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(start->text(), QStringLiteral("05/03/2019"));
    EXPECT_EQ(focused(), QStringLiteral("txtDataInizio")) << "Enter moves nothing";
}

// The checks come from the interval rules; here the window's side: the kind of box and the focus.
TEST_F(InvoiceExport, AnIntervalThatFailsItsChecksShowsItsMessageFocusesItsDateAndReadsNothing)
{
    // Needed for the row count at the end: with an empty archive the grid would keep its ten rows
    // even if the interval had been let through.
    StoreFixtureArchive();
    platform.dialogs.answer(Answer::Ok);
    // The end date has nine characters, with a one-digit day. It also lies before the start, but
    // the message is about the format, so that check comes first.
    list(QStringLiteral("20/03/2019"), QStringLiteral("1/03/2019"));
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].what, What::Box);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QStringLiteral("Attenzione: indicare la data di fine intervallo utilizzando il formato gg/mm/aaaa."));
    EXPECT_EQ(focused(), QStringLiteral("txtDataFine"));

    // Well formed but not in the calendar, so it passes the format check and fails the next one.
    // The focus has to come back from the end date, where the first case left it.
    list(QStringLiteral("31/02/2019"), QStringLiteral("01/03/2019"));
    ASSERT_EQ(platform.dialogs.shown().size(), 2u);
    EXPECT_EQ(platform.dialogs.shown()[1].what, What::Message);
    EXPECT_EQ(platform.dialogs.shown()[1].text,
              QString::fromUtf8("Attenzione: la data 31/02/2019 di inizio intervallo non esiste.\n\r\n\rPer poter "
                                "visualizzare il riepilogo è necessario indicare una data valida utilizzando il "
                                "formato gg/mm/aaaa."));
    EXPECT_EQ(focused(), QStringLiteral("txtDataInizio"));

    // The case before left the focus on the start date. Moved to the end date by hand, it shows
    // that a reversed interval sets no focus of its own.
    window->endDate()->setFocus();
    list(QStringLiteral("02/03/2019"), QStringLiteral("01/03/2019"));
    ASSERT_EQ(platform.dialogs.shown().size(), 3u);
    EXPECT_EQ(platform.dialogs.shown()[2].what, What::Message);
    EXPECT_TRUE(platform.dialogs.shown()[2].text.startsWith(
        QStringLiteral("Attenzione: la data di fine intervallo (01/03/2019)")));
    EXPECT_EQ(focused(), QStringLiteral("txtDataFine")) << "the focus stays";
    EXPECT_EQ(window->grid()->rowCount(), 10) << "nothing was read";
}

TEST_F(InvoiceExport, ListsTheIntervalInFileOrderPassingOverAnUnreadableDate)
{
    StoreFixtureArchive();
    list(QStringLiteral("01/03/2019"), QStringLiteral("31/03/2019"));
    EXPECT_TRUE(platform.dialogs.shown().empty());
    ASSERT_EQ(window->grid()->rowCount(), 2);
    // colNum counts the listed rows, not the stored ones: invoice 00003 is the third in the
    // archive but gets 2.
    EXPECT_EQ(column(QStringLiteral("colNum")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(QStringLiteral("colNumero")), (QStringList{QStringLiteral("00001"), QStringLiteral("00003")}));
    // The fixed words are written even when number and date are both empty, which leaves two
    // spaces between "n." and "del".
    EXPECT_EQ(column(QStringLiteral("colDDT")),
              (QStringList{QStringLiteral("DDT n. 7 del 01/03/2019"), QStringLiteral("DDT n.  del ")}));
    EXPECT_EQ(column(QStringLiteral("colDescBene01")), (QStringList{QStringLiteral("Revisione <freni>"), QString()}));

    // A day with no invoice empties the grid; the 2018 invoice lies on the bound.
    list(QStringLiteral("10/03/2019"), QStringLiteral("10/03/2019"));
    // An archive with invoices but none in the interval gives zero rows, unlike an empty archive,
    // which leaves the grid alone.
    EXPECT_EQ(window->grid()->rowCount(), 0);
    // Start and end are the same day as the invoice, so both bounds must count as inside.
    list(QStringLiteral("31/12/2018"), QStringLiteral("31/12/2018"));
    EXPECT_EQ(column(QStringLiteral("colNumero")), QStringList{QStringLiteral("00099")});
}

TEST_F(InvoiceExport, AnEmptyArchiveLeavesTheGridAsItWas)
{
    list(QStringLiteral("01/01/2019"), QStringLiteral("31/12/2019"));
    EXPECT_EQ(window->grid()->rowCount(), 10);
    // The archive file is there after the listing although this test stores nothing.
    EXPECT_TRUE(QFile::exists(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi"))));
}

// An archive that cannot be read leaves the grid as it was, and says so: the rows of the last
// interval must not be exported as the new one's.
TEST_F(InvoiceExport, AnArchiveThatCannotBeReadIsToldAndTheGridKeepsItsRows)
{
    StoreFixtureArchive();
    list(QStringLiteral("01/03/2019"), QStringLiteral("31/03/2019"));
    ASSERT_EQ(column(QStringLiteral("colNumero")), (QStringList{QStringLiteral("00001"), QStringLiteral("00003")}));
    {
        // Lasts only for this block, so just the second listing meets the unreadable archive. Had
        // it been read, the interval would have shown 00099, which tells kept rows from new ones.
        const tavorin::testing::UnreadableFile unreadable(QStringLiteral("Archivio_Fatture.sdi"));
        list(QStringLiteral("31/12/2018"), QStringLiteral("31/12/2018"));
    }
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown().back().text, tavorin::testing::RefusedArchiveMessage(InvoiceArchivePath()));
    EXPECT_EQ(column(QStringLiteral("colNumero")), (QStringList{QStringLiteral("00001"), QStringLiteral("00003")}));
}

TEST_F(InvoiceExport, OnlyThePartsEditableColumnsTakeTyping)
{
    StoreFixtureArchive();
    // The flags are read from the items of row 0, so a listing must have filled the grid first.
    list(QStringLiteral("01/03/2019"), QStringLiteral("31/03/2019"));
    const auto editable = [this](const char* name) {
        return bool(window->grid()->item(0, window->columnOf(QString::fromLatin1(name)))->flags()
                    & Qt::ItemIsEditable);
    };
    // The 12 names here and the 14 in the next loop make up the grid's 26 columns, so a new column
    // needs a place in one of the two lists.
    for (const char* name : {"colNum", "colTipoDocumento", "colNumero", "colDivisa", "colDenominazioneCliente",
                             "colCognomeCliente", "colNomeCliente", "colIdCodiceCliente", "colCodFiscCliente",
                             "colIndirizzoCliente", "colComuneCliente", "colCapCliente"})
        EXPECT_FALSE(editable(name)) << name;
    for (const char* name : {"colData", "colCodiceDest", "colPecDest", "colProvCliente", "colNazioneCliente",
                             "colDescBene01", "colPrezzoTot01", "colCausale", "colBeneficiario", "colDDT",
                             "colAnnotazioni", "colAllImponibile", "colAllImposta", "colTotFattura"})
        EXPECT_TRUE(editable(name)) << name;
}

// The file of a fixture archive, listed and with one date edited in the grid, against the file
// the layout gives.
TEST_F(InvoiceExport, WritesRiepilogoFattureAsTheGridStands)
{
    StoreFixtureArchive();
    list(QStringLiteral("01/03/2019"), QStringLiteral("31/03/2019"));
    // Changes the grid only; the archive still holds 06/03/2019. The edited text can reach the
    // file only if the export takes its cells from the grid.
    window->grid()->item(1, window->columnOf(QStringLiteral("colData")))
        ->setText(QStringLiteral("06/03/2019 (rettificata)"));
    // Both answers must be waiting before the click, which returns only when the export is over.
    // After the second one, No, nothing is opened through the shell.
    platform.dialogs.answer(Answer::Yes);
    platform.dialogs.answer(Answer::No);
    window->findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"))->click();

    QFile written(DataFolder::file(QStringLiteral("Riepilogo_Fatture.xls")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile expected(QStringLiteral(TAVORIN_SOURCE_DIR "/tests/ui/invoice/golden/Riepilogo_Fatture.xls"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Compared byte for byte, with neither file opened in text mode, so line ends, encoding and
    // escaping count as well as the cell texts.
    EXPECT_EQ(written.readAll(), expected.readAll());
    EXPECT_TRUE(platform.shell.opened.isEmpty());
}

// The summary opened in LibreOffice: numbers, identifiers and codes as the grid shows them, the
// amounts as numbers whatever LibreOffice's own decimal mark.
TEST_F(InvoiceExport, LibreOfficeKeepsTheCodesAndReadsTheAmounts)
{
    using namespace tavorin::testing;
    // The codes start with zeros that a numeric cell would lose, 00184 becoming 184. The price has
    // three decimals because 219,356 could also be taken for 219356 where the comma groups
    // thousands.
    Store({{"txtNumero", "00001"}, {"txtData", "04/03/2019"}, {"txtDenominazioneCliente", "Bianchi Srl"},
           {"txtIdCodiceCliente", "02468135799"}, {"txtCodFiscCliente", "02468135799"}, {"txtCodiceDest", "0000000"},
           {"txtCapCliente", "00184"}, {"txtPrezzoTot01", "219,356"}, {"lblAllImponibile", "179,80"},
           {"lblAllImposta", "39,56"}, {"lblTotFattura", "219,36"}});
    list(QStringLiteral("01/03/2019"), QStringLiteral("31/03/2019"));
    platform.dialogs.answer(Answer::Yes);
    platform.dialogs.answer(Answer::No);
    window->findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"))->click();

    const std::vector<ReadSheet> read = ReadWithLibreOffice({DataFolder::file(QStringLiteral("Riepilogo_Fatture.xls"))});
    ASSERT_EQ(read.size(), 1u);
    ASSERT_GE(read[0].size(), 2u);
    // The invoice stands in the second row of the sheet. It has 25 cells against the grid's 26
    // columns, so grid positions cannot be used as indexes here.
    const std::vector<ReadCell>& row = read[0][1];
    ASSERT_EQ(row.size(), 25u);
    EXPECT_EQ(row[1], Text(QStringLiteral("00001")));
    EXPECT_EQ(row[2], Text(QStringLiteral("04/03/2019")));
    EXPECT_EQ(row[7], Text(QStringLiteral("02468135799")));
    EXPECT_EQ(row[8], Text(QStringLiteral("02468135799")));
    EXPECT_EQ(row[9], Text(QStringLiteral("0000000")));
    EXPECT_EQ(row[13], Text(QStringLiteral("00184")));
    // Amounts are compared as values with a decimal point, so 179,80 in the grid comes back as
    // 179.8, without its last zero.
    EXPECT_EQ(row[17], Number(QStringLiteral("219.356")));
    EXPECT_EQ(row[22], Number(QStringLiteral("179.8")));
    EXPECT_EQ(row[23], Number(QStringLiteral("39.56")));
    EXPECT_EQ(row[24], Number(QStringLiteral("219.36")));
}

} // namespace
