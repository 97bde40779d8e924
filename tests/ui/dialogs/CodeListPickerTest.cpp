#include "support/ui/PlatformDoubles.h"
#include "support/core/FindTextForgotten.h"
#include "support/core/QtPrinters.h"
#include "support/ui/WindowTestSupport.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"
#include "ui/dialogs/CodeListPickerWindow.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PdfInfoField;
using tavorin::testing::PdfText;
using tavorin::testing::PlatformDoubles;

namespace {

// The rows and captions hold accented letters; read as Latin-1, the two UTF-8 bytes of "à" would
// become two wrong characters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Stands in for the invoice window on screen: the header code fields and goods line 07, whose
// VAT rate empties the line total and shows "---" as the document total when it changes.
class InvoiceStandIn : public QWidget {
public:
    InvoiceStandIn()
    {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"txtTipoDocumento", "txtDivisa", "txtRegimeFiscaleDitta", "txtProvDitta",
                                 "txtUfficioDitta", "txtSocioUnico", "txtStatoLiquidazioneDitta", "txtPaeseCliente",
                                 "txtProvCliente", "txtNazioneCliente", "txtCondizioniPagamento",
                                 "txtModalitaPagamento", "txtEsenz07", "txtPrezzoTot07", "txtEsenz50",
                                 "lblTotFattura"})
            layout->addWidget(new LineEdit(QString::fromLatin1(name), this));
        rate07 = new ComboEdit(QStringLiteral("txtPercIva07"), this);
        rate50 = new ComboEdit(QStringLiteral("txtPercIva50"), this);
        layout->addWidget(rate07);
        layout->addWidget(rate50);
        // Plays the part of the invoice's own reaction to a changed rate. A pick that empties the
        // rate is thereby seen to set off the same chain as a user's edit.
        connect(rate07, &ComboEdit::changed, this, [this] {
            text(QStringLiteral("txtPrezzoTot07"))->clear();
            text(QStringLiteral("lblTotFattura"))->setText(QStringLiteral("---"));
        });
        // Registered last, when all the fields a picker may look up exist.
        WindowRegistry::add(QStringLiteral("frmFattureXML"), this);
    }
    // Takes the name out of the registry again, so that no later test finds a destroyed window
    // under it.
    ~InvoiceStandIn() override { WindowRegistry::remove(QStringLiteral("frmFattureXML")); }

    // Returns null for a name that is not a QLineEdit of this window; the rates are ComboEdits and
    // are read through value() or all().
    QLineEdit* text(const QString& name) const { return findChild<QLineEdit*>(name); }
    QString value(const QString& name) const
    {
        // The two rates are ComboEdits, which the lookup in text() would not give.
        if (name.startsWith(QStringLiteral("txtPercIva")))
            return findChild<ComboEdit*>(name)->text();
        return text(name)->text();
    }
    // Every field, to tell that a pick wrote nothing or only what it should.
    QMap<QString, QString> all() const
    {
        QMap<QString, QString> values;
        for (const QLineEdit* edit : findChildren<QLineEdit*>()) {
            // Line edits without a name would all share the empty key and overwrite each other
            // there.
            if (!edit->objectName().isEmpty())
                values.insert(edit->objectName(), edit->text());
        }
        // Added by hand, because the loop above stores line edits under their own names only.
        values.insert(rate07->objectName(), rate07->text());
        values.insert(rate50->objectName(), rate50->text());
        return values;
    }

    ComboEdit* rate07;
    ComboEdit* rate50;
};

class PickerTest : public ::testing::Test {
protected:
    // The picker has no parent and belongs to the caller. The wait is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value. It waits for the active window, as the
    // focus checks need one.
    static std::unique_ptr<CodeListPickerWindow> open(CodeList list, const QString& tag = QString())
    {
        auto picker = CreateCodeListPicker(list, nullptr);
        picker->lblMemory->setText(tag);
        picker->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(picker.get()));
        return picker;
    }

    // Picks a row by its full text, with a real mouse event on the list's viewport.
    static void doubleClick(CodeListPickerWindow& picker, const QString& row)
    {
        const QStringList lines = picker.list()->lines();
        const int index = lines.indexOf(row);
        // indexOf() gives -1 for a row that is not in the list, and item(-1) would be null.
        ASSERT_GE(index, 0) << row.toStdString();
        // Scrolling comes before the rectangle is taken: visualItemRect() is in viewport
        // coordinates, and a row further down would lie outside the visible part and miss the
        // click.
        picker.list()->scrollToItem(picker.list()->item(index));
        const QRect rect = picker.list()->visualItemRect(picker.list()->item(index));
        QTest::mouseDClick(picker.list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, rect.center().y()));
    }

    // One press of the find button. It returns the text of the row selected afterwards, so calls
    // in a row follow the search from match to match.
    static QString find(CodeListPickerWindow& picker, const QString& text)
    {
        picker.findEdit()->setText(text);
        picker.findButton()->click();
        return picker.list()->selectedText();
    }

    PlatformDoubles doubles;
    // Built anew for each test, so it starts with empty fields and is registered under its name
    // before a picker opens.
    InvoiceStandIn invoice;
    // The transport document's goods line 07, which its own tags write into.
    tavorin::testing::StandInWindow ddt{QStringLiteral("frmDDT")};

    // Runs after ddt is constructed. With these fields in place a transport document tag has
    // somewhere to write, and the invoice staying as it was is then due to the tag and not to a
    // missing field.
    PickerTest()
    {
        for (const char* control : {"txtEsenz07", "txtPercIva07"})
            ddt.edit(QString::fromLatin1(control));
    }
};

// What one list must look like when it opens; fontSize is in points and itemWidth in pixels.
struct LookCase {
    CodeList list;
    const char* className;
    const char* caption;
    int rows;
    const char* firstShown;
    int fontSize;
    int itemWidth;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.className; }

class PickerLook : public PickerTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PickerLook, OpensOnItsSortedListWithAnEmptyFocusedFindField)
{
    const LookCase& c = GetParam();
    // Declared before the picker, so it is still there until the picker has been destroyed.
    const tavorin::testing::FindTextForgotten forgotten{QString::fromLatin1(c.className)};
    FindMemory::text(QString::fromLatin1(c.className)) = QStringLiteral("ag"); // remembered, yet not shown
    auto picker = open(c.list);
    EXPECT_STREQ(picker->metaObject()->className(), (std::string("tavorin::") + c.className).c_str());
    EXPECT_EQ(picker->windowTitle(), S(c.caption));
    // Fatal, because the lines below read the first row. The exact count also catches a row lost
    // from a long list.
    ASSERT_EQ(picker->list()->lineCount(), c.rows);
    EXPECT_EQ(picker->list()->lines().first(), S(c.firstShown));
    EXPECT_EQ(picker->list()->selectedLine(), -1);
    // The list's size in points, drawn at the design's 96 dots per inch.
    EXPECT_EQ(QFontInfo(picker->list()->item(0)->font()).pixelSize(), qRound(c.fontSize * 96.0 / 72.0));
    // Rows as wide as the list's item width, or as the widest row where that is wider: the
    // list scrolls sideways to the end of every row.
    const QFontMetrics metrics(picker->list()->item(0)->font());
    // Measured in the font of the rows themselves, as the window's own font would give other
    // widths.
    int widest = 0;
    for (const QString& row : picker->list()->lines())
        widest = std::max(widest, metrics.horizontalAdvance(row));
    const int itemWidth = picker->list()->item(0)->sizeHint().width();
    // The exact width is asked for only where every row fits into it; where a row is wider, the
    // check below just wants the item wider than that row.
    if (widest < c.itemWidth) {
        EXPECT_EQ(itemWidth, c.itemWidth);
    }
    EXPECT_GT(itemWidth, widest);
    // The scroll bar's maximum plus the visible width is the full width that can be brought into
    // view, so the end of the widest row can be reached.
    EXPECT_GE(picker->list()->horizontalScrollBar()->maximum() + picker->list()->viewport()->width(), widest);
    EXPECT_TRUE(picker->findEdit()->text().isEmpty());
    EXPECT_TRUE(picker->findEdit()->hasFocus());
    // isHidden() tells that the label itself is hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(picker->lblMemory->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    AllLists, PickerLook,
    ::testing::Values(
        LookCase{CodeList::DocumentTypes, "TfrmImpTipoDocumento", " Tabella tipi di documento", 6, "TD01 - Fattura",
                 14, 1600},
        LookCase{CodeList::Currencies, "TfrmImpDivisa", " Tabella tipi di divisa", 153,
                 "AED - Dirham degli Emirati Arabi Uniti", 14, 700},
        LookCase{CodeList::Provinces, "TfrmImpProvince", " Tabella province italiane", 110, "AG - Agrigento", 14, 700},
        LookCase{CodeList::TaxRegimes, "TfrmImpRegimeFiscale", " Tabella Regimi Fiscali", 18,
                 "RF01 - Regime Ordinario", 12, 1600},
        LookCase{CodeList::LiquidationStates, "TfrmImpStatoLiquidazione", " Tabella Stati Liquidazione", 2,
                 "LN - La società NON è in stato di liquidazione", 14, 1600},
        LookCase{CodeList::Countries, "TfrmImpPaese", " Tabella Paesi del mondo", 249, "AD - Andorra", 14, 700},
        LookCase{CodeList::VatNatures, "TfrmImpEsenzioneIva", " Tabella natura non imponibilità IVA", 7,
                 "N1 - Escluse ex art. 15", 14, 700},
        LookCase{CodeList::PaymentTerms, "TfrmImpCondizioniPagamento", " Tabella condizioni di pagamento", 3,
                 "TP01 - Pagamento a rate", 14, 1600},
        LookCase{CodeList::PaymentMethods, "TfrmImpModalitaPagamento", " Tabella modalità di pagamento", 22,
                 "MP01 - Contanti", 14, 1500},
        LookCase{CodeList::SoleShareholder, "TfrmImpSocioUnico", " Tabella Socio Unico", 2, "SM - Più soci", 14,
                 1200}));

// A pick into a header field: the tag the caller sets, the row double clicked, and the field and
// text that must result.
struct PickCase {
    CodeList list;
    const char* tag;
    const char* row;
    const char* control; // empty: nothing is written
    const char* written;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << '"' << c.tag << "\" " << c.row; }

class HeaderPick : public PickerTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(HeaderPick, WritesTheNamedFieldAndCloses)
{
    const PickCase& c = GetParam();
    // A value already there tells a pick that writes nothing from one that empties the field.
    invoice.text(QStringLiteral("txtDivisa"))->setText(QStringLiteral("USD - Dollaro statunitense"));
    // Taken after the currency is set; the one field the case names is then changed in the copy,
    // and the whole map is compared at the end.
    QMap<QString, QString> expected = invoice.all();
    // An empty name starts with the terminating zero, so the expected fields stay exactly as they
    // were.
    if (*c.control)
        expected[QString::fromLatin1(c.control)] = S(c.written);

    auto picker = open(c.list, S(c.tag));
    doubleClick(*picker, S(c.row));
    // Holds for unknown tags as well: the picker closes even when it wrote nothing, unlike the
    // date picker, which stays open.
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->list()->lineCount(), 0); // closing empties the list
    EXPECT_EQ(invoice.all(), expected);
}

// Blanks around a tag are dropped ("  divisa \t" works), but capitals count ("Divisa" does not). A
// tag also has to belong to the list: tipodocumento does nothing in the currency list, nor
// provcliente in the country list. Most fields take the whole row; provcliente takes the code
// alone, so "RM - Roma" gives "RM", while provditta keeps the full text.
INSTANTIATE_TEST_SUITE_P(
    Tags, HeaderPick,
    ::testing::Values(
        PickCase{CodeList::Currencies, "divisa", "EUR - Euro", "txtDivisa", "EUR - Euro"},
        PickCase{CodeList::Currencies, "  divisa \t", "JPY - Yen", "txtDivisa", "JPY - Yen"},
        PickCase{CodeList::Currencies, "Divisa", "EUR - Euro", "", ""},
        PickCase{CodeList::Currencies, "lblMemory", "EUR - Euro", "", ""},
        PickCase{CodeList::Currencies, "tipodocumento", "EUR - Euro", "", ""},
        PickCase{CodeList::DocumentTypes, "tipodocumento", "TD04 - Nota di credito", "txtTipoDocumento",
                 "TD04 - Nota di credito"},
        PickCase{CodeList::Provinces, "provcliente", "RM - Roma", "txtProvCliente", "RM"},
        PickCase{CodeList::Provinces, "provditta", "RM - Roma", "txtProvDitta", "RM - Roma"},
        PickCase{CodeList::Provinces, "ufficioditta", "AG - Agrigento", "txtUfficioDitta", "AG - Agrigento"},
        PickCase{CodeList::TaxRegimes, "regimefiscaleditta", "RF19 - Regime forfettario", "txtRegimeFiscaleDitta",
                 "RF19 - Regime forfettario"},
        PickCase{CodeList::LiquidationStates, "statoliquidazioneditta",
                 "LS - La società è in stato di liquidazione", "txtStatoLiquidazioneDitta",
                 "LS - La società è in stato di liquidazione"},
        PickCase{CodeList::Countries, "paesecliente", "IT - Italia", "txtPaeseCliente", "IT - Italia"},
        PickCase{CodeList::Countries, "nazionecliente", "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha",
                 "txtNazioneCliente", "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha"},
        PickCase{CodeList::Countries, "provcliente", "IT - Italia", "", ""},
        PickCase{CodeList::PaymentTerms, "condizionipagamento", "TP02 - Pagamento completo",
                 "txtCondizioniPagamento", "TP02 - Pagamento completo"},
        PickCase{CodeList::PaymentMethods, "modalitapagamento", "MP05 - Bonifico", "txtModalitaPagamento",
                 "MP05 - Bonifico"},
        PickCase{CodeList::SoleShareholder, "sociounico", "SU - Socio unico", "txtSocioUnico", "SU - Socio unico"}));

TEST_F(PickerTest, ADoubleClickWithNoRowSelectedWritesNothingAndCloses)
{
    const auto before = invoice.all();
    // This list has two rows, which leaves empty space below them to click on.
    auto picker = open(CodeList::SoleShareholder, QStringLiteral("sociounico"));
    // Near the lower left corner of the viewport, well under the last row.
    const QPoint below = picker->list()->viewport()->rect().bottomLeft() + QPoint(5, -5);
    QTest::mouseDClick(picker->list()->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(invoice.all(), before);
}

struct NatureCase {
    const char* tag;
    const char* rateBefore;
    const char* natureBefore;
    const char* nature07;
    const char* rate07;
    const char* total07;
    const char* documentTotal;
};

void PrintTo(const NatureCase& c, std::ostream* os) { *os << '"' << c.tag << "\" rate " << c.rateBefore; }

class NaturePick : public PickerTest, public ::testing::WithParamInterface<NatureCase> {};

// The nature goes in, the rate goes out; emptying a rate that was there sets off the line's
// rate change (total emptied, "---"); an empty rate sets off nothing.
TEST_P(NaturePick, WritesTheCodeAndEmptiesTheRateOfTheTaggedLine)
{
    const NatureCase& c = GetParam();
    invoice.rate07->setText(QString::fromLatin1(c.rateBefore));
    invoice.text(QStringLiteral("txtEsenz07"))->setText(QString::fromLatin1(c.natureBefore));
    invoice.text(QStringLiteral("txtPrezzoTot07"))->setText(QStringLiteral("122,00"));
    invoice.text(QStringLiteral("lblTotFattura"))->setText(QStringLiteral("500,00"));
    // Gives the other line a rate too, so that emptying the wrong one would show in the snapshot.
    invoice.rate50->setText(QStringLiteral("10,00"));
    QMap<QString, QString> expected = invoice.all();
    expected[QStringLiteral("txtEsenz07")] = QString::fromLatin1(c.nature07);
    expected[QStringLiteral("txtPercIva07")] = QString::fromLatin1(c.rate07);
    expected[QStringLiteral("txtPrezzoTot07")] = QString::fromLatin1(c.total07);
    expected[QStringLiteral("lblTotFattura")] = QString::fromLatin1(c.documentTotal);

    auto picker = open(CodeList::VatNatures, QString::fromLatin1(c.tag));
    doubleClick(*picker, QStringLiteral("N4 - Esenti"));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(invoice.all(), expected);
}

// With a rate of 22,00 the pick empties the rate, which empties the total and shows "---". With no
// rate there is no change to react to, and 122,00 and 500,00 stay. Picking N4 over N4 still
// empties the rate. The tag needs a two-digit line number in small letters within the lines that
// exist: esenz7, Esenz07 and esenz51 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, NaturePick,
    ::testing::Values(NatureCase{"esenz07", "22,00", "", "N4", "", "", "---"},
                      NatureCase{"esenz07", "", "N1", "N4", "", "122,00", "500,00"},
                      NatureCase{"esenz07", "22,00", "N4", "N4", "", "", "---"},
                      // The transport document's tags reach no invoice line.
                      NatureCase{"esenz_ddt_07", "22,00", "", "", "22,00", "122,00", "500,00"},
                      NatureCase{"esenz7", "22,00", "", "", "22,00", "122,00", "500,00"},
                      NatureCase{"Esenz07", "22,00", "", "", "22,00", "122,00", "500,00"},
                      NatureCase{"esenz51", "22,00", "", "", "22,00", "122,00", "500,00"}));

TEST_F(PickerTest, TheLastLineTakesItsNatureLikeTheFirst)
{
    invoice.rate50->setText(QStringLiteral("10,00"));
    auto picker = open(CodeList::VatNatures, QStringLiteral("esenz50"));
    doubleClick(*picker, QStringLiteral("N7 - IVA assolta in altro Stato UE (vendite a distanza)"));
    // The code is the part before " - ": the long description of the row does not reach the field.
    EXPECT_EQ(invoice.value(QStringLiteral("txtEsenz50")), QStringLiteral("N7"));
    EXPECT_EQ(invoice.value(QStringLiteral("txtPercIva50")), QString());
}

// The remembered text belongs to the list and outlives the window.
TEST_F(PickerTest, FindGoesRoundAndRemembersItsTextForTheList)
{
    // Both guards are declared before any picker of the test and so are destroyed after all of
    // them.
    const tavorin::testing::FindTextForgotten provincesForgotten{QStringLiteral("TfrmImpProvince")};
    const tavorin::testing::FindTextForgotten countriesForgotten{QStringLiteral("TfrmImpPaese")};
    {
        auto picker = open(CodeList::Provinces);
        EXPECT_EQ(find(*picker, QString()), QStringLiteral("AG - Agrigento")); // selects the first, finds nothing
        // Takes away the selection that the empty search made, so the next search does not start
        // from it.
        picker->list()->selectLine(-1);
        // "re" is found inside "Arezzo", not just at the start of a row; the same text again moves
        // on to "Brescia".
        EXPECT_EQ(find(*picker, QStringLiteral("re")), QStringLiteral("AR - Arezzo"));
        EXPECT_EQ(find(*picker, QStringLiteral("re")), QStringLiteral("BS - Brescia"));
        EXPECT_EQ(find(*picker, QStringLiteral("Roma")), QStringLiteral("RM - Roma"));
        // Capitals in the search text make no difference.
        EXPECT_EQ(find(*picker, QStringLiteral("ROMA")), QStringLiteral("RM - Roma"));
        EXPECT_EQ(find(*picker, QStringLiteral("ag")), QStringLiteral("AG - Agrigento"));
        picker->close();
    }
    auto again = open(CodeList::Provinces);
    EXPECT_TRUE(again->findEdit()->text().isEmpty());
    // In the first window a new search for "ag" gave Agrigento. Here the same text gives the next
    // match, Cagliari, although nothing is selected: the remembered text makes it a repeated
    // search.
    EXPECT_EQ(find(*again, QStringLiteral("ag")), QStringLiteral("CA - Cagliari"));
    QString last;
    // The bound makes a search that never reaches Ragusa fail the check below and not loop for
    // ever.
    for (int i = 0; i < 30 && last != QStringLiteral("RG - Ragusa"); ++i)
        last = find(*again, QStringLiteral("AG"));
    EXPECT_EQ(last, QStringLiteral("RG - Ragusa"));
    EXPECT_EQ(find(*again, QStringLiteral("ag")), QStringLiteral("AG - Agrigento")); // round to the first

    // Another list keeps its own text.
    auto countries = open(CodeList::Countries);
    // The match is in the code "AG", as the name has no such letters together: the search reads
    // the whole row.
    EXPECT_EQ(find(*countries, QStringLiteral("ag")), QStringLiteral("AG - Antigua e Barbuda"));
}

TEST_F(PickerTest, ReturnInTheFindFieldMovesToTrovaWithoutSearching)
{
    auto picker = open(CodeList::Provinces);
    // Sent as key presses, so the text gets into the field the way a user enters it.
    QTest::keyClicks(picker->findEdit(), QStringLiteral("roma"));
    QTest::keyClick(picker->findEdit(), Qt::Key_Return);
    EXPECT_TRUE(picker->findButton()->hasFocus());
    // Still no row selected, which shows that Return moved the focus and did not run the search.
    EXPECT_EQ(picker->list()->selectedLine(), -1);
}

TEST_F(PickerTest, PrintingGivesALandscapeListInTheOrderShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liquidazione.pdf"));
    auto picker = open(CodeList::LiquidationStates);
    // A selected row must not narrow the printout or change its order: both rows are looked for
    // below.
    picker->list()->selectLine(1);
    // Set before the click, since printing runs inside it and needs its target file by then.
    doubles.dialogs.printTo(path);
    picker->printButton()->click();
    EXPECT_TRUE(picker->isVisible());

    // Text taken from a PDF can have runs of blanks where words are set apart; joined into one,
    // the rows can be found by their plain text.
    const QString text = PdfText(path).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    const qsizetype title = text.indexOf(QStringLiteral("Tabella Stati Liquidazione"));
    const qsizetype ln = text.indexOf(S("LN - La società NON è in stato di liquidazione"));
    const qsizetype ls = text.indexOf(S("LS - La società è in stato di liquidazione"));
    // indexOf() gives -1 for a missing text, so this check and the two after it prove presence as
    // well as order.
    EXPECT_GE(title, 0);
    EXPECT_GT(ln, title);
    EXPECT_GT(ls, ln);
    // The field reads like "842 x 595 pts": split at the blanks, entry 0 is the width and entry 2
    // the height.
    const QStringList size = PdfInfoField(path, QStringLiteral("Page size")).split(QLatin1Char(' '));
    ASSERT_GE(size.size(), 3);
    EXPECT_GT(size[0].toDouble(), size[2].toDouble()) << "not landscape";
}

// The caller's way: a new picker owned by the caller, shown modally with the tag, freed after.
TEST_F(PickerTest, ACallerOpensAModalPickerWithItsTag)
{
    QWidget owner;
    owner.show();
    QString openedClass, openedTag;
    bool modal = false;
    // Becomes null by itself when the picker is destroyed, so it can be tested after the call
    // without touching a freed window.
    QPointer<QWidget> opened;
    tavorin::testing::WhileModal([&] { ShowCodeListPicker(&owner, CodeList::Currencies, QStringLiteral("divisa")); },
                                 [&](QWidget* window) {
                                     auto* picker = qobject_cast<CodeListPickerWindow*>(window);
                                     ASSERT_NE(picker, nullptr);
                                     opened = picker;
                                     openedClass = QString::fromLatin1(picker->metaObject()->className());
                                     openedTag = picker->lblMemory->text();
                                     modal = picker->isModal() && picker->parentWidget() == &owner;
                                     // The pick closes the picker, which ends the modal call and
                                     // lets the checks below run.
                                     doubleClick(*picker, QStringLiteral("CHF - Franco svizzero"));
                                 });
    EXPECT_EQ(openedClass, QStringLiteral("tavorin::TfrmImpDivisa"));
    EXPECT_EQ(openedTag, QStringLiteral("divisa"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(opened.isNull()); // freed
    EXPECT_EQ(invoice.value(QStringLiteral("txtDivisa")), QStringLiteral("CHF - Franco svizzero"));
}

} // namespace
