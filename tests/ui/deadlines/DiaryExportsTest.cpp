/*
 * Checks the lists of the deadlines diary and the spreadsheet files exported from them. A test
 * usually writes a year file, brings up the diary on it, builds a list window over the diary,
 * compares the grid, then exports and compares the file byte by byte with a page assembled here.
 * The year file has to be written before the diary reads it, and the calendar day set before a
 * month or day list is built. Other tests read an export through LibreOffice, look for cut texts,
 * open the windows from the diary's buttons, and make the year file unreadable or remove it.
 */
#include "support/core/Spreadsheets.h"
#include "support/core/TestFiles.h"
#include "DiaryFixture.h"
#include "core/storage/RecordFileMessages.h"
#include "support/ui/FaultInjection.h"
#include "ui/deadlines/DaConfermare.h"
#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <functional>
#include <QTableWidget>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// The export file as its layout gives it, piece by piece, for the header cells and rows given.
QByteArray expectedSheet(const char* sheet, bool withKey, const std::vector<QStringList>& rows)
{
    // The page is spelled out in full, so a change of even one character in the exported layout
    // makes the comparison fail.
    QString text = QStringLiteral(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>");
    text += QString::fromUtf8(sheet);
    text += QStringLiteral(
        "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3"
        "</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False"
        "</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
        "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>");
    // The order here is the order of the cells in every row, and the number is the width written
    // in the heading. The grids have a numbering column in front that is not exported, so a field
    // at index 18 here, the notes, is column 19 there.
    const std::pair<const char*, int> headers[] = {
        {"Data scadenza", 150},         {"Ora appuntamento", 150},      {"Cognome e nome contatto", 250},
        {"Codice fiscale", 200},        {"Comune di residenza", 250},   {"Questioni in sospeso", 250},
        {"Tel. cellulare", 200},        {"Tel. preferenziale", 200},    {"Operatore telefonico", 250},
        {"Luogo appuntamento", 250},    {"Durata prevista", 200},       {"Agente incaricato", 250},
        {"Causale scadenza", 300},      {"Modalità di pagamento", 300}, {"Importo in euro", 200},
        {"Estremi ricevuta", 250},      {"Appuntamento da confermare", 250}, {"Pagamento effettuato", 250},
        {"Note", 300},                  {"Codice univoco", 150}};
    // The last heading, "Codice univoco", belongs only to the lists that are sorted by a key; the
    // archive export stops at the notes.
    const int columns = withKey ? 20 : 19;
    for (int c = 0; c < columns; ++c)
        text += QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=%1>%2</td>")
                    .arg(headers[c].second)
                    .arg(QString::fromUtf8(headers[c].first));
    text += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        text += QStringLiteral("<tr>");
        // value(c) gives an empty text beyond the end of the row, so an empty list still produces
        // a full row of empty cells.
        for (int c = 0; c < columns; ++c) // the amount in euro is a number
            text += QString::fromLatin1(tavorin::testing::ExportCell(row.value(c).toLatin1(), c == 14));
        text += QStringLiteral("</tr>");
    }
    text += QStringLiteral("</table></body></html>");
    return text.toLatin1(); // every text here is within Latin-1, where Windows-1252 agrees
}

QStringList cells(const char* date, const char* time, const char* warning, const char* contact, const char* reason,
                  const char* cost, const char* toConfirm, const char* paid, const char* note = "", bool key = false)
{
    // The places must follow the headings of expectedSheet: contact at 2, reason at 12, cost at
    // 14, the two confirmations at 16 and 17, note at 18. The other cells stay empty. Texts that
    // may hold accents are read as UTF-8, so "S\xc3\xac" becomes "Sì".
    QStringList row = {QLatin1String(date), QLatin1String(time), QString::fromUtf8(contact), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                       QString::fromUtf8(reason), QString(), QLatin1String(cost), QString(),
                       QString::fromUtf8(toConfirm), QString::fromUtf8(paid), QString::fromUtf8(note)};
    Q_UNUSED(warning);
    // The key is month, day, then time without its colon: 02/03/2024 at 18:00 gives "03021800".
    // With the month first, sorting keys as text puts the deadlines of one year in order of time.
    if (key)
        row.append(QString::fromLatin1(date).mid(3, 2) + QString::fromLatin1(date).left(2) +
                   QString::fromLatin1(time).remove(QLatin1Char(':')));
    return row;
}

class DiaryExports : public DiaryTest {
protected:
    // A file that was not written reads as "<missing>", so a comparison shows that apart from an
    // empty or wrong export.
    QByteArray exported(const char* name) const
    {
        return tavorin::testing::ReadTestFileIfThere(DataFolder::file(QLatin1String(name)), "<missing>");
    }
    void exportFrom(GridExportWindow& window)
    {
        // Both answers are queued ahead, in the order they are to be used, because exportGrid asks
        // for them while it runs.
        platform.dialogs.answer(Answer::Yes);
        platform.dialogs.answer(Answer::No);
        window.exportGrid();
    }
    // Returns the cells from top to bottom, so comparing a column checks the order of the rows as
    // well as their content.
    static QStringList column(const GridExportWindow& window, int c)
    {
        QStringList all;
        for (int r = 0; r < window.grid()->rowCount(); ++r)
            all.append(window.cell(r, c));
        return all;
    }
};

TEST_F(DiaryExports, TheArchiveExportWritesEveryRecordInTheOrderOfTheFile)
{
    // The later date is stored first, which shows that this export does not sort. The blanks
    // around "prima" are there to be trimmed, and fields not named here take the defaults of
    // MakeDeadline, such as "Rossi Mario" and "0,00".
    WriteYearFile(yearPath("2023"),
                  {MakeDeadline(QStringLiteral("15/03/2023"), QStringLiteral("10:30"), QStringLiteral("2"),
                                {{"Note", QStringLiteral("  prima ")}, {"chkDaConfermare", QStringLiteral("Sì")}}),
                   MakeDeadline(QStringLiteral("02/03/2023"), QStringLiteral("18:00"), QStringLiteral("1"),
                                {{"Pagatore", QStringLiteral("Bianchi Anna")}, {"Costo", QStringLiteral("12,50")}})});
    openYear("2023");
    TfrmExpScadenzario window(diary.get());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Esporta archivio Scadenzario e appuntamenti"));
    ASSERT_EQ(window.grid()->rowCount(), 2);
    EXPECT_EQ(column(window, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(window.columnOf(QStringLiteral("colNote")), 19);
    exportFrom(window);
    EXPECT_EQ(exported("Scadenze_e_Appuntamenti.xls"),
              expectedSheet("Scadenze e Appuntamenti", false,
                            {cells("15/03/2023", "10:30", "2", "Rossi Mario", "Rata mutuo", "0,00", "S\xc3\xac", "No", "prima"),
                             cells("02/03/2023", "18:00", "1", "Bianchi Anna", "Rata mutuo", "12,50", "No", "No")}));
    // Only the first record holds "Sì", so the byte must occur exactly once. In UTF-8 the same
    // letter would take two bytes, and neither of them is this one.
    EXPECT_EQ(exported("Scadenze_e_Appuntamenti.xls").count("\xEC"), 1); // "Sì" in Windows-1252
}

// The export opened in LibreOffice: the date, the tax code and the telephones as the grid shows
// them, the amount as a number whatever LibreOffice's own decimal mark.
TEST_F(DiaryExports, LibreOfficeKeepsTheCodesAndReadsTheAmount)
{
    using namespace tavorin::testing;
    // The tax code and one telephone begin with a zero, which would be lost if the cell were read
    // as a number. The amount has three decimals, so a comma taken for a thousands mark would show
    // as 219356.
    WriteYearFile(yearPath("2023"),
                  {MakeDeadline(QStringLiteral("02/03/2023"), QStringLiteral("08:00"), QStringLiteral("1"),
                                {{"CodFisc", QStringLiteral("02468135799")}, {"TelCel", QStringLiteral("3331234567")},
                                 {"Recapito", QStringLiteral("0612345678")}, {"Costo", QStringLiteral("219,356")}})});
    openYear("2023");
    TfrmExpScadenzario window(diary.get());
    window.show();
    exportFrom(window);
    const std::vector<ReadSheet> read =
        ReadWithLibreOffice({DataFolder::file(QStringLiteral("Scadenze_e_Appuntamenti.xls"))});
    ASSERT_EQ(read.size(), 1u);
    // The heading row and one record, which is why the record is read at index 1.
    ASSERT_EQ(read[0].size(), 2u);
    const std::vector<ReadCell>& row = read[0][1];
    ASSERT_GE(row.size(), 15u);
    EXPECT_EQ(row[0], Text(QStringLiteral("02/03/2023")));
    EXPECT_EQ(row[1], Text(QStringLiteral("08:00")));
    EXPECT_EQ(row[3], Text(QStringLiteral("02468135799")));
    EXPECT_EQ(row[6], Text(QStringLiteral("3331234567")));
    EXPECT_EQ(row[7], Text(QStringLiteral("0612345678")));
    EXPECT_EQ(row[14], Number(QStringLiteral("219.356")));
}

TEST_F(DiaryExports, AnEmptyYearKeepsTenEmptyRowsAndExportsThem)
{
    // No file is written for 2022, so the diary opens a year without deadlines.
    openYear("2022");
    TfrmExpScadenzario window(diary.get());
    window.show();
    EXPECT_EQ(window.grid()->rowCount(), 10);
    exportFrom(window);
    // Ten empty lists stand for the ten blank grid rows; each is exported as a row of 19 empty
    // cells.
    EXPECT_EQ(exported("Scadenze_e_Appuntamenti.xls"),
              expectedSheet("Scadenze e Appuntamenti", false, std::vector<QStringList>(10)));
}

TEST_F(DiaryExports, TheMonthListIsSortedByItsKeyAndExportedWithIt)
{
    // March is stored out of order, so the key has to sort it, and the April record must be left
    // out.
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("15/03/2024"), QStringLiteral("10:30")),
                                     MakeDeadline(QStringLiteral("02/03/2024"), QStringLiteral("18:00")),
                                     MakeDeadline(QStringLiteral("02/04/2024"), QStringLiteral("08:00"))});
    show();
    // No deadline falls on the 28th: the selected day only tells the month. It is set before the
    // window is built over the diary.
    control<QCalendarWidget>("calAppuntamenti")->setSelectedDate(QDate(2024, 3, 28));
    TfrmExpMensili window(diary.get());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Scadenze del mese"));
    // The rows are numbered before sorting: the 2 March deadline comes second in the file, so it
    // keeps "2" while standing on the first row.
    EXPECT_EQ(column(window, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(column(window, 20), (QStringList{"03021800", "03151030"}));
    EXPECT_EQ(window.grid()->columnWidth(7), 180);
    exportFrom(window);
    EXPECT_EQ(exported("Scadenze_Mensili.xls"),
              expectedSheet("Scadenze del mese", true,
                            {cells("02/03/2024", "18:00", "0", "Rossi Mario", "Rata mutuo", "0,00", "No", "No", "", true),
                             cells("15/03/2024", "10:30", "0", "Rossi Mario", "Rata mutuo", "0,00", "No", "No", "", true)}));
}

TEST_F(DiaryExports, TheDayAndImminentListsHoldWhatTheirTestsAdmit)
{
    // The third argument is the warning stored with the deadline, and it decides who is imminent.
    // The list expected below fits a current day of 10 March: the 12th with a warning of 2 is in,
    // the 12th with 1 is not yet, and the 9th is past despite its 5.
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("10:30"), QStringLiteral("2")),
                                     MakeDeadline(QStringLiteral("10/03/2024"), QStringLiteral("18:00"), QStringLiteral("0")),
                                     MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("08:00"), QStringLiteral("1")),
                                     MakeDeadline(QStringLiteral("09/03/2024"), QStringLiteral("08:00"), QStringLiteral("5"))});
    show();
    TfrmExpImminenti imminent(diary.get());
    imminent.show();
    EXPECT_EQ(imminent.windowTitle(), QStringLiteral(" Scadenze imminenti"));
    EXPECT_EQ(column(imminent, 20), (QStringList{"03101800", "03121030"}));
    EXPECT_EQ(imminent.columnOf(QStringLiteral("colPagamento")), 14);
    exportFrom(imminent);
    EXPECT_EQ(exported("Scadenze_Imminenti.xls"),
              expectedSheet("Scadenze imminenti", true,
                            {cells("10/03/2024", "18:00", "0", "Rossi Mario", "Rata mutuo", "0,00", "No", "No", "", true),
                             cells("12/03/2024", "10:30", "2", "Rossi Mario", "Rata mutuo", "0,00", "No", "No", "", true)}));

    // The day list goes by the selected date alone, so the 08:00 deadline that the imminent list
    // left out is admitted here.
    control<QCalendarWidget>("calAppuntamenti")->setSelectedDate(QDate(2024, 3, 12));
    TfrmExpGiornaliere day(diary.get());
    day.show();
    EXPECT_EQ(day.windowTitle(), QStringLiteral(" Scadenze del giorno"));
    // The 08:00 deadline is third in the file but second among those of 12 March, and its earlier
    // key then moves it to the first row. That is why the numbers read "2", "1".
    EXPECT_EQ(column(day, 20), (QStringList{"03120800", "03121030"}));
    EXPECT_EQ(column(day, 0), (QStringList{"2", "1"})); // numbered among the records it admits
    exportFrom(day);
    EXPECT_EQ(exported("Scadenze_Giornaliere.xls"),
              expectedSheet("Scadenze del giorno", true,
                            {cells("12/03/2024", "08:00", "1", "Rossi Mario", "Rata mutuo", "0,00", "No", "No", "", true),
                             cells("12/03/2024", "10:30", "2", "Rossi Mario", "Rata mutuo", "0,00", "No", "No", "", true)}));
}

// In each of the four grids every heading shows whole, and so do the longest date, time and
// amount a deadline stores.
TEST_F(DiaryExports, EachGridShowsItsHeadingsAndItsLongestValuesWhole)
{
    // Both amounts are 15 characters long, one filled with digits and one with a minus sign. Date
    // and warning are chosen so that all four lists admit both records.
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("23:59"), QStringLiteral("2"),
                                                  {{"Costo", QStringLiteral("123456789012,34")}}),
                                     MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("10:30"), QStringLiteral("2"),
                                                  {{"Costo", QStringLiteral("-99999999999,99")}})});
    show();
    control<QCalendarWidget>("calAppuntamenti")->setSelectedDate(QDate(2024, 3, 12));
    openYear("2024");
    const QStringList whole = {"Data scadenza", "Ora appuntamento", "Importo in euro", "Codice univoco"};
    TfrmExpScadenzario archive(diary.get());
    TfrmExpMensili month(diary.get());
    TfrmExpGiornaliere day(diary.get());
    TfrmExpImminenti imminent(diary.get());
    for (GridExportWindow* window : std::initializer_list<GridExportWindow*>{&archive, &month, &day, &imminent}) {
        window->show();
        // Both records must be present first, or the check for cut cells would pass without having
        // seen the long values.
        ASSERT_EQ(window->grid()->rowCount(), 2) << window->windowTitle().toStdString();
        // Makes sure the grid holds the whole amount, so that the next check measures the full
        // text and not a shortened one.
        EXPECT_TRUE(column(*window, window->columnOf(QStringLiteral("colCosto"))).contains("123456789012,34"));
        // An empty result means that no heading is cut, nor any value in the columns named in
        // `whole`.
        EXPECT_EQ(CutCells(window->grid(), whole), QStringList()) << window->windowTitle().toStdString();
        window->close();
    }
}

TEST_F(DiaryExports, TheStartPanelAndTheCardOpenTheirWindowsOwnedByTheDiary)
{
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("10/03/2024"))});
    show();
    const std::pair<const char*, const char*> buttons[] = {
        {"btnGiorno", " Scadenze del giorno"}, {"btnMese", " Scadenze del mese"}, {"btnOK", " Scadenze imminenti"}};
    for (const auto& [button, caption] : buttons) {
        QString title;
        QWidget* owner = nullptr;
        // `button` comes from a structured binding, which C++17 does not let a lambda capture by
        // name, so it is copied into `name`.
        WhileModal([&, name = button] { click(name); },
                   [&](QWidget* w) {
                       // Title and owner are taken while the window is open, as it may no longer
                       // exist once WhileModal returns.
                       title = w->windowTitle();
                       owner = w->parentWidget();
                   });
        EXPECT_EQ(title, QLatin1String(caption)) << button;
        EXPECT_EQ(owner, diary.get());
        EXPECT_TRUE(control("panAvvio")->isVisible()); // the panel shown does not change
    }
    // The export button is on the card, so the card has to be opened before it can be clicked.
    click("btnApri");
    QString title;
    WhileModal([&] { click("cmdEsporta"); }, [&](QWidget* w) { title = w->windowTitle(); });
    EXPECT_EQ(title, QStringLiteral(" Esporta archivio Scadenzario e appuntamenti"));
}

} // namespace

// A list over a year file that is there but cannot be read tells the archive error; empty rows
// are never shown as "nothing due" without it. A missing year is an empty one, said nothing of.
namespace {

// Every list is handled as a plain QWidget, so windows of different types can share one test.
struct ListOverUnreadableYear {
    const char* name;
    std::function<std::unique_ptr<QWidget>(QWidget* diary)> open;
};

class DiaryListsOverAnUnreadableYear : public DiaryExports, public ::testing::WithParamInterface<ListOverUnreadableYear> {};

// Gives back a function that builds the window, not the window itself: the parameters are prepared
// before any test runs, when there is no diary to pass yet.
template <typename T>
std::function<std::unique_ptr<QWidget>(QWidget*)> Opens()
{
    return [](QWidget* diary) { return std::unique_ptr<QWidget>(new T(diary)); };
}

} // namespace

TEST_P(DiaryListsOverAnUnreadableYear, TellTheArchiveErrorAndNothingForAMissingYear)
{
    // The year is opened while its file can still be read, so a message seen later comes from the
    // list and not from the diary.
    openYear("2024");
    {
        // The file is unreadable only within this block. The list is declared after it and so is
        // destroyed first, before the file is released.
        UnreadableFile unreadable(QStringLiteral("2024.sca"));
        const std::unique_ptr<QWidget> list = GetParam().open(diary.get());
        list->show();
        EXPECT_EQ(platform.dialogs.texts(), QStringList{RefusedArchiveMessage(yearPath("2024"))});
    }
    // Now the file is absent rather than unreadable, which counts as an empty year.
    QFile::remove(yearPath("2024"));
    const std::unique_ptr<QWidget> list = GetParam().open(diary.get());
    list->show();
    // The messages add up over the whole test, so a count still at 1 means that the second list
    // said nothing. On failure all the texts are printed.
    EXPECT_EQ(platform.dialogs.texts().size(), 1) << platform.dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

// Besides the four export windows this takes in the list of deadlines to confirm, which has to
// report an unreadable year in the same way.
INSTANTIATE_TEST_SUITE_P(
    Lists, DiaryListsOverAnUnreadableYear,
    ::testing::Values(ListOverUnreadableYear{"Imminent", Opens<TfrmExpImminenti>()},
                      ListOverUnreadableYear{"Day", Opens<TfrmExpGiornaliere>()},
                      ListOverUnreadableYear{"Month", Opens<TfrmExpMensili>()},
                      ListOverUnreadableYear{"Archive", Opens<TfrmExpScadenzario>()},
                      ListOverUnreadableYear{"ToConfirm", Opens<TfrmDaConfermare>()}),
    [](const auto& info) { return std::string(info.param.name); });
