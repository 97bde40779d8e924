// An invoice's "Salva" stores every text as the window shows it, or nothing: a text the program put
// into a field beyond the field's width, or one with a character Windows-1252 lacks, is told naming
// the field, and the archive stays byte for byte as it was.
#include "InvoiceWindowTestSupport.h"

#include "support/core/CaseNames.h"
#include "support/ui/TextsKept.h"

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

class InvoiceTextsKept : public InvoiceOnScreenTest, public ::testing::WithParamInterface<NotKept> {};

TEST_P(InvoiceTextsKept, OrTheSaveIsRefusedNamingTheFieldAndNothingIsWritten)
{
    const NotKept& c = GetParam();
    press("cmdNuovo");
    fillMandatory();
    press("cmdSalva", Answer::Ok);
    const QByteArray stored = archive();
    ASSERT_FALSE(stored.isEmpty());

    // The window shows the stored invoice first, then a new one.
    for (const bool overStored : {true, false}) {
        SCOPED_TRACE(overStored ? "over the stored invoice" : "a new invoice");
        if (!overStored) {
            press("cmdNuovo");
            fillMandatory();
        }
        platform.dialogs = {};
        setText(QLatin1String(c.control), c.shown); // written by code: no typing bound stops it
        press("cmdSalva", Answer::Ok);
        ASSERT_EQ(platform.dialogs.shown().size(), 1u);
        EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
        EXPECT_EQ(platform.dialogs.shown()[0].text, c.told);
        EXPECT_EQ(text(QLatin1String(c.control)), c.shown);
        EXPECT_EQ(archive(), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InvoiceTextsKept,
    ::testing::Values(
        // An issuer e-mail the settings hold longer than the record keeps.
        NotKept{"AnEmailPastItsWidth", "txtEmailDitta", QString(118, u'a') + QStringLiteral("@dominio.it"),
                TooLong("Email", 120, 129)},
        NotKept{"ACustomerNameOneCharacterPastItsWidth", "txtDenominazioneCliente", QString(81, u'B'),
                TooLong("Denominazione Ditta cliente", 80, 81)},
        NotKept{"ATownWithALetterOutsideTheCodePage", "txtComuneCliente", QStringLiteral("Łódź"),
                NotInCodePage("Comune", QStringLiteral("Ł"))},
        NotKept{"AReasonWithAHanCharacter", "txtCausale", QStringLiteral("Fornitura 中"),
                NotInCodePage("Causale fattura", QStringLiteral("中"))}),
    CaseName());

} // namespace
