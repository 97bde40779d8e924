// One number to one transport document a year: a new document whose number a stored one of the
// same year holds is refused, and the next free number offered.
#include "DdtWindowTest.h"

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

constexpr int kRecord = 20610;

const QString kQuestion = QStringLiteral("Attenzione: in archivio è già presente il DDT numero 7 del 05/03/2024.\n\r\n\r"
                                         "Salvare il DDT corrente con il numero 8?");

TEST_F(DdtWindow, ANewDocumentWithAStoredNumberOfItsYearIsRefusedAndTheNextNumberOffered)
{
    writeFile(QStringLiteral("Impostazioni.ini"), "[Numerazione DDT]\r\nInizio=7\r\n");
    open();
    click("cmdNuovo");
    fillMandatory();
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    ASSERT_EQ(archive().size(), kRecord);

    click("cmdNuovo");
    fillMandatory();
    setText("txtNumero", QStringLiteral("7")); // the clerk types a number already given this year
    platform.dialogs.answer(Answer::No);
    click("cmdSalva");
    EXPECT_EQ(archive().size(), kRecord);
    EXPECT_EQ(text("txtNumero"), QStringLiteral("7"));
    EXPECT_EQ(text("lblPosizione"), QString());

    platform.dialogs.answer(Answer::Yes);
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(archive().size(), 2 * kRecord);
    EXPECT_EQ(text("txtNumero"), QStringLiteral("8"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    const auto& shown = platform.dialogs.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].kind, Kind::Confirmation);
    EXPECT_EQ(shown[1].text, kQuestion);
    EXPECT_EQ(shown[2].text, kQuestion);
    EXPECT_EQ(shown[3].text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

// A number typed ahead of the one proposed is never proposed again: "Nuovo" and the save's question
// take the first number upward, from the one the start and the count give, that no stored document
// of the year holds.
TEST_F(DdtWindow, ANumberTypedAheadIsPassedOverByNuovoAndByTheQuestion)
{
    writeFile(QStringLiteral("Impostazioni.ini"), "[Numerazione DDT]\r\nInizio=7\r\n");
    open();
    const auto store = [&](const char* typed) {
        click("cmdNuovo");
        const QString proposed = text("txtNumero");
        fillMandatory();
        if (typed)
            setText("txtNumero", QLatin1String(typed));
        platform.dialogs.answer(Answer::Ok);
        click("cmdSalva");
        return proposed;
    };
    EXPECT_EQ(store(nullptr), QStringLiteral("7"));
    EXPECT_EQ(store("9"), QStringLiteral("8")); // typed over the 8 proposed
    EXPECT_EQ(store(nullptr), QStringLiteral("10"));
    EXPECT_EQ(store("20"), QStringLiteral("11"));
    ASSERT_EQ(archive().size(), 4 * kRecord);
    for (const auto& shown : platform.dialogs.shown())
        EXPECT_EQ(shown.text, QStringLiteral("La scheda corrente è stata inserita in archivio."));

    click("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("11"));
    fillMandatory();
    setText("txtNumero", QStringLiteral("9"));
    platform.dialogs = {};
    platform.dialogs.answer(Answer::No);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QStringLiteral("Attenzione: in archivio è già presente il DDT numero 9 del %1.\n\r\n\r"
                             "Salvare il DDT corrente con il numero 11?")
                  .arg(text("txtData")));
    EXPECT_EQ(archive().size(), 4 * kRecord);
}

// An amount completed by its exit rule past its field would be stored cut: the save refuses it.
TEST_F(DdtWindow, AnAmountLongerThanItsFieldIsRefusedAtTheSave)
{
    open();
    click("cmdNuovo");
    fillMandatory();
    setText("txtAcconto", QStringLiteral("123456789012345,00"));
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QStringLiteral("Attenzione: il valore indicato per il campo \"Acconto\" è troppo grande per essere "
                             "registrato.\n\r\n\rIndicare un valore più piccolo."));
    EXPECT_EQ(focused(), QStringLiteral("txtAcconto"));
    EXPECT_TRUE(archive().isEmpty());
}

} // namespace
