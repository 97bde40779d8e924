// The diary on a full disk, with an I/O error and in a read-only folder: every file call of a
// card save into the year file and of each export fails in turn, and the clerk's files are never
// half written nor the failure told as success.
#include "DiaryFixture.h"
#include "support/FaultInjection.h"

#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

const QStringList kSaved = {QStringLiteral("La scheda corrente è stata salvata in archivio."),
                            QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};

class DiaryWriteFaultsTest : public DiaryTest {
protected:
    // The folder as a shop has it: the year's two deadlines and an old copy of every export.
    void layFolder()
    {
        EmptyFolder(DataFolder::path());
        WriteYearFile(yearPath("2024"),
                      {MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("10:30"), QStringLiteral("2")),
                       MakeDeadline(QStringLiteral("10/03/2024"), QStringLiteral("18:00"))});
        for (const char* name : {"Scadenze_e_Appuntamenti.xls", "Scadenze_Imminenti.xls", "Scadenze_Giornaliere.xls",
                                 "Scadenze_Mensili.xls"}) {
            QFile f(DataFolder::file(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("old export");
        }
    }
    // The card of 2024 on screen afresh, filled for a save over `position` (empty: a new card).
    void showCard(const QString& position)
    {
        platform.dialogs.dropAnswers();
        diary->close();
        openYear("2024");
        SetTextOf(control("txtGiorno"), QStringLiteral("05"));
        SetTextOf(control("txtMese"), QStringLiteral("Marzo"));
        SetTextOf(control("txtOreApp"), QStringLiteral("09"));
        SetTextOf(control("txtMinutiApp"), QStringLiteral("30"));
        SetTextOf(control("txtAvviso"), QStringLiteral("3"));
        SetTextOf(control("txtPagatore"), QStringLiteral("Bianchi Anna"));
        SetTextOf(control("txtDettagli"), QStringLiteral("Tagliando"));
        control<QLabel>("lblPosizione")->setText(position);
    }
    WriteScenario cardSave(const QString& position)
    {
        return {DataFolder::path(), [this, position] { layFolder(); showCard(position); },
                [this] {
                    const size_t from = platform.dialogs.shown().size();
                    platform.dialogs.answer(Answer::Ok);
                    click("cmdSalva");
                    platform.dialogs.dropAnswers();
                    const Told told = ToldBy(platform.dialogs, from, kSaved, messages::ArchiveError);
                    if (told == Told::Failure) {
                        EXPECT_EQ(platform.dialogs.shown().back().kind, Kind::Error) << "the archive error is an error box";
                    }
                    return told;
                }};
    }
};

using DiaryWriteFaults = DiaryWriteFaultsTest;

TEST_F(DiaryWriteFaults, ANewCardIsAppendedToTheYearWholeOrNotAtAll) { RunWithEveryFault(cardSave(QString())); }

TEST_F(DiaryWriteFaults, AStoredCardIsRewrittenWholeOrLeftAsItWas) { RunWithEveryFault(cardSave(QStringLiteral("2"))); }

TEST_F(DiaryWriteFaults, ASavedCardIsOnTheDiskBeforeItIsConfirmed)
{
    for (const QString& position : {QString(), QStringLiteral("2")})
        SurvivesAPowerCut(cardSave(position), QStringLiteral("2024.sca"));
}

// Each of the diary's exports, over its old workbook.
struct DiaryExport {
    const char* name;
    std::function<std::unique_ptr<GridExportWindow>(QWidget* diary)> open;
};
void PrintTo(const DiaryExport& e, std::ostream* os) { *os << e.name; }

class DiaryExportWriteFaults : public DiaryWriteFaultsTest, public ::testing::WithParamInterface<DiaryExport> {};

TEST_P(DiaryExportWriteFaults, TheExportReplacesTheOldWorkbookWholeOrLeavesIt)
{
    std::unique_ptr<GridExportWindow> exporter;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        diary->close();
                                        openYear("2024");
                                        control<QCalendarWidget>("calAppuntamenti")->setSelectedDate(QDate(2024, 3, 12));
                                        exporter = GetParam().open(diary.get());
                                        exporter->show();
                                    },
                                    [&] {
                                        const Told told = PressExport(platform.dialogs, exporter.get());
                                        exporter.reset();
                                        return told;
                                    }});
}

template <typename Window>
std::unique_ptr<GridExportWindow> Open(QWidget* diary)
{
    return std::make_unique<Window>(diary);
}

INSTANTIATE_TEST_SUITE_P(Exports, DiaryExportWriteFaults,
                         ::testing::Values(DiaryExport{"Archive", Open<TfrmExpScadenzario>},
                                           DiaryExport{"Imminent", Open<TfrmExpImminenti>},
                                           DiaryExport{"Day", Open<TfrmExpGiornaliere>},
                                           DiaryExport{"Month", Open<TfrmExpMensili>}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
