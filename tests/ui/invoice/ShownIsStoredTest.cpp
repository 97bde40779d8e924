// What the invoice windows store is what they show, or nothing: a numbering start that would give a
// number longer than its field, and a share capital too long for its field, are refused before
// anything is written.
#include "InvoiceWindowTestSupport.h"

#include "core/invoice/InvoiceRecord.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/NumerazioneXML.h"

#include "support/core/StoredText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

// The %1 takes the number the numbering would reach, not the start that was set. The two differ
// once invoices are stored: a start of 9999999999 with one invoice in the archive is reported as
// 10000000000.
const QString kStartTooLarge = QStringLiteral(
    "Attenzione: l'inizio della numerazione porta al numero %1, più lungo dei 10 caratteri che l'archivio può "
    "registrare.\n\r\n\rIndicare un inizio della numerazione più piccolo.");

class ShownIsStored : public InvoiceWindowOnFixedDay {};

TEST_F(ShownIsStored, AHandEditedStartThatGivesANumberLongerThanItsFieldProposesNone)
{
    // Eleven digits, one more than the number field holds, so the start is already too large with
    // an empty archive.
    writeSettings("[Numerazione Fatture]\r\nInizio=99999999999\r\n");
    open();
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, kStartTooLarge.arg(QLatin1String("99999999999"))}}));
    // A refused number leaves the new invoice unstarted: the date stays empty along with the
    // number, so the form is not left half filled.
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(text("txtData"), QString());

    // Ten digits fit, as long as the stored invoices do not push the number past them.
    writeSettings("[Numerazione Fatture]\r\nInizio=9999999999\r\n");
    // The same window is still open, so this passes only if the start is read again from the
    // settings at each "Nuovo" rather than kept from the opening.
    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("9999999999"));
    QFile archive(archivePath());
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    // 21676 bytes are the length of one invoice record, so the archive now counts one invoice. The
    // next number is 9999999999 + 1 = 10000000000, which has eleven digits. Closing the file makes
    // the record visible to the window before the click.
    archive.write(QByteArray(21676, '\0'));
    archive.close();
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(boxes().back().second, kStartTooLarge.arg(QLatin1String("10000000000")));
}

TEST_F(ShownIsStored, TheNumberingWindowRefusesAStartLongerThanTheNumberField)
{
    writeSettings("[Numerazione Fatture]\r\nInizio=99999999999\r\n");
    TfrmNumerazioneXML numbering;
    // The choice of numbering is set before show(), because the start expected below has to come
    // from the matching section of the settings.
    numbering.memory()->setText(QStringLiteral("fatture"));
    numbering.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&numbering));
    // A start that is too long is still shown as it was found. The length is checked when
    // "Applica" is pressed, and a refusal keeps the window open with the setting untouched.
    EXPECT_EQ(numbering.start()->text(), QStringLiteral("99999999999"));
    platform.dialogs.answer(Answer::Ok);
    numbering.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, kStartTooLarge.arg(QLatin1String("99999999999"))}}));
    EXPECT_TRUE(numbering.isVisible());
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("99999999999")); // as the hand left it

    numbering.start()->setText(QStringLiteral("9999999999"));
    // No answer is prepared for this click, since a start of ten digits is accepted without a box
    // and the window closes.
    numbering.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    EXPECT_FALSE(numbering.isVisible());
    EXPECT_EQ(setting("Numerazione Fatture", "Inizio"), QStringLiteral("9999999999"));
}

TEST_F(ShownIsStored, AShareCapitalTooLongForItsFieldIsShownInDigitsAndRefusedAtTheSave)
{
    open();
    click(QStringLiteral("cmdNuovo"));
    setText("txtDenominazioneDitta", "Rossi Srl");
    setText("txtDenominazioneCliente", "Bianchi Spa");
    setText("txtQuant01", "2");
    setText("txtDescBene01", "Consulenza");
    setText("txtPrezzoUni01", "100");
    clickTab(QStringLiteral("01"));
    LineEdit* capital = control<LineEdit>(QStringLiteral("txtCapitaleSociale"));
    capital->setText(QStringLiteral("1234567890123456"));
    // The field takes the focus and then loses it to another tab, as when a user types the capital
    // and moves on. The save is therefore pressed from tab 03, with the field out of sight.
    capital->setFocus(Qt::OtherFocusReason);
    clickTab(QStringLiteral("03"));
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    // Sixteen digits and the two decimals make 19 characters, against the 15 that can be kept.
    EXPECT_EQ(text("txtCapitaleSociale"), QStringLiteral("1234567890123456,00")); // no exponent form
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning,
                               QStringLiteral("Attenzione: il valore indicato per il campo \"Capitale sociale\" è troppo "
                                              "grande per essere registrato.\n\r\n\rIndicare un valore più piccolo.")}}));
    // The refusal has to lead back to the cause: section 01 is shown again in place of 03 and the
    // focus returns to the field.
    EXPECT_EQ(focused(), QStringLiteral("txtCapitaleSociale"));
    EXPECT_TRUE(control(QStringLiteral("panSezione01"))->isVisible());
    // QFile::size() gives 0 for a missing file as well as for an empty one, so this holds whether
    // or not the archive has been created.
    EXPECT_EQ(QFile(archivePath()).size(), 0); // nothing written
    EXPECT_EQ(text("lblPosizione"), QString());

    // Fifteen characters are kept as shown.
    capital->setText(QStringLiteral("123456789012,50"));
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
}

// The issuer's e-mail keeps 120 characters in the record. Typed, it stops there; written longer by
// the program (the settings hold no width), "Salva" refuses it, naming it, and writes nothing.
TEST_F(ShownIsStored, AnIssuerEmailLongerThanItsFieldIsNeitherTypedNorStored)
{
    // 111 letters and a domain part of 31 characters make 142, the count the warning must quote.
    // The first 120 end at "@posta-ce", so the cut falls inside the domain.
    const QString email = QString(111, u'a') + QStringLiteral("@posta-certificata.rossi-srl.it");
    ASSERT_EQ(email.size(), 142);
    open();
    click(QStringLiteral("cmdNuovo"));
    fillMandatory();
    clickTab(QStringLiteral("01"));
    typeInto(QStringLiteral("txtEmailDitta"), email);
    EXPECT_EQ(text("txtEmailDitta"), email.left(120));

    window->header(QStringLiteral("txtEmailDitta"))->setText(email);
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, QStringLiteral("Attenzione: il campo \"Email\" può contenere al massimo "
                                                             "120 caratteri, il testo indicato ne ha 142.\n\r\n\r"
                                                             "Accorciare il testo prima di salvare.")}}));
    EXPECT_EQ(focused(), QStringLiteral("txtEmailDitta"));
    EXPECT_EQ(QFile(archivePath()).size(), 0); // nothing written
    EXPECT_EQ(text("lblPosizione"), QString());
    EXPECT_EQ(text("txtEmailDitta"), email);

    // What fits is stored whole.
    window->header(QStringLiteral("txtEmailDitta"))->setText(email.left(120));
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    const FieldSpec& field = InvoiceRecord::Layout().field(QStringLiteral("EmailDitta"));
    // The bytes of the first record are compared at the offset given by the layout, in Latin-1 as
    // the archive keeps them. This shows that the 120 characters reached the file and not just the
    // window.
    EXPECT_EQ(tavorin::testing::StoredText(archive(), 21676, 0, field.offset), email.left(120).toLatin1());
}

} // namespace

TEST_F(ShownIsStored, AnIbanPastedWithItsBlanksAndLineBreakIsStoredWithout)
{
    open();
    click(QStringLiteral("cmdNuovo"));
    fillMandatory();
    clickTab(QStringLiteral("06"));
    LineEdit* iban = control<LineEdit>(QStringLiteral("txtIBAN"));
    iban->setFocus();
    // The clipboard holds 35 characters: the 27 of the IBAN, six blanks and a line end of two.
    // Only the 27 may remain in the field.
    QApplication::clipboard()->setText(QStringLiteral("IT60 X054 2811 1010 0000 0123 456\r\n"));
    QTest::keyClick(iban, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(iban->text(), QStringLiteral("IT60X0542811101000000123456"));

    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    // The offset is written out here instead of being asked of the layout, so a change that moves
    // the IBAN within the record makes this test fail.
    EXPECT_EQ(tavorin::testing::StoredText(archive(), 21676, 0, 2327), QByteArray("IT60X0542811101000000123456"));
}
