// A transport document's "Salva" stores every text as the window shows it, or nothing: a text the
// program put into a field beyond the field's width, or one with a character Windows-1252 lacks,
// is told naming the field, and the archive stays byte for byte as it was.
#include "DdtWindowTest.h"

#include "support/core/CaseNames.h"
#include "support/ui/TextsKept.h"

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

class DdtTextsKept : public DdtWindow, public ::testing::WithParamInterface<NotKept> {};

TEST_P(DdtTextsKept, OrTheSaveIsRefusedNamingTheFieldAndNothingIsWritten)
{
    const NotKept& c = GetParam();
    open();
    click("cmdNuovo");
    fillMandatory();
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    const QByteArray stored = archive();
    ASSERT_FALSE(stored.isEmpty());

    // The window shows the stored document first, then a new one.
    for (const bool overStored : {true, false}) {
        SCOPED_TRACE(overStored ? "over the stored document" : "a new document");
        if (!overStored) {
            click("cmdNuovo");
            fillMandatory();
        }
        platform.dialogs = {};
        setText(QLatin1String(c.control), c.shown); // written by code: no typing bound stops it
        platform.dialogs.answer(Answer::Ok);
        click("cmdSalva");
        ASSERT_EQ(platform.dialogs.shown().size(), 1u);
        EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
        EXPECT_EQ(platform.dialogs.shown()[0].text, c.told);
        EXPECT_EQ(text(QLatin1String(c.control)), c.shown);
        EXPECT_EQ(archive(), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DdtTextsKept,
    ::testing::Values(
        NotKept{"TheSellerOneCharacterPastItsWidth", "txtVenditore", QString(121, u'V'), TooLong("Venditore", 120, 121)},
        NotKept{"TheReasonPastItsWidth", "txtCausale", QStringLiteral("Vendita ") + QString(250, u'x'),
                TooLong("Causale del trasporto", 250, 258)},
        NotKept{"ASurnameWithALetterOutsideTheCodePage", "txtCognome", QStringLiteral("Łukasiewicz"),
                NotInCodePage("Cognome", QStringLiteral("Ł"))},
        NotKept{"AReasonWithAHanCharacter", "txtCausale", QStringLiteral("Campione 中"),
                NotInCodePage("Causale del trasporto", QStringLiteral("中"))}),
    CaseName());

} // namespace
