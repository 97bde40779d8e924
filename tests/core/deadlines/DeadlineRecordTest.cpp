/*
 * Checks the deadline record from its byte layout up to the alert for cards that fall due.
 * CheckDeadlineSave looks at the texts of a card and either builds the values to store or names
 * the first failing field; DeadlineRecordFromCard packs such texts into a fixed-size record, and
 * DeadlineCardWrites goes the other way. These conversions run on records in memory. The alert and
 * file-reading tests need DataFolder set to a temporary folder first, which their fixture does,
 * because year files are found through it.
 */
#include "core/common/DataFolder.h"
#include "core/deadlines/DeadlineLists.h"
#include "core/deadlines/DeadlineRecord.h"
#include "support/core/CaseNames.h"
#include "support/core/DeadlineFixtures.h"
#include "support/core/FaultInjection.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::MakeDeadline;
using tavorin::testing::WriteYearFile;

namespace {

// A field takes one length byte plus its width: Giorno at 0 with two characters puts Mese at 3.
// The last flag starts at 1365 and takes 3 bytes, which ends the record at 1368. Year files are
// read at these offsets, so moving a field would misread cards already stored.
TEST(DeadlineRecord, FieldsLieAtTheirOffsetsAndTheRecordEndsAt1368)
{
    const std::pair<const char*, int> offsets[] = {
        {"Giorno", 0},        {"Mese", 3},          {"lblAnno", 14},       {"lblData", 19},     {"OreApp", 30},
        {"MinutiApp", 33},    {"lblOra", 36},       {"Avviso", 42},        {"Pagatore", 46},    {"CodFisc", 97},
        {"NumTessera", 114},  {"Carica", 165},      {"TelCel", 216},       {"Recapito", 247},   {"Anticipi", 298},
        {"Complessivo", 419}, {"Rateazione", 470},  {"Beneficiario", 591}, {"Dettagli", 642},   {"Officina", 893},
        {"Costo", 1044},      {"Contatto", 1060},   {"Note", 1111},        {"chkDaConfermare", 1362},
        {"chkEffettuata", 1365},
    };
    ASSERT_EQ(DeadlineLayout().fieldCount(), 25);
    for (const auto& [name, offset] : offsets)
        EXPECT_EQ(DeadlineLayout().field(QLatin1String(name)).offset, offset) << name;
    EXPECT_EQ(DeadlineLayout().size(), DeadlineRecordSize);
    EXPECT_EQ(DeadlineRecordSize, 1368);
}

TEST(DeadlineRecord, CardTextsAreStoredTrimmedAndFlagsAsYesOrNo)
{
    // Control names starting with txt lose that prefix to give the field name, while lbl and chk
    // names are used as they stand.
    FormTexts card;
    card.set(QStringLiteral("txtPagatore"), QStringLiteral("  Bianchi Anna "));
    // Sixty characters go into a field of 50: Carica starts at 165 and TelCel at 216, which leaves
    // one length byte and 50 characters. The surplus is cut.
    card.set(QStringLiteral("txtCarica"), QString(60, QLatin1Char('q')));
    card.set(QStringLiteral("lblData"), QStringLiteral("05/03/2024"));
    card.setChecked(QStringLiteral("chkDaConfermare"), true);
    card.setChecked(QStringLiteral("chkEffettuata"), false);
    const Record record = DeadlineRecordFromCard(card);
    const QByteArray& bytes = record.bytes();
    // A flag is stored as text: the length 2, then one byte a letter, so a ticked box holds Sì and
    // a cleared one No.
    EXPECT_EQ(bytes.mid(1362, 3), QByteArray("\x02\x53\xEC", 3));
    EXPECT_EQ(bytes.mid(1365, 3), QByteArray("\x02\x4E\x6F", 3));
    EXPECT_EQ(record.text(QStringLiteral("Pagatore")), QStringLiteral("Bianchi Anna"));
    // The length byte counts the text after trimming, 12 for Bianchi Anna.
    EXPECT_EQ(quint8(bytes[46]), 12);
    EXPECT_EQ(record.text(QStringLiteral("Carica")), QString(50, QLatin1Char('q')));
    EXPECT_EQ(record.text(QStringLiteral("lblData")), QStringLiteral("05/03/2024"));
}

TEST(DeadlineRecord, LoadingWritesEveryFieldAndMovesACheckBoxOnlyForYesOrNo)
{
    Record record = MakeDeadline(QStringLiteral("05/03/2024"), QStringLiteral("09:30"), QStringLiteral("3"));
    record.setText(QStringLiteral("chkDaConfermare"), QStringLiteral("Sì"));
    record.setText(QStringLiteral("chkEffettuata"), QStringLiteral("Fo"));
    const std::vector<FormWrite> writes = DeadlineCardWrites(record);
    ASSERT_EQ(writes.size(), 24u); // the odd flag leaves its box alone
    EXPECT_EQ(writes.front(), (FormWrite{QStringLiteral("txtGiorno"), QStringLiteral("05")}));
    EXPECT_EQ(writes[2], (FormWrite{QStringLiteral("lblAnno"), QStringLiteral("2024")}));
    // Writes follow the layout order, so with chkEffettuata left out the other flag comes last,
    // and a ticked box is written as 1.
    EXPECT_EQ(writes.back(), (FormWrite{QStringLiteral("chkDaConfermare"), QStringLiteral("1")}));
}

TEST(DeadlineRecord, ListLineCutsAndPadsItsColumnsAndEndsWithTheWholeAmount)
{
    const Record record = MakeDeadline(QStringLiteral("15/01/2024"), QStringLiteral("08:05"), QStringLiteral("1"),
                                       {{"Dettagli", QString(40, QLatin1Char('r'))},
                                        {"Pagatore", QStringLiteral("Verdi")},
                                        {"Beneficiario", QString(30, QLatin1Char('a'))},
                                        {"Costo", QStringLiteral("1234567,1234")}});
    const QString line = DeadlineListLine(record);
    // The parts add up to the 140 checked below: 35 for Dettagli, 18 for the date, 12 for the
    // time, 12 for the Contatto label, 24 for Pagatore, 11 for the Agente label, 24 for
    // Beneficiario and 4 before the amount. Longer texts are cut and shorter ones padded, except
    // the amount, which stands last and keeps its full length.
    EXPECT_EQ(line, QString(35, QLatin1Char('r')) + QStringLiteral("  Data: 15/01/2024  Ora: 08:05  Contatto: Verdi") +
                        QString(19, QLatin1Char(' ')) + QStringLiteral("  Agente:  ") + QString(24, QLatin1Char('a')) +
                        QStringLiteral("  € 1234567,1234"));
    EXPECT_EQ(line.indexOf(QStringLiteral("1234567")), 140);
    // An empty Dettagli still fills its 35 characters, so the later columns keep their place.
    const QString empty = DeadlineListLine(MakeDeadline(QStringLiteral("01/02/2024"), QStringLiteral("10:00"),
                                                        QStringLiteral("0"), {{"Dettagli", QString()}}));
    EXPECT_TRUE(empty.startsWith(QString(35, QLatin1Char(' ')) + QStringLiteral("  Data: ")));
}

// Surrounding blanks and letter case are ignored, but the name must be whole: Marz gives an empty
// result. The way back from a number gives lower-case names, and an empty text for 13.
TEST(DeadlineRecord, MonthsAreNumberedWhateverTheCaseOfTheirLetters)
{
    EXPECT_EQ(MonthNumber(QStringLiteral("Marzo")), QStringLiteral("03"));
    EXPECT_EQ(MonthNumber(QStringLiteral(" DICEMBRE ")), QStringLiteral("12"));
    EXPECT_EQ(MonthNumber(QStringLiteral("gennaio")), QStringLiteral("01"));
    EXPECT_EQ(MonthNumber(QStringLiteral("Marz")), QString());
    EXPECT_EQ(MonthNameOfNumber(QStringLiteral("09")), QStringLiteral("settembre"));
    EXPECT_EQ(MonthNameOfNumber(QStringLiteral("13")), QString());
}

// One run of the save check: a complete card with some texts replaced, and what the check must
// report and have built. Values the check does not reach stay at their empty default.
struct CheckCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> changes;
    const char* focus;   // "" for no failure
    const char* message; // the end of the field warning; the whole message for the month and date
    // What the card stores beside what was typed, as far as the check built it.
    const char* cost = "";
    const char* time = "";
    const char* month = "";
    const char* date = "";
    // True in the two cases whose built date does not exist; the other failures, an unknown month
    // among them, expect false.
    bool plain = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class DeadlineChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DeadlineChecks, TheFirstFailingCheckGivesItsMessageAndFieldAndTheValuesBuiltBeforeIt)
{
    const CheckCase& c = GetParam();
    FormTexts card;
    // Passes the checks as it stands, so a failure comes from the changes of the case alone.
    const std::pair<const char*, const char*> complete[] = {
        {"txtGiorno", "05"}, {"txtMese", "Marzo"}, {"txtOreApp", "09"}, {"txtMinutiApp", "30"}, {"txtAvviso", "3"},
        {"txtPagatore", "Rossi"}, {"txtDettagli", "Rata"}, {"txtCosto", "12,50"}, {"lblAnno", "2023"}};
    for (const auto& [control, text] : complete)
        card.set(QLatin1String(control), QString::fromUtf8(text));
    for (const auto& [control, text] : c.changes)
        card.set(QLatin1String(control), QString::fromUtf8(text));
    const DeadlineSaveCheck check = CheckDeadlineSave(card);
    // Compared for failing cards too: a value built before the failing check must be filled, and
    // one due after it must be empty.
    EXPECT_EQ(check.cost, QString::fromUtf8(c.cost));
    EXPECT_EQ(check.time, QString::fromUtf8(c.time));
    EXPECT_EQ(check.month, QString::fromUtf8(c.month));
    EXPECT_EQ(check.date, QString::fromUtf8(c.date));
    if (QLatin1String(c.focus).isEmpty()) {
        // The streamed text is evaluated only when the expectation fails, so failure is
        // dereferenced only when it holds a value. The return keeps a passing card away from the
        // dereferences below.
        EXPECT_FALSE(check.failure.has_value()) << check.failure->message.toStdString();
        return;
    }
    ASSERT_TRUE(check.failure.has_value());
    EXPECT_EQ(check.failure->focus, QLatin1String(c.focus));
    EXPECT_EQ(check.failure->plain, c.plain);
    const QString field = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    const QString message = QString::fromUtf8(c.message);
    // The cases give just the end of a field warning; a message starting with Attenzione is taken
    // whole and gets no prefix.
    EXPECT_EQ(check.failure->message, message.startsWith(QStringLiteral("Attenzione")) ? message : field + message);
}

// Each break is a line feed followed by a carriage return, the reverse of the usual pair, and the
// comparison is exact.
const char* const kUnknownMonth = "Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r"
                                  "Per poter salvare la scheda è necessario indicare una data valida.";

// Cases with two faults pin the order of the checks. Hour 9 without minutes reports the missing
// minutes, while hour 9 with minutes 3 reports the hour: both texts must be present before either
// length counts. A blank cost becomes 0,00 even when a field fails, but a typed 0 stays 0. A date
// is kept even when it is refused: day 31 with Aprile builds 31/04/2023 and then fails, as does
// 29/02 in 2023, while 2024 accepts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeadlineChecks,
    ::testing::Values(CheckCase{"complete", {}, "", "", "12,50", "09:30", "03", "05/03/2023"},
                      CheckCase{"trimmedTexts", {{"txtGiorno", " 05 "}, {"txtMese", " marzo "}, {"txtOreApp", " 09"},
                                                 {"txtMinutiApp", "30 "}, {"lblAnno", " 2023 "}},
                                "", "", "12,50", "09:30", "03", "05/03/2023"},
                      CheckCase{"blankCostStoresZero", {{"txtCosto", "   "}}, "", "", "0,00", "09:30", "03", "05/03/2023"},
                      CheckCase{"emptyCostStoresZero", {{"txtCosto", ""}}, "", "", "0,00", "09:30", "03", "05/03/2023"},
                      CheckCase{"negativeCostAsTyped", {{"txtCosto", "-7,25"}}, "", "", "-7,25", "09:30", "03", "05/03/2023"},
                      CheckCase{"zeroCostAsTyped", {{"txtCosto", "0"}}, "", "", "0", "09:30", "03", "05/03/2023"},
                      CheckCase{"blankCostEvenWhenAFieldFails", {{"txtCosto", ""}, {"txtDettagli", ""}}, "txtDettagli",
                                "la causale della scadenza.", "0,00"},
                      CheckCase{"dayEmpty", {{"txtGiorno", "  "}, {"txtMese", ""}}, "txtGiorno", "il giorno della scadenza.",
                                "12,50"},
                      CheckCase{"dayOneDigit", {{"txtGiorno", "5"}, {"txtMese", ""}}, "txtGiorno",
                                "il giorno della scadenza usando due cifre.", "12,50"},
                      CheckCase{"monthBeforeHour", {{"txtMese", ""}, {"txtOreApp", ""}}, "txtMese",
                                "il mese della scadenza.", "12,50"},
                      CheckCase{"emptyMinutesBeforeShortHour", {{"txtOreApp", "9"}, {"txtMinutiApp", ""}},
                                "txtMinutiApp", "i minuti dell'ora dell'appuntamento.", "12,50"},
                      CheckCase{"shortHour", {{"txtOreApp", "9"}, {"txtMinutiApp", "3"}}, "txtOreApp",
                                "l'ora dell'appuntamento usando due cifre.", "12,50"},
                      CheckCase{"shortMinutes", {{"txtMinutiApp", "3"}}, "txtMinutiApp",
                                "i minuti dell'ora dell'appuntamento usando due cifre.", "12,50"},
                      CheckCase{"warningDays", {{"txtAvviso", ""}, {"txtPagatore", ""}}, "txtAvviso",
                                "i giorni di preavviso.", "12,50"},
                      CheckCase{"contact", {{"txtPagatore", " "}, {"txtDettagli", ""}}, "txtPagatore",
                                "il nome del contatto.", "12,50"},
                      CheckCase{"reason", {{"txtDettagli", ""}}, "txtDettagli", "la causale della scadenza.", "12,50"},
                      // The time is built before the month is read, the month before the date.
                      CheckCase{"unknownMonth", {{"txtMese", "Marz"}}, "txtMese", kUnknownMonth, "12,50", "09:30"},
                      CheckCase{"dayThatDoesNotExist", {{"txtGiorno", "31"}, {"txtMese", "Aprile"}}, "txtGiorno",
                                "Attenzione: la data 31/04/2023 non esiste.\n\r\n\rPer poter salvare la scheda è "
                                "necessario indicare una data valida.",
                                "12,50", "09:30", "04", "31/04/2023", true},
                      CheckCase{"february29InACommonYear", {{"txtGiorno", "29"}, {"txtMese", "Febbraio"}}, "txtGiorno",
                                "Attenzione: la data 29/02/2023 non esiste.\n\r\n\rPer poter salvare la scheda è "
                                "necessario indicare una data valida.",
                                "12,50", "09:30", "02", "29/02/2023", true},
                      CheckCase{"february29InALeapYear", {{"txtGiorno", "29"}, {"txtMese", "Febbraio"}, {"lblAnno", "2024"}},
                                "", "", "12,50", "09:30", "02", "29/02/2024"}),
    tavorin::testing::CaseName());

TEST(DeadlineRecord, MissingDateMessageNamesTheDate)
{
    EXPECT_EQ(MissingDateMessage(QStringLiteral("31/04/2019")),
              QStringLiteral("Attenzione: la data 31/04/2019 non esiste.\n\r\n\rPer poter salvare la scheda è "
                             "necessario indicare una data valida."));
}

struct ImminentCase {
    const char* name;
    const char* date;
    const char* warning;
    // Empty when the card's date or warning days cannot be read, which is different from false.
    std::optional<bool> imminent;
};

class Imminence : public ::testing::TestWithParam<ImminentCase> {};

TEST_P(Imminence, BothEndsOfTheWarningAreIncluded)
{
    const QDate today(2024, 3, 10);
    const Record record = MakeDeadline(QLatin1String(GetParam().date), QStringLiteral("09:00"),
                                       QLatin1String(GetParam().warning));
    // Comparing optionals keeps the three outcomes apart: an empty result equals only an empty
    // expectation, not false.
    EXPECT_EQ(IsImminentDeadline(record, today), GetParam().imminent);
}

// From 10/03/2024, 20/03 is ten days ahead, so a warning of 10 includes it and 9 does not.
// 02/01/2025 is 298 days ahead and falls within 300. Yesterday is out despite its warning of 5.
INSTANTIATE_TEST_SUITE_P(Cases, Imminence,
                         ::testing::Values(ImminentCase{"todayNoWarning", "10/03/2024", "0", true},
                                           ImminentCase{"yesterday", "09/03/2024", "5", false},
                                           ImminentCase{"tenDaysAheadTenWarning", "20/03/2024", "10", true},
                                           ImminentCase{"tenDaysAheadNineWarning", "20/03/2024", "9", false},
                                           ImminentCase{"acrossTheYear", "02/01/2025", "300", true},
                                           ImminentCase{"dateNotADate", "31/02/2024", "5", std::nullopt},
                                           ImminentCase{"warningNotANumber", "10/03/2024", "x", std::nullopt}),
                         tavorin::testing::CaseName());

// Two digits for each part make text order equal to time order within a year. The year is left
// out, so keys of different years cannot be ordered against each other.
TEST(DeadlineRecord, KeyOrdersByMonthDayHourAndMinute)
{
    EXPECT_EQ(DeadlineKey(MakeDeadline(QStringLiteral("07/03/2024"), QStringLiteral("09:05"))),
              QStringLiteral("03070905"));
}

class DeadlineFolder : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::set(folder.path()); }
    void TearDown() override { DataFolder::set(QString()); }
    // Built from the folder itself, not through DataFolder, so it is an independent check on
    // DeadlineYearPath.
    QString path(const char* year) const { return folder.filePath(QLatin1String(year) + QStringLiteral(".sca")); }
    QTemporaryDir folder;
};

TEST_F(DeadlineFolder, YearPathIsBesideTheExecutable)
{
    EXPECT_EQ(DeadlineYearPath(QStringLiteral(" 2019 ")), path("2019"));
    EXPECT_EQ(DeadlineYearPath(QDate(2020, 5, 1)), path("2020"));
}

TEST_F(DeadlineFolder, AlertCreatesTheCurrentYearEmptyAndFindsNothing)
{
    EXPECT_EQ(CheckImminentDeadlines(QDate(2024, 3, 10), CutTail::LeftUntold).alert, ImminentAlert::None);
    EXPECT_TRUE(QFileInfo::exists(path("2024")));
    // A new year file has no header: with no cards it is zero bytes long.
    EXPECT_EQ(QFileInfo(path("2024")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("2025"))); // next year's file is never created
}

TEST_F(DeadlineFolder, AlertReadsNextYearsFileWhenItExists)
{
    // This card is 29 days past on 30/12, so the first alert finds nothing and the second can only
    // come from the 2025 file.
    WriteYearFile(path("2024"), {MakeDeadline(QStringLiteral("01/12/2024"), QStringLiteral("09:00"), QStringLiteral("1"))});
    EXPECT_EQ(CheckImminentDeadlines(QDate(2024, 12, 30), CutTail::LeftUntold).alert, ImminentAlert::None);
    WriteYearFile(path("2025"), {MakeDeadline(QStringLiteral("02/01/2025"), QStringLiteral("09:00"), QStringLiteral("5"))});
    EXPECT_EQ(CheckImminentDeadlines(QDate(2024, 12, 30), CutTail::LeftUntold).alert, ImminentAlert::Some);
}

TEST_F(DeadlineFolder, AlertPassesOverARecordItCannotReadAndGoesOn)
{
    // The imminent card stands last: a reader that stopped at the impossible date or at the
    // warning x would report None.
    WriteYearFile(path("2024"),
                  {MakeDeadline(QStringLiteral("31/02/2024"), QStringLiteral("09:00"), QStringLiteral("5")),
                   MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("09:00"), QStringLiteral("x")),
                   MakeDeadline(QStringLiteral("11/03/2024"), QStringLiteral("09:00"), QStringLiteral("2"))});
    EXPECT_EQ(CheckImminentDeadlines(QDate(2024, 3, 10), CutTail::LeftUntold).alert, ImminentAlert::Some);
}

TEST_F(DeadlineFolder, AnUnreadableRecordHidesNoneOfTheDeadlinesAfterIt)
{
    // Only the third card falls within its warning days; the second cannot be read at all.
    WriteYearFile(path("2024"),
                  {MakeDeadline(QStringLiteral("01/02/2024"), QStringLiteral("09:00"), QStringLiteral("1")),
                   MakeDeadline(QStringLiteral("20/03/2024"), QStringLiteral("09:00"), QStringLiteral("1")),
                   MakeDeadline(QStringLiteral("11/03/2024"), QStringLiteral("10:30"), QStringLiteral("2"))});
    // Counting from zero, 1 is the card of 20/03/2024, so the two records read are those of 01/02
    // and 11/03.
    tavorin::testing::UnreadableRecord bad(1, DeadlineRecordSize);
    EXPECT_EQ(CheckImminentDeadlines(QDate(2024, 3, 10), CutTail::LeftUntold).alert, ImminentAlert::Some);
    const DeadlineFile file = ReadDeadlineFile(path("2024"), CutTail::LeftUntold);
    EXPECT_TRUE(file.read);
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(file.records[1].text(QStringLiteral("lblData")), QStringLiteral("11/03/2024"));
    const DeadlineRows imminent = DeadlineDateRows(DeadlineDateList::Imminent, QDate(2024, 3, 10), CutTail::LeftUntold);
    EXPECT_TRUE(imminent.read);
    ASSERT_EQ(imminent.rows.size(), 1u);
    EXPECT_TRUE(imminent.rows[0].cells.join(QLatin1Char('|')).contains(QStringLiteral("11/03/2024")));
}

TEST_F(DeadlineFolder, ReadingWithoutCreatingLeavesAMissingFileMissing)
{
    // With false as the last argument no file is made, and the missing year still counts as read,
    // with no records.
    const DeadlineFile file = ReadDeadlineFile(path("2030"), CutTail::LeftUntold, false);
    EXPECT_TRUE(file.read);
    EXPECT_TRUE(file.records.empty());
    EXPECT_FALSE(QFileInfo::exists(path("2030")));
}

} // namespace
