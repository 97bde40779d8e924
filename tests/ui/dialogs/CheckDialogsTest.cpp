/*
 * Exercises the four check dialogs, for codice fiscale, partita IVA, IBAN and card number, through
 * the CheckDialog interface they share. A fixture opens one dialog at a time with a given text,
 * and tables of cases drive typing, the message box and whether the dialog stays open. Box answers
 * are queued in the platform doubles before the key or click that raises the box. The last group
 * goes through the callers' functions instead, and looks at which dialog they open and with what
 * text.
 */
#include "support/ui/PlatformDoubles.h"
#include "ui/dialogs/Carta.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/Iban.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/widgets/LineEdit.h"

#include "DialogTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;

namespace {

enum class Check { CodFisc, PartitaIva, Iban, Carta };

// Gives the class name, which labels traces and printed parameters so that a failure tells which
// dialog it came from.
const char* name(Check check)
{
    switch (check) {
    case Check::CodFisc: return "TfrmCodFisc";
    case Check::PartitaIva: return "TfrmPartitaIva";
    case Check::Iban: return "TfrmIban";
    case Check::Carta: return "TfrmCarta";
    }
    // Reached only by a value outside the enum; without a default label the compiler can still
    // warn of an enumerator left out above.
    return "?";
}

// The dialogs get no parent here, so the unique_ptr is their sole owner.
std::unique_ptr<CheckDialog> make(Check check)
{
    switch (check) {
    case Check::CodFisc: return std::make_unique<TfrmCodFisc>();
    case Check::PartitaIva: return std::make_unique<TfrmPartitaIva>();
    case Check::Iban: return std::make_unique<TfrmIban>();
    case Check::Carta: return std::make_unique<TfrmCarta>();
    }
    return nullptr;
}

// The messages are compared whole, line breaks and accents included, so a change of wording in a
// dialog has to be made here too.
const QString kCfLength =
    QStringLiteral(u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValid = QStringLiteral(u"Il codice fiscale digitato è VALIDO.");
const QString kCfWrong = QStringLiteral(u"Attenzione: il codice fiscale digitato è ERRATO.");
const QString kPivaLength =
    QStringLiteral(u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The office comes from digits 8 to 10 of the number: 12345670587 has 058 there, which is Rome.
const QString kPivaRoma = QStringLiteral(
    u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
    u"E' stato rilasciato dall'Ufficio IVA del Comune di Roma 1.");
const QString kPivaWrong = QStringLiteral(
    u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kIbanLength =
    QStringLiteral(u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral(u"L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral(u"Attenzione: l'IBAN digitato è ERRATO!");
const QString kCardEmpty = QStringLiteral(
    u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCardVisa = QStringLiteral(
    u"Il numero di carta di credito 4111111111111111 risulta valido.\r\n\r\n"
    u"La carta di credito è del tipo Visa.");
const QString kCardWrong = QStringLiteral(
    u"Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    u"Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");

// Holds one dialog at a time; opening another replaces and destroys the one before, which lets a
// test loop over the four checks.
class CheckWindow : public ::testing::Test {
protected:
    // The prefilled text is set from code before the dialog is shown, as a caller does it. The
    // wait is for an active window, not just an exposed one, because hasFocus() is true only in
    // the active window.
    void open(Check check, const QString& prefilled = QString())
    {
        dialog = make(check);
        dialog->entry()->setText(prefilled);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Declared before the dialog, so it outlives it and is there for any box the dialog raises.
    PlatformDoubles doubles;
    std::unique_ptr<CheckDialog> dialog;
};

} // namespace

TEST_F(CheckWindow, CaptionsSizesAndControls)
{
    struct Row {
        Check check;
        const char* caption;
        QSize size;
        const char* entry;
        const char16_t* title;
    };
    const Row rows[] = {
        {Check::CodFisc, " Controllo codice fiscale", {478, 254}, "txtCodFisc",
         u"Immettere il codice fiscale e premere il pulsante di controllo."},
        {Check::PartitaIva, " Controllo partita IVA", {480, 254}, "txtPartitaIva",
         u"Immettere il numero di partita IVA e premere il pulsante di controllo."},
        {Check::Iban, " Controllo IBAN", {608, 270}, "txtIban",
         u"Immettere l'IBAN e premere il pulsante di controllo."},
        {Check::Carta, " Controllo carta di credito", {519, 254}, "txtNumero",
         u"Immettere il numero di carta di credito e premere il pulsante di controllo."},
    };
    // One window after the other is opened in the same fixture; the trace names the dialog a
    // failed line belongs to.
    for (const Row& row : rows) {
        SCOPED_TRACE(name(row.check));
        open(row.check);
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(row.caption));
        EXPECT_EQ(dialog->size(), row.size);
        EXPECT_EQ(dialog->entry()->objectName(), QString::fromLatin1(row.entry));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), QString::fromUtf16(row.title));
        EXPECT_TRUE(dialog->entry()->hasFocus());
        // Centred on the screen.
        EXPECT_EQ(dialog->frameGeometry().center(), dialog->screen()->availableGeometry().center());
    }
}

// One typing case: the text put in by code, the keys typed after it, and what the entry must show
// in the end.
struct Typing {
    Check check;
    const char16_t* prefilled;
    const char16_t* typed;
    const char16_t* shown;
};

// Found by googletest through the namespace of the type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const Typing& t, std::ostream* os)
{
    *os << name(t.check) << " \"" << QString::fromUtf16(t.typed).toStdString() << '"';
}

class CheckTyping : public CheckWindow, public ::testing::WithParamInterface<Typing> {};

TEST_P(CheckTyping, WhatTheEntryShows)
{
    const Typing& t = GetParam();
    open(t.check, QString::fromUtf16(t.prefilled));
    dialog->entry()->end(false); // typing goes on after the caller's text
    // The text goes in as typing and not through setText, because the rewriting and the digit
    // filter are expected to act on what the user types; text set by code stays as it is.
    tavorin::testing::type(dialog->entry(), QString::fromUtf16(t.typed));
    EXPECT_EQ(dialog->entry()->text(), QString::fromUtf16(t.shown));
}

// Limits are 16, 27, 11 and 30 characters, and each has a case that types past it: 31 digits on
// the card leave 30. Only plain letters become capitals, so "è" stays small. The prefilled "
// rssmra85t10a56" is 15 characters with its blank; typing "2" makes 16, still within the limit,
// and trimming then leaves 15. The partita IVA "abc" shows that the digit filter does not touch
// text set by code.
INSTANTIATE_TEST_SUITE_P(Entries, CheckTyping, ::testing::Values(
    // Codice fiscale and IBAN: anything may be typed; it is shown trimmed and in capitals.
    Typing{Check::CodFisc, u"", u"rssmra85t10a562s", u"RSSMRA85T10A562S"},
    Typing{Check::CodFisc, u"", u" ab c-è", u"ABC-è"},
    Typing{Check::CodFisc, u"", u"rssmra85t10a562sx", u"RSSMRA85T10A562S"},
    // The caller's text stays as written until the user types; then all of it is rewritten.
    Typing{Check::CodFisc, u"rssmra85t10a562s", u"", u"rssmra85t10a562s"},
    Typing{Check::CodFisc, u" rssmra85t10a56", u"2", u"RSSMRA85T10A562"},
    Typing{Check::Iban, u"", u"it60 x054", u"IT60X054"},
    Typing{Check::Iban, u"", u"it60x0542811101000000123456zz", u"IT60X0542811101000000123456"},
    // Partita IVA and card number: only digits can be typed.
    Typing{Check::PartitaIva, u"", u"12a3-4 5.6", u"123456"},
    Typing{Check::PartitaIva, u"", u"123456789012", u"12345678901"},
    Typing{Check::PartitaIva, u"abc", u"", u"abc"},
    Typing{Check::Carta, u"", u"4111 1111x-", u"41111111"},
    Typing{Check::Carta, u"", u"1234567890123456789012345678901", u"123456789012345678901234567890"}));

TEST_F(CheckWindow, AnIbanPastedWithItsBlanksIsCheckedWithout)
{
    open(Check::Iban, QString());
    // 27 characters with 6 blanks and a line break make 35, so a limit of 27 applied before the
    // blanks are taken out would cut the end of the IBAN.
    QApplication::clipboard()->setText(QStringLiteral("IT60 X054 2811 1010 0000 0123 456\r\n"));
    QTest::keyClick(dialog->entry(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->entry()->text(), QStringLiteral("IT60X0542811101000000123456"));
}

TEST_F(CheckWindow, EnterMovesToControllaAndPressesNothing)
{
    for (Check check : {Check::CodFisc, Check::PartitaIva, Check::Iban, Check::Carta}) {
        SCOPED_TRACE(name(check));
        // Four characters are too short for the three checks of fixed length, and the digits pass
        // the filters of all four entries.
        open(check, QStringLiteral("1234"));
        // The list of boxes grows across the loop, so each round compares with the count at its
        // own start.
        const size_t before = doubles.dialogs.shown().size();
        QTest::keyClick(dialog->entry(), Qt::Key_Return);
        EXPECT_TRUE(dialog->btnControlla->hasFocus());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->entry()->text(), QStringLiteral("1234"));
        EXPECT_EQ(doubles.dialogs.shown().size(), before);

        // A second Enter presses the button that now has the focus: a short entry is refused.
        if (check != Check::Carta) {
            // Queued first, because the box is raised and answered while the key press is still
            // being handled.
            doubles.dialogs.answer(Answer::Ok);
            QTest::keyClick(dialog->btnControlla, Qt::Key_Return);
            EXPECT_EQ(doubles.dialogs.shown().size(), before + 1);
            EXPECT_TRUE(dialog->entry()->hasFocus());
            EXPECT_TRUE(dialog->isVisible());
        }
    }
}

// One press of the check button: the entry, the answer given to the box, the box expected, and
// whether the dialog is still open afterwards.
struct Outcome {
    Check check;
    const char16_t* entry;
    Answer answer; // the button pressed on the box: it changes nothing
    Kind kind;
    QString message;
    // True for an entry of the wrong length or an empty card number, which the user can correct; a
    // finished check closes the dialog whether it found the code valid or wrong.
    bool staysOpen;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << name(o.check) << " \"" << QString::fromUtf16(o.entry).toStdString() << '"';
}

class CheckOutcome : public CheckWindow, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CheckOutcome, ControllaShowsTheBoxThenStaysOrCloses)
{
    const Outcome& o = GetParam();
    open(o.check, QString::fromUtf16(o.entry));
    // Takes the focus off the entry first, so that finding it there again proves the dialog gave
    // it back.
    dialog->btnControlla->setFocus();
    doubles.dialogs.answer(o.answer);
    QTest::mouseClick(dialog->btnControlla, Qt::LeftButton);

    // Fatal, since front() on an empty list would be undefined.
    ASSERT_EQ(doubles.dialogs.shown().size(), 1u);
    const auto& box = doubles.dialogs.shown().front();
    EXPECT_EQ(box.kind, o.kind);
    EXPECT_EQ(box.buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(box.text, o.message);
    EXPECT_EQ(dialog->isVisible(), o.staysOpen);
    if (o.staysOpen) {
        EXPECT_TRUE(dialog->entry()->hasFocus());
    }
    // The entry is never rewritten by the check.
    EXPECT_EQ(dialog->entry()->text(), QString::fromUtf16(o.entry));
}

// The wrong codes differ from a valid one in the last character only, so length alone cannot
// explain the result. Codice fiscale: the first 15 characters add up to 122, and 122 mod 26 = 18
// stands for S, not T. Partita IVA: the first ten digits of 1234567058 add up to 43, so the check
// digit is 7, not 8. Card: 4111111111111111 sums to 30, a multiple of 10; ending in 2 it sums to
// 31. IBAN: raising the last digit by one moves the mod 97 remainder from 1 to 28.
INSTANTIATE_TEST_SUITE_P(Entries, CheckOutcome, ::testing::Values(
    Outcome{Check::CodFisc, u"rssmra85t10a562s", Answer::Ok, Kind::Information, kCfValid, false},
    Outcome{Check::CodFisc, u"RSSMRA85T10A562T", Answer::Cancel, Kind::Warning, kCfWrong, false},
    Outcome{Check::CodFisc, u"RSSMRA85T10A562", Answer::Ok, Kind::Warning, kCfLength, true},
    Outcome{Check::CodFisc, u"RSSMRA85T10A562", Answer::Cancel, Kind::Warning, kCfLength, true},
    Outcome{Check::PartitaIva, u"12345670587", Answer::Ok, Kind::Information, kPivaRoma, false},
    Outcome{Check::PartitaIva, u"12345670588", Answer::Ok, Kind::Warning, kPivaWrong, false},
    Outcome{Check::PartitaIva, u"1234567058A", Answer::Ok, Kind::Warning, kPivaWrong, false},
    Outcome{Check::PartitaIva, u"1234567058", Answer::Ok, Kind::Warning, kPivaLength, true},
    Outcome{Check::Iban, u"IT60X0542811101000000123456", Answer::Ok, Kind::Information, kIbanValid, false},
    Outcome{Check::Iban, u"IT60X0542811101000000123457", Answer::Ok, Kind::Warning, kIbanWrong, false},
    Outcome{Check::Iban, u"IT60X054281110100000012345", Answer::Ok, Kind::Warning, kIbanLength, true},
    Outcome{Check::Carta, u"4111111111111111", Answer::Ok, Kind::Information, kCardVisa, false},
    Outcome{Check::Carta, u"4111111111111112", Answer::Ok, Kind::Warning, kCardWrong, false},
    Outcome{Check::Carta, u"", Answer::Ok, Kind::Warning, kCardEmpty, true}));

TEST_F(CheckWindow, ChiudiClosesWithoutABox)
{
    for (Check check : {Check::CodFisc, Check::PartitaIva, Check::Iban, Check::Carta}) {
        SCOPED_TRACE(name(check));
        // A valid codice fiscale but no valid entry for the other three: closing must not run the
        // check in either case.
        open(check, QStringLiteral("RSSMRA85T10A562S"));
        QTest::mouseClick(dialog->btnChiudi, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    }
    // Checked once after the loop, as the list of boxes covers all four dialogs.
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

// One way in from a caller: the function, the raw text of the caller's field, the class that must
// open, and the text its entry must start with.
struct Caller {
    void (*show)(QWidget*, const QString&);
    const char16_t* field;
    const char* opened;
    const char16_t* entry;
};

void PrintTo(const Caller& c, std::ostream* os)
{
    *os << c.opened << " for \"" << QString::fromUtf16(c.field).toStdString() << '"';
}

class CheckCaller : public ::testing::TestWithParam<Caller> {};

TEST_P(CheckCaller, OpensTheCheckWithTheTrimmedFieldText)
{
    const Caller& c = GetParam();
    QWidget owner;
    // Collected while the dialog is open and compared after the modal call has returned.
    QString opened;
    QString entry;
    QWidget* parent = nullptr;
    tavorin::testing::WhileModal([&] { c.show(&owner, QString::fromUtf16(c.field)); },
                                 [&](QWidget* modal) {
                                     opened = QString::fromLatin1(modal->metaObject()->className());
                                     parent = modal->parentWidget();
                                     // Should something other than a check dialog open, entry
                                     // stays empty and the class name comparison below reports it.
                                     if (auto* check = qobject_cast<CheckDialog*>(modal))
                                         entry = check->entry()->text();
                                 });
    // The meta-object gives the class name with its namespace, hence the prefix.
    EXPECT_EQ(opened, QStringLiteral("tavorin::") + QString::fromLatin1(c.opened));
    EXPECT_EQ(entry, QString::fromUtf16(c.entry));
    EXPECT_EQ(parent, &owner);
}

// Trimming comes before the choice of dialog: "  12345670587 " counts as digits only and opens the
// partita IVA check. "123 456" keeps its inner blank, so it is not all digits, and a blank field
// has no digits at all; both open the codice fiscale check. Inner blanks and small letters reach
// the entry unchanged.
INSTANTIATE_TEST_SUITE_P(Callers, CheckCaller, ::testing::Values(
    // A codice fiscale field holding only digits holds a partita IVA.
    Caller{ShowTaxCodeCheck, u"  12345670587 ", "TfrmPartitaIva", u"12345670587"},
    Caller{ShowTaxCodeCheck, u" rssmra85t10a562s\t", "TfrmCodFisc", u"rssmra85t10a562s"},
    Caller{ShowTaxCodeCheck, u"123 456", "TfrmCodFisc", u"123 456"},
    Caller{ShowTaxCodeCheck, u"  ", "TfrmCodFisc", u""},
    Caller{ShowPartitaIvaCheck, u" 12345670587 ", "TfrmPartitaIva", u"12345670587"},
    Caller{ShowIbanCheck, u" it60x0542811101000000123456 ", "TfrmIban", u"it60x0542811101000000123456"},
    Caller{ShowCardCheck, u" 4111 1111 1111 1111 ", "TfrmCarta", u"4111 1111 1111 1111"}));
