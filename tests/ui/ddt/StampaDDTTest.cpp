// The two printed sides of the transport document: the print windows, the pages read back from
// the PDF the print dialog writes, and the DDT window's two print buttons.
#include "DdtWindowTest.h"

#include "core/ddt/DdtPrint.h"
#include "support/core/FixedClock.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/DdtReports.h"
#include "ui/ddt/StampaDDT_Fronte.h"
#include "ui/ddt/StampaDDT_Retro.h"
#include "ui/widgets/DialogPictures.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace tavorin;
using tavorin::testing::ExpectInOrder;
using tavorin::testing::FoldBlanks;
using tavorin::testing::PdfPageCount;
using tavorin::testing::ExpectPrintedInsideTheirObjects;
using tavorin::testing::PdfText;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

// A transport document on screen with every header field filled.
const std::pair<const char*, const char*> kHeader[] = {
    {"txtNumero", "00042"},
    {"txtData", "05/03/2024"},
    {"txtVenditore", "Mobilificio Verdi Snc"},
    {"txtIndirizzoVen", "Via Roma 12 - 20121 Milano (MI)"},
    {"txtTelVen", "Tel. 02 1234567 [DATE] [uff.]"},
    {"txtCognome", "Rossi"},
    {"txtNome", "Mario"},
    {"txtDitta", "Rossi Arredamenti Srl"},
    {"txtRecapito", "333 1234567"},
    {"txtIndirizzoRes", "Corso Como 5"},
    {"txtComuneRes", "Monza"},
    {"txtProvRes", "MB"},
    {"txtCapRes", "20900"},
    {"txtCodFisc", "RSSMRA80A01F704X"},
    {"txtAspetto", "Scatole di cartone sigillate"},
    {"txtNote", "Consegnare al mattino"},
    {"txtPagamento", "Bonifico a 30 giorni"},
    {"txtPeso", "120 kg"},
    {"txtBordo", "Due"},
    {"txtVettore", "Trasporti Bianchi Srl"},
    {"txtColli", "6"},
    {"txtLuogo", "Magazzino di Via Torino 8, Monza"},
    {"txtInterno", "3"},
    {"txtPiano", "Terra"},
    {"txtScala", "B"},
    {"txtCausale", "Vendita"},
    {"txtRiferimenti", "Ordine n. 118 del 01/03/2024"},
    {"txtPorto", "Franco"},
    {"txtCura", "Vettore"},
    {"txtInizio", "05/03/2024 ore 08:30"},
    {"txtConsegna", "05/03/2024 ore 11:00"},
    {"txtPrezzo", "549,00"},
    {"txtAcconto", "100,00"},
    {"txtSaldo", "449,00"},
};

// Fixture of the printing tests: the transport-document window is open before each test starts,
// helpers fill its header and goods lines, and a print is sent to DDT.pdf in the data folder so
// that its text can be read back. The print windows take what they print from the window on
// screen, so a test fills the window first and builds the print window afterwards.
class DdtPrint : public tavorin::testing::DdtWindow {
protected:
    void SetUp() override
    {
        DdtWindow::SetUp();
        open();
    }

    // Writes the header controls only. The amounts in it are plain typed texts: the price 549,00
    // has no tie to the 674,79 that fillLines makes the window compute, and both appear in the
    // tests.
    void fillHeader() const
    {
        for (const auto& [name, value] : kHeader)
            setText(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    // Lines 1, 2 and 4 (line 3 left empty), computed by the window; line 4 has a nature code and no rate.
    void fillLines() const
    {
        const char* lines[][6] = {
            {"01", "2,00", "Sedia da ufficio ergonomica con braccioli", "120,1250", "10,00", "22,00"},
            {"02", "1,00", "Scrivania in rovere", "300,00", "", "22,00"},
            {"04", "3,00", "Montaggio", "15,00", "", ""},
        };
        for (const auto& l : lines) {
            const QString n = QString::fromLatin1(l[0]);
            setText("txtQuant" + n, l[1]);
            setText("txtDescBene" + n, l[2]);
            setText("txtPrezzoUni" + n, l[3]);
            setText("txtPercSconto" + n, l[4]);
            setText("txtPercIva" + n, l[5]);
        }
        setText("txtEsenz04", "N4");
        window->goods()->calculateButton()->click();
    }
    // The one target of every successful print here. A test that prints twice removes the file in
    // between, so that a leftover of the first print cannot pass for the second.
    QString pdfPath() const { return DataFolder::file(QStringLiteral("DDT.pdf")); }
    QStringList pdfPages() const { return PdfText(pdfPath()).split(QLatin1Char('\f')); }

    // Takes either print window by its own type, so the caller can still ask it for document()
    // after the print. The window belongs to the caller and outlives the call, even though it has
    // closed itself.
    template <typename Window>
    void printThrough(Window& print)
    {
        // Shown first, so that a later check that the window is not visible proves it was closed
        // by the print.
        print.show();
        // The answer for the print dialog must be in place before the click, because the dialog is
        // asked while the click is being handled.
        platform.dialogs.printTo(pdfPath());
        // The word template is required by the language: the type of print depends on the template
        // parameter, and without it the angle bracket would be read as a comparison.
        print.template findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    }

private:
    // The pages print the moment to the second.
    tavorin::testing::FixedClock m_printMoment{QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15))};
};

QString Folded(const QString& text) { return FoldBlanks(text); }

// The two windows, one table: what each explains and what it holds.
struct WindowCase {
    const char* name;
    // Returns the base type, so that one test body can drive both window classes; the caller owns
    // the window, and the argument becomes its owner widget.
    std::function<std::unique_ptr<PrintWindow>(QWidget*)> make;
    // The word in brackets in the window's caption, in lower case.
    const char* caption;
    // The second of the seven explanatory lines, the only one that differs between the two
    // windows.
    const char* side;
    // True for the front alone. Besides telling whether a logo is expected, the tests use it to
    // tell front from back when they pick the button, the class name and the report title, so a
    // third window would need a field of its own.
    bool logo;
};

// Runs each of its tests once for the front and once for the back, on the same open document
// window as DdtPrint.
class DdtPrintWindows : public DdtPrint, public ::testing::WithParamInterface<WindowCase> {
protected:
    // Builds the window of the current case, owned by the transport-document window but not yet
    // shown. Each call gives a new one.
    std::unique_ptr<PrintWindow> make() { return GetParam().make(window.get()); }
};

const WindowCase kWindows[] = {
    {"Front", [](QWidget* owner) { return std::make_unique<TfrmStampaDDT_Fronte>(owner); }, "fronte",
     "stampare su carta la pagina 1 (fronte)", true},
    {"Back", [](QWidget* owner) { return std::make_unique<TfrmStampaDDT_Retro>(owner); }, "retro",
     "stampare su carta la pagina 2 (retro)", false},
};

TEST_P(DdtPrintWindows, ExplainTheirPrint)
{
    auto print = make();
    print->show();
    const QString caption = QStringLiteral("Stampa DDT (%1)").arg(QLatin1String(GetParam().caption));
    // The title bar text has a leading blank that the label inside the window lacks, so the two
    // are compared separately.
    EXPECT_EQ(print->windowTitle(), QLatin1Char(' ') + caption);
    EXPECT_EQ(print->size(), QSize(364, 287));
    EXPECT_EQ(print->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), caption);
    QStringList info;
    // The labels are named lblInfo01 to lblInfo07; gathering them into one list checks the wording
    // and the order together.
    for (int i = 1; i <= 7; ++i)
        info << print->findChild<QLabel*>(QStringLiteral("lblInfo0%1").arg(i))->text();
    EXPECT_EQ(info, (QStringList{QString::fromUtf8("Questa operazione provvederà a"),
                                 QString::fromLatin1(GetParam().side), QStringLiteral("del documento di trasporto."),
                                 QStringLiteral("Premere il pulsante Stampa per"),
                                 QStringLiteral("dare avvio alla stampa su carta"),
                                 QStringLiteral("oppure premere Annulla per"),
                                 QStringLiteral("annullare l'operazione.")}));
    auto* cancel = print->findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
    auto* confirm = print->findChild<QPushButton*>(QStringLiteral("btnStampa"));
    EXPECT_EQ(cancel->geometry(), QRect(18, 243, 137, 28));
    EXPECT_EQ(confirm->geometry(), QRect(208, 243, 137, 28));
    // The Tab key goes from "Annulla" straight to "Stampa".
    EXPECT_EQ(cancel->nextInFocusChain(), confirm);
    // The comparison works both ways: the two picture widgets must exist on the front and must be
    // missing on the back.
    for (const char* name : {"imgLogo", "imgTemp"})
        EXPECT_EQ(print->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, GetParam().logo) << name;
    // No Logo.bmp: the front takes the placeholder; the back has no logo at all.
    EXPECT_EQ(print->logo(), GetParam().logo ? DefaultLogoPicture() : QImage());
}

// Without a printer the print dialog answers as cancelled; that, or "Annulla", prints nothing,
// and the window closes either way.
TEST_P(DdtPrintWindows, WithoutAPrinterCancelledOrAnnullaNothingIsPrintedAndTheWindowCloses)
{
    fillHeader();
    {
        // The inner block destroys the first window before the second is made, so the two ways of
        // leaving are tested on separate windows.
        auto print = make();
        print->show();
        platform.dialogs.cancelPrint();
        print->findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
        EXPECT_FALSE(print->isVisible());
        // Checked with ASSERT because the next line reads element 0, which would be out of range
        // if no dialog had been asked.
        ASSERT_EQ(platform.dialogs.shown().size(), 1u);
        EXPECT_EQ(platform.dialogs.shown()[0].what, What::Print);
    }
    auto print = make();
    print->show();
    print->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    EXPECT_FALSE(print->isVisible());
    // The record of dialogs is cumulative: the one entry is still the cancelled print dialog from
    // the block above.
    EXPECT_EQ(platform.dialogs.shown().size(), 1u) << "Annulla opens no print dialog";
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// A printer that fails is reported by the general error message, and the window stays open so the
// user may try again or cancel.
TEST_P(DdtPrintWindows, APrintingErrorIsReportedAndLeavesTheWindowOpen)
{
    fillHeader();
    auto print = make();
    print->show();
    // The folders in this path do not exist, so the PDF cannot be opened for writing and the print
    // fails after the dialog was accepted.
    platform.dialogs.printTo(DataFolder::file(QStringLiteral("no/such/folder/DDT.pdf")));
    print->findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    EXPECT_TRUE(print->isVisible());
    // Two entries are expected in order: the print dialog at 0, then the error message at 1.
    ASSERT_EQ(platform.dialogs.shown().size(), 2u);
    EXPECT_EQ(platform.dialogs.shown()[1].what, What::Message);
    EXPECT_EQ(platform.dialogs.shown()[1].text,
              QStringLiteral("Impossibile stampare il report \"DDT %1\"")
                  .arg(GetParam().logo ? QStringLiteral("Fronte") : QStringLiteral("Retro")));
}

// The DDT window's print buttons open their windows modally, owned by it; "Stampa" in there prints
// the one side.
TEST_P(DdtPrintWindows, OpenFromTheirButtonOfTheDdtWindow)
{
    fillHeader();
    fillLines();
    const QString button = GetParam().logo ? QStringLiteral("cmdStampaFronte") : QStringLiteral("cmdStampaRetro");
    // Queued before the button is pressed, since both the modal window and the print dialog inside
    // it run within that one click.
    platform.dialogs.printTo(pdfPath());
    QWidget* owner = nullptr;
    // The first function presses the button, the second works on the modal window while it is
    // open. The result lists the class names of the windows opened, so an extra or missing window
    // fails the comparison below.
    const QStringList opened = tavorin::testing::ModalsDuring(
        [&] { window->findChild<QAbstractButton*>(button)->click(); },
        [&](QWidget* modal) {
            // Noted while the modal window is open and compared afterwards, because its pointer is
            // not to be used once the call has ended.
            owner = modal->parentWidget();
            modal->findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
        });
    EXPECT_EQ(opened, QStringList{GetParam().logo ? QStringLiteral("TfrmStampaDDT_Fronte")
                                                  : QStringLiteral("TfrmStampaDDT_Retro")});
    EXPECT_EQ(owner, window.get());
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    const QString page = Folded(PdfText(pdfPath()));
    // Each side is recognised by a text the other does not print: the heading belongs to the
    // front, the goods description to the back.
    EXPECT_TRUE(page.contains(GetParam().logo ? QStringLiteral("DOCUMENTO DI TRASPORTO")
                                              : QStringLiteral("Scrivania in rovere")));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00042")) << "the DDT window is not changed";
    // 263,7945 + 366,00 + 45,00 = 674,7945, shown as 674,79: the total computed before the print
    // is still there after it.
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("674,79"));
}

// The case name becomes the ending of the test name, as in
// Sides/DdtPrintWindows.ExplainTheirPrint/Front. GoogleTest wants these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sides, DdtPrintWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The front of a complete document read back from the PDF: every field, in the page's order.
TEST_F(DdtPrint, TheFrontPrintsEveryFieldOfTheDocumentOnScreen)
{
    fillHeader();
    fillLines();
    TfrmStampaDDT_Fronte print(window.get());
    printThrough(print);

    EXPECT_FALSE(print.isVisible());
    // One entry means the print dialog alone: a failed print would have added an error message.
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].text, QStringLiteral("DDT Fronte"));
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    const QString page = PdfText(pdfPath());
    // Fields that stand side by side come out of the PDF as one line of text, so an entry here
    // often joins the labels or the values of several columns. The customer is surname, blank,
    // name. The issue date comes from the typed txtData, while the date and time of printing come
    // from the fixed clock.
    ExpectInOrder(page, {
        QStringLiteral("DOCUMENTO DI TRASPORTO"),
        QStringLiteral("Mobilificio Verdi Snc"),
        QStringLiteral("Via Roma 12 - 20121 Milano (MI)"),
        QStringLiteral("Tel. 02 1234567 [DATE] [uff.]"),
        QStringLiteral("D.D.T. N. 00042"),
        QStringLiteral("Data emissione: 05/03/2024"),
        QStringLiteral("Stampato e sottoscritto in data 05/03/2024 alle ore 09:30:15"),
        QStringLiteral("COGNOME E NOME ACQUIRENTE: DENOMINAZIONE DITTA:"),
        QStringLiteral("Rossi Mario Rossi Arredamenti Srl"),
        QStringLiteral("CODICE FISCALE: TELEFONO PREFERENZIALE: CAP:"),
        QStringLiteral("RSSMRA80A01F704X 333 1234567 20900"),
        QStringLiteral("RESIDENTE IN VIA / PIAZZA: COMUNE DI RESIDENZA: PROV."),
        QStringLiteral("Corso Como 5 Monza MB"),
        QStringLiteral("DESCRIZIONE BENI"),
        QStringLiteral("ASPETTO ESTERIORE DEI BENI:"),
        QStringLiteral("Scatole di cartone sigillate"),
        QStringLiteral("NOTE: MODALITA' DI PAGAMENTO:"),
        QStringLiteral("Consegnare al mattino Bonifico a 30 giorni"),
        QStringLiteral("PESO DEI BENI: PERSONE A BORDO:"),
        QStringLiteral("120 kg Due"),
        QStringLiteral("VETTORE: NUMERO COLLI:"),
        QStringLiteral("Trasporti Bianchi Srl 6"),
        QStringLiteral("LUOGO DI DESTINAZIONE: INTERNO: PIANO: SCALA:"),
        QStringLiteral("Magazzino di Via Torino 8, Monza 3 Terra B"),
        QStringLiteral("DESCRIZIONE TRASPORTO"),
        QStringLiteral("CAUSALE DEL TRASPORTO: RIFERIMENTI:"),
        QStringLiteral("Vendita Ordine n. 118 del 01/03/2024"),
        QStringLiteral("PORTO: TRASPORTO A CURA DI:"),
        QStringLiteral("Franco Vettore"),
        QStringLiteral("DATA E ORA INIZIO TRASPORTO:"),
        QStringLiteral("05/03/2024 ore 08:30 PREZZO TOTALE: 549,00"),
        QStringLiteral("DATA E ORA CONSEGNA DELLA MERCE:"),
        QStringLiteral("ACCONTO: 100,00"),
        QStringLiteral("05/03/2024 ore 11:00 SALDO: 449,00"),
        QStringLiteral("FIRMA DEL VETTORE: FIRMA DI CHI RITIRA LA MERCE:"),
        QStringLiteral("I dati dell'Acquirente saranno trattati nel rispetto della normativa vigente sulla privacy e "
                       "non saranno forniti a terzi."),
        QStringLiteral("Pagina 1 di 2"),
    });
    // The goods lines and their nature codes belong to the back.
    for (const QString& absent : {QStringLiteral("Sedia"), QStringLiteral("N4"), QStringLiteral("Pagina 2")})
        EXPECT_FALSE(page.contains(absent)) << absent.toStdString();
}

// The back read back from the PDF: the headings, the lines at their own rows, the totals.
TEST_F(DdtPrint, TheBackPrintsTheGoodsLinesAtTheirRowsAndTheTotals)
{
    fillHeader();
    fillLines();
    TfrmStampaDDT_Retro print(window.get());
    printThrough(print);

    EXPECT_FALSE(print.isVisible());
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].text, QStringLiteral("DDT Retro"));
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    const QString page = PdfText(pdfPath());
    // A blank cell leaves no trace in the extracted text: "300,00 300,00" is unit price and
    // taxable amount with no discount between, and "15,00 45,00 45,00" lacks discount and rate.
    // The totals are rounded each on its own: 561,225 to 561,23, tax 47,5695 + 66,00 = 113,5695 to
    // 113,57, and 674,7945 to 674,79. The first two printed figures therefore add up to 674,80,
    // one cent more than the printed total.
    ExpectInOrder(page, {
        QStringLiteral("Quant. Descrizione bene o servizio Prezzo unit. % Sc. Imponibile % IVA Prezzo tot."),
        QStringLiteral("2,00 Sedia da ufficio ergonomica con braccioli 120,1250 10,00 216,225 22,00 263,7945"),
        QStringLiteral("1,00 Scrivania in rovere 300,00 300,00 22,00 366,00"),
        QStringLiteral("3,00 Montaggio 15,00 45,00 45,00"),
        QStringLiteral("Tot. imponibile: 561,23 Tot. imposta: 113,57 TOT. DOCUMENTO: 674,79"),
        QStringLiteral("Pagina 2 di 2"),
    });
    EXPECT_FALSE(page.contains(QStringLiteral("N4"))) << "the nature code is printed nowhere";
    EXPECT_FALSE(page.contains(QStringLiteral("DOCUMENTO DI TRASPORTO")));

    // Line 4 stays on row 4, below the empty row 3.
    const report::Report& document = print.document();
    // On an empty row the quantity is an empty text, while the unit price is a single blank: the
    // report puts a blank after that amount even when there is none.
    EXPECT_EQ(document.object(QStringLiteral("txtQuant03")).text(), QString());
    EXPECT_EQ(document.object(QStringLiteral("txtPrezzoUni03")).text(), QStringLiteral(" "));
    EXPECT_EQ(document.object(QStringLiteral("txtDescBene04")).text(), QStringLiteral("Montaggio"));
    // Rows are 5 apart and the first stands at 10, so row 4 is at 10 + 3 x 5 = 25. A position of
    // 20 would mean that the empty row 3 had been closed up.
    EXPECT_EQ(document.object(QStringLiteral("txtDescBene04")).rect(), QRectF(20, 25, 54, 4.4));
    EXPECT_EQ(document.object(QStringLiteral("txtPercIva04")).text(), QString());
}

// The widest texts the record's amount fields hold print with every digit inside their cells, on
// both sides: where a cell is too narrow the amount alone is drawn smaller.
TEST_F(DdtPrint, TheWidestAmountsPrintWholeInsideTheirCells)
{
    fillHeader();
    // Must come before the wide texts are written, because it presses the calculate button, which
    // works out amounts and totals again. From here on the cells hold typed texts that match no
    // sum.
    fillLines();
    // Each a text of its own, so that each names its cell.
    const std::pair<const char*, const char*> front[] = {
        {"txtPrezzo", "1234567890,1234"}, {"txtAcconto", "123456789012,34"}, {"txtSaldo", "-123456789,1234"}};
    // Covers the first row, the last row (50) and the three totals, with negative amounts among
    // them, since the minus sign takes room too.
    const std::pair<const char*, const char*> back[] = {
        {"txtQuant01", "12345,67"},           {"txtPrezzoUni01", "9876543210,9876"},
        {"txtPercSconto01", "98765,43"},      {"txtImponibile01", "876543210987,65"},
        {"txtPercIva01", "22,00"},            {"txtPrezzoTot01", "987654321098,76"},
        {"txtPrezzoUni50", "-987654321,9876"}, {"txtImponibile50", "-12345678901,23"},
        {"txtPrezzoTot50", "-1234567890,123"}, {"lblAllImponibile", "555555555555,55"},
        {"lblAllImposta", "-98765432109,87"}, {"lblTotFattura", "999999999999,99"}};
    // A generic lambda, because the two tables are arrays of different length and so of different
    // type. It writes the texts into the window and returns them as the list to look for in the
    // PDF.
    const auto fill = [this](const auto& cells) {
        QStringList printed;
        for (const auto& [control, text] : cells) {
            setText(QString::fromLatin1(control), QString::fromLatin1(text));
            printed.append(QString::fromLatin1(text));
        }
        return printed;
    };
    const QStringList frontTexts = fill(front);
    const QStringList backTexts = fill(back);

    TfrmStampaDDT_Fronte frontPrint(window.get());
    printThrough(frontPrint);
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    // Needs the PDF and the report it was printed from: the texts are looked up in the first and
    // their cells in the second.
    ExpectPrintedInsideTheirObjects(pdfPath(), frontPrint.document(), frontTexts);
    // Without the removal, a back that printed nothing would leave the front's one-page file in
    // place and the page count below would still pass.
    ASSERT_TRUE(QFile::remove(pdfPath()));
    TfrmStampaDDT_Retro backPrint(window.get());
    printThrough(backPrint);
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    ExpectPrintedInsideTheirObjects(pdfPath(), backPrint.document(), backTexts);
}

// The empty card of a new document prints what the window shows: the sides print whole, with the
// blanks of the empty name and amounts and the totals never computed.
TEST_F(DdtPrint, AnEmptyCardPrintsBothSidesWhole)
{
    {
        TfrmStampaDDT_Fronte print(window.get());
        printThrough(print);
        const report::Report& document = print.document();
        EXPECT_EQ(document.object(QStringLiteral("txtNumero")).text(), QString());
        // Surname and name are joined by a blank, so two empty names leave just that blank.
        EXPECT_EQ(document.object(QStringLiteral("txtCliente")).text(), QStringLiteral(" "));
        // A new document shows 0,00 as its price, and the report adds its trailing blank.
        EXPECT_EQ(document.object(QStringLiteral("txtPrezzo")).text(), QStringLiteral("0,00 "));
        ExpectInOrder(PdfText(pdfPath()), {QStringLiteral("DOCUMENTO DI TRASPORTO"), QStringLiteral("D.D.T. N."),
                                           QStringLiteral("PREZZO TOTALE: 0,00"), QStringLiteral("ACCONTO: 0,00"),
                                           QStringLiteral("SALDO: 0,00"), QStringLiteral("Pagina 1 di 2")});
    }
    ASSERT_TRUE(QFile::remove(pdfPath()));
    TfrmStampaDDT_Retro print(window.get());
    printThrough(print);
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    // The calculate button was never pressed in this test, so the totals print the "---" the
    // window shows.
    ExpectInOrder(PdfText(pdfPath()),
                  {QStringLiteral("Quant. Descrizione bene o servizio"),
                   QStringLiteral("Tot. imponibile: --- Tot. imposta: --- TOT. DOCUMENTO: ---"),
                   QStringLiteral("Pagina 2 di 2")});
    EXPECT_EQ(print.document().object(QStringLiteral("txtTotFattura")).text(), QStringLiteral("--- "));
}

// Texts longer than their boxes are cut at the box's edge: nothing wraps and the side stays one page.
TEST_F(DdtPrint, LongTextsAreCutAtTheirBoxes)
{
    // 35 times 7 characters make 245, with a blank at the end, which is why the text is compared
    // trimmed below.
    const QString longText = QStringLiteral("Parola ").repeated(35).left(250);
    for (const char* name : {"txtNote", "txtLuogo", "txtAspetto", "txtVettore"})
        setText(QString::fromLatin1(name), longText);
    setText(QStringLiteral("txtDescBene01"), longText);
    TfrmStampaDDT_Fronte front(window.get());
    printThrough(front);
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    ASSERT_TRUE(QFile::remove(pdfPath()));
    TfrmStampaDDT_Retro back(window.get());
    printThrough(back);
    ASSERT_EQ(PdfPageCount(pdfPath()), 1);
    // The page count alone would not reveal a text that wrapped inside the page, so both reports
    // are laid out again and their objects looked at one by one.
    for (const report::Report* document : {&front.document(), &back.document()}) {
        const report::PreparedReport prepared = document->prepare();
        ASSERT_EQ(prepared.pages.size(), 1u);
        for (const report::PlacedObject& placed : prepared.pages[0].objects) {
            if (placed.object->kind() == report::ObjectKind::Text) {
                // An empty text may have no line at all, hence at most one rather than exactly
                // one. The object's name is given so that a failure tells which box wrapped.
                EXPECT_LE(placed.lines.size(), 1) << placed.object->name().toStdString();
            }
        }
    }
    // The object keeps the full text; only what is drawn is cut.
    EXPECT_EQ(front.document().object(QStringLiteral("txtNote")).text(), longText.trimmed());
    // The box of row 1 has kept its height of 4.4, and row 2 below it is still empty: the long
    // text neither stretched its row nor ran on into the next.
    EXPECT_EQ(back.document().object(QStringLiteral("txtDescBene01")).rect(), QRectF(20, 10, 54, 4.4));
    EXPECT_EQ(back.document().object(QStringLiteral("txtDescBene02")).text(), QString());
}

// The company logo prints fitted to its frame with its proportions kept, from the frame's top-left
// corner: a wide logo fills the frame's top and leaves its bottom white.
TEST_F(DdtPrint, TheLogoPrintsFittedAtTheTopLeftOfItsFrame)
{
    // Eight times as wide as high, against a frame about twice as wide as high, so the width
    // decides the scale: 79 / 400 x 50 = 9.875 high.
    QImage logo(400, 50, QImage::Format_RGB32);
    logo.fill(QColor(0x00, 0x80, 0x00));
    // Saved before the print window is built, which would otherwise have the placeholder picture
    // instead.
    ASSERT_TRUE(logo.save(DataFolder::file(QStringLiteral("Logo.bmp")), "BMP"));
    TfrmStampaDDT_Fronte print(window.get());
    printThrough(print);
    // The report holds the picture at its own size; the fitting happens when it is drawn.
    EXPECT_EQ(print.document().object(QStringLiteral("imgLogo")).picture().size(), QSize(400, 50));

    // Rendered at 50 dots per inch, the same figure used below to turn millimetres into pixels;
    // change both together.
    const QImage page = tavorin::testing::PdfPageImage(pdfPath(), 50);
    ASSERT_FALSE(page.isNull());
    // Names the colour at a point given in millimetres from the paper's corner: x = 14 is 14 /
    // 25.4 x 50 = 27.6, pixel 27. The limits leave room for small shifts of colour in rendering.
    // Anything else is returned as its colour code, so a failed check shows what was found.
    const auto at = [&page](double xMm, double yMm) {
        const QColor c = page.pixelColor(int(xMm / 25.4 * 50), int(yMm / 25.4 * 50));
        if (c.red() < 40 && c.green() > 100 && c.blue() < 40)
            return QStringLiteral("green");
        return c.lightness() > 245 ? QStringLiteral("white") : c.name();
    };
    // The frame stands at 12, 20 mm on the paper, 79 × 39; the logo fills 79 × 9.9 of it.
    EXPECT_EQ(at(14, 22), QStringLiteral("green"));
    // Close to the logo's lower right corner, which lies at 12 + 79 = 91 and 20 + 9.9 = 29.9:
    // green here shows that the logo fills the whole width.
    EXPECT_EQ(at(88, 28), QStringLiteral("green"));
    // Inside the frame, which reaches down to 59, but below the logo. A logo stretched to the
    // frame would be green here, and so would one centred in its height, which would span about
    // 34.6 to 44.4.
    EXPECT_EQ(at(50, 40), QStringLiteral("white"));
    // Near the bottom edge of the frame, where a logo aligned to the bottom would show.
    EXPECT_EQ(at(50, 56), QStringLiteral("white"));
}

} // namespace
