/*
 * Exercises the diary window itself, from the start panel and its alert to saving, duplicating and
 * browsing cards, then the rules of single fields, the hints, the help and the tax code check.
 * Tests prepare year files and the sound first, because showing the window runs the alert at once.
 * They then show the diary or open a year, act through the controls by name, and compare the
 * recorded dialogs, the sound events, the focus and the bytes of the year file. Today is 10 March
 * 2024 unless a test moves the clock, and the imminent dates are chosen around it.
 */
#include "DiaryFixture.h"
#include "core/common/Numbers.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/TextRecorder.h"
#include "core/common/FixedText.h"
#include "core/app/CardMessages.h"
#include "core/storage/RecordFileMessages.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/LineEdit.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/PartitaIVA.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// Adds to the shared fixture a card ready to be saved and short ways to the recorded boxes and to
// a field inside the raw bytes of a record.
class Diary : public DiaryTest {
protected:
    // Fills the card with the fields a save needs, picked and typed as a user would.
    void fillCard(const char* day = "05", const char* month = "Marzo")
    {
        // Only the day and the month vary between callers; the year comes from the one opened on
        // the start panel. Thus the defaults in 2024 make 05/03/2024 at 09:30.
        pick("txtGiorno", QLatin1String(day));
        pick("txtMese", QLatin1String(month));
        pick("txtOreApp", QStringLiteral("09"));
        pick("txtMinutiApp", QStringLiteral("30"));
        type(control("txtAvviso"), QStringLiteral("3"));
        // The leading space is deliberate: the field on screen keeps it, while the saved record
        // reads back without it.
        type(control("txtPagatore"), QStringLiteral(" Rossi Mario"));
        type(control("txtDettagli"), QStringLiteral("Rata mutuo"));
    }
    std::vector<RecordingDialogs::Shown> shown() const { return platform.dialogs.shown(); }
    // With no box shown the index is -1, for which value() gives an empty string instead of
    // failing.
    QString lastText() const { return platform.dialogs.texts().value(platform.dialogs.texts().size() - 1); }
    QString field(const QByteArray& record, int offset, int width) const
    {
        // The offset counts from the start of the bytes given, so it fits the first record of a
        // file. Nothing here checks the length: the bytes must reach at least offset plus width.
        return ReadFixedText(record.constData() + offset, width);
    }
};

// --- Start panel and alert ---------------------------------------------------------------------

// The start panel's plates and buttons drawn in a narrower room than their own: each sentence is
// drawn smaller, whole inside its room (a plate's sentence right of its picture), never cut.
TEST_F(Diary, TheStartPanelsPlatesDrawTheirSentencesWholeInANarrowerRoom)
{
    // One picture and the horizontal room its sentence must stay in, measured in the picture's own
    // pixels after narrowing.
    struct Plate {
        const char* name;
        int width;
        int left;  // the room's left edge
        int right; // the room's right edge's distance from the picture's
    };
    // An alert plate's sentence stands right of its picture's disc: 40 pixels and the plate's
    // height less 36.
    for (const Plate& plate : {Plate{"imgTitolo", 300, 0, 0}, Plate{"imgPresenti", 250, 94 + 40, 16},
                               Plate{"imgAssenti", 250, 94 + 40, 16}, Plate{"btnGiorno", 150, 0, 0},
                               Plate{"imgEsci", 100, 0, 0}}) {
        QWidget* picture = control(plate.name);
        picture->resize(plate.width, picture->height());
        const auto drawn = TextsDrawn(picture);
        // Without this check a picture that draws no text at all would pass, as the loop below
        // would have nothing to look at.
        EXPECT_FALSE(drawn.empty()) << plate.name;
        // For imgPresenti, 250 wide, the room runs from 134 to 250 - 16 = 234, so its sentence
        // must fit in 100 pixels.
        for (const auto& d : drawn)
            EXPECT_EQ(NotWholeBetween(d, plate.left, plate.width - plate.right).toStdString(), "") << plate.name;
    }
}

// No year is typed: the 2024 in the field and the day chosen in the calendar both come from the
// clock the fixture holds still.
TEST_F(Diary, ShowingOpensTheStartPanelWithTheCurrentYear)
{
    show();
    EXPECT_EQ(diary->windowTitle(), QStringLiteral(" Tavorin - Scadenzario e appuntamenti"));
    EXPECT_TRUE(control("panAvvio")->isVisible());
    EXPECT_FALSE(control("panContainer")->isVisible());
    EXPECT_EQ(text("txtAnno"), QStringLiteral("2024"));
    EXPECT_EQ(QApplication::focusWidget(), control("txtAnno"));
    EXPECT_EQ(control<QCalendarWidget>("calAppuntamenti")->selectedDate(), QDate(2024, 3, 10));
}

TEST_F(Diary, TheStartPanelsMonthDropDownLeavesEveryMonthNameClearOfItsArrow)
{
    show();
    ExpectMonthNamesClearOfTheArrow(control<QCalendarWidget>("calAppuntamenti"));
}

// The second card falls on 12/03 with 2 days of notice, and 12 - 2 = 10 is today, the first day on
// which it counts. The card of 01/02 is already past. The event list is compared whole, so a
// second load or play would fail the test.
TEST_F(Diary, AnImminentDeadlineShowsItsPictureEnablesOkAndPlaysTheSoundOnce)
{
    installSound();
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("01/02/2024")),
                                      MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("10:00"), QStringLiteral("2"))});
    show();
    EXPECT_TRUE(control("imgPresenti")->isVisible());
    EXPECT_FALSE(control("imgAssenti")->isVisible());
    EXPECT_TRUE(control("btnOK")->isEnabled());
    EXPECT_EQ(platform.sound.events,
              (QStringList{QStringLiteral("load ") + DataFolder::file(QStringLiteral("Avviso.mp3")), QStringLiteral("play")}));
}

// A card that cannot be read (a bad sector under it) may be the imminent one: the alert names it,
// never says "nothing imminent" over it, and still announces the imminent cards it could read.
namespace {

// One year file with an unreadable second card, varied by what follows it.
struct UnreadableCardCase {
    const char* name;
    const char* laterDate; // the card after the unreadable one: imminent (11/03) or not (20/03)
    // Whether an imminent card is left among the readable ones; picture, OK button and sound must
    // all follow this value.
    bool imminentRead;
};

class UnreadableCard : public Diary, public ::testing::WithParamInterface<UnreadableCardCase> {};

} // namespace

// A warning about the card that was not read and the alert for the others are independent. With
// 11/03 and 1 day of notice the third card counts today, so the picture, OK and the sound appear
// beside the warning. With 20/03 it would count from 19/03, so neither picture is shown.
TEST_P(UnreadableCard, TheAlertNamesTheCardItCouldNotReadAndShowsTheImminentOnesItRead)
{
    const UnreadableCardCase& c = GetParam();
    installSound();
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("01/02/2024")),
                                      MakeDeadline(QStringLiteral("12/03/2024"), QStringLiteral("10:00"), QStringLiteral("2")),
                                      MakeDeadline(QLatin1String(c.laterDate), QStringLiteral("10:00"), QStringLiteral("1"))});
    // The index counts from 0, so 1 is the card the message calls "la scheda 2". The object has to
    // live until the diary has been shown, as the fault is met while the alert reads the file.
    tavorin::testing::UnreadableRecord bad(1, DeadlineRecordSize); // the imminent 12/03
    // The answer is queued before showing, because the box appears during show() and nothing could
    // answer it afterwards.
    platform.dialogs.answer(Dialogs::Answer::Ok);
    show();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().kind, RecordingDialogs::Kind::Warning);
    EXPECT_EQ(shown().front().text,
              QString::fromUtf8("Attenzione: non è stato possibile leggere una scheda dello scadenzario, che potrebbe "
                                "riguardare una scadenza imminente:\n\r- la scheda 2 del file \"")
                  + yearPath("2024") + QStringLiteral("\""));
    EXPECT_FALSE(control("imgAssenti")->isVisible()) << "\"nothing imminent\" over a card that was not read";
    EXPECT_EQ(control("imgPresenti")->isVisible(), c.imminentRead);
    EXPECT_EQ(control("btnOK")->isEnabled(), c.imminentRead);
    EXPECT_EQ(platform.sound.events.contains(QStringLiteral("play")), c.imminentRead);
}

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cards, UnreadableCard,
                         ::testing::Values(UnreadableCardCase{"AnotherImminentOneRead", "11/03/2024", true},
                                           UnreadableCardCase{"TheOnlyImminentOne", "20/03/2024", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One day short of the limit: 20/03 less 9 days of notice is 11/03, tomorrow. The sound file is
// installed, so the silence comes from the alert's decision and not from a missing file.
TEST_F(Diary, WithoutImminentDeadlinesNoSoundAndOkDisabled)
{
    installSound();
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("20/03/2024"), QStringLiteral("10:00"), QStringLiteral("9"))});
    show();
    EXPECT_FALSE(control("imgPresenti")->isVisible());
    EXPECT_TRUE(control("imgAssenti")->isVisible());
    EXPECT_FALSE(control("btnOK")->isEnabled());
    EXPECT_TRUE(platform.sound.events.isEmpty());
}

// A year file that is there but cannot be read is no "nothing imminent": the clerk is told, and
// neither picture stands for an answer the alert could not give.
namespace {

// Two ways to make a year file unreadable: a simulated refusal of a real file, or a directory
// under the file's name, which the system itself refuses to open as a file.
enum class YearUnreadable { ThroughTheSeam, AFolderInItsPlace };
struct UnreadableYearCase {
    const char* name;
    const char* year; // the file that cannot be read: this year's, or next year's that exists
    YearUnreadable how;
};

class UnreadableYear : public Diary, public ::testing::WithParamInterface<UnreadableYearCase> {};

} // namespace

// The alert reads next year's file too when there is one, so a failure there must be told just
// like one in the current year.
TEST_P(UnreadableYear, TheAlertTellsTheArchiveErrorInsteadOfNothingImminent)
{
    installSound();
    const UnreadableYearCase& c = GetParam();
    // This year's cards hold nothing imminent. If the error were swallowed, the alert would have
    // every reason to show the "nothing imminent" picture, which is what the test rules out.
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("20/03/2024"), QStringLiteral("10:00"), QStringLiteral("9"))});
    // Declared outside the branch so that the simulated fault is still in force when the diary is
    // shown below.
    std::unique_ptr<UnreadableFile> seam;
    if (c.how == YearUnreadable::AFolderInItsPlace) {
        // The file has to go first, since a directory cannot be created under a name already
        // taken.
        QFile::remove(yearPath(c.year));
        ASSERT_TRUE(QDir().mkdir(yearPath(c.year)));
    } else {
        // A missing file would not be an unreadable one. For 2025 none has been written yet, so an
        // empty one is made for the fault to act on.
        if (!QFileInfo::exists(yearPath(c.year)))
            WriteYearFile(yearPath(c.year), {});
        seam = std::make_unique<UnreadableFile>(QLatin1String(c.year) + QStringLiteral(".sca"));
    }
    show();
    const QString path = yearPath(c.year);
    // The two causes are told differently: the directory gives the reason and its error number,
    // the simulated refusal the plain refused-archive message. One box is expected in either case.
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{c.how == YearUnreadable::AFolderInItsPlace
                              ? UnreadableArchiveMessage({{path, {.reason = QStringLiteral("Impossibile aprire il file \"%1\": %2")
                                                                                 .arg(path, NotAFileReason(true)),
                                                                      .errorNumber = EISDIR}}})
                              : RefusedArchiveMessage(path)});
    EXPECT_FALSE(control("imgAssenti")->isVisible()) << "\"no imminent deadlines\" over a file that was not read";
    EXPECT_FALSE(control("imgPresenti")->isVisible());
    EXPECT_TRUE(platform.sound.events.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableYear,
    ::testing::Values(UnreadableYearCase{"ThisYearThroughTheSeam", "2024", YearUnreadable::ThroughTheSeam},
                      UnreadableYearCase{"ThisYearAFolderInItsPlace", "2024", YearUnreadable::AFolderInItsPlace},
                      UnreadableYearCase{"NextYearThroughTheSeam", "2025", YearUnreadable::ThroughTheSeam}),
    [](const auto& info) { return std::string(info.param.name); });

// Two showings a year apart. In the first, 2024 has no file and the only card lies a year ahead;
// in the second the same card falls on the very day.
TEST_F(Diary, AMissingCurrentYearIsCreatedEmptyAndAMissingSoundStaysSilent)
{
    WriteYearFile(yearPath("2025"), {MakeDeadline(QStringLiteral("10/03/2025"))});
    show();
    EXPECT_TRUE(QFileInfo::exists(yearPath("2024")));
    EXPECT_FALSE(control("btnOK")->isEnabled());
    EXPECT_TRUE(control("imgAssenti")->isVisible()) << "a missing year file is nothing imminent";
    EXPECT_TRUE(platform.dialogs.texts().isEmpty()) << platform.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    diary->close();
    // The clock is moved between closing and showing, because the alert takes today's date at each
    // showing. From here on 2025 is the current year, and its file already holds the card of
    // 10/03/2025.
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
    show(); // the sound file is not there: the pictures speak, the player stays silent
    EXPECT_TRUE(control("imgPresenti")->isVisible());
    EXPECT_TRUE(control("btnOK")->isEnabled());
    EXPECT_FALSE(platform.sound.events.contains(QStringLiteral("play")));
}

// The field drops what is not a digit, so "201a" leaves three characters and the button refuses
// them; "20189" is cut to 2018 and accepted.
TEST_F(Diary, ApriWantsFourCharactersAndOpensTheCardOfTheYearTyped)
{
    show();
    auto* year = control<QLineEdit>("txtAnno");
    year->clear();
    type(year, QStringLiteral("201a"));
    EXPECT_EQ(year->text(), QStringLiteral("201"));
    clickOk("btnApri");
    EXPECT_EQ(platform.dialogs.texts(), QStringList{QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.")});
    EXPECT_TRUE(control("panAvvio")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), year);

    // Given back the focus by the program, the year is selected whole: what is typed replaces it,
    // and no more than four characters are taken.
    EXPECT_EQ(year->selectedText(), QStringLiteral("201"));
    type(year, QStringLiteral("20189"));
    EXPECT_EQ(year->text(), QStringLiteral("2018"));
    // Return only moves the focus to the button; a separate click opens the card.
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control("btnApri"));
    EXPECT_TRUE(control("panAvvio")->isVisible()); // Return opens nothing
    click("btnApri");
    EXPECT_FALSE(control("panAvvio")->isVisible());
    EXPECT_TRUE(control("panContainer")->isVisible());
    EXPECT_EQ(diary->windowTitle(), QStringLiteral(" Tavorin - Scadenzario e appuntamenti anno 2018"));
    EXPECT_EQ(diary->yearFile(), yearPath("2018"));
    EXPECT_EQ(text("lblAnno"), QStringLiteral("2018"));
    EXPECT_FALSE(QFileInfo::exists(yearPath("2018"))); // opened by the first handler that works on it
    EXPECT_EQ(QApplication::focusWidget(), combo("txtGiorno"));
}

// The card of today makes the alert load and play the sound, so there is something to stop. The
// diary is closed from the card, not from the start panel, which gives the last check its meaning.
TEST_F(Diary, ClosingStopsTheSoundAndShowsTheMainMenu)
{
    installSound();
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("10/03/2024"))});
    openYear("2024");
    diary->close();
    EXPECT_EQ(platform.sound.events.last(), QStringLiteral("stop"));
    EXPECT_TRUE(mainMenu.window.isVisible());
    EXPECT_FALSE(diary->isVisible());
    show();
    EXPECT_TRUE(control("panAvvio")->isVisible()); // every showing starts on the start panel
}

// --- Save ------------------------------------------------------------------------------------------

TEST_F(Diary, ACardTypedAndSavedIsOneRecordWithItsFieldsInPlace)
{
    openYear("2024");
    fillCard();
    type(control("txtCodFisc"), QStringLiteral("rssmra"));
    type(control("txtOfficina"), QStringLiteral("Bonifico"));
    // The cost is typed last and still has the focus when the save is clicked, so the save itself
    // must turn "12,5" into "12,50" before storing it.
    control("txtCosto")->setFocus();
    control<QLineEdit>("txtCosto")->clear();
    type(control("txtCosto"), QStringLiteral("12,5"));
    check("chkDaConfermare")->click();
    clickOk("cmdSalva");

    EXPECT_EQ(platform.dialogs.texts(), QStringList{QStringLiteral("La scheda corrente è stata salvata in archivio.")});
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    const QByteArray bytes = fileBytes("2024");
    // 1368 bytes are one whole record. The test stops here if the size differs, since the reads
    // below go to fixed places near its end.
    ASSERT_EQ(bytes.size(), 1368);
    // Neighbouring fields are one byte apart: the day takes 0 and 1 and the month starts at 3, the
    // month takes 3 to 12 and the year starts at 14. A changed width therefore moves everything
    // after it.
    EXPECT_EQ(field(bytes, 0, 2), QStringLiteral("05"));
    EXPECT_EQ(field(bytes, 3, 10), QStringLiteral("Marzo"));
    EXPECT_EQ(field(bytes, 14, 4), QStringLiteral("2024"));
    // Stored beside the day, month name and year it is built from: "Marzo" becomes 03. The time at
    // 36 is likewise joined from the hour and minutes before it.
    EXPECT_EQ(field(bytes, 19, 10), QStringLiteral("05/03/2024"));
    EXPECT_EQ(field(bytes, 30, 2), QStringLiteral("09"));
    EXPECT_EQ(field(bytes, 33, 2), QStringLiteral("30"));
    EXPECT_EQ(field(bytes, 36, 5), QStringLiteral("09:30"));
    EXPECT_EQ(field(bytes, 42, 3), QStringLiteral("3"));
    EXPECT_EQ(field(bytes, 46, 50), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(field(bytes, 97, 16), QStringLiteral("RSSMRA"));
    EXPECT_EQ(field(bytes, 642, 250), QStringLiteral("Rata mutuo"));
    EXPECT_EQ(field(bytes, 893, 150), QStringLiteral("Bonifico"));
    EXPECT_EQ(field(bytes, 1044, 15), QStringLiteral("12,50")); // the field being edited settles first
    // The two check boxes close the record with three bytes each, first chkDaConfermare, ticked
    // above, then chkEffettuata, left unticked: 1365 + 3 = 1368.
    EXPECT_EQ(bytes.mid(1362, 3), QByteArray("\x02\x53\xEC", 3));
    EXPECT_EQ(bytes.mid(1365, 3), QByteArray("\x02\x4E\x6F", 3));
    EXPECT_EQ(QApplication::focusWidget(), control("txtCosto")); // a good save moves no focus

    // The card now has position 1, so a second save rewrites that record: the message changes and
    // the file keeps the size of one record.
    clickOk("cmdSalva");
    EXPECT_EQ(lastText(), QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(fileBytes("2024").size(), 1368);
}

// Each part is a valid choice in its own list, so only the whole date can be refused: April has 30
// days. The labels for date and time are already filled at that point, but nothing reaches the
// file.
TEST_F(Diary, ADateThatDoesNotExistIsRefusedWithTheDayFocused)
{
    openYear("2019");
    fillCard("31", "Aprile");
    click("cmdSalva");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].what, RecordingDialogs::What::Message);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Attenzione: la data 31/04/2019 non esiste.\n\r\n\rPer poter salvare la "
                                              "scheda è necessario indicare una data valida."));
    EXPECT_EQ(QApplication::focusWidget(), combo("txtGiorno"));
    EXPECT_EQ(text("lblData"), QStringLiteral("31/04/2019"));
    EXPECT_EQ(text("lblOra"), QStringLiteral("09:30"));
    EXPECT_TRUE(fileBytes("2019").isEmpty());
}

// The same card is refused in 2019 and stored in 2020, which is a leap year, so the check has to
// use the year opened and not the current one.
TEST_F(Diary, TheTwentyNinthOfFebruarySavesOnlyInALeapYear)
{
    openYear("2019");
    fillCard("29", "Febbraio");
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts().size(), 1);
    EXPECT_TRUE(fileBytes("2019").isEmpty());
    // A year can be typed only on the start panel, and a new showing is what brings it back.
    diary->close();
    openYear("2020");
    fillCard("29", "Febbraio");
    clickOk("cmdSalva");
    EXPECT_EQ(fileBytes("2020").size(), 1368);
}

// Enter from the payment into the cost, which shows 0,00: the amount typed replaces it, and the save
// stores it as the field shows it once left.
TEST_F(Diary, TheCostTypedAfterTheEnterChainReplacesZeroAndIsStored)
{
    openYear("2024");
    fillCard();
    // The focus is given as by a mouse click, and the cost is then reached with Return, the way a
    // clerk gets there. No clear() follows: if the 0,00 were not replaced on entry, the digits
    // typed would mix with it.
    control("txtOfficina")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(control("txtOfficina"), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), control("txtCosto"));
    EXPECT_EQ(text("txtCosto"), QStringLiteral("0,00"));
    type(control("txtCosto"), QStringLiteral("1250,5"));
    clickOk("cmdSalva");
    EXPECT_EQ(field(fileBytes("2024"), 1044, 15), QStringLiteral("1250,50"));
}

// A cost that cannot be read, still being typed when "Salva" is pressed, is told and saves nothing.
TEST_F(Diary, ACostThatCannotBeReadSavesNothing)
{
    openYear("2024");
    fillCard();
    control("txtCosto")->setFocus(Qt::TabFocusReason);
    type(control("txtCosto"), QStringLiteral("12,,5"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click("cmdSalva");
    // Runs the events still pending, so that the boxes and the focus are read only after
    // everything the click set off has finished.
    QCoreApplication::processEvents();
    // Exactly one box is expected: leaving the field and saving must not both report the same
    // text.
    EXPECT_EQ(platform.dialogs.texts(), QStringList{UnreadableNumberMessage(QStringLiteral("Importo in euro"), QStringLiteral("12,,5"))});
    EXPECT_EQ(QApplication::focusWidget(), control("txtCosto"));
    EXPECT_TRUE(fileBytes("2024").isEmpty());
}

// Blanks count as empty. The save puts 0,00 in the field as well as in the record, so screen and
// file agree afterwards.
TEST_F(Diary, AnEmptyCostIsSavedAsZero)
{
    openYear("2024");
    fillCard();
    control<QLineEdit>("txtCosto")->setText(QStringLiteral("  "));
    clickOk("cmdSalva");
    EXPECT_EQ(text("txtCosto"), QStringLiteral("0,00"));
    EXPECT_EQ(field(fileBytes("2024"), 1044, 15), QStringLiteral("0,00"));
}

TEST_F(Diary, AFailedCheckWarnsAndFocusesItsField)
{
    openYear("2024");
    fillCard();
    // The rest of the card stays valid, so the missing reason is the one check that can fail, and
    // the focus must go to its field.
    control<QLineEdit>("txtDettagli")->clear();
    clickOk("cmdSalva");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, Kind::Warning);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la causale della scadenza."));
    EXPECT_EQ(QApplication::focusWidget(), control("txtDettagli"));
    EXPECT_TRUE(fileBytes("2024").isEmpty());
}

TEST_F(Diary, AFileThatCannotBeWrittenGivesTheArchiveError)
{
    openYear("2023");
    fillCard();
    // This works after opening the year because opening alone does not create the file of a year
    // other than the current one; the save is the first to touch it.
    ASSERT_TRUE(QDir().mkdir(yearPath("2023"))); // a folder where the file should be
    clickOk("cmdSalva");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, Kind::Error);
    // The box, and why on a line of its own: a folder in the file's place is no question of
    // privileges.
    EXPECT_EQ(shown()[0].text, QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")
                                   + QStringLiteral("\n\r\n\rImpossibile aprire il file \"%1\": al suo posto c'è una cartella.")
                                         .arg(yearPath("2023")));
    // A failed save gives the card no position, so it still counts as unsaved and the next save
    // would add it as new.
    EXPECT_EQ(text("lblPosizione"), QString());
}

// --- Duplicate and browse --------------------------------------------------------------------------

TEST_F(Diary, DuplicateWantsASavedCardAndKeepsAllButDateAndTime)
{
    // Goes through a card's whole life: duplication refused while it is unsaved, then saved,
    // duplicated and saved again as a second record.
    openYear("2024");
    fillCard();
    clickOk("cmdDuplica");
    EXPECT_EQ(lastText(), QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa "
                                         "è stata inserita in archivio."));
    EXPECT_EQ(text("txtGiorno"), QStringLiteral("05"));

    // Ticked before saving so that the duplicate can be seen to keep a check box and not just
    // texts.
    check("chkEffettuata")->click();
    clickOk("cmdSalva");
    clickOk("cmdDuplica");
    EXPECT_EQ(lastText(), QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                         "Al termine premere Salva per inserire la scheda in archivio."));
    // The empty position is what makes the next save append a record instead of rewriting the
    // first one.
    EXPECT_EQ(text("lblPosizione"), QString());
    EXPECT_EQ(text("txtGiorno"), QString());
    EXPECT_EQ(text("txtMese"), QString());
    EXPECT_EQ(text("txtOreApp"), QStringLiteral("00"));
    EXPECT_EQ(text("txtMinutiApp"), QStringLiteral("00"));
    EXPECT_EQ(text("txtPagatore"), QStringLiteral(" Rossi Mario"));
    EXPECT_TRUE(check("chkEffettuata")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), combo("txtGiorno"));

    // Date and time were reset by the duplication, and without a day and a month the copy has no
    // date to be saved under; the time stays at 00:00.
    pick("txtGiorno", QStringLiteral("06"));
    pick("txtMese", QStringLiteral("Aprile"));
    clickOk("cmdSalva");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    // Two records of 1368 bytes: the original is still there beside its copy.
    EXPECT_EQ(fileBytes("2024").size(), 2 * 1368);
}

// 2023 is not the current year, so showing the diary did not create its file; the arrows do, and
// the file still holds no card after them.
TEST_F(Diary, BrowsingAnEmptyYearSaysSoAndCreatesTheFile)
{
    openYear("2023");
    for (const char* arrow : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        clickOk(arrow);
        EXPECT_EQ(lastText(), EmptyArchiveMessage()) << arrow;
    }
    EXPECT_TRUE(QFileInfo::exists(yearPath("2023")));
}

TEST_F(Diary, BrowsingWalksTheRecordsAndStopsSilentlyAtTheEnds)
{
    Record second = MakeDeadline(QStringLiteral("02/03/2024"), QStringLiteral("18:00"), QStringLiteral("4"),
                                 {{"Pagatore", QStringLiteral("Bianchi")}, {"chkEffettuata", QStringLiteral("Sì")}});
    // The flag holds neither of the two usual texts. Its place after a ticked card matters, as
    // shown when the last record is loaded.
    Record third = MakeDeadline(QStringLiteral("03/04/2024"), QStringLiteral("08:15"), QStringLiteral("1"),
                                {{"Pagatore", QStringLiteral("Verdi")}, {"chkEffettuata", QStringLiteral("??")}});
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("15/03/2024")), second, third});
    openYear("2024");
    click("cmdAvanti"); // an unsaved card goes to the first record
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    EXPECT_EQ(text("txtGiorno"), QStringLiteral("15"));
    // Already on the first record: the position stays at 1 and no box appears, as at the other end
    // further down.
    click("cmdIndietro");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    click("cmdAvanti");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    EXPECT_EQ(text("txtPagatore"), QStringLiteral("Bianchi"));
    EXPECT_EQ(text("txtMese"), QStringLiteral("Marzo"));
    EXPECT_EQ(text("txtOreApp"), QStringLiteral("18"));
    EXPECT_TRUE(check("chkEffettuata")->isChecked());
    click("cmdUltimo");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("3"));
    EXPECT_TRUE(check("chkEffettuata")->isChecked()); // an odd flag leaves the box alone
    click("cmdAvanti");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("3"));
    // A new card has no position, and from there even the backward arrow goes to record 1.
    click("cmdNuovo");
    click("cmdIndietro");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());
}

// The file disappears after the year was opened, so the arrow is the first to meet the fault. What
// the clerk was typing must survive, which means the record has to be read before the card is
// touched.
TEST_F(Diary, ABrowseThatCannotReadLeavesTheCardAsItWas)
{
    WriteYearFile(yearPath("2024"), {MakeDeadline(QStringLiteral("15/03/2024"))});
    openYear("2024");
    type(control("txtPagatore"), QStringLiteral("Neri"));
    QFile::remove(yearPath("2024"));
    ASSERT_TRUE(QDir().mkdir(yearPath("2024")));
    clickOk("cmdAvanti");
    EXPECT_EQ(lastText(), QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                         "Impossibile aprire il file \"%1\": al suo posto c'è una cartella.")
                              .arg(yearPath("2024")));
    EXPECT_EQ(text("txtPagatore"), QStringLiteral("Neri"));
    EXPECT_EQ(text("lblPosizione"), QString());
}

// --- Field rules -----------------------------------------------------------------------------------

TEST_F(Diary, ListOnlyCombosTakeNoKeyButReturnAndEmptyAnUnlistedText)
{
    openYear("2024");
    ComboEdit* day = combo("txtGiorno");
    pick("txtGiorno", QStringLiteral("07"));
    day->setFocus();
    // Neither editing keys, arrows nor digits may change the choice made with pick(); only Return
    // is obeyed, and it moves on to the month.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Down, Qt::Key_1})
        QTest::keyClick(day, key);
    type(day, QStringLiteral("3"));
    EXPECT_EQ(day->text(), QStringLiteral("07"));
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), combo("txtMese"));

    // A text put into a combo and what is left of it once the focus has gone elsewhere.
    struct Left {
        const char* combo;
        const char* text;
        const char* after;
    };
    // The comparison respects case and ignores outer blanks: "gennaio" is emptied, while " Marzo "
    // counts as listed and keeps its blanks. "5" is not "05", and 32, 24 and 60 lie just past the
    // ends of their lists.
    const Left cases[] = {{"txtGiorno", "32", ""},         {"txtGiorno", "5", ""},      {"txtMese", "gennaio", ""},
                          {"txtOreApp", "24", ""},         {"txtMinutiApp", "60", ""},  {"txtMese", " Marzo ", " Marzo "},
                          {"txtMinutiApp", "", ""}};
    for (const Left& c : cases) {
        // The keyboard cannot enter such texts, so they are set by the program; the check runs
        // when the focus moves to txtAvviso.
        combo(c.combo)->setText(QLatin1String(c.text));
        combo(c.combo)->setFocus();
        control("txtAvviso")->setFocus();
        EXPECT_EQ(combo(c.combo)->text(), QLatin1String(c.after)) << c.combo << " " << c.text;
    }
}

TEST_F(Diary, ReturnWalksTheCardAndComesBackToTheDay)
{
    openYear("2024");
    // The order in which Return must visit the fields. Adding a field to the card means placing it
    // here, as each step is compared by name.
    const char* chain[] = {"txtAvviso",   "txtPagatore",  "txtCodFisc",      "txtNumTessera", "txtCarica",
                           "txtTelCel",   "txtRecapito",  "txtAnticipi",     "txtComplessivo", "txtRateazione",
                           "txtBeneficiario", "txtDettagli", "txtOfficina",   "txtCosto",      "txtContatto",
                           "txtNote"};
    combo("txtMinutiApp")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (const char* name : chain) {
        EXPECT_EQ(QApplication::focusWidget(), control(name)) << name;
        // Skipping the three letters "txt" and adding "eff" gives the marker's name: txtAvviso has
        // effAvviso. The marker is visible while its field has the focus.
        EXPECT_TRUE(control(QByteArray("eff").append(name + 3).constData())->isVisible()) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), combo("txtGiorno"));
    EXPECT_FALSE(control("effNote")->isVisible());
}

TEST_F(Diary, FieldRulesOfDaysCostAndTaxCode)
{
    openYear("2024");
    auto* days = control<QLineEdit>("txtAvviso");
    // The comma, dash, blank and letter are dropped, leaving 1234, and the field stops at three
    // characters, the width of the notice in the record.
    type(days, QStringLiteral("1,- 2a34"));
    EXPECT_EQ(days->text(), QStringLiteral("123"));

    auto* code = control<QLineEdit>("txtCodFisc");
    // Plain letters become capitals, the accented one stays as typed and the trailing blank is not
    // taken.
    type(code, QStringLiteral("rssmrà "));
    EXPECT_EQ(code->text(), QStringLiteral("RSSMRà"));

    auto* cost = control<QLineEdit>("txtCosto");
    // On leaving, a cost gets at least two decimals and at most four: "12" gains two zeros,
    // "1,005" stays whole and "3,14159" is rounded to "3,1416".
    const std::pair<const char*, const char*> costs[] = {{"", "0,00"},          {"12", "12,00"}, {"12,5", "12,50"},
                                                         {"3,14159", "3,1416"}, {"1,005", "1,005"}};
    for (const auto& [typed, left] : costs) {
        cost->setFocus();
        cost->clear();
        type(cost, QLatin1String(typed));
        QTest::keyClick(cost, Qt::Key_Return);
        EXPECT_EQ(cost->text(), QLatin1String(left)) << typed;
        EXPECT_EQ(QApplication::focusWidget(), control("txtContatto"));
    }
    // A cost that cannot be read is told, naming the field, and keeps the focus and its text.
    cost->setFocus();
    cost->clear();
    type(cost, QStringLiteral("1,2,3"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    QTest::keyClick(cost, Qt::Key_Return);
    // The field takes the focus back while handling events, so these are run before the focus is
    // looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(cost->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(QApplication::focusWidget(), cost);
    EXPECT_EQ(platform.dialogs.texts(), QStringList{UnreadableNumberMessage(QStringLiteral("Importo in euro"), QStringLiteral("1,2,3"))});
}

// --- Links and hints -------------------------------------------------------------------------------

TEST_F(Diary, TheCardAndItsToolbarWriteTheirHintsAndTheBackgroundClearsThem)
{
    openYear("2024");
    // The whole card on the small screen of the tests, so that the mouse reaches every control.
    diary->setWindowState(Qt::WindowNoState);
    diary->resize(1000, 700);
    // The window system may apply the new state and size later. Moving the mouse before that would
    // aim at places the controls are about to leave.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return !diary->isMaximized() && diary->windowHandle()->geometry().size() == QSize(1000, 700);
    }));
    const std::pair<const char*, const char*> hints[] = {
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdImporta", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdDaConfermare", "Visualizza l'elenco degli appuntamenti in attesa di conferma."},
        {"cmdDaEffettuare", "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
        {"cmdEffettuate", "Visualizza il riepilogo storico dei pagamenti effettuati."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"impPag", "Importa i dati dall'archivio dei clienti."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"chkDaConfermare", "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
        {"chkEffettuata", "Spunta questa casella per annotare che il pagamento è stata effettuato."},
    };
    EXPECT_EQ(text("panInfo"), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    for (const auto& [name, hint] : hints) {
        // The move itself must write the hint. The order of the table decides which text is left
        // at the end, and the check on the plain field below expects that of the last row.
        QTest::mouseMove(control(name));
        EXPECT_EQ(text("panInfo"), QString::fromUtf8(hint)) << name;
    }
    QTest::mouseMove(control("txtPagatore")); // a field keeps the hint
    EXPECT_EQ(text("panInfo"), QStringLiteral("Spunta questa casella per annotare che il pagamento è stata effettuato."));
    for (const char* clearing : {"shpContainer", "panControlli", "grpData", "lblPosizione"}) {
        // A hint is written first each time; otherwise the line would already be empty and the
        // next area would prove nothing.
        QTest::mouseMove(control("cmdSalva"));
        // Aims near the corner and not at the centre, the default target, where a container can
        // have other controls on top.
        QTest::mouseMove(control(clearing), QPoint(2, 2));
        EXPECT_EQ(text("panInfo"), QString()) << clearing;
    }
}

// The text read from the start panel is kept and compared with the one opened from the card, so
// both buttons must lead to the same page.
TEST_F(Diary, HelpShowsTheDiaryTextFromTheStartPanelAndTheCard)
{
    show();
    QString title;
    QString body;
    WhileModal([&] { click("imgGuida"); },
               [&](QWidget* w) {
                   auto* help = qobject_cast<TfrmGuida*>(w);
                   // A failure here leaves only the callback; title and body then stay empty and
                   // the comparisons after it fail too.
                   ASSERT_NE(help, nullptr);
                   title = help->lblTitolo()->text();
                   body = help->txtGuida()->toPlainText();
               });
    EXPECT_EQ(title, QStringLiteral("Applicazione Scadenzario e appuntamenti."));
    EXPECT_EQ(body.count(QStringLiteral("\n\n")), 10);
    // No year is typed: the start panel already proposes the current one, which is enough to open
    // the card.
    click("btnApri");
    QString fromCard;
    WhileModal([&] { click("cmdGuida"); },
               [&](QWidget* w) { fromCard = qobject_cast<TfrmGuida*>(w)->txtGuida()->toPlainText(); });
    EXPECT_EQ(fromCard, body);
}

// The kind of code picks the dialog: 11 digits open the VAT number check, a 16-character code or
// an empty field the other one. The dialog starts with the code in its entry, and closing it
// leaves the card's field unchanged.
TEST_F(Diary, TheTaxCodeButtonOpensTheCheckThatFitsTheCode)
{
    openYear("2024");
    struct Case {
        const char* code;
        bool vatNumber;
        const char* entry;
    };
    for (const Case& c : {Case{"", false, ""}, Case{"RSSMRA80A01H501U", false, "RSSMRA80A01H501U"},
                          Case{"01234567890", true, "01234567890"}}) {
        control<QLineEdit>("txtCodFisc")->setText(QLatin1String(c.code));
        QString entry;
        bool vat = false;
        WhileModal([&] { click("btnCodFisc"); },
                   [&](QWidget* w) {
                       vat = qobject_cast<TfrmPartitaIva*>(w) != nullptr;
                       // Both dialogs are reached through the same base class for their entry. The
                       // cast is unchecked, so it holds only as long as each window this button
                       // opens derives from CheckDialog.
                       entry = static_cast<CheckDialog*>(w)->entry()->text();
                   });
        EXPECT_EQ(vat, c.vatNumber) << c.code;
        EXPECT_EQ(entry, QLatin1String(c.entry));
        EXPECT_EQ(text("txtCodFisc"), QLatin1String(c.code));
    }
}

} // namespace
