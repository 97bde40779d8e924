/*
 * Checks that issuer data and the invoice numbering start pass correctly between an ini file and
 * the texts of a form. A test lays the file with write(), reads it through an IniFile on the same
 * path, then compares form texts or, after a save, the exact bytes of the file. Reading and saving
 * share one table, IssuerSettings() or the one NumberingStartSettings() builds, which ties ini
 * keys to form controls. A save also takes the texts as they were when opened, so that unchanged
 * values stay out of the file.
 */
#include "core/invoice/InvoiceSettings.h"

#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/app/SettingsOnScreen.h"
#include "core/storage/SettingsValues.h"
#include "support/core/SettingsFileFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;

using tavorin::testing::SettingsFile;

// --- Issuer data

TEST_F(SettingsFile, IssuerDataFillItsFieldsAndTheCompanyNameChoice)
{
    write("[Ditta Emittente]\r\nDenominazione Ditta=Rossi & Figli Srl\r\nCognome Titolare=Rossi\r\n"
          "Partita Iva=01234567890\r\nEmail Preferenziale=info@rossi.it\r\nCapitale Sociale=10000,00\r\n"
          "Stato Liquidazione=LN - Non in liquidazione\r\nInserimento Xml=Affermativo\r\n");
    IniFile ini(path());
    FormTexts form;
    ReadSettingsValues(ini, IssuerSettings(), form, nullptr);
    EXPECT_EQ(form.get("txtDenominazioneDitta"), QStringLiteral("Rossi & Figli Srl"));
    EXPECT_EQ(form.get("txtCognomeDitta"), QStringLiteral("Rossi"));
    EXPECT_EQ(form.get("txtIdCodiceDitta"), QStringLiteral("01234567890"));
    EXPECT_EQ(form.get("txtEmailDitta"), QStringLiteral("info@rossi.it"));
    EXPECT_EQ(form.get("txtCapitaleSociale"), QStringLiteral("10000,00"));
    EXPECT_EQ(form.get("txtStatoLiquidazioneDitta"), QStringLiteral("LN - Non in liquidazione"));
    // The file has no key for this control, yet reading still sets it, to an empty text.
    // contains() tells that apart from a control never set, for which an empty text alone would
    // prove nothing.
    EXPECT_EQ(form.get("txtNomeDitta"), QString());
    EXPECT_TRUE(form.contains("txtNomeDitta"));
    EXPECT_TRUE(form.checked("optDenominazioneDitta"));
    EXPECT_FALSE(form.checked("optCognomeDitta"));
}

// The first of the pair is the text after the equals sign, or null for no file; the second is
// whether the company name option ends up chosen. The surname option must be its opposite.
class IssuerChoice : public SettingsFile, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(IssuerChoice, OnlyAffermativoAsWrittenChoosesTheCompanyName)
{
    // Null skips the write, so the ini is read from a path with no file, while "" writes the key
    // with nothing after it. Both choose the surname.
    if (GetParam().first)
        write(QByteArray("[Ditta Emittente]\r\nInserimento Xml=") + GetParam().first + "\r\n");
    IniFile ini(path());
    FormTexts form;
    ReadSettingsValues(ini, IssuerSettings(), form, nullptr);
    EXPECT_EQ(form.checked("optDenominazioneDitta"), GetParam().second);
    EXPECT_EQ(form.checked("optCognomeDitta"), !GetParam().second);
}

// Blanks around the value are ignored but its case is not: "  Affermativo  " chooses the company
// name, "affermativo" does not.
INSTANTIATE_TEST_SUITE_P(Values, IssuerChoice, ::testing::Values(
    std::pair<const char*, bool>{"Affermativo", true},
    std::pair<const char*, bool>{"  Affermativo  ", true},
    std::pair<const char*, bool>{"affermativo", false},
    std::pair<const char*, bool>{"Negativo", false},
    std::pair<const char*, bool>{"", false},
    std::pair<const char*, bool>{nullptr, false})); // no file at all

TEST_F(SettingsFile, ClosingWritesTheIssuerKeysChangedTrimmedUnderTheirOwnNames)
{
    // The baseline holds each issuer control empty and the company name chosen. Only three texts
    // and the option pair change below, hence the four keys expected in the file.
    FormTexts opened;
    for (const IssuerKey& k : IssuerKeys())
        opened.set(QString::fromUtf16(k.control), QString());
    opened.setChecked("optDenominazioneDitta", true);
    opened.setChecked("optCognomeDitta", false);
    FormTexts form = opened;
    form.set("txtDenominazioneDitta", QStringLiteral("  Caffè Rossi  "));
    form.set("txtRegimeFiscaleDitta", QStringLiteral("RF01 - Regime Ordinario"));
    form.set("txtCapDitta", QStringLiteral("47121"));
    form.setChecked("optDenominazioneDitta", false);
    form.setChecked("optCognomeDitta", true);
    IniFile ini(path());
    ASSERT_TRUE(WriteChangedSettings(ini, {.table = IssuerSettings(), .baseline = {.opened = opened}, .shown = form}));
    // The two options share one key, Inserimento Xml. The accented letter is stored as the single
    // byte E8, not as UTF-8, and the blanks around the name are gone.
    EXPECT_EQ(contents(), QByteArray("[Ditta Emittente]\r\n"
                                     "Denominazione Ditta=Caff\xE8 Rossi\r\n"
                                     "Regime Fiscale=RF01 - Regime Ordinario\r\n"
                                     "Cap Sede=47121\r\n"
                                     "Inserimento Xml=Negativo\r\n"));
}

// A value as long as its field takes is shown; a longer one is told and not shown, so that no save
// would store it cut.
TEST_F(SettingsFile, AnIssuerValueLongerThanItsStoredFieldIsToldAndNotShown)
{
    write("[Ditta Emittente]\r\nDenominazione Ditta=" + QByteArray(315, 'R') + "\r\nComune Sede=" + QByteArray(60, 'C')
          + "\r\nCap Sede=471210\r\n");
    IniFile ini(path());
    FormTexts form;
    std::vector<SettingProblem> problems;
    ReadSettingsValues(ini, IssuerSettings(), form, &problems);
    EXPECT_EQ(form.get("txtDenominazioneDitta"), QString());
    EXPECT_EQ(form.get("txtComuneDitta"), QString(60, QLatin1Char('C')));
    EXPECT_EQ(form.get("txtCapDitta"), QString());
    // The 60 letters of Comune Sede fit and add no problem. The size is asserted because the lines
    // below index the vector.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].key, QStringLiteral("Denominazione Ditta"));
    // The reason names the limit, 80, not the 315 characters found.
    EXPECT_EQ(problems[0].reason, TooLongReason(80));
    EXPECT_EQ(problems[1].key, QStringLiteral("Cap Sede"));
    EXPECT_EQ(problems[1].reason, TooLongReason(5));
}

TEST_F(SettingsFile, IssuerDataSurviveAWriteAndAReadAndLeaveOtherSectionsAlone)
{
    write("[Aliquote IVA]\r\nAliquota 1=4,00\r\n");
    FormTexts form;
    int index = 0;
    // Numbered values, v1, v2 and so on, differ from one another, so a value that comes back in
    // the wrong control breaks the comparison.
    for (const IssuerKey& k : IssuerKeys()) // each value as long as its field takes at least
        form.set(QString::fromUtf16(k.control), QStringLiteral("v%1").arg(++index));
    form.set("txtEmailDitta", QString(200, QLatin1Char('e')));
    form.setChecked("optDenominazioneDitta", true);
    IniFile ini(path());
    // No baseline is given here, so the values are all written instead of only those changed since
    // opening.
    ASSERT_TRUE(WriteChangedSettings(ini, {.table = IssuerSettings(), .shown = form}));
    FormTexts back;
    ReadSettingsValues(ini, IssuerSettings(), back, nullptr);
    FormTexts expected = form;
    // The form set only one option, but reading sets both, so the expected texts need the other
    // one before they can be equal.
    expected.setChecked("optCognomeDitta", false);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(ini.read("Aliquote IVA", "Aliquota 1"), QStringLiteral("4,00"));
}

// --- Numbering start

class StartExit : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(StartExit, GivesAWholeNumberOrOne)
{
    // A refused text gives no value; the placeholder keeps that distinct from any number returned.
    EXPECT_EQ(NumberingStartFieldExit(QString::fromLatin1(GetParam().first)).value_or(QStringLiteral("(refused)")),
              QString::fromLatin1(GetParam().second));
}

// Leading zeros go, but "00000" stays 0 and does not fall back to 1 as blank text does. The comma
// is a decimal sign: "1,5" is rounded to 2.
INSTANTIATE_TEST_SUITE_P(Texts, StartExit, ::testing::Values(
    std::pair{"1", "1"}, std::pair{"007", "7"}, std::pair{"00012", "12"}, std::pair{"00000", "0"},
    std::pair{"", "1"}, std::pair{"  ", "1"}, std::pair{"abc", "(refused)"}, std::pair{"1,5", "2"},
    std::pair{"99999", "99999"}));

TEST_F(SettingsFile, NumberingStartIsReadAndStoredOnlyForTheInvoiceTag)
{
    write("[Numerazione Fatture]\r\nInizio=120\r\n");
    IniFile ini(path());
    EXPECT_EQ(NumberingStartToShow(InvoiceNumberingStart(), ini, "fatture"), QStringLiteral("120"));
    EXPECT_EQ(NumberingStartToShow(InvoiceNumberingStart(), ini, " fatture "), QStringLiteral("120"));
    // The tag is trimmed but compared with its case, so "Fatture" gets the default 1 although the
    // file holds 120.
    EXPECT_EQ(NumberingStartToShow(InvoiceNumberingStart(), ini, "Fatture"), QStringLiteral("1"));
    EXPECT_EQ(NumberingStartToShow(InvoiceNumberingStart(), ini, "ddt"), QStringLiteral("1"));

    const SettingsTable table = NumberingStartSettings(InvoiceNumberingStart());
    FormTexts shown;
    shown.set(table.keys.front().control, QStringLiteral("120"));
    SettingsOnScreen opened;
    // Records 120 as the value on screen at opening, against which the stores below are made.
    opened.open(table, ini, shown);
    const QByteArray before = contents();
    // Another tag is no failure: the call returns true and leaves the file as it was.
    ASSERT_TRUE(StoreNumberingStart(InvoiceNumberingStart(), ini, "ddt", opened, "7"));
    EXPECT_EQ(contents(), before);
    ASSERT_TRUE(StoreNumberingStart(InvoiceNumberingStart(), ini, "fatture", opened, " 7 "));
    EXPECT_EQ(contents(), QByteArray("[Numerazione Fatture]\r\nInizio=7\r\n"));
}

TEST_F(SettingsFile, ABlankNumberingStartShowsOne)
{
    IniFile missing(path());
    EXPECT_EQ(NumberingStartToShow(InvoiceNumberingStart(), missing, "fatture"), QStringLiteral("1"));
    write("[Numerazione Fatture]\r\nInizio=\r\n");
    // A new IniFile is made after the write, so the result does not depend on whether the first
    // one would notice the file.
    IniFile ini(path());
    EXPECT_EQ(NumberingStartToShow(InvoiceNumberingStart(), ini, "fatture"), QStringLiteral("1"));
}
