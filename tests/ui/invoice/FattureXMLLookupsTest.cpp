/*
 * Drives the invoice window's lookup fields with simulated clicks and key presses, and checks
 * which modal window opens and what text the field holds afterwards. An action runs inside
 * ModalsDuring, whose result is compared with the expected window names; a handler, where one is
 * given, works the modal while it is open. Tables of cases feed the parameterised tests, so a new
 * lookup is mostly a new row. A field's section is shown before the field is clicked or typed in.
 * Further tests cover the linked check boxes, a VAT nature picked for a goods line, and the
 * editable columns of the VAT summary.
 */
#include "InvoiceWindowTestSupport.h"

#include "ui/dialogs/Calendario.h"
#include "ui/dialogs/CodeListPickerWindow.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>

using namespace tavorin;
using tavorin::testing::InvoiceOnScreenTest;

namespace {

// Decodes as UTF-8 because some rows hold accented letters: read as Latin-1, the "ù" of "SM - Più
// soci" would become two characters and the row would not be found.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Picks `row` in the code-list picker `modal`, as a double-click does.
void pickRow(QWidget* modal, const QString& row)
{
    // The assertions here end this helper alone, not the test that called it; the caller goes on
    // to its own checks of the field's text.
    auto* picker = qobject_cast<CodeListPickerWindow*>(modal);
    ASSERT_NE(picker, nullptr);
    // The whole row text has to match; a missing row gives -1, and the next check reports the text
    // that was sought.
    const int index = picker->list()->lines().indexOf(row);
    ASSERT_GE(index, 0) << row.toStdString();
    // visualItemRect answers in viewport coordinates, so a row further down the list must be
    // scrolled into view first, or the double-click would land outside the viewport.
    picker->list()->scrollToItem(picker->list()->item(index));
    const QRect rect = picker->list()->visualItemRect(picker->list()->item(index));
    QTest::mouseDClick(picker->list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, rect.center().y()));
}

// Reads the tag label through the modal's concrete class, trying the code-list picker and then the
// calendar. A window of another class gives a text that equals none of the expected tags, so the
// comparison fails with a readable value.
QString tagOf(QWidget* modal)
{
    if (auto* picker = qobject_cast<CodeListPickerWindow*>(modal))
        return picker->lblMemory->text();
    if (auto* calendar = qobject_cast<TfrmCalendario*>(modal))
        return calendar->lblMemory->text();
    return QStringLiteral("<no tag>");
}

// One lookup: the button and the field that lead to a picker, the tag the picker must carry, the
// row to pick and the text the field must then hold. Both CodeLookup tests run on each row of the
// table.
struct LookupCase {
    const char* button;
    const char* field;
    const char* picker;
    const char* tag;
    bool keys; // the field opens the picker from the keyboard too
    const char* row;
    // Differs from the row where the field keeps the bare code: "AG - Agrigento" picked for
    // txtProvCliente leaves "AG", while txtProvDitta takes the full row.
    const char* written;
};

// GoogleTest finds this by its name and signature and prints the button for a failing case,
// instead of the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.button; }

class CodeLookup : public InvoiceOnScreenTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(CodeLookup, TheButtonOpensThePickerAndThePickFillsTheField)
{
    const LookupCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    showFieldOf(field);
    // The field starts with some text, so the pick has to replace it; a pick that was appended or
    // ignored would show in the final comparison.
    setText(field, QStringLiteral("prima"));
    QString tag;
    const QStringList opened = ModalsDuring([&] { click(QString::fromLatin1(c.button)); },
                                            [&](QWidget* modal) {
                                                // The tag is read before the double-click, while the
                                                // picker is still open, and is kept outside the
                                                // handler for the check further down.
                                                tag = tagOf(modal);
                                                pickRow(modal, S(c.row));
                                            });
    // Comparing the whole list also catches a second window, not just a wrong first one.
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.picker)});
    EXPECT_EQ(tag, QString::fromLatin1(c.tag));
    EXPECT_EQ(text(field), S(c.written));
}

TEST_P(CodeLookup, ATypedKeyInTheFieldOpensTheSamePicker)
{
    const LookupCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    showFieldOf(field);
    setText(field, QStringLiteral("prima"));
    control<QLineEdit>(field)->setFocus();
    QString tag;
    // The key goes straight to the line edit, so this takes the keyboard path to the picker and
    // leaves the button out; the expected picker, tag and text are the same as for the click.
    const QStringList opened = ModalsDuring([&] { QTest::keyClick(control<QLineEdit>(field), Qt::Key_A); },
                                            [&](QWidget* modal) {
                                                tag = tagOf(modal);
                                                pickRow(modal, S(c.row));
                                            });
    // Applies to txtProvCliente, the one row with keys set to false. The handler has not run
    // there, so the tag is still empty and the checks below must be skipped.
    if (!c.keys) {
        // A typed field: the key is typed by the field's own rules and opens nothing.
        EXPECT_TRUE(opened.isEmpty());
        return;
    }
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.picker)});
    EXPECT_EQ(tag, QString::fromLatin1(c.tag));
    EXPECT_EQ(text(field), S(c.written));
}

// Twelve rows, run by both tests above. Several fields share a picker (TfrmImpProvince serves
// three, TfrmImpPaese two), so the tag is what tells for which field it was opened.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CodeLookup,
    ::testing::Values(
        LookupCase{"impTipoDocumento", "txtTipoDocumento", "TfrmImpTipoDocumento", "tipodocumento", true,
                   "TD04 - Nota di credito", "TD04 - Nota di credito"},
        LookupCase{"impDivisa", "txtDivisa", "TfrmImpDivisa", "divisa", true, "EUR - Euro", "EUR - Euro"},
        LookupCase{"impRegimeFiscaleDitta", "txtRegimeFiscaleDitta", "TfrmImpRegimeFiscale", "regimefiscaleditta",
                   true, "RF19 - Regime forfettario", "RF19 - Regime forfettario"},
        LookupCase{"impProvDittaDitta", "txtProvDitta", "TfrmImpProvince", "provditta", true, "AG - Agrigento",
                   "AG - Agrigento"},
        LookupCase{"impUfficioDitta", "txtUfficioDitta", "TfrmImpProvince", "ufficioditta", true, "RM - Roma",
                   "RM - Roma"},
        LookupCase{"impSocioUnico", "txtSocioUnico", "TfrmImpSocioUnico", "sociounico", true, "SM - Più soci",
                   "SM - Più soci"},
        LookupCase{"impStatoLiquidazioneDitta", "txtStatoLiquidazioneDitta", "TfrmImpStatoLiquidazione",
                   "statoliquidazioneditta", true, "LN - La società NON è in stato di liquidazione",
                   "LN - La società NON è in stato di liquidazione"},
        LookupCase{"impPaeseCliente", "txtPaeseCliente", "TfrmImpPaese", "paesecliente", true, "FR - Francia",
                   "FR - Francia"},
        LookupCase{"impProvCliente", "txtProvCliente", "TfrmImpProvince", "provcliente", false, "AG - Agrigento",
                   "AG"},
        LookupCase{"impNazioneCliente", "txtNazioneCliente", "TfrmImpPaese", "nazionecliente", true,
                   "SM - San Marino", "SM - San Marino"},
        LookupCase{"impCondizioniPagamento", "txtCondizioniPagamento", "TfrmImpCondizioniPagamento",
                   "condizionipagamento", true, "TP03 - Anticipo", "TP03 - Anticipo"},
        LookupCase{"impModalitaPagamento", "txtModalitaPagamento", "TfrmImpModalitaPagamento", "modalitapagamento",
                   true, "MP12 - RIBA", "MP12 - RIBA"}));

// One key pressed in a field that already holds a text. An empty `opened` with an unchanged text
// means the key passed; an empty `opened` with an empty text means it cleared the field.
struct KeyCase {
    const char* field;
    Qt::Key key;
    const char* opened; // the window the key opens, none when empty
    const char* text;   // the field's text afterwards, when nothing was picked
};

// The key's number is printed too, because the same field stands in several rows.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.field << " key " << int(c.key); }

class ChoiceFieldKeys : public InvoiceOnScreenTest, public ::testing::WithParamInterface<KeyCase> {};

// Backspace and Delete clear, the sideways arrows pass in a code field, every other key opens the
// picker; closing it without a choice leaves the field as it was.
TEST_P(ChoiceFieldKeys, ClearPassOrOpen)
{
    const KeyCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    showFieldOf(field);
    // The same text goes into the date fields as well; it serves as a marker that must survive
    // when the key passes or the window closes without a pick.
    setText(field, QStringLiteral("EUR - Euro"));
    auto* edit = control<QLineEdit>(field);
    edit->setFocus();
    const QStringList opened = ModalsDuring([&] { QTest::keyClick(edit, c.key); });
    // Tests the first character: "" stands for an empty list. A list built from "" would hold one
    // empty name and could not equal the empty list ModalsDuring gives.
    EXPECT_EQ(opened, *c.opened ? QStringList{QString::fromLatin1(c.opened)} : QStringList());
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
}

// Left and Right pass in txtDivisa but open the calendar from the date fields, which is why the
// arrows appear for both kinds. Shift pressed alone counts as a key that opens the picker.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceFieldKeys,
    ::testing::Values(KeyCase{"txtDivisa", Qt::Key_Backspace, "", ""},
                      KeyCase{"txtDivisa", Qt::Key_Delete, "", ""},
                      KeyCase{"txtDivisa", Qt::Key_Left, "", "EUR - Euro"},
                      KeyCase{"txtDivisa", Qt::Key_Right, "", "EUR - Euro"},
                      KeyCase{"txtDivisa", Qt::Key_Return, "TfrmImpDivisa", "EUR - Euro"},
                      KeyCase{"txtTipoDocumento", Qt::Key_Shift, "TfrmImpTipoDocumento", "EUR - Euro"},
                      KeyCase{"txtNazioneCliente", Qt::Key_Down, "TfrmImpPaese", "EUR - Euro"},
                      KeyCase{"txtModalitaPagamento", Qt::Key_Home, "TfrmImpModalitaPagamento", "EUR - Euro"},
                      KeyCase{"txtData", Qt::Key_Delete, "", ""},
                      KeyCase{"txtData", Qt::Key_Left, "TfrmCalendario", "EUR - Euro"},
                      KeyCase{"txtDataDDT", Qt::Key_Right, "TfrmCalendario", "EUR - Euro"},
                      KeyCase{"txtDataDDT", Qt::Key_Backspace, "", ""}));

// Tab is the exception among the keys that neither clear nor pass: it must move the focus on, or a
// clerk could not leave the field from the keyboard without meeting the picker.
TEST_F(InvoiceOnScreenTest, TabMovesOnWithoutOpeningThePicker)
{
    auto* type = control<QLineEdit>("txtTipoDocumento");
    type->setFocus();
    const QStringList opened = ModalsDuring([&] { QTest::keyClick(type, Qt::Key_Tab); });
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_NE(focused(), QStringLiteral("txtTipoDocumento"));
}

// A date field with the button beside it and the tag the calendar must show when opened for that
// field.
struct DateCase {
    const char* field;
    const char* button;
    const char* tag;
};

class DateLookup : public InvoiceOnScreenTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateLookup, TheButtonAndTheKeysTakeThePickedDate)
{
    const DateCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    showFieldOf(field);
    // Builds the handler for one opening of the calendar. The date is captured by value because it
    // is a parameter of `pick`, gone by the time the handler runs; the case is captured by
    // reference and outlives both calls.
    const auto pick = [&](const QDate& date) {
        return [&, date](QWidget* modal) {
            auto* calendar = qobject_cast<TfrmCalendario*>(modal);
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(calendar->lblMemory->text(), QString::fromLatin1(c.tag));
            // Selecting a date does not by itself hand it over in this test; the import button is
            // pressed after it, so the order of the two calls matters.
            calendar->calAppuntamenti->setSelectedDate(date);
            calendar->btnImportaData->click();
        };
    };
    ModalsDuring([&] { click(QString::fromLatin1(c.button)); }, pick(QDate(2019, 3, 5)));
    // The date is written day first with leading zeros: 5 March 2019 gives "05/03/2019". Day and
    // month differ, so a swap would show.
    EXPECT_EQ(text(field), QStringLiteral("05/03/2019"));
    control<QLineEdit>(field)->setFocus();
    // The field now holds the first date. The digit must open the calendar rather than be typed,
    // and the second pick must replace the first: "31/12/2024".
    ModalsDuring([&] { QTest::keyClick(control<QLineEdit>(field), Qt::Key_7); }, pick(QDate(2024, 12, 31)));
    EXPECT_EQ(text(field), QStringLiteral("31/12/2024"));
}

INSTANTIATE_TEST_SUITE_P(Dates, DateLookup,
                         ::testing::Values(DateCase{"txtData", "impData", "fatturexml_data"},
                                           DateCase{"txtDataDDT", "impDataDDT", "fatturexml_dataddt"}));

TEST_F(InvoiceOnScreenTest, TheCustomerSearchButtonOpensTheCustomerSearchAndClosingItWritesNothing)
{
    window->ShowSection(InvoiceSection::Customer);
    setText(QStringLiteral("txtDenominazioneCliente"), QStringLiteral("Bianchi"));
    // No handler is passed, so nothing is chosen in the customer search and the name typed before
    // must still stand.
    EXPECT_EQ(ModalsDuring([&] { click(QStringLiteral("impDenominazioneCliente")); }),
              QStringList{QStringLiteral("TfrmTrovaClienti")});
    EXPECT_EQ(text(QStringLiteral("txtDenominazioneCliente")), QStringLiteral("Bianchi"));
}

// A key in a line's nature field opens the VAT-nature picker with the line's tag; the pick writes
// the nature and takes the rate away, whose change empties the line total and the document total.
TEST_F(InvoiceOnScreenTest, AVatNaturePickForLineSevenWritesTheCodeAndEmptiesTheRate)
{
    window->ShowSection(InvoiceSection::Goods);
    const std::pair<const char*, const char*> texts[] = {
        {"txtQuant07", "1,00"},    {"txtDescBene07", "Consulenza"}, {"txtPrezzoUni07", "100,00"},
        {"txtPercIva07", "22,00"}, {"txtPercIva08", "10,00"},
    };
    for (const auto& [name, value] : texts)
        setText(QString::fromLatin1(name), QString::fromLatin1(value));
    window->btnCalcolaTotFatturaClick();
    // Quantity 1,00 at 100,00 with 22% VAT gives 122,00. This must hold first, otherwise the empty
    // total expected after the pick would prove nothing.
    ASSERT_EQ(text(QStringLiteral("txtPrezzoTot07")), QStringLiteral("122,00"));

    auto* nature = control<QLineEdit>(QStringLiteral("txtEsenz07"));
    nature->setFocus();
    QString tag;
    const QStringList opened = ModalsDuring([&] { QTest::keyClick(nature, Qt::Key_N); },
                                            [&](QWidget* modal) {
                                                tag = tagOf(modal);
                                                pickRow(modal, QStringLiteral("N4 - Esenti"));
                                            });
    EXPECT_EQ(opened, QStringList{QStringLiteral("TfrmImpEsenzioneIva")});
    EXPECT_EQ(tag, QStringLiteral("esenz07"));
    // Out of the picked row "N4 - Esenti" the line keeps just the code.
    EXPECT_EQ(text(QStringLiteral("txtEsenz07")), QStringLiteral("N4"));
    EXPECT_EQ(text(QStringLiteral("txtPercIva07")), QString());
    EXPECT_EQ(text(QStringLiteral("txtPrezzoTot07")), QString());
    EXPECT_EQ(text(QStringLiteral("lblTotFattura")), QStringLiteral("---"));
    for (const auto& [name, value] : texts) {
        if (QLatin1String(name) != QLatin1String("txtPercIva07")) {
            EXPECT_EQ(text(QString::fromLatin1(name)), QString::fromLatin1(value)) << name;
        }
    }
    EXPECT_EQ(text(QStringLiteral("txtEsenz08")), QString());
}

// A starting state for two linked boxes: which one the user toggles, which one follows, and what
// both show beforehand.
struct PairCase {
    const char* clicked;
    const char* partner;
    bool clickedBefore;
    bool partnerBefore;
};

// Prints the two states as digits, so a case reads for example "chkCodiceDest 01", unticked with
// its partner ticked.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.clicked << ' ' << c.clickedBefore << c.partnerBefore; }

class CheckBoxPair : public InvoiceOnScreenTest, public ::testing::WithParamInterface<PairCase> {};

// A click or the space bar toggles the box, and the other box of its pair takes the opposite state,
// whatever the two showed before; setting a box from code leaves its partner alone.
TEST_P(CheckBoxPair, AUserToggleLeavesThePairOpposite)
{
    const PairCase& c = GetParam();
    window->ShowSection(InvoiceSection::Customer);
    auto* box = control<QCheckBox>(QString::fromLatin1(c.clicked));
    auto* partner = control<QCheckBox>(QString::fromLatin1(c.partner));
    // The partner is set first and the clicked box second; if setChecked on the box moved its
    // partner, the check after these lines would see it.
    partner->setChecked(c.partnerBefore);
    box->setChecked(c.clickedBefore);
    EXPECT_EQ(partner->isChecked(), c.partnerBefore);

    // The click lands near the left edge, where a left-to-right layout draws the indicator, so it
    // does not depend on the width of the caption.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    EXPECT_EQ(box->isChecked(), !c.clickedBefore);
    // The partner takes the opposite of the box's new state and is not itself toggled. From ticked
    // and ticked, the click unticks the box and the partner stays ticked.
    EXPECT_EQ(partner->isChecked(), c.clickedBefore);

    box->setFocus();
    // The second toggle brings the box back to its first state, and the partner must follow again.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->isChecked(), c.clickedBefore);
    EXPECT_EQ(partner->isChecked(), !c.clickedBefore);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CheckBoxPair,
                         ::testing::Values(PairCase{"chkCodiceDest", "chkPecDest", false, true},
                                           PairCase{"chkPecDest", "chkCodiceDest", true, false},
                                           PairCase{"chkCognomeCliente", "chkDenominazioneCliente", false, false},
                                           PairCase{"chkCognomeCliente", "chkDenominazioneCliente", true, true},
                                           PairCase{"chkDenominazioneCliente", "chkCognomeCliente", true, false}));

} // namespace

namespace {

// The user's two columns of the VAT summary: a chargeability is picked or emptied, never typed; a
// reference is general text of up to 100 characters.
TEST_F(InvoiceOnScreenTest, TheSummaryRowsTakeAPickedChargeabilityAndATypedReference)
{
    window->ShowSection(InvoiceSection::Summary);
    auto* chargeability = control<ComboEdit>(QStringLiteral("RepEsigibilita02"));
    chargeability->setFocus();
    // The letter is the first of no choice made here: the field must stay empty, because its text
    // comes from a selected entry and not from typing.
    QTest::keyClick(chargeability, Qt::Key_I);
    EXPECT_EQ(chargeability->text(), QString());
    chargeability->setSelectedIndex(2);
    EXPECT_EQ(chargeability->text(), QStringLiteral("S - Scissione dei pagamenti"));
    QTest::keyClick(chargeability, Qt::Key_Delete);
    EXPECT_EQ(chargeability->text(), QString());

    auto* reference = control<QLineEdit>(QStringLiteral("RepRifeN3"));
    reference->setFocus();
    // The "<" is dropped while typing, so six characters remain: "art.10".
    tavorin::testing::type(reference, QStringLiteral("art.<10"));
    EXPECT_EQ(reference->text(), QStringLiteral("art.10"));
    // Six characters plus 93 make 99; "y" is the hundredth and "z" finds the field full, hence the
    // text ends in "xy".
    tavorin::testing::type(reference, QString(93, QLatin1Char('x')) + QStringLiteral("yz"));
    EXPECT_EQ(reference->text().size(), 100);
    EXPECT_TRUE(reference->text().endsWith(QStringLiteral("xy")));
}

} // namespace
