/*
 * Drives the income summary's period window and the modal list it opens, against a small invoice
 * archive written before each test. A test fills the year, the day and month drop-downs and
 * perhaps the filters, then calls view(), which presses the button, copies what the list shows
 * while it is open, closes it and hands the copy back. Refusals and failures are read from the
 * recorded dialogs instead. Answers, print targets and forced failures must be set before view(),
 * because the press runs the whole exchange before it returns. The clock is pinned to a day in
 * 2024, so tests that set no year work on that one.
 */
#include "InvoiceWindowsFixture.h"
#include "support/core/FindTextForgotten.h"

#include "core/invoice/InvoiceArchive.h"
#include "support/core/FaultInjection.h"
#include "support/core/FixedClock.h"
#include "support/core/InvoiceFixtures.h"
#include "ui/invoice/MenuRiepCosti.h"
#include "ui/invoice/RiepCosti.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ComboEdit.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace tavorin;
using tavorin::testing::InvoiceWindowsTest;
using tavorin::testing::StoredInvoice;
using tavorin::testing::type;
using tavorin::testing::WhileModal;

namespace {

// The gap between the two paragraphs of a message, line feed before carriage return. The tests
// compare whole texts, so the order of these four characters matters.
const QString kBreaks = QStringLiteral("\n\r\n\r");

class IncomeSummaryWindows : public InvoiceWindowsTest, protected tavorin::testing::DrivesWindow {
protected:
    // The archive is on disk before the window is shown, and the window is registered by name
    // before that. A window that does not become active fails the assertion here, and the test
    // body is then not run.
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        WindowRegistry::add(QStringLiteral("frmMenuRiepCosti"), &period);
        // The rows are out of order and sit on the edges of 2024: 31/12/2023 and 01/01/2025 are
        // one day outside, 01/01/2024 is the first day inside, and one row has no date. The whole
        // of 2024 therefore gives 00002 and 00003, that is 100,00 + 22,5 = 122,50. Tests further
        // down rely on these numbers, so a new row dated 2024 changes their totals and line
        // positions.
        tavorin::testing::WriteInvoiceArchive(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")), {
            {"00003", "15/03/2024", "22,5", "Bianchi S.p.A.", "BNCLRA70B41F205X", "Riparazione caldaia"},
            {"00001", "31/12/2023", "50,00"},
            {"00002", "01/01/2024", "100,00", "Verdi Mario", "VRDMRA60C01L219Y", "Consulenza tecnica", false},
            {"00004", "01/01/2025", "999,00"},
            {"00005", "", "77,00"},
        });
        period.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&period));
    }
    // Undoes SetUp in reverse. The name is taken out of the registry while the window still
    // exists, since period is destroyed with the fixture, after TearDown.
    void TearDown() override
    {
        period.hide();
        WindowRegistry::remove(QStringLiteral("frmMenuRiepCosti"));
        InvoiceWindowsTest::TearDown();
    }
    QWidget* drivenWindow() const override { return m_driven; }
    // Sets the drop-downs by code, because the window lets no key change them. The year is left
    // alone: a test that needs another than 2024 must set txtAnno itself.
    void choose(const QString& startDay, const QString& startMonth, const QString& endDay, const QString& endMonth)
    {
        control<ComboEdit>("txtGiornoInizio")->setText(startDay);
        control<ComboEdit>("txtMeseInizio")->setText(startMonth);
        control<ComboEdit>("txtGiornoFine")->setText(endDay);
        control<ComboEdit>("txtMeseFine")->setText(endMonth);
    }
    // Presses "Visualizza riepilogo"; a list that opens is read and then closed.
    struct Shown {
        // Stays empty when no list opened. A list that opened without entries has no lines either,
        // but its total reads "0,00", which tells the two apart.
        QStringList lines;
        QString total, interval, taxCode, count;
    };
    // The click does not return while the modal list is open, so the reading is done by a timer
    // that fires inside the list's own event loop. The optional callback runs after the texts are
    // copied and before the list closes: it works on a live window, but what it changes there does
    // not show in the returned copy.
    Shown view(const std::function<void(QWidget*)>& also = {})
    {
        Shown shown;
        QTimer timer; // goes with this call, so it never fires after a press that opened nothing
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // With no modal window, or one of another type, the cast gives null and the copy stays
            // empty.
            auto* list = qobject_cast<TfrmRiepCosti*>(QApplication::activeModalWidget());
            if (!list)
                return;
            shown.lines = list->list()->lines();
            shown.total = list->findChild<QLabel*>(QStringLiteral("lblTotCosti"))->text();
            shown.interval = list->findChild<QLabel*>(QStringLiteral("lblIntervallo"))->text();
            shown.taxCode = list->findChild<QLabel*>(QStringLiteral("titTipologia"))->text();
            shown.count = list->findChild<QLabel*>(QStringLiteral("lblConta"))->text();
            if (also)
                also(list);
            // Ends the modal loop, and with it the click that is waiting below. Without it view()
            // would hang.
            list->close();
        });
        // Must start before the click: afterwards the list would already be holding the thread.
        timer.start(0);
        QTest::mouseClick(control("btnVisualizza"), Qt::LeftButton);
        return shown;
    }

    TfrmMenuRiepCosti period;

private:
    // A pointer to non-const, kept because drivenWindow() is const: there &period would be a
    // pointer to const and could not be returned as QWidget*.
    QWidget* const m_driven = &period;
    // Source of the expected year 2024 and of the print date 20/11/2024. It is built after period,
    // so the window's constructor runs before the clock is pinned; the tests look at values set on
    // showing, which comes later.
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2024, 11, 20), QTime(9, 0))};
};

} // namespace

TEST_F(IncomeSummaryWindows, EachShowingStartsOnTheCurrentYearWithEmptyFields)
{
    EXPECT_EQ(period.windowTitle(), QStringLiteral(" Tavorin - Riepilogo incassi percepiti"));
    control<QLineEdit>("txtCodFiscCliente")->setText(QStringLiteral("RSS"));
    choose(QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("02"), QStringLiteral("Aprile"));
    // The fields were dirtied above, so the values checked next can come only from showing the
    // same window again, not from its construction.
    period.hide();
    period.show();
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QStringLiteral("2024"));
    EXPECT_EQ(control<QLabel>("lblAnnoInizio")->text(), QStringLiteral("2024"));
    EXPECT_EQ(control<QLabel>("lblAnnoFine")->text(), QStringLiteral("2024"));
    EXPECT_EQ(control<QLineEdit>("txtCodFiscCliente")->text(), QString());
    EXPECT_EQ(control<ComboEdit>("txtGiornoInizio")->text(), QString());
    EXPECT_EQ(control<ComboEdit>("txtMeseFine")->selectedIndex(), -1);
    EXPECT_EQ(period.focusWidget(), control("txtCodFiscCliente"));

    control<QLineEdit>("txtAnno")->setFocus();
    // The typed text has to replace the year already there. Of "20a25" the letter is dropped,
    // leaving 2025, and the label beside the end date follows the field.
    control<QLineEdit>("txtAnno")->selectAll();
    type(control("txtAnno"), QStringLiteral("20a25"));
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QStringLiteral("2025"));
    EXPECT_EQ(control<QLabel>("lblAnnoFine")->text(), QStringLiteral("2025"));
}

// The day and month drop-downs are picked from their lists only: no key empties or changes them,
// Backspace and Delete included, and Enter still moves on.
TEST_F(IncomeSummaryWindows, TheDayAndMonthDropDownsDropEveryKey)
{
    choose(QStringLiteral("05"), QStringLiteral("Marzo"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    const QStringList names = {QStringLiteral("txtGiornoInizio"), QStringLiteral("txtMeseInizio"),
                               QStringLiteral("txtGiornoFine"), QStringLiteral("txtMeseFine")};
    const QStringList chosen = {QStringLiteral("05"), QStringLiteral("Marzo"), QStringLiteral("31"),
                                QStringLiteral("Dicembre")};
    for (int i = 0; i < names.size(); ++i) {
        auto* combo = control<ComboEdit>(names[i].toLatin1().constData());
        combo->setFocus();
        // Down, Up and End would move the selection of a standard combo box, and a typed digit
        // would search its list; here the choice must survive them all.
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Down, Qt::Key_Up, Qt::Key_End})
            QTest::keyClick(combo, key);
        type(combo, QStringLiteral("1"));
        EXPECT_EQ(combo->text(), chosen[i]) << names[i].toStdString();
        QTest::keyClick(combo, Qt::Key_Return);
        // Asks the window for its focus child, so it is enough that Enter has moved the focus to
        // some other control.
        EXPECT_NE(period.focusWidget(), combo) << names[i].toStdString();
    }
}

// One refused interval. An empty string stands for a drop-down left unchosen. The narrow strings
// are read as Latin-1, while the message is a QString because it holds accented letters.
struct IntervalCase {
    const char* year;
    const char* startDay;
    const char* startMonth;
    const char* endDay;
    const char* endMonth;
    bool warning; // a warning box, or else a plain message
    QString text;
    const char* focus; // the control that has the focus afterwards
};

class IntervalChecks : public IncomeSummaryWindows, public ::testing::WithParamInterface<IntervalCase> {};

// Each case runs on a fresh window and must give exactly one dialog, of the right kind, with no
// list opened and the waiting label hidden again.
TEST_P(IntervalChecks, StopWithTheirMessageAndOpenNothing)
{
    const IntervalCase& c = GetParam();
    control<QLineEdit>("txtAnno")->setText(QString::fromLatin1(c.year));
    choose(QString::fromLatin1(c.startDay), QString::fromLatin1(c.startMonth), QString::fromLatin1(c.endDay),
           QString::fromLatin1(c.endMonth));
    // Only the warning box has an answer prepared; the plain message is expected to need none.
    if (c.warning)
        platform.dialogs.answer(Dialogs::Answer::Ok);
    const Shown shown = view();
    EXPECT_TRUE(shown.lines.isEmpty());
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    const auto& box = platform.dialogs.shown().front();
    EXPECT_EQ(box.what == tavorin::testing::RecordingDialogs::What::Box, c.warning);
    EXPECT_EQ(box.text, c.text);
    EXPECT_FALSE(control("lblAttendere")->isVisible());
    // A window without a focus child compares as an empty name, so the case fails with a readable
    // difference instead of a null access.
    EXPECT_EQ(period.focusWidget() ? period.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focus));
}

// The first case leaves everything else empty too, so it also shows that the year is checked
// before the drop-downs. The next four leave out one choice each. 31/02 exists in no year, while
// 29/02 is refused because 2023 is not a leap year, so the typed year takes part in the check. In
// the last case the end is one day before the start.
INSTANTIATE_TEST_SUITE_P(Messages, IntervalChecks, ::testing::Values(
    IntervalCase{"24", "", "", "", "", true,
                 QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."), "txtAnno"},
    IntervalCase{"2024", "", "Marzo", "01", "Aprile", true,
                 QStringLiteral("Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."),
                 "txtGiornoInizio"},
    IntervalCase{"2024", "01", "", "01", "Aprile", true,
                 QStringLiteral("Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."),
                 "txtMeseInizio"},
    IntervalCase{"2024", "01", "Marzo", "", "Aprile", true,
                 QStringLiteral("Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata."),
                 "txtGiornoFine"},
    IntervalCase{"2024", "01", "Marzo", "01", "", true,
                 QStringLiteral("Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."),
                 "txtMeseFine"},
    IntervalCase{"2024", "31", "Febbraio", "01", "Aprile", false,
                 QStringLiteral("Attenzione: la data 31/02/2024 di inizio intervallo non esiste.") + kBreaks
                     + QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida."),
                 "txtGiornoInizio"},
    IntervalCase{"2023", "01", "Febbraio", "29", "Febbraio", false,
                 QStringLiteral("Attenzione: la data 29/02/2023 di fine intervallo non esiste.") + kBreaks
                     + QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida."),
                 "txtGiornoFine"},
    IntervalCase{"2024", "10", "Aprile", "09", "Aprile", false,
                 QStringLiteral("Attenzione: la data di fine intervallo (09/04/2024) non può essere anteriore a quella "
                                "di inizio intervallo (10/04/2024).")
                     + kBreaks
                     + QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido."),
                 "btnVisualizza"})); // the focus stays where the click put it

// Of the five stored rows two fall in the year, and they come out by number and date although
// 00003 is stored first.
TEST_F(IncomeSummaryWindows, TheListShowsTheIntervalSortedWithItsTotal)
{
    control<QLineEdit>("txtAnno")->setText(QStringLiteral("2024"));
    choose(QStringLiteral("01"), QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    const Shown shown = view();
    ASSERT_EQ(shown.lines.size(), 2);
    EXPECT_TRUE(shown.lines[0].startsWith(QStringLiteral("Doc. n. 00002     ")));
    EXPECT_TRUE(shown.lines[1].startsWith(QStringLiteral("Doc. n. 00003     ")));
    // The line shows the amount as stored, with one decimal, while the total below is written with
    // two.
    EXPECT_TRUE(shown.lines[1].endsWith(QStringLiteral("  Tot. 22,5")));
    EXPECT_EQ(shown.total, QStringLiteral("122,50"));
    EXPECT_EQ(shown.interval, QStringLiteral("Dal   01/01/2024   al   31/12/2024"));
    EXPECT_EQ(shown.taxCode, QStringLiteral("- - -"));
    // Not the number of lines: it reads 0 here with two lines listed and no filter set, and 2 in
    // the filter test with one line listed and both filters filled.
    EXPECT_EQ(shown.count, QStringLiteral("0"));
    EXPECT_EQ(control<QLabel>("lblDataInizio")->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(control<QLabel>("lblDataFine")->text(), QStringLiteral("31/12/2024"));
    EXPECT_FALSE(control("lblAttendere")->isVisible()); // the list hides it when it closes
    EXPECT_TRUE(platform.dialogs.shown().empty());
}

// The total is 100,00 - 61,00 - 2,70 = 36,30. Turning the sign of the amount already typed with a
// minus would add it instead and give 41,70.
TEST_F(IncomeSummaryWindows, ACreditNoteIsListedAndSubtractedFromTheTotal)
{
    StoredInvoice credit{"00002", "20/03/2024", "61,00"};
    credit.documentType = QStringLiteral("TD04 - Nota di credito");
    StoredInvoice typedMinus{"00003", "25/03/2024", "-2,70"}; // typed with its minus: still a credit
    typedMinus.documentType = credit.documentType;
    // Takes the place of the archive from SetUp, whose 00003 of 15/03/2024 would otherwise be a
    // fourth line in March.
    tavorin::testing::WriteInvoiceArchive(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")),
                                          {{"00001", "10/03/2024", "100,00"}, credit, typedMinus});
    choose(QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("31"), QStringLiteral("Marzo"));
    const Shown shown = view();
    ASSERT_EQ(shown.lines.size(), 3);
    EXPECT_TRUE(shown.lines[1].startsWith(QStringLiteral("Doc. n. 00002")));
    EXPECT_TRUE(shown.lines[1].endsWith(QStringLiteral("  Tot. -61,00")));
    EXPECT_TRUE(shown.lines[2].endsWith(QStringLiteral("  Tot. -2,70")));
    EXPECT_EQ(shown.total, QStringLiteral("36,30"));
}

// An archive the list cannot read is told once, by the list, with the reason; no empty list passes
// for an interval without invoices.
TEST_F(IncomeSummaryWindows, AnArchiveThatCannotBeReadIsToldOnceWithItsReason)
{
    choose(QStringLiteral("01"), QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    Shown shown;
    {
        // Lives only for the inner block, so the file is held unreadable during the press and
        // released before the checks.
        const tavorin::testing::UnreadableFile unreadable(QStringLiteral("Archivio_Fatture.sdi"));
        shown = view();
    }
    EXPECT_TRUE(shown.lines.isEmpty());
    // Compares the whole list of dialogs, so a second message would fail here as well.
    EXPECT_EQ(platform.dialogs.texts(), QStringList{tavorin::testing::RefusedArchiveMessage(InvoiceArchivePath())});
    EXPECT_FALSE(control("lblAttendere")->isVisible());
}

// What fails other than the archive is no archive that cannot be read: it reaches the error report
// with its own reason.
TEST_F(IncomeSummaryWindows, AnotherFailureReachesTheErrorReportWithItsReason)
{
    // The two-digit year is there to make the window open its warning, which is the dialog that is
    // made to fail.
    control<QLineEdit>("txtAnno")->setText(QStringLiteral("24"));
    platform.dialogs.failWith("La finestra di avviso non si è aperta");
    const Shown shown = view();
    EXPECT_TRUE(shown.lines.isEmpty());
    // The warning is recorded even though it failed, and the report follows it. The reason was
    // given without a final full stop and is reported with one.
    EXPECT_EQ(platform.dialogs.texts(),
              (QStringList{QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."),
                           QString::fromUtf8("La finestra di avviso non si è aperta.")}));
    EXPECT_FALSE(control("lblAttendere")->isVisible());
}

TEST_F(IncomeSummaryWindows, FiltersNarrowTheListAndTheTaxCodeIsTypedInCapitals)
{
    control<QLineEdit>("txtCodFiscCliente")->setFocus();
    // Typing "vrd-60" tests the field itself: letters become capitals and the dash is dropped. The
    // value is then replaced by "VRD", as "VRD60" is not a run of characters in the stored code
    // VRDMRA60C01L219Y.
    type(control("txtCodFiscCliente"), QStringLiteral("vrd-60"));
    EXPECT_EQ(control<QLineEdit>("txtCodFiscCliente")->text(), QStringLiteral("VRD60"));
    control<QLineEdit>("txtCodFiscCliente")->setText(QStringLiteral("VRD"));
    // A word from the middle of the description is enough: "tecnica" finds "Consulenza tecnica".
    control<QLineEdit>("txtDescBene01")->setText(QStringLiteral("tecnica"));
    choose(QStringLiteral("01"), QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    const Shown shown = view();
    ASSERT_EQ(shown.lines.size(), 1);
    EXPECT_TRUE(shown.lines[0].contains(QStringLiteral("Verdi Mario")));
    EXPECT_EQ(shown.total, QStringLiteral("100,00"));
    EXPECT_EQ(shown.taxCode, QStringLiteral("VRD"));
    EXPECT_EQ(shown.count, QStringLiteral("2"));
}

TEST_F(IncomeSummaryWindows, PrintsTheLinesTheIntervalAndTheTotalOnALandscapePage)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("riepilogo.pdf"));
    // The question and the print target are both settled beforehand, because the print button is
    // clicked from within view(), while the list is open.
    platform.dialogs.answer(Dialogs::Answer::Yes);
    platform.dialogs.printTo(pdf);
    choose(QStringLiteral("01"), QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    view([](QWidget* list) { list->findChild<QPushButton*>(QStringLiteral("btnStampa"))->click(); });
    EXPECT_EQ(platform.dialogs.texts(), QStringList{QStringLiteral("Si vuole stampare il presente riepilogo?")});
    const QString text = tavorin::testing::PdfText(pdf).simplified(); // the PDF keeps no run of blanks
    EXPECT_TRUE(text.contains(QStringLiteral("Riepilogo incassi percepiti")));
    EXPECT_TRUE(text.contains(QStringLiteral("Doc. n. 00003")));
    EXPECT_TRUE(text.contains(QStringLiteral("- - - - - - - - - - - - - - - -")));
    // Single blanks here, where the label on the screen has three, because the text was simplified
    // above.
    EXPECT_TRUE(text.contains(QStringLiteral("INTERVALLO SELEZIONATO: Dal 01/01/2024 al 31/12/2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTALE IMPORTI INCASSATI: € 122,50")));
    // The check stops before the time of day, so it does not depend on how that is written.
    EXPECT_TRUE(text.contains(QStringLiteral("Stampa eseguita in data 20/11/2024 alle ore")));
}

TEST_F(IncomeSummaryWindows, AnEmptyListIsNotPrintedAndItsFindTextOutlivesTheWindow)
{
    // Held for the whole test under the same key the last check reads, so that the remembered text
    // is this test's own.
    const tavorin::testing::FindTextForgotten forgotten{QStringLiteral("TfrmRiepCosti")};
    // No stored invoice is dated 2022, so the list opens with nothing in it. Printing must then
    // give the refusal alone, without first asking whether to print.
    control<QLineEdit>("txtAnno")->setText(QStringLiteral("2022"));
    choose(QStringLiteral("01"), QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    const Shown shown = view([](QWidget* list) { list->findChild<QPushButton*>(QStringLiteral("btnStampa"))->click(); });
    EXPECT_TRUE(shown.lines.isEmpty());
    EXPECT_EQ(shown.total, QStringLiteral("0,00"));
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce.")});

    // Find: the text searched stays remembered for the next list of this kind.
    choose(QStringLiteral("01"), QStringLiteral("Gennaio"), QStringLiteral("31"), QStringLiteral("Dicembre"));
    control<QLineEdit>("txtAnno")->setText(QStringLiteral("2024"));
    view([](QWidget* w) {
        // The static cast holds because view() calls back only after its own checked cast to this
        // type has succeeded.
        auto* list = static_cast<TfrmRiepCosti*>(w);
        list->findEdit()->setText(QStringLiteral("caldaia"));
        list->find();
        // Lines count from 0: "caldaia" belongs to 00003, the second line after sorting.
        EXPECT_EQ(list->list()->selectedLine(), 1);
    });
    // Read after view() has closed the list, so the text must have been kept outside the window.
    EXPECT_EQ(FindMemory::text(QStringLiteral("TfrmRiepCosti")), QStringLiteral("caldaia"));
}

namespace {

// The relative luminance of a colour and the contrast of two, as the web's accessibility rules
// measure them (4.5 is their least for normal text).
double luminance(QColor c)
{
    // Undoes the gamma curve of a channel given from 0 to 1, as the weights below apply to linear
    // light. They add up to 1, so black gives 0 and white 1.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the colours does not matter, as the lighter one goes on top. The added 0.05 keeps
// black from dividing by zero: white on black gives 1.05 / 0.05 = 21. Against white, 4.5 is
// reached when the other colour's luminance is at most about 0.183.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The two white lines of introduction read on whatever lies behind them: each is whole in its
// label, and the ground right of its text, at its lightest, keeps the contrast of normal text.
TEST_F(IncomeSummaryWindows, TheIntroductionReadsWhiteOnADarkEnoughGround)
{
    period.resize(1100, 800);
    // Label positions are used below as pixel positions in this picture, which holds at a device
    // pixel ratio of 1.
    const QImage shot = period.grab().toImage();
    int checked = 0;
    for (QLabel* label : period.findChildren<QLabel*>()) {
        // The labels are found by how their text begins, so a change of wording must be made here
        // too.
        if (!label->text().startsWith(QStringLiteral("E' possibile")) && !label->text().startsWith(QStringLiteral("a un determinato")))
            continue;
        ++checked;
        const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
        // A wider text would be cut off. It would also leave no ground to measure beside it.
        ASSERT_LE(advance, label->width()) << label->text().toStdString();
        const QPoint origin = label->mapTo(&period, QPoint(0, 0));
        double lightest = 0;
        QColor ground;
        // Keeps two rows off the top and bottom and starts three columns past the text, so that
        // the smoothed edges of white letters are not taken for ground.
        for (int y = origin.y() + 2; y < origin.y() + label->height() - 2; ++y)
            for (int x = origin.x() + advance + 3; x < origin.x() + label->width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Equal counts as lighter, so a pure black ground, with luminance 0, is still
                // recorded. With a strict comparison ground would stay invalid and the assertion
                // below would fail.
                if (luminance(c) >= lightest) {
                    lightest = luminance(c);
                    ground = c;
                }
            }
        ASSERT_TRUE(ground.isValid()) << "no ground beside " << label->text().toStdString();
        EXPECT_GE(contrast(Qt::white, ground), 4.5) << label->text().toStdString() << " on " << ground.name().toStdString();
    }
    // Without this count the test would pass with nothing measured if neither text were found.
    EXPECT_EQ(checked, 2);
}
