/*
 * Drives the toolbar and section buttons of the invoice window and checks what the user would see:
 * warnings, modal windows, focus, computed totals and status-line hints. Tests fill fields by
 * control name with setText, queue an answer in the recording dialogs when a warning is expected,
 * and then click. Modal windows are examined inside the callback given to ModalsDuring, while they
 * are open; the names it returns are compared afterwards. Four parameterised suites take their
 * rows from tables, so covering another button or field usually means adding a row.
 */
#include "InvoiceWindowTestSupport.h"

#include "core/invoice/InvoiceSections.h"
#include "ui/dialogs/AllegaCartella.h"

#include <QMouseEvent>
#include <QPushButton>

#include "core/common/Numbers.h"

using namespace tavorin;
using tavorin::testing::InvoiceOnScreenTest;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

class PrintCommand : public InvoiceOnScreenTest {
protected:
    // A saved invoice that may be printed; line 2 holds only a description.
    void fillPrintable()
    {
        const std::pair<const char*, const char*> texts[] = {
            {"lblPosizione", "1"},          {"txtNumero", "00001"},          {"txtData", "05/03/2019"},
            {"txtDenominazioneDitta", "Rossi"}, {"txtDenominazioneCliente", "Bianchi"}, {"txtQuant01", "2,00"},
            {"txtDescBene01", "Revisione"}, {"txtPrezzoUni01", "10,00"},     {"txtPercIva01", "22,00"},
            {"txtDescBene02", "Nota"},
        };
        for (const auto& [name, value] : texts)
            setText(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    // Takes the two-digit section suffix, such as "03". QWidget::isVisible() is true only if the
    // ancestors are visible as well, so the window has to be on screen for the answer to mean
    // anything.
    bool redTabShown(const char* number) const
    {
        return control<QWidget>(QStringLiteral("btnSezioneRed_") + QLatin1String(number))->isVisible();
    }
};

// One row of the print checks: a complete invoice with one control blanked, and the state expected
// after the print has been refused. The texts are held as bare pointers, so they must outlive the
// row, as string literals do.
struct PrintCase {
    const char* openTab;  // the section on screen when printing
    const char* emptied;
    // Compared as UTF-8 with contains(), so a row needs just enough of the sentence to tell its
    // warning from the others.
    const char* warning;  // a part of the warning
    InvoiceSection shown; // the section on screen afterwards
    int goodsPage;        // the goods page shown afterwards; 0: not looked at
    const char* focus;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the row;
// without it the struct would be printed as raw bytes.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.emptied << " from " << c.openTab; }

class PrintCheck : public PrintCommand, public ::testing::WithParamInterface<PrintCase> {};

// Starts from an invoice that would print, blanks one field and prints. The blanking must come
// after fillPrintable(), which would otherwise write the value back.
TEST_P(PrintCheck, StopsAtTheFirstFailureWithItsWarningSectionAndFocus)
{
    const PrintCase& c = GetParam();
    fillPrintable();
    // Page 3 is chosen so that the goods row proves something: it expects page 1 afterwards, which
    // the print can reach only by turning the page back.
    window->goods()->showGoodsPage(3);
    clickTab(QLatin1String(c.openTab));
    // Read after the tab click and before the print, so the later comparison holds the timer to
    // whichever state it was in, running or stopped.
    const bool blinking = window->timer()->isActive();
    // Two blanks instead of an empty string: a field holding only spaces must count as missing.
    setText(QString::fromLatin1(c.emptied), QStringLiteral("  "));

    // The answer is queued before the click because the warning comes up while the click is still
    // being handled.
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click(QStringLiteral("cmdStampa"));

    // ASSERT, not EXPECT: the lines below read element 0, which does not exist if no warning was
    // shown. A count of one also shows that the checks stop at the first failure.
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_TRUE(platform.dialogs.shown()[0].text.contains(QString::fromUtf8(c.warning)))
        << platform.dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(window->openSection(), c.shown);
    // Goes through all six suffixes, so the red button of the expected section must be visible and
    // the other five hidden. Testing the expected one alone would miss a second button left red.
    for (const char* tab : {"01", "02", "03", "04", "05", "06"})
        EXPECT_EQ(redTabShown(tab), QLatin1String(tab) == SectionSuffix(c.shown)) << tab;
    if (c.goodsPage) {
        EXPECT_EQ(window->goods()->currentPage(), c.goodsPage);
    }
    EXPECT_EQ(focused(), QString::fromLatin1(c.focus));
    EXPECT_EQ(window->timer()->isActive(), blinking) << "the print leaves the blinking alone";
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot01")), QString()) << "no totals after a failed check";
}

// Each row blanks a single control and leaves the others as fillPrintable() set them, so the
// warning is tied to that control. The blanked control normally gets the focus; lblPosizione is
// the exception, where the focus goes to txtNumero.
INSTANTIATE_TEST_SUITE_P(
    Checks, PrintCheck,
    ::testing::Values(
        PrintCase{"06", "lblPosizione", "salvare la fattura in archivio prima di procedere alla stampa",
                  InvoiceSection::OtherData, 0, "txtNumero"},
        PrintCase{"04", "txtData", "data di emissione", InvoiceSection::Summary, 0, "txtData"},
        PrintCase{"06", "txtDenominazioneDitta", "denominazione della Ditta emittente", InvoiceSection::Issuer, 0,
                  "txtDenominazioneDitta"},
        PrintCase{"04", "txtDenominazioneCliente", "denominazione della Ditta del cliente",
                  InvoiceSection::Customer, 0, "txtDenominazioneCliente"},
        PrintCase{"05", "txtPrezzoUni01", "prezzo unitario nella prima linea", InvoiceSection::Goods, 1,
                  "txtPrezzoUni01"}));

// A never-saved invoice gets only the first warning, whatever else is missing.
TEST_F(PrintCommand, ANewInvoiceMustBeSavedFirst)
{
    // fillPrintable() is not called here, so the fields of the later checks are not filled in
    // either. Comparing the whole list of texts requires both the full wording and that no second
    // warning follows.
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click(QStringLiteral("cmdStampa"));
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QString::fromUtf8(
                  "Attenzione: è obbligatorio salvare la fattura in archivio prima di procedere alla stampa.")});
}

TEST_F(PrintCommand, WhenTheChecksPassTheTotalsAreComputedFromTheScreenAndThePrintWindowOpens)
{
    fillPrintable();
    QString totalWhenOpened;
    // Starts false so that the test also fails if no modal window opens and the callback never
    // runs.
    bool owned = false;
    const QStringList opened = ModalsDuring([&] { click(QStringLiteral("cmdStampa")); }, [&](QWidget* modal) {
        // The total is copied while the print window is open. Reading it after the click would not
        // tell whether it was computed before the window opened or after it closed.
        totalWhenOpened = text(QStringLiteral("lblTotFattura"));
        owned = modal->parentWidget() == window.get();
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmStampaFat")});
    EXPECT_TRUE(owned);
    EXPECT_EQ(totalWhenOpened, QStringLiteral("24,40")) << "the totals come before the print window";
    EXPECT_TRUE(platform.dialogs.shown().empty());
    EXPECT_EQ(text(QStringLiteral("txtImponibile01")), QStringLiteral("20,00"));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot01")), QStringLiteral("24,40"));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot02")), QString()); // no quantity, no price: skipped
}

// Told naming the field, which no exit rule read (the program set it).
TEST_F(PrintCommand, AFieldThatIsNotANumberEndsThePrintWithTheErrorReport)
{
    fillPrintable();
    setText(QStringLiteral("txtQuant02"), QStringLiteral("1,00"));
    setText(QStringLiteral("txtPrezzoUni02"), QStringLiteral("1O,00"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click(QStringLiteral("cmdStampa"));
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    // The message carries the field's description with its line number and the text exactly as it
    // stands in the field.
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              UnreadableNumberMessage(QStringLiteral("Prezzo unitario della linea 2"), QStringLiteral("1O,00")));
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot01")), QStringLiteral("24,40")); // computed before the failure
}

// One row of the identifier checks: the button pressed, the invoice field it reads, the text put
// there, the window expected and the entry in that window with its expected content.
struct CheckCase {
    const char* button;
    const char* field;
    const char* typed;
    const char* dialog;
    const char* entry;
    const char* prefilled;
};

// The typed text is quoted so that leading or trailing blanks and the empty string can be seen,
// and rows sharing a button can be told apart.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.button << " '" << c.typed << "'"; }

class IdentifierCheck : public InvoiceOnScreenTest, public ::testing::WithParamInterface<CheckCase> {};

// The check windows get their field's trimmed text and change nothing in the invoice.
TEST_P(IdentifierCheck, OpensTheCheckWithTheTrimmedField)
{
    const CheckCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    showFieldOf(field);
    setText(field, QString::fromLatin1(c.typed));
    QString entry;
    const QStringList opened =
        ModalsDuring([&] { click(QString::fromLatin1(c.button)); }, [&](QWidget* modal) {
            // The entry is looked up by name inside the opened window, and its text is copied out
            // because the comparison takes place after the window has closed.
            if (auto* edit = modal->findChild<QLineEdit*>(QString::fromLatin1(c.entry)))
                entry = edit->text();
        });
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.dialog)});
    EXPECT_EQ(entry, QString::fromLatin1(c.prefilled));
    // The field must keep its blanks: " 01234567890 " reaches the check window trimmed but stays
    // untrimmed in the invoice.
    EXPECT_EQ(text(field), QString::fromLatin1(c.typed));
}

// In these rows the tax code buttons choose the window from the trimmed text: " 01234567890 "
// becomes eleven digits and opens TfrmPartitaIva, while a personal code, an empty field and "0123
// 4567890" open TfrmCodFisc. Trimming does not touch the inner blank. The btnIdCodice buttons open
// TfrmPartitaIva even for "DE123".
INSTANTIATE_TEST_SUITE_P(
    Buttons, IdentifierCheck,
    ::testing::Values(
        CheckCase{"btnCodFiscDitta", "txtCodFiscDitta", " 01234567890 ", "TfrmPartitaIva", "txtPartitaIva",
                  "01234567890"},
        CheckCase{"btnCodFiscCliente", "txtCodFiscCliente", "RSSMRA80A01H501U", "TfrmCodFisc", "txtCodFisc",
                  "RSSMRA80A01H501U"},
        CheckCase{"btnCodFiscCliente", "txtCodFiscCliente", "", "TfrmCodFisc", "txtCodFisc", ""},
        CheckCase{"btnCodFiscDitta", "txtCodFiscDitta", "0123 4567890", "TfrmCodFisc", "txtCodFisc", "0123 4567890"},
        CheckCase{"btnIdCodiceDitta", "txtIdCodiceDitta", "01234567890 ", "TfrmPartitaIva", "txtPartitaIva",
                  "01234567890"},
        CheckCase{"btnIdCodiceCliente", "txtIdCodiceCliente", " DE123", "TfrmPartitaIva", "txtPartitaIva", "DE123"},
        CheckCase{"btnIban", "txtIBAN", " IT60X0542811101000000123456", "TfrmIban", "txtIban",
                  "IT60X0542811101000000123456"}));

// Covers both directions in one opening: the path set in the invoice must reach the dialog, and
// the description typed there must come back. Blanks are trimmed each way.
TEST_F(InvoiceOnScreenTest, TheAttachmentsGoBackAndForthWithTheInvoiceLabels)
{
    setText(QStringLiteral("lblFile01"), QStringLiteral(" /srv/contratto.pdf "));
    setText(QStringLiteral("lblDesc01"), QStringLiteral("Contratto"));
    QString tag, path;
    const QStringList opened = ModalsDuring([&] { click(QStringLiteral("cmdFile")); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmAllegaCartella*>(modal);
        // A failed ASSERT leaves only this callback, not the test. The tag and path then stay
        // empty and the expectations below fail too.
        ASSERT_NE(dialog, nullptr);
        tag = dialog->lblMemory->text();
        path = dialog->txtFile[0]->text();
        // The dialog's arrays count from 0 and the invoice labels from 01, so txtDesc[1] comes
        // back as lblDesc02.
        dialog->txtDesc[1]->setText(QStringLiteral("  Preventivo "));
        dialog->btnApplica->click();
    });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmAllegaCartella")});
    EXPECT_EQ(tag, QStringLiteral("fattureXML"));
    EXPECT_EQ(path, QStringLiteral("/srv/contratto.pdf"));
    EXPECT_EQ(text(QStringLiteral("lblFile01")), QStringLiteral("/srv/contratto.pdf"));
    EXPECT_EQ(text(QStringLiteral("lblDesc02")), QStringLiteral("Preventivo"));
}

// One row per button that opens a window. Without a section the test clicks straight away; with
// one, that section is shown first.
struct OpenCase {
    std::optional<InvoiceSection> section; // the section that holds the button; none: the toolbar
    const char* button;
    const char* opened;
    const char* label; // a label of the opened window and its text; none when empty
    const char* text;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.button; }

class OpensItsWindow : public InvoiceOnScreenTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpensItsWindow, AsANewModalWindowOwnedByTheInvoice)
{
    const OpenCase& c = GetParam();
    if (c.section)
        window->ShowSection(*c.section);
    QString label;
    bool owned = false;
    const QStringList opened = ModalsDuring([&] { click(QString::fromLatin1(c.button)); }, [&](QWidget* modal) {
        owned = modal->parentWidget() == window.get();
        // An empty name skips the lookup, and label stays a null QString, which compares equal to
        // the empty text of such rows. A name that is given must belong to a QLabel inside the
        // opened window, because the result is used at once.
        if (*c.label)
            label = modal->findChild<QLabel*>(QString::fromLatin1(c.label))->text();
    });
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.opened)});
    EXPECT_TRUE(owned);
    EXPECT_EQ(label, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OpensItsWindow,
    ::testing::Values(OpenCase{std::nullopt, "cmdGuida", "TfrmGuida", "lblTitolo", "Applicazione Gestione Fatture XML."},
                      OpenCase{std::nullopt, "cmdNumerazione", "TfrmNumerazioneXML", "lblMemory", "fatture"},
                      OpenCase{std::nullopt, "cmdEsporta", "TfrmExpFattureXML", "panInfo",
                               "Esportazione archivio in Microsoft Excel."},
                      OpenCase{InvoiceSection::Issuer, "btnLogo", "TfrmLogo", "", ""},
                      OpenCase{InvoiceSection::Customer, "hlpCodiceDest", "TfrmIstruzioni", "", ""}));

// The hidden focus button, pressed, trims the invoice number.
TEST_F(InvoiceOnScreenTest, TheFocusButtonTrimsTheNumber)
{
    // Only the blanks around the number go; the leading zeros must survive, so the number has to
    // be handled as text.
    setText(QStringLiteral("txtNumero"), QStringLiteral("  00012 "));
    click(QStringLiteral("btnFocus"));
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QStringLiteral("00012"));
}

} // namespace

namespace {

// Hints contain accented letters, as in "società", so they must be decoded as UTF-8; fromLatin1
// would turn each such letter into two characters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct HintCase {
    std::optional<InvoiceSection> section; // the section that holds the control; none: always in view
    const char* control;
    const char* hint;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.control; }

class ControlHint : public InvoiceOnScreenTest, public ::testing::WithParamInterface<HintCase> {};

// The mouse over a command or a lookup control writes its hint into the status line.
TEST_P(ControlHint, TheMouseOverTheControlWritesItsHint)
{
    const HintCase& c = GetParam();
    if (c.section)
        window->ShowSection(*c.section);
    // The whole window in view, as on the shop's screen; the move goes to the control itself.
    window->resize(1000, 700);
    // Emptied first, so that a hint already in the status line cannot pass for the one this move
    // should write.
    setText(QStringLiteral("panInfo"), QString());
    QWidget* target = control(QString::fromLatin1(c.control));
    const QPointF centre = target->rect().center();
    // No button is held, so this is a plain hover and not a drag. The local position is the
    // control's own centre, and the global one is derived from it so that both name the same
    // point.
    QMouseEvent move(QEvent::MouseMove, centre, target->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers straight to the control, whatever lies over it and whether or not it
    // tracks the mouse. It returns after the event has been handled, so the status line can be
    // read at once and the event can live on the stack.
    QApplication::sendEvent(target, &move);
    EXPECT_EQ(text(QStringLiteral("panInfo")), S(c.hint));
}

const char* const kTaxCodeHint = "Controlla il codice fiscale.";
const char* const kVatNumberHint = "Controlla il numero di partita IVA.";
// Shared by the two issuer controls impProvDittaDitta and impUfficioDitta. The customer's
// impProvCliente has a different wording and spells it out in its own row.
const char* const kProvinceHint = "Seleziona la provincia dall'elenco.";
const char* const kCountryHint = "Seleziona il Paese dall'elenco.";
const char* const kDateHint = "Seleziona una data dal calendario.";

// Rows without a section send the move with the window as it opened; the others bring their
// section up first. The expected text must match the status line in full, including the final full
// stop.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlHint,
    ::testing::Values(
        HintCase{std::nullopt, "cmdEsci", "Esci da questa schermata di lavoro."},
        HintCase{std::nullopt, "cmdGuida", "Visualizza la guida in linea."},
        HintCase{std::nullopt, "cmdFile", "Allega file alla fattura corrente."},
        HintCase{std::nullopt, "cmdTrova", "Trova una fattura in archivio."},
        HintCase{std::nullopt, "cmdImportaPrev", "Importa i dati da un DDT in archivio."},
        HintCase{std::nullopt, "cmdNumerazione",
                 "Imposta il numero iniziale per la numerazione automatica delle fatture."},
        HintCase{std::nullopt, "cmdDaSaldare", "Visualizza il riepilogo delle fatture non saldate."},
        HintCase{std::nullopt, "cmdEsporta", "Esporta le fatture in archivio in un file di Microsoft Excel."},
        HintCase{std::nullopt, "cmdStampa", "Stampa il documento di sintesi della fattura corrente."},
        HintCase{InvoiceSection::Issuer, "btnCodFiscDitta", kTaxCodeHint},
        HintCase{InvoiceSection::Customer, "btnCodFiscCliente", kTaxCodeHint},
        HintCase{InvoiceSection::Issuer, "btnIdCodiceDitta", kVatNumberHint},
        HintCase{InvoiceSection::Customer, "btnIdCodiceCliente", kVatNumberHint},
        HintCase{InvoiceSection::OtherData, "btnIban", "Controlla il codice IBAN."},
        HintCase{InvoiceSection::Issuer, "btnLogo", "Carica il logo della Ditta emittente."},
        HintCase{InvoiceSection::Customer, "hlpCodiceDest", "Visualizza le informazioni relative al Codice Destinatario."},
        HintCase{InvoiceSection::Xml, "btnVisualizzaXML",
                 "Collegati al sito Fatture e Corrispettivi dell'Agenzia delle Entrate e trasmetti la fattura "
                 "elettronica."},
        HintCase{std::nullopt, "impTipoDocumento", "Seleziona il tipo di documento dall'elenco."},
        HintCase{std::nullopt, "impData", kDateHint},
        HintCase{std::nullopt, "impDivisa", "Seleziona il tipo di divisa dall'elenco."},
        HintCase{InvoiceSection::Issuer, "impRegimeFiscaleDitta", "Seleziona il Regime Fiscale dall'elenco."},
        HintCase{InvoiceSection::Issuer, "impProvDittaDitta", kProvinceHint},
        HintCase{InvoiceSection::Issuer, "impUfficioDitta", kProvinceHint},
        HintCase{InvoiceSection::Issuer, "impSocioUnico",
                 "Indica se la società si compone di un unico socio o di più soci."},
        HintCase{InvoiceSection::Issuer, "impStatoLiquidazioneDitta", "Seleziona lo Stato Liquidazione dall'elenco."},
        HintCase{InvoiceSection::Customer, "impDenominazioneCliente",
                 "Importa i dati dall'archivio anagrafico dei clienti."},
        HintCase{InvoiceSection::Customer, "impPaeseCliente", kCountryHint},
        HintCase{InvoiceSection::Customer, "impProvCliente", "Seleziona la sigla della provincia dall'elenco."},
        HintCase{InvoiceSection::Customer, "impNazioneCliente", kCountryHint},
        HintCase{InvoiceSection::OtherData, "impCondizioniPagamento",
                 "Seleziona le condizioni di pagamento dall'elenco."},
        HintCase{InvoiceSection::OtherData, "impModalitaPagamento", "Seleziona le modalità di pagamento dall'elenco."},
        HintCase{InvoiceSection::OtherData, "impDataDDT", kDateHint},
        HintCase{std::nullopt, "chkSaldata", "Spunta questa casella per indicare che la fattura è stata saldata."}));

} // namespace
