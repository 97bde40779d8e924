// The settings values a window keeps, through their table of keys: read with their checks, and
// written only where the clerk changed them, over the file as it is at the write.
#include "core/common/SettingsValues.h"

#include "core/common/Text.h"
#include "core/common/FormTexts.h"
#include "core/common/IniFile.h"
#include "core/common/NumberingStart.h"
#include "core/common/VatRates.h"
#include "support/core/SettingsFileFixture.h"

#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::SettingsFile;

namespace {

const SettingsTable& Table()
{
    static const SettingsTable table{QStringLiteral("Dati"),
                                     {{QStringLiteral("Nome"), QStringLiteral("txtNome"), 10, {}, {}, {}},
                                      {QStringLiteral("Via"), QStringLiteral("txtVia"), 0, {}, {}, {}},
                                      {QStringLiteral("Scelta"), QStringLiteral("optSi"), 0, QStringLiteral("Si"),
                                       QStringLiteral("No"), QStringLiteral("optNo")}}};
    return table;
}

FormTexts Form(const char* name, const char* street, bool yes)
{
    FormTexts form;
    form.set(QStringLiteral("txtNome"), QString::fromUtf8(name));
    form.set(QStringLiteral("txtVia"), QString::fromUtf8(street));
    form.setChecked(QStringLiteral("optSi"), yes);
    form.setChecked(QStringLiteral("optNo"), !yes);
    return form;
}

struct ChangedCase {
    const char* name;
    FormTexts shown;
    const FormTexts* stored; // what a loaded stored document put on screen
    const char* file;        // the file after the write
};

const FormTexts kStored = Form("Vecchio", "Via Antica", false);

} // namespace

class ChangedSettings : public SettingsFile, public ::testing::WithParamInterface<ChangedCase> {};

// The window opened on "Rossi", "Via Roma", "Si"; meanwhile another workstation wrote "Via Po"
// and a key of its own.
TEST_P(ChangedSettings, OnlyWhatTheClerkChangedIsWrittenOverTheFileAsItIsNow)
{
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n");
    IniFile opening(path());
    FormTexts opened;
    ReadSettingsValues(opening, Table(), opened, nullptr);
    ASSERT_EQ(opened, Form("Rossi", "Via Roma", true));
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n");
    IniFile closing(path());
    ASSERT_TRUE(WriteChangedSettings(closing, Table(), opened, GetParam().shown, GetParam().stored));
    EXPECT_EQ(contents(), QByteArray(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Closes, ChangedSettings,
    ::testing::Values(
        ChangedCase{"Untouched", Form("Rossi", "Via Roma", true), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"OnlyBlanksAdded", Form(" Rossi ", "Via Roma  ", true), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"NameChanged", Form("  Bianchi ", "Via Roma", true), nullptr,
                    "[Dati]\r\nNome=Bianchi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"ChoiceChanged", Form("Rossi", "Via Roma", false), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=No\r\nAltro=1\r\n"},
        ChangedCase{"StreetChangedBack", Form("Rossi", "Via Verdi", true), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Verdi\r\nScelta=Si\r\nAltro=1\r\n"},
        // A stored document's values left as it put them are not the clerk's.
        ChangedCase{"AsAStoredDocumentPutThem", kStored, &kStored,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"OneChangedAfterAStoredDocument", Form("Vecchio", "Via Nuova", false), &kStored,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Nuova\r\nScelta=Si\r\nAltro=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new document starts from the settings as the file holds them now ("Bianchi", "Via Po", "Si"),
// whatever document was on screen before; only a value the clerk changed since the window opened
// on "Rossi", "Via Roma", "Si" stays.
namespace {
struct NewDocumentCase {
    const char* name;
    FormTexts shown;
    const FormTexts* stored; // what a loaded stored document put on screen
    FormTexts expected;
};
} // namespace

class NewDocumentSettings : public ::testing::TestWithParam<NewDocumentCase> {};

TEST_P(NewDocumentSettings, TakeTheFileAsItIsNowAndKeepOnlyTheClerksChanges)
{
    const FormTexts opened = Form("Rossi", "Via Roma", true);
    const FormTexts now = Form("Bianchi", "Via Po", true);
    EXPECT_EQ(SettingsForNewDocument(Table(), now, opened, GetParam().shown, GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    News, NewDocumentSettings,
    ::testing::Values(
        NewDocumentCase{"Untouched", Form("Rossi", "Via Roma", true), nullptr, Form("Bianchi", "Via Po", true)},
        NewDocumentCase{"AStoredDocumentAsItPutThem", kStored, &kStored, Form("Bianchi", "Via Po", true)},
        NewDocumentCase{"AStoredDocumentWithTheOpeningsValues", Form("Rossi", "Via Roma", true), &kStored,
                        Form("Bianchi", "Via Po", true)},
        NewDocumentCase{"TheClerksStreet", Form("Rossi", " Via Verdi", true), nullptr,
                        Form("Bianchi", " Via Verdi", true)},
        NewDocumentCase{"TheClerksStreetOverAStoredDocument", Form("Vecchio", "Via Verdi", false), &kStored,
                        Form("Bianchi", "Via Verdi", true)},
        NewDocumentCase{"TheClerksChoice", Form("Rossi", "Via Roma", false), nullptr, Form("Bianchi", "Via Po", false)}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that could not be read at the opening showed nothing: only what the clerk typed is written.
TEST_F(SettingsFile, AfterAnOpeningWithNothingReadOnlyTheTypedValuesAreWritten)
{
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n");
    FormTexts nothing = Form("", "", false);
    FormTexts typed = Form("", "Via Nuova", false);
    IniFile ini(path());
    ASSERT_TRUE(WriteChangedSettings(ini, Table(), nothing, nothing));
    EXPECT_EQ(contents(), QByteArray("[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n"));
    ASSERT_TRUE(WriteChangedSettings(ini, Table(), nothing, typed));
    EXPECT_EQ(contents(), QByteArray("[Dati]\r\nNome=Rossi\r\nVia=Via Nuova\r\nScelta=Si\r\n"));
}

TEST_F(SettingsFile, ATextLongerThanItsFieldIsToldAndNotShown)
{
    write("[Dati]\r\nNome=12345678901\r\nVia=" + QByteArray(315, 'v') + "\r\n");
    IniFile ini(path());
    FormTexts form;
    std::vector<SettingProblem> problems;
    ReadSettingsValues(ini, Table(), form, &problems);
    EXPECT_EQ(form.get(QStringLiteral("txtNome")), QString());
    EXPECT_EQ(form.get(QStringLiteral("txtVia")), QString(315, QLatin1Char('v'))); // no limit
    EXPECT_EQ(problems, (std::vector<SettingProblem>{{QStringLiteral("Nome"), QStringLiteral("12345678901"),
                                                      TooLongReason(10)}}));
    const QString message = SettingProblemsMessage(path(), problems);
    EXPECT_TRUE(message.contains(path()));
    EXPECT_TRUE(message.contains(QStringLiteral("\"Nome\"")));
}

// Every section a window keeps is one the program knows: a file holding only it is never a stranger.
TEST_F(SettingsFile, EverySectionTheWindowsKeepIsKnown)
{
    const char* sections[] = {"Ditta Emittente", "Aliquote IVA", "Numerazione Fatture", "Dati Venditore",
                              "Numerazione DDT"};
    for (const char* section : sections) {
        write(QByteArray("[") + section + "]\r\nx=1\r\n");
        EXPECT_FALSE(ForeignSettingsFile(IniFile(path()))) << section;
    }
    write("[Altro]\r\nx=1\r\n");
    EXPECT_TRUE(ForeignSettingsFile(IniFile(path())));
}

struct RateCase {
    const char* stored;
    bool usable;
};

class StoredRate : public SettingsFile, public ::testing::WithParamInterface<RateCase> {};

// A rate that is no number from 0 to 100 is told and not offered; it never becomes its default.
TEST_P(StoredRate, IsUsedOnlyAsANumberFromZeroToAHundred)
{
    write(QByteArray("[Aliquote IVA]\r\nAliquota 1=4,00\r\nAliquota 2=") + GetParam().stored + "\r\n");
    IniFile ini(path());
    std::vector<SettingProblem> problems;
    const VatRates rates = ReadConfiguredVatRates(ini, &problems);
    EXPECT_EQ(rates[0], QStringLiteral("4,00"));
    EXPECT_EQ(rates[2], QStringLiteral("5,00"));
    if (GetParam().usable) {
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(rates[1], VatRateOrDefault(Trim(QString::fromLatin1(GetParam().stored)), 1));
    } else {
        EXPECT_EQ(rates[1], QString());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].key, QStringLiteral("Aliquota 2"));
        EXPECT_EQ(problems[0].value, QString::fromLatin1(GetParam().stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, StoredRate,
                         ::testing::Values(RateCase{"abc", false}, RateCase{"-5", false}, RateCase{"100,01", false},
                                           RateCase{"22.00", false}, RateCase{"1E3", false}, RateCase{"", true},
                                           RateCase{"0", true}, RateCase{"0,00", true}, RateCase{"100", true},
                                           RateCase{" 4,5 ", true}));

TEST_F(SettingsFile, OnlyTheRatesChangedAreWritten)
{
    write("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=4,00\r\nAliquota 3=5,00\r\n");
    IniFile ini(path());
    ASSERT_TRUE(WriteChangedVatRates(ini, {"22,00", "10,00", "5,00"}, {"22,00", "10,00", "4,00"}));
    EXPECT_EQ(contents(), QByteArray("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=4,00\r\nAliquota 3=4,00\r\n"));
}

TEST(NumberingStartValue, OnlyABlankOrAWholeNumberIsUsable)
{
    EXPECT_TRUE(NumberingStartUsable(QString()));
    EXPECT_TRUE(NumberingStartUsable(QStringLiteral(" 120 ")));
    EXPECT_FALSE(NumberingStartUsable(QStringLiteral("abc")));
    EXPECT_FALSE(NumberingStartUsable(QStringLiteral("4,5")));
    EXPECT_FALSE(NumberingStartUsable(QStringLiteral("1E3")));
}
