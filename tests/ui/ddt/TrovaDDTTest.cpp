// The transport-document search: its list lines and filters, and a chosen document loaded into the
// transport-document window or taken over by the invoice window.
#include "ui/invoice/InvoiceWindowsFixture.h"
#include "support/core/TestFiles.h"

#include "core/ddt/DdtLists.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FormControls.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <tuple>

using namespace tavorin;

namespace {

// Only the number, surname and rate vary; the goods description carries the number too, so "7"
// gives "Sedia 7". The amounts fit a rate of 22: 20,00 plus 4,40 tax is 24,40, and the second
// line, exempt under N4, adds 5,00 for a total of 29,40. Another rate leaves these texts as they
// are.
FormTexts Document(const QString& number, const QString& surname, const QString& rate)
{
    FormTexts d;
    d.set("txtNumero", number);
    d.set("txtData", "05/03/2019");
    d.set("txtCausale", "Vendita");
    d.set("txtCognome", surname);
    d.set("txtNome", "Mario");
    d.set("txtCodFisc", "RSSMRA80A01F205X");
    d.set("txtVenditore", "Ditta Bianchi");
    d.set("txtQuant01", "2,00");
    d.set("txtDescBene01", "Sedia " + number);
    d.set("txtPrezzoUni01", "10,00");
    d.set("txtImponibile01", "20,00");
    d.set("txtPercIva01", rate);
    d.set("txtPrezzoTot01", "24,40");
    d.set("txtEsenz02", "N4");
    d.set("txtQuant02", "1,00");
    d.set("txtPrezzoTot02", "5,00");
    d.set("lblAllImponibile", "25,00");
    d.set("lblAllImposta", "4,40");
    d.set("lblTotFattura", "29,40");
    return d;
}

// The invoice window on screen under its global name, as the DDT search hands it a document.
struct InvoiceShown {
    InvoiceShown()
    {
        WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoice);
        invoice.show();
    }
    // Runs before the member `invoice` is destroyed, so the registry does not keep a pointer to a
    // dead window.
    ~InvoiceShown() { WindowRegistry::remove(QStringLiteral("frmFattureXML")); }
    QString text(const char* name) const { return TextOf(invoice.findChild<QWidget*>(name)).value_or("<none>"); }
    void set(const char* name, const char* value) { SetTextOf(invoice.findChild<QWidget*>(name), value); }
    TfrmFattureXML invoice;
};

// Each test stores an archive, registers the window that is to receive the document, then lets
// searchAndPick do the choosing. The receiving window must be registered first, since the choice
// is made inside that call.
class DdtSearch : public tavorin::testing::InvoiceWindowsTest {
protected:
    // The records are joined in the order given, and that order fixes the position a document is
    // later loaded with: the second one stored shows "2" in lblPosizione.
    void store(const std::vector<FormTexts>& documents) const
    {
        QByteArray bytes;
        for (const FormTexts& d : documents)
            bytes += DdtRecordFromForm(d).bytes();
        tavorin::testing::WriteTestFile(DataFolder::file("Archivio_DDT.pro"), bytes);
    }
    // Searches with `filters` under `tag` and double-clicks the first line.
    void searchAndPick(const QString& tag, const std::vector<std::pair<const char*, const char*>>& filters, int row = 0)
    {
        TfrmTrovaDDT search;
        // The tag decides who receives the document: "ddt" fills the transport-document window,
        // "fattureXML" the invoice window. It has to be in place before the double-click.
        search.memory()->setText(tag);
        search.show();
        for (const auto& [name, text] : filters)
            search.filter(QLatin1String(name))->setText(QLatin1String(text));
        search.search();
        // Kept in the fixture because the search window is gone once this method returns, while
        // the tests still check how many lines were listed.
        lines = search.list()->lines();
        // With no match nothing is selected or picked, and the caller's check on the number of
        // lines reports the failure.
        if (!lines.isEmpty()) {
            search.list()->selectLine(row);
            emit search.list()->doubleClicked();
        }
    }
    QStringList lines;
};

// The eleven-digit number loses its last digit and the reason stops after 34 characters, at "ar"
// of "arredamento". A short customer name is padded with blanks instead, so the columns after it
// stay aligned.
TEST(DdtListLine, HasItsColumnsFilledAndCut)
{
    FormTexts d = Document("12345678901", "Rossi", "22,00");
    d.set("txtCausale", "Vendita di mobili per ufficio e arredamento");
    d.set("txtRecapito", "02 1234");
    EXPECT_EQ(DdtListLine(DdtRecordFromForm(d)),
              QStringLiteral("N. 1234567890  Data: 05/03/2019  Vendita di mobili per ufficio e ar  Cliente: "
                             "Rossi Mario                     CF: RSSMRA80A01F205X  Tel. 02 1234"));
}

TEST_F(DdtSearch, FiltersListTheMatchingDocumentsInTextOrder)
{
    store({Document("10", "Rossi", "22,00"), Document("2", "Grossi", "22,00"), Document("3", "Bianchi", "22,00")});
    // Ten filters go in by position, the second for the date and the third for the surname; empty
    // ones exclude nothing. A filter matches anywhere in the field and ignores case: "ROSS" finds
    // Rossi and Grossi but not Bianchi.
    const ArchiveLines found = SearchDdts({"", "/03/2019", "ROSS", "", "", "", "", "", "", ""}, CutTail::LeftUntold);
    ASSERT_TRUE(found.read);
    ASSERT_EQ(found.lines.size(), 2);
    const ArchiveLines all = SearchDdts(QStringList(10, QString()), CutTail::LeftUntold);
    EXPECT_EQ(all.lines.size(), 3);
}

TEST_F(DdtSearch, ADocumentChosenWithTagDdtIsLoadedWholeWithItsPosition)
{
    store({Document("1", "Rossi", "22,00"), Document("2", "Verdi", "10,00")});
    TfrmDDT ddt;
    WindowRegistry::add(QStringLiteral("frmDDT"), &ddt);
    ddt.show();
    // A rate typed beforehand, different from the stored one, shows that loading replaces what the
    // window held: 5,00 has to become 10,00.
    ddt.findChild<ComboEdit*>("txtPercIva01")->setText(QStringLiteral("5,00"));
    searchAndPick(QStringLiteral("ddt"), {{"txtCognome", "verdi"}});
    ASSERT_EQ(lines.size(), 1);
    const auto text = [&](const char* name) { return TextOf(ddt.findChild<QWidget*>(name)).value_or("<none>"); };
    EXPECT_EQ(text("txtNumero"), QStringLiteral("2"));
    EXPECT_EQ(text("txtCognome"), QStringLiteral("Verdi"));
    EXPECT_EQ(text("txtPercIva01"), QStringLiteral("10,00"));
    // The stored total is shown as it is, not worked out again: 20,00 at the 10,00 rate would give
    // 22,00, yet the document says 24,40.
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("24,40"));
    EXPECT_EQ(text("txtEsenz02"), QStringLiteral("N4"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("29,40"));
    // This is the place in the archive, not the row in the result list, where the document is the
    // only line and so has row 0.
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    WindowRegistry::remove(QStringLiteral("frmDDT"));
}

// Two documents whose lines read alike (they differ only in their goods): each line loads its own.
TEST_F(DdtSearch, EachOfIdenticalLinesLoadsItsOwnDocument)
{
    FormTexts second = Document("5", "Verdi", "22,00");
    second.set("txtDescBene01", "Tavolo");
    // The surname filter drops the first record, so rows 0 and 1 of the list stand for archive
    // positions 2 and 3. A mix-up between row and position would therefore load the wrong
    // document.
    store({Document("1", "Rossi", "22,00"), Document("5", "Verdi", "22,00"), second});
    for (const auto& [row, position, goods] : {std::tuple{0, "2", "Sedia 5"}, std::tuple{1, "3", "Tavolo"}}) {
        SCOPED_TRACE(row);
        // A new window for each row, so goods left by the first choice cannot pass for the result
        // of the second.
        TfrmDDT ddt;
        WindowRegistry::add(QStringLiteral("frmDDT"), &ddt);
        ddt.show();
        searchAndPick(QStringLiteral("ddt"), {{"txtCognome", "verdi"}}, row);
        ASSERT_EQ(lines.size(), 2);
        // Equal texts are what gives the test its point: the document cannot be found again from
        // the words of its line, only from the row selected.
        EXPECT_EQ(lines[0], lines[1]);
        const auto text = [&](const char* name) { return TextOf(ddt.findChild<QWidget*>(name)).value_or("<none>"); };
        EXPECT_EQ(text("lblPosizione"), QLatin1String(position));
        EXPECT_EQ(text("txtDescBene01"), QLatin1String(goods));
        WindowRegistry::remove(QStringLiteral("frmDDT"));
    }
}

TEST_F(DdtSearch, ADocumentChosenWithTagFattureXMLGivesTheInvoiceItsLinesAndTotalsOnly)
{
    store({Document("7", "Rossi", "22,00")});
    InvoiceShown shown;
    TfrmFattureXML& invoice = shown.invoice;
    const auto text = [&](const char* name) { return shown.text(name); };
    const auto set = [&](const char* name, const char* value) { shown.set(name, value); };
    set("txtNumero", "00042");
    set("txtDenominazioneCliente", "Cliente Srl");
    set("txtQuant12", "3,00");
    set("lblPosizione", "4");
    // No filter is needed, as the archive holds a single document.
    searchAndPick(QStringLiteral("fattureXML"), {});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(text("txtQuant01"), QStringLiteral("2,00"));
    EXPECT_EQ(text("txtDescBene01"), QStringLiteral("Sedia 7"));
    EXPECT_EQ(text("txtPercIva01"), QStringLiteral("22,00"));
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("24,40"));
    EXPECT_EQ(text("txtEsenz02"), QStringLiteral("N4"));
    EXPECT_EQ(text("txtQuant12"), QString());
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("29,40"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00042"));
    EXPECT_EQ(text("txtDenominazioneCliente"), QStringLiteral("Cliente Srl"));
    // The invoice keeps its own place, 4, although the document taken over is the first in its
    // archive. Number and customer stay for the same reason: they belong to the invoice.
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
    EXPECT_FALSE(invoice.findChild<QPushButton*>("btnCreaXML")->isEnabled());
    WindowRegistry::remove(QStringLiteral("frmFattureXML"));
}

// "Importa DDT" over goods lines the clerk typed (1 and 3) asks first, naming them; "No" opens no
// search and keeps every line, "Sì" goes on to the search and the document's lines replace them.
struct ImportOverCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool yes;
};

class ImportOverTypedLines : public DdtSearch, public ::testing::WithParamInterface<ImportOverCase> {};

TEST_P(ImportOverTypedLines, AsksFirstAndNoKeepsTheLines)
{
    store({Document("7", "Rossi", "22,00")});
    InvoiceShown shown;
    TfrmFattureXML& invoice = shown.invoice;
    const auto text = [&](const char* name) { return shown.text(name); };
    const auto set = [&](const char* name, const char* value) { shown.set(name, value); };
    set("txtQuant01", "4,00");
    set("txtDescBene01", "Tavolo");
    set("txtDescBene03", "Trasporto");
    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    platform.dialogs.answer(GetParam().yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    // The second function acts on each modal window the click opens, here choosing the first
    // document. After "No" none opens and it does not run, which leaves `opened` empty.
    const QStringList opened = tavorin::testing::ModalsDuring(
        [&] { QTest::mouseClick(invoice.findChild<QWidget*>("cmdImportaPrev"), Qt::LeftButton); },
        [&](QWidget* modal) {
            auto* search = qobject_cast<TfrmTrovaDDT*>(modal);
            // A failed ASSERT inside this lambda leaves only the lambda; the test body goes on to
            // the checks below.
            ASSERT_NE(search, nullptr);
            search->search();
            search->list()->selectLine(0);
            emit search->list()->doubleClicked();
        });
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QString::fromUtf8("Le linee dei beni 1 e 3 sono già compilate: importando un DDT, tutte le linee dei "
                                "beni e i totali della fattura saranno sostituiti da quelli del DDT scelto e le linee "
                                "che il DDT non usa saranno svuotate.\n\r\n\rSi vuole procedere con l'importazione "
                                "da un DDT?"));
    if (GetParam().yes) {
        EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaDDT")});
        EXPECT_EQ(text("txtQuant01"), QStringLiteral("2,00"));
        EXPECT_EQ(text("txtDescBene01"), QStringLiteral("Sedia 7"));
        EXPECT_EQ(text("txtDescBene03"), QString());
    } else {
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(text("txtQuant01"), QStringLiteral("4,00"));
        EXPECT_EQ(text("txtDescBene01"), QStringLiteral("Tavolo"));
        EXPECT_EQ(text("txtDescBene03"), QStringLiteral("Trasporto"));
    }
    WindowRegistry::remove(QStringLiteral("frmFattureXML"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportOverTypedLines,
                         ::testing::Values(ImportOverCase{"Yes", true}, ImportOverCase{"No", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over empty goods lines there is nothing to lose: the search opens without a question.
TEST_F(DdtSearch, ImportOverEmptyLinesOpensTheSearchWithoutAQuestion)
{
    TfrmFattureXML invoice;
    WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoice);
    invoice.show();
    // A customer name is not a goods line, so having typed one must not bring up the question.
    SetTextOf(invoice.findChild<QWidget*>("txtDenominazioneCliente"), QStringLiteral("Cliente Srl"));
    const QStringList opened = tavorin::testing::ModalsDuring(
        [&] { QTest::mouseClick(invoice.findChild<QWidget*>("cmdImportaPrev"), Qt::LeftButton); },
        [](QWidget* modal) { modal->close(); });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmTrovaDDT")});
    EXPECT_TRUE(platform.dialogs.shown().empty());
    WindowRegistry::remove(QStringLiteral("frmFattureXML"));
}

} // namespace
