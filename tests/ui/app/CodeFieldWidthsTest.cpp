// Every edit that holds a code, and every label or cell that shows an amount, shows its widest
// valid value whole in the font the program really gets here.
#include "AppFixture.h"

#include <QFontMetricsF>
#include <QStyleOptionFrame>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// The widest texts of each kind of code, in the fonts the program uses (W is the widest capital).
const QString TaxCode = QStringLiteral("WWWWWW00M00W000W");
// Zeros stand for any digit, so the measure is good for fonts whose digits are equally wide.
const QString VatNumber = QStringLiteral("00000000000");
// This constructor repeats a character: 28 zeros, not the text "28".
const QString ForeignId = QString(28, u'0');
const QString Iban = QStringLiteral("IT00W0000000000000000000000");
const QString RecipientCode = QStringLiteral("WWWWWWW");
const QString InvoiceNumber = QString(10, u'0');
const QString DdtNumber = QString(10, u'0');
const QString PostCode = QStringLiteral("00000");
const QString Date = QStringLiteral("00/00/0000");
const QString Amount = QStringLiteral("-12345678901,23"); // 15 characters
const QString Stock = QStringLiteral("123456789012345");

// widest points to one of the constants above, which live as long as the program; the text itself
// is read only when the test runs.
struct CodeField {
    const char* window;
    const char* control;
    const QString* widest;
};

void PrintTo(const CodeField& c, std::ostream* os) { *os << c.window << "." << c.control; }

// An edit's own room for text: its contents less frame, text margins and Qt's side margins, with
// the style option laid out as the edit lays out its own.
qreal EditRoom(QLineEdit* edit)
{
    // The edit's own initStyleOption is protected, so the option is filled in by hand. Whatever is
    // left out here would make the style answer for a different edit.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    // An edit without a frame gets width 0, or the style would take off room for a border that is
    // not drawn.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // QLineEdit keeps 2 pixels free on each side of its text, beyond the margins it reports. With
    // contents 100 wide and text margins of 3 on both sides, 100 - 6 - 4 leaves 90.
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

// Takes a QLineEdit or a QLabel and nothing else: what is not an edit is used as a label without a
// check, so a field of another kind needs a branch here before it joins the list.
qreal RoomOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return EditRoom(edit);
    auto* label = qobject_cast<QLabel*>(control);
    // QLabel's indent is negative until someone sets it, and that counts as none here. The margin
    // lies on both sides but the indent on one: 120 wide with margin 2 and indent 5 leaves 120 - 4
    // - 5 = 111.
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

class CodeFieldWidths : public StartedProgram, public ::testing::WithParamInterface<CodeField> {};

TEST_P(CodeFieldWidths, TheWidestValidValueFitsTheField)
{
    const CodeField& c = GetParam();
    QWidget* w = window(c.window);
    ASSERT_NE(w, nullptr);
    // Shown before measuring, because a window that was never on screen may not have its final
    // layout and sizes.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* control = w->findChild<QWidget*>(QLatin1String(c.control));
    ASSERT_NE(control, nullptr);
    // The text as the program writes it, so that a field that draws a long amount smaller does so.
    ASSERT_TRUE(SetTextOf(control, *c.widest));
    // Lets layout and repaint requests that the new text has posted run before the field is
    // measured.
    QCoreApplication::processEvents();
    // The font is asked of the control only now, after the text is in, so a font made smaller for
    // a long amount is the one measured. The F variant keeps fractions of a pixel that whole
    // numbers would round away.
    const qreal needed = QFontMetricsF(control->font()).horizontalAdvance(*c.widest);
    // QFontInfo names the font really in use, which can differ from the one asked for; a failure
    // on a machine lacking the font then shows it.
    EXPECT_LE(needed, RoomOf(control)) << c.control << " in " << QFontInfo(control->font()).family().toStdString()
                                       << " " << QFontInfo(control->font()).pixelSize() << " px";
    w->hide();
}

// Each row gives window, control and widest text. A new field needs only a row, with a text that
// the control can really be asked to hold.
INSTANTIATE_TEST_SUITE_P(Fields, CodeFieldWidths, ::testing::Values(
    CodeField{"frmClienti", "txtCodFisc", &TaxCode},
    CodeField{"frmClienti", "txtPartitaIva", &VatNumber},
    CodeField{"frmClienti", "txtIban", &Iban},
    CodeField{"frmClienti", "txtCodiceDest", &RecipientCode},
    CodeField{"frmClienti", "txtCapRes", &PostCode},
    CodeField{"frmClienti", "txtDataNasc", &Date},
    CodeField{"frmClienti", "txtDataRil", &Date},
    CodeField{"frmClienti", "txtDataSca", &Date},
    CodeField{"frmDDT", "txtNumero", &DdtNumber},
    CodeField{"frmDDT", "txtData", &Date},
    CodeField{"frmDDT", "txtCodFisc", &TaxCode},
    CodeField{"frmDDT", "txtCapRes", &PostCode},
    CodeField{"frmFattureXML", "txtNumero", &InvoiceNumber},
    CodeField{"frmFattureXML", "txtData", &Date},
    CodeField{"frmFattureXML", "txtIdCodiceDitta", &VatNumber},
    CodeField{"frmFattureXML", "txtCodFiscDitta", &TaxCode},
    CodeField{"frmFattureXML", "txtCapDitta", &PostCode},
    CodeField{"frmFattureXML", "txtIdCodiceCliente", &ForeignId},
    CodeField{"frmFattureXML", "txtCodFiscCliente", &TaxCode},
    CodeField{"frmFattureXML", "txtCodiceDest", &RecipientCode},
    CodeField{"frmFattureXML", "txtCapCliente", &PostCode},
    CodeField{"frmFattureXML", "txtIBAN", &Iban},
    CodeField{"frmFattureXML", "txtDataDDT", &Date},
    CodeField{"frmFattureXML", "txtCodFiscTra", &TaxCode},
    CodeField{"frmFattureXML", "txtImponibile01", &Amount},
    CodeField{"frmFattureXML", "txtPrezzoTot01", &Amount},
    CodeField{"frmFattureXML", "lblTotFattura", &Amount},
    CodeField{"frmFattureXML", "txtTotImponibile", &Amount},
    CodeField{"frmFattureXML", "txtTotImposta", &Amount},
    CodeField{"frmFattureXML", "txtTotDocumento", &Amount},
    CodeField{"frmFattureXML", "txtNumeroDDT", &DdtNumber},
    CodeField{"frmDDT", "lblTotFattura", &Amount},
    CodeField{"frmValoreTotale", "lblTotale", &Amount},
    CodeField{"frmGiacenza", "txtGiacenza", &Stock},
    CodeField{"frmGiacenza", "txtTotale", &Stock},
    CodeField{"frmDDT", "txtImponibile01", &Amount},
    CodeField{"frmDDT", "txtPrezzoTot01", &Amount},
    CodeField{"frmExpFattureXML", "txtDataInizio", &Date},
    CodeField{"frmExpFattureXML", "txtDataFine", &Date},
    CodeField{"frmMenuRiepCosti", "txtCodFiscCliente", &TaxCode},
    CodeField{"frmScadenzario", "txtCodFisc", &TaxCode},
    CodeField{"frmCodFisc", "txtCodFisc", &TaxCode},
    CodeField{"frmPartitaIva", "txtPartitaIva", &VatNumber},
    CodeField{"frmIban", "txtIban", &Iban},
    CodeField{"frmImportaMagazzino", "lblGiacenza", &Stock},
    CodeField{"frmImportaMagazzinoDDT", "lblGiacenza", &Stock}),
    [](const ::testing::TestParamInfo<CodeField>& info) {
        // Drops the "frm" in front: frmDDT with txtData becomes DDT_txtData. GoogleTest wants
        // these names unique, so a pair of window and control can stand in the list only once.
        return std::string(info.param.window).substr(3) + "_" + info.param.control;
    });

} // namespace
