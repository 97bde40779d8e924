// The VAT rates of the settings file: their defaults, what is stored and the rule of a rate field.
#include "core/app/VatRates.h"

#include "core/storage/IniFile.h"
#include "support/core/SettingsFileFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace tavorin;

using tavorin::testing::SettingsFile;

struct StoredRatesCase {
    const char* file;
    VatRates configured;
};

class ConfiguredRates : public SettingsFile, public ::testing::WithParamInterface<StoredRatesCase> {};

TEST_P(ConfiguredRates, BlankOrZeroStandsForTheDefaultOfItsPlace)
{
    if (GetParam().file)
        write(GetParam().file);
    IniFile ini(path());
    EXPECT_EQ(ReadConfiguredVatRates(ini), GetParam().configured);
}

INSTANTIATE_TEST_SUITE_P(Files, ConfiguredRates, ::testing::Values(
    StoredRatesCase{nullptr, {"22,00", "10,00", "5,00"}},
    StoredRatesCase{"[Aliquote IVA]\r\nAliquota 1=0,00\r\nAliquota 2=4,00\r\nAliquota 3=\r\n", {"22,00", "4,00", "5,00"}},
    StoredRatesCase{"[aliquote iva]\r\naliquota 3=  0,00 \r\naliquota 1=21,00\r\n", {"21,00", "10,00", "5,00"}},
    StoredRatesCase{"[Aliquote IVA]\r\nAliquota 1=0\r\nAliquota 2=0,0\r\n", {"0", "0,0", "5,00"}}));

struct StoreCase {
    VatRates typed;
    std::vector<int> equal;  // the positions of the equal rates; none: the rates are stored
    VatRates stored;         // when none are equal
    // What the window showed at its opening: a blank where the file's rate could not be read or used.
    VatRates opened = {"22,00", "10,00", "5,00"};
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << "typed {" << c.typed[0].toStdString() << "|" << c.typed[1].toStdString() << "|"
        << c.typed[2].toStdString() << "} opened {" << c.opened[0].toStdString() << "|"
        << c.opened[1].toStdString() << "|" << c.opened[2].toStdString() << "}";
}

class RatesToStore : public ::testing::TestWithParam<StoreCase> {};

// Two equal rates are refused whole, no default put in their place: the clerk is told which.
TEST_P(RatesToStore, TwoEqualRatesAreRefusedAndNamedTheOthersStoredTrimmed)
{
    const StoreCase& c = GetParam();
    EXPECT_EQ(EqualVatRates(c.typed, c.opened), c.equal);
    const std::optional<VatRates> stored = VatRatesToStore(c.typed, c.opened);
    if (c.equal.empty()) {
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
    } else {
        EXPECT_FALSE(stored.has_value());
    }
}

const VatRates kNothingRead = {"", "", ""};
const VatRates kNone = {};

INSTANTIATE_TEST_SUITE_P(Typed, RatesToStore, ::testing::Values(
    StoreCase{{"22,00", "10,00", "4,00"}, {}, {"22,00", "10,00", "4,00"}},
    StoreCase{{" 21,00", "10,00 ", "4,00"}, {}, {"21,00", "10,00", "4,00"}},
    StoreCase{{"22,00", "22,00", "4,00"}, {0, 1}, kNone},
    StoreCase{{"4,00", "10,00", "4,00"}, {0, 2}, kNone},
    StoreCase{{"21,00", " 4,00", "4,00 "}, {1, 2}, kNone},
    StoreCase{{"0,00", "0,00", "4,00"}, {0, 1}, kNone},
    StoreCase{{"4,00", "4,00", "4,00"}, {0, 1, 2}, kNone},
    // Equal as numbers but not as texts: kept.
    StoreCase{{"4,00", "4,0", "10,00"}, {}, {"4,00", "4,0", "10,00"}},
    // Emptied by the clerk where the window showed rates: two blanks are equal.
    StoreCase{{"", "", "4,00"}, {0, 1}, kNone},
    // The file could not be read at the opening: a rate the clerk left blank is not the clerk's,
    // takes no part and keeps its blank (nothing written there).
    StoreCase{{"7,00", "", ""}, {}, {"7,00", "", ""}, kNothingRead},
    StoreCase{{" 7,00", "", "0,00"}, {}, {"7,00", "", "0,00"}, kNothingRead},
    StoreCase{{"7,00", "7,00", ""}, {0, 1}, kNone, kNothingRead},
    StoreCase{{"", "", ""}, {}, {"", "", ""}, kNothingRead},
    // Neither side of a comparison counts a rate never shown and left blank.
    StoreCase{{"", "", "5,00"}, {}, {"", "", "5,00"}, {"", "10,00", "5,00"}},
    // One rate of the file was not of its kind: the two shown are still compared.
    StoreCase{{"5,00", "", "5,00"}, {0, 2}, kNone, {"22,00", "", "5,00"}},
    StoreCase{{"22,00", "", "5,00"}, {}, {"22,00", "", "5,00"}, {"22,00", "", "5,00"}}));

TEST(EqualRatesMessage, NamesTheRatesAndTheirValue)
{
    EXPECT_EQ(EqualVatRatesMessage({"22,00", " 22,00 ", "4,00"}, {0, 1}),
              QString::fromUtf8("Attenzione: le aliquote IVA n. 1 e 2 hanno lo stesso valore: 22,00 %.\n\r\n\r"
                                "Indicare aliquote diverse tra loro oppure premere Annulla per uscire senza salvare: "
                                "le impostazioni restano quelle di prima."));
    EXPECT_TRUE(EqualVatRatesMessage({"4,00", "4,00", "4,00"}, {0, 1, 2})
                    .startsWith(QStringLiteral("Attenzione: le aliquote IVA n. 1, 2 e 3 hanno lo stesso valore: 4,00 %.")));
    EXPECT_TRUE(EqualVatRatesMessage({"", "", "4,00"}, {0, 1})
                    .startsWith(QStringLiteral("Attenzione: le aliquote IVA n. 1 e 2 sono vuote.")));
}

TEST_F(SettingsFile, StoredRatesReplaceOnlyTheirKeys)
{
    write("[Numerazione Fatture]\r\nInizio=5\r\n[Aliquote IVA]\r\nAliquota 2=4,00\r\nAltro=x\r\n");
    IniFile ini(path());
    SettingsOnScreen opened; // as the window shows them: 22,00, 4,00, 5,00
    opened.open(VatRateSettings(), ini, VatRateTexts(ReadConfiguredVatRates(ini)));
    ASSERT_TRUE(WriteChangedVatRates(ini, opened, {"21,00", " 0,00 ", "4,00"}));
    EXPECT_EQ(contents(), QByteArray("[Numerazione Fatture]\r\nInizio=5\r\n[Aliquote IVA]\r\nAliquota 2=0,00\r\n"
                                     "Altro=x\r\nAliquota 1=21,00\r\nAliquota 3=4,00\r\n"));
    EXPECT_EQ(ReadConfiguredVatRates(ini), (VatRates{"21,00", "10,00", "4,00"}));
}

class RateExit : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(RateExit, GivesTwoDecimalsOrZeroOrRefuses)
{
    EXPECT_EQ(VatRateFieldExit(QString::fromLatin1(GetParam().first)).value_or(QStringLiteral("(refused)")),
              QString::fromLatin1(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Texts, RateExit, ::testing::Values(
    std::pair{"22", "22,00"}, std::pair{"4,5", "4,50"}, std::pair{",5", "0,50"}, std::pair{"10,", "10,00"},
    std::pair{"3,456", "3,46"}, std::pair{"", "0,00"}, std::pair{"   ", "0,00"}, std::pair{"1,2,3", "(refused)"},
    std::pair{"4.5", "(refused)"}));

TEST(VatRateLists, OfferTheThreeRatesTrimmedAndRepeatEqualOnes)
{
    EXPECT_EQ(VatRateListItems({" 22,00", "10,00 ", "5,00"}), QStringList({"22,00", "10,00", "5,00"}));
    EXPECT_EQ(VatRateListItems({"22,00", "22,00", "5,00"}), QStringList({"22,00", "22,00", "5,00"}));
}
