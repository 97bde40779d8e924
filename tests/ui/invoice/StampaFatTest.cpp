/*
 * Checks the printed summary of an invoice, from the texts in the invoice window to the words in
 * the resulting PDF. A print window is built on the open invoice window; its "Stampa" button takes
 * the texts shown there, puts them into the report's named objects and prints through the dialogs
 * of the test platform. Those dialogs need their answer, a PDF path or a cancel, before the button
 * is clicked. The tests then read the PDF back, or look at the report document that the print
 * window still holds. The last test examines the report layout alone, with no window.
 */
#include "InvoiceWindowTestSupport.h"

#include "core/common/DataFolder.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/SampleInvoice.h"
#include "ui/invoice/InvoiceSummaryReport.h"
#include "ui/invoice/StampaFat.h"
#include "ui/widgets/DialogPictures.h"

#include <QFile>
#include <QPushButton>

using namespace tavorin;
using tavorin::testing::InvoiceOnScreenTest;
using tavorin::testing::PdfPageCount;
using tavorin::testing::ExpectInOrder;
using tavorin::testing::FoldBlanks;
using tavorin::testing::PdfText;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

// The invoice on screen: issuer, customer, other data, three goods lines and their totals.
const std::pair<const char*, const char*> kInvoice[] = {
    {"lblPosizione", "1"},
    {"txtTipoDocumento", "TD01 - Fattura"},
    {"txtNumero", "00012"},
    {"txtData", "05/03/2019"},
    {"txtDivisa", "EUR - Euro"},
    {"txtDenominazioneDitta", "Officina Rossi Srl"},
    {"txtCognomeDitta", "Rossi"},
    {"txtNomeDitta", "Mario"},
    {"txtIdCodiceDitta", "01234567890"},
    {"txtCodFiscDitta", "RSSMRA70A01H501S"},
    {"txtRegimeFiscaleDitta", "RF01 - Ordinario"},
    {"txtIndirizzoDitta", "Via Appia 10"},
    {"txtComuneDitta", "Roma"},
    {"txtCapDitta", "00100"},
    {"txtProvDitta", "RM"},
    {"txtTelefonoDitta", "0612345678"},
    {"txtEmailDitta", "info@rossi.it"},
    {"txtUfficioDitta", "RM"},
    {"txtNumeroREADitta", "123456"},
    {"txtStatoLiquidazioneDitta", "LN - Non in liquidazione"},
    {"txtDenominazioneCliente", "Bianchi [e] Figli"},
    {"txtCognomeCliente", "Bianchi"},
    {"txtNomeCliente", "Anna"},
    {"txtIdCodiceCliente", "09876543210"},
    {"txtCodFiscCliente", "BNCNNA80A41F205X"},
    {"txtPaeseCliente", "IT - Italia"},
    {"txtCodiceDest", "ABC1234"},
    {"txtPecDest", "bianchi@pec.it"},
    {"txtIndirizzoCliente", "Corso Como 5"},
    {"txtComuneCliente", "Milano"},
    {"txtCapCliente", "20121"},
    {"txtNazioneCliente", "IT - Italia"},
    {"txtCausale", "Riparazione autoveicolo"},
    {"txtBeneficiario", "Officina Rossi Srl"},
    {"txtCondizioniPagamento", "TP02 - Pagamento completo"},
    {"txtModalitaPagamento", "MP05 - Bonifico"},
    {"txtIBAN", "IT60X0542811101000000123456"},
    {"txtImportoPagamento", "190,32"},
    {"txtAnnotazioni", "Consegna al mattino"},
    {"txtQuant01", "2,00"},
    {"txtDescBene01", "Revisione impianto frenante con sostituzione di pastiglie e dischi anteriori"},
    {"txtPrezzoUni01", "50,00"},
    {"txtPercSconto01", "10,00"},
    {"txtPercIva01", "22,00"},
    {"txtQuant02", "1,00"},
    {"txtDescBene02", "Olio motore"},
    {"txtPrezzoUni02", "46,00"},
    {"txtPercIva02", "22,00"},
    {"txtQuant03", "3,00"},
    {"txtDescBene03", "Diritti fissi"},
    {"txtPrezzoUni03", "2,00"},
};

// Fixture for the print tests: it supplies a known invoice and the place of the PDF. Tests that
// need other values change single controls after fillInvoice().
class SummaryPrint : public InvoiceOnScreenTest {
protected:
    void fillInvoice()
    {
        for (const auto& [name, value] : kInvoice)
            setText(QString::fromLatin1(name), QString::fromUtf8(value));
        // The totals are worked out last, when the goods lines are all in place. The payment
        // amount of 190,32 is a field of its own: it stays as set and does not follow the document
        // total of 171,92.
        window->btnCalcolaTotFatturaClick();
    }
    QString pdfPath() const { return DataFolder::file(QStringLiteral("Sintesi.pdf")); }
};

TEST_F(SummaryPrint, TheWindowExplainsThePrintAndLoadsTheLogo)
{
    TfrmStampaFat print(window.get());
    print.show();
    // The title begins with a blank, and the comparison is exact.
    EXPECT_EQ(print.windowTitle(), QStringLiteral(" Stampa fattura"));
    EXPECT_EQ(print.size(), QSize(364, 287));
    QStringList info;
    // The labels are numbered 01 to 07 and together form one running text, so their order matters
    // as much as their words.
    for (int i = 1; i <= 7; ++i)
        info << print.findChild<QLabel*>(QStringLiteral("lblInfo0%1").arg(i))->text();
    EXPECT_EQ(info, (QStringList{QString::fromUtf8("Questa operazione provvederà a"),
                                 QStringLiteral("stampare su carta il documento di"),
                                 QStringLiteral("sintesi della fattura elettronica."),
                                 QStringLiteral("Premere il pulsante Stampa per"),
                                 QStringLiteral("dare avvio alla stampa su carta"),
                                 QStringLiteral("oppure premere Annulla per"),
                                 QStringLiteral("annullare l'operazione.")}));
    EXPECT_EQ(print.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), QStringLiteral("Stampa fattura"));
    for (const char* name : {"shpSfondo", "imgLogo01", "shpSepara", "imgSezione04", "imgLogo", "imgTemp"})
        EXPECT_NE(print.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    auto* cancel = print.findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
    auto* confirm = print.findChild<QPushButton*>(QStringLiteral("btnStampa"));
    EXPECT_EQ(cancel->geometry(), QRect(18, 243, 137, 28));
    EXPECT_EQ(confirm->geometry(), QRect(208, 243, 137, 28));
    // The focus chain sets the Tab order: from "Annulla" the key leads straight to "Stampa".
    EXPECT_EQ(cancel->nextInFocusChain(), confirm);
    // No Logo.bmp: the placeholder.
    EXPECT_EQ(print.logo(), DefaultLogoPicture());
}

TEST_F(SummaryPrint, AStoredLogoIsTakenEachTimeTheWindowIsShownAndADamagedOneGivesThePlaceholder)
{
    // An unusual size and a plain colour identify the picture, so the checks below cannot be met
    // by some other image.
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(DataFolder::file(QStringLiteral("Logo.bmp")), "BMP"));
    {
        // The first window lives only in this block. It is gone before Logo.bmp is overwritten,
        // and the second window has to read the file afresh.
        TfrmStampaFat print(window.get());
        print.show();
        EXPECT_EQ(print.logo().size(), QSize(120, 40));
        EXPECT_EQ(print.logo().pixelColor(5, 5), QColor(Qt::darkGreen));
    }
    QFile damaged(DataFolder::file(QStringLiteral("Logo.bmp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The content starts with "BM", the signature of a bitmap file, but no valid header follows.
    // The picture therefore fails in the decoding although the file exists and can be opened.
    damaged.write("BM not a picture");
    damaged.close();
    TfrmStampaFat print(window.get());
    print.show();
    EXPECT_EQ(print.logo(), DefaultLogoPicture());
}

// The whole print from the invoice on screen: the job's name, two pages, every text in order, the
// separators of the composed rows, no placeholder.
TEST_F(SummaryPrint, PrintsTheTwoPagesOfTheInvoiceOnScreenAndCloses)
{
    fillInvoice();
    // Blanks count as no text: the transport document row is still printed, with its labels and
    // nothing after them, as "Numero: - Data:".
    setText(QStringLiteral("txtNumeroDDT"), QStringLiteral("  ")); // no transport document
    TfrmStampaFat print(window.get());
    print.show();
    platform.dialogs.printTo(pdfPath());
    print.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();

    EXPECT_FALSE(print.isVisible());
    // The count is asserted first because the next lines read element 0, which must exist.
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].what, What::Print);
    EXPECT_EQ(platform.dialogs.shown()[0].text, QStringLiteral("Sintesi fattura elettronica"));
    ASSERT_EQ(PdfPageCount(pdfPath()), 2);

    // A form feed parts the pages in the extracted text. One after the last page would add an
    // empty piece, so at least two pieces are asked for here and the exact page count is checked
    // on the PDF itself.
    const QStringList pages = PdfText(pdfPath()).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    // Several rows join more than one control: "Rossi" and "Mario" give "Rossi Mario", and the
    // town shares its row with the postal code. The square brackets in the customer's name must
    // come out as plain text.
    ExpectInOrder(pages[0], {
        QStringLiteral("TD01 - Fattura"),
        QStringLiteral("Numero documento: 00012"),
        QStringLiteral("Data emissione: 05/03/2019"),
        QStringLiteral("Valuta importi: EUR - Euro"),
        QStringLiteral("DITTA EMITTENTE"),
        QStringLiteral("Denominazione Ditta: Officina Rossi Srl"),
        QStringLiteral("Cognome e nome: Rossi Mario"),
        QStringLiteral("Partita IVA: 01234567890"),
        QStringLiteral("Codice fiscale: RSSMRA70A01H501S"),
        QStringLiteral("Regime Fiscale: RF01 - Ordinario"),
        QStringLiteral("Indirizzo sede e n. civico: Via Appia 10"),
        QStringLiteral("Comune sede: Roma CAP: 00100"),
        QStringLiteral("Provincia sede: RM"),
        QStringLiteral("Telefono: 0612345678"),
        QStringLiteral("Indirizzo email: info@rossi.it"),
        QStringLiteral("Ufficio REA: RM"),
        QStringLiteral("Numero REA: 123456"),
        QStringLiteral("Stato liquidazione: LN - Non in liquidazione"),
        QStringLiteral("CLIENTE"),
        QStringLiteral("Denominazione Ditta: Bianchi [e] Figli"),
        QStringLiteral("Cognome e nome: Bianchi Anna"),
        QStringLiteral("Partita IVA / ID fiscale estero: 09876543210"),
        QStringLiteral("Codice fiscale: BNCNNA80A41F205X"),
        QStringLiteral("Paese di rilascio: IT - Italia"),
        QStringLiteral("Codice Destinatario: ABC1234"),
        QStringLiteral("Indirizzo PEC Destinatario: bianchi@pec.it"),
        QStringLiteral("Indirizzo sede e n. civico: Corso Como 5"),
        QStringLiteral("Comune sede: Milano CAP: 20121"),
        QStringLiteral("Nazione sede: IT - Italia"),
        QStringLiteral("ALTRI DATI"),
        QStringLiteral("Causale fattura: Riparazione autoveicolo"),
        QStringLiteral("Beneficiario pagamento: Officina Rossi Srl"),
        QStringLiteral("Dati pagamento: TP02 - Pagamento completo MP05 - Bonifico"),
        QStringLiteral("Codice IBAN: IT60X0542811101000000123456 - IMPORTO: 190,32"),
        QStringLiteral("Documento di trasporto: Numero: - Data:"),
        QStringLiteral("Annotazioni personali: Consegna al mattino"),
        QString::fromUtf8("Il presente documento è costituito da 2 pagine, non ha valore fiscale e ha lo scopo di "
                          "fornire una sintesi dei dati riportati"),
        QStringLiteral("nella fattura elettronica da trasmettere all'Agenzia delle Entrate in formato XML tramite il "
                       "Sistema di Interscambio."),
        QStringLiteral("Pagina 1 di 2"),
    });
    ExpectInOrder(pages[1], {
        QStringLiteral("Quant. Descrizione bene o servizio Prezzo unit. % Sc. Imponibile % IVA Prezzo tot."),
        QStringLiteral("2,00 Revisione impianto frenante"),
        QStringLiteral("50,00 10,00"),
        QStringLiteral("90,00 22,00 109,80"),
        QStringLiteral("1,00 Olio motore 46,00 46,00 22,00 56,12"),
        QStringLiteral("3,00 Diritti fissi 2,00 6,00 6,00"),
        QStringLiteral("Tot. imponibile: 142,00 Tot. imposta: 29,92 TOT. DOCUMENTO: 171,92"),
        QStringLiteral("Pagina 2 di 2"),
    });
    for (const QString& placeholder : {QStringLiteral("Quant.\n"), QStringLiteral("---"),
                                       QStringLiteral("TIPO DOCUMENTO")})
        EXPECT_FALSE((pages[0] + pages[1]).contains(placeholder)) << placeholder.toStdString();
    // Goods rows without a line must be blanked. A quantity cell left with its layout text would
    // add another "Quant." to the one in the heading.
    EXPECT_EQ(pages[1].count(QStringLiteral("Quant.")), 1) << "the heading only";
}

// What the invoice window shows is what prints: an edit made after the last save included.
TEST_F(SummaryPrint, PrintsTheScreenNotTheStoredInvoice)
{
    fillInvoice();
    TfrmStampaFat print(window.get());
    print.show();
    // The edit comes after the print window is already shown, so the texts have to be collected
    // when "Stampa" is pressed. Collecting them when the window is built or shown would print the
    // old description.
    setText(QStringLiteral("txtCausale"), QStringLiteral("Causale cambiata dopo il salvataggio"));
    platform.dialogs.printTo(pdfPath());
    print.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    EXPECT_EQ(print.document().object(QStringLiteral("txtCausale")).text(),
              QStringLiteral("Causale cambiata dopo il salvataggio"));
    // Row 04 has no goods in this invoice, and its object must end up empty rather than keep its
    // layout text.
    EXPECT_EQ(print.document().object(QStringLiteral("txtQuant04")).text(), QString());
    // The amount in the object carries a trailing blank, which this exact comparison includes.
    EXPECT_EQ(print.document().object(QStringLiteral("txtPrezzoTot01")).text(), QStringLiteral("109,80 "));
    EXPECT_TRUE(FoldBlanks(PdfText(pdfPath())).contains(QStringLiteral("Causale fattura: Causale cambiata dopo il salvataggio")));
}

// A stored invoice whose tax regime and country were picked from lists whose rows are longer than
// the record's fields: browsed back, the window shows them whole and the summary prints them whole.
TEST_F(SummaryPrint, AStoredInvoicesPickedRowsLongerThanTheirFieldsShowAndPrintWhole)
{
    const QString regime = QStringLiteral("RF02 - Regime Contribuenti minimi (art. 1, c. 96-117, L. 244/07)");
    const QString country = QStringLiteral("SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha");
    FormTexts stored = tavorin::testing::SampleInvoiceTexts();
    stored.set(QStringLiteral("txtRegimeFiscaleDitta"), regime);
    stored.set(QStringLiteral("txtNazioneCliente"), country);
    // The form texts are turned into a record and written as the archive, so the two long rows
    // pass through the record's shorter fields before the window sees them.
    writeArchive(InvoiceRecordFromForm(stored).bytes());
    click(QStringLiteral("cmdPrimo"));
    // Position 1 proves that the stored invoice was loaded. Without it the comparisons below would
    // say nothing about reading back.
    ASSERT_EQ(text("lblPosizione"), QStringLiteral("1"));
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), regime);
    EXPECT_EQ(text("txtNazioneCliente"), country);

    TfrmStampaFat print(window.get());
    print.show();
    platform.dialogs.printTo(pdfPath());
    print.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    // Blanks are folded before the search, so the spacing of the extracted text does not decide
    // whether a long row is found.
    const QString printed = FoldBlanks(PdfText(pdfPath()));
    EXPECT_TRUE(printed.contains(QStringLiteral("Regime Fiscale: ") + regime)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Nazione sede: ") + country)) << printed.toStdString();
}

// The widest texts the record's amount fields hold print with every digit inside their cells: where a
// cell is too narrow the amount alone is drawn smaller, since a cut amount would be a wrong amount.
TEST_F(SummaryPrint, TheWidestAmountsPrintWholeInsideTheirCells)
{
    // The invoice comes first because fillInvoice() also works out the totals. The amounts set
    // afterwards replace those results and need not add up; another calculation would overwrite
    // them.
    fillInvoice();
    // Each a text of its own, so that each names its cell.
    const std::pair<const char*, const char*> widest[] = {
        {"txtQuant01", "12345,67"},           {"txtPrezzoUni01", "1234567890,1234"},
        {"txtPercSconto01", "98765,43"},      {"txtImponibile01", "123456789012,34"},
        {"txtPercIva01", "22,00"},            {"txtPrezzoTot01", "987654321098,76"},
        {"txtQuant50", "-1234,56"},           {"txtPrezzoUni50", "-123456789,1234"},
        {"txtImponibile50", "-12345678901,23"}, {"txtPrezzoTot50", "-1234567890,123"},
        {"lblAllImponibile", "876543210987,65"}, {"lblAllImposta", "-98765432109,87"},
        {"lblTotFattura", "999999999999,99"}};
    QStringList printed;
    // The minus sign takes one of the places: -12345678901,23 in row 50 has 15 characters, like
    // 123456789012,34 in row 01. Inside the loop the name text hides the fixture's text().
    for (const auto& [control, text] : widest) {
        setText(QString::fromLatin1(control), QString::fromLatin1(text));
        printed.append(QString::fromLatin1(text));
    }
    setText(QStringLiteral("txtImportoPagamento"), QStringLiteral("555555555555,55"));
    // The payment amount is printed in one row with the IBAN, so the text looked for is that whole
    // stretch, with the IBAN that fillInvoice() has set.
    printed.append(QStringLiteral("IT60X0542811101000000123456 - IMPORTO: 555555555555,55"));
    TfrmStampaFat print(window.get());
    print.show();
    platform.dialogs.printTo(pdfPath());
    print.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
    ASSERT_EQ(PdfPageCount(pdfPath()), 2);
    // Each text is looked for in the PDF and compared with the place of its object in the
    // document, which is why the print window must still exist here.
    tavorin::testing::ExpectPrintedInsideTheirObjects(pdfPath(), print.document(), printed);
}

TEST_F(SummaryPrint, CancellingThePrintDialogOrTheWindowPrintsNothingAndCloses)
{
    fillInvoice();
    {
        TfrmStampaFat print(window.get());
        print.show();
        // The cancel has to be arranged before the click, since the print dialog is answered while
        // the click is being handled. The dialog is still recorded, and the print window closes
        // just as after a print.
        platform.dialogs.cancelPrint();
        print.findChild<QPushButton*>(QStringLiteral("btnStampa"))->click();
        EXPECT_FALSE(print.isVisible());
        ASSERT_EQ(platform.dialogs.shown().size(), 1u);
        EXPECT_EQ(platform.dialogs.shown()[0].what, What::Print);
    }
    TfrmStampaFat print(window.get());
    print.show();
    print.findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    EXPECT_FALSE(print.isVisible());
    // The list of dialogs runs on through the whole test, so the one entry is still that of the
    // first window.
    EXPECT_EQ(platform.dialogs.shown().size(), 1u) << "Annulla opens no print dialog";
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// The layout holds every object the print fills, each on one line.
TEST(InvoiceSummaryReport, EveryFilledObjectIsALineOfTheLayout)
{
    // The report is built directly and left unfilled, so what is checked is the layout itself. No
    // invoice window or fixture is needed.
    report::Report document = report::MakeInvoiceSummaryReport();
    EXPECT_EQ(document.name(), QStringLiteral("Sintesi fattura elettronica"));
    ASSERT_EQ(document.pages().size(), 2u);
    for (const auto& page : document.pages()) {
        EXPECT_EQ(page->orientation(), QPageLayout::Portrait);
        EXPECT_EQ(page->margins(), QMarginsF(10, 10, 10, 10));
        // There are no bands: the objects sit on the page at fixed positions, so the number of
        // goods lines cannot push anything down or add a page. Preparing the report accordingly
        // gives the same two pages.
        EXPECT_TRUE(page->bands().empty());
    }
    const report::PreparedReport prepared = document.prepare();
    EXPECT_EQ(prepared.pages.size(), 2u);
    for (const char* name : {"txtTipoDocumento", "txtDDT", "txtQuant50", "txtDescBene01", "txtTotFattura"}) {
        const report::ReportObject* object = document.findObject(QString::fromLatin1(name));
        // findObject() is used for its pointer, which can be tested for null. The assertion ends
        // the test before the style of a missing object is read.
        ASSERT_NE(object, nullptr) << name;
        EXPECT_FALSE(object->style().wordWrap) << name;
    }
    // QRectF takes left, top, width and height, so row 50 ends at 255 + 4.4 = 259.4, and the logo
    // below reaches from 1 to 80 across and from 1 to 40 down.
    EXPECT_EQ(document.object(QStringLiteral("txtQuant50")).rect(), QRectF(2, 255, 16, 4.4));
    EXPECT_EQ(document.object(QStringLiteral("txtDescBene07")).style().pointSize, 8);
    EXPECT_EQ(document.object(QStringLiteral("imgLogo")).rect(), QRectF(1, 1, 79, 39));
}

} // namespace
