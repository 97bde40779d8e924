/*
 * Runs the revenue statistics window against an invoice archive written to disk, then checks the
 * layout of the chart it draws. The window reads the archive when a year is opened, not when it is
 * shown, so a test may rewrite the file after SetUp and before open(). Amounts then come out
 * twice, as the chart's points and as month labels. Answers to boxes are queued before the press
 * that raises them, since the boxes come up inside that click. The tests of pie marks, bar labels
 * and legend need no window: they fill a RevenueChart by hand and measure what it reports or
 * paints.
 */
#include "InvoiceWindowsFixture.h"

#include "core/storage/RecordFileMessages.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/FaultInjection.h"
#include "support/core/FixedClock.h"
#include "support/core/InvoiceFixtures.h"
#include "support/ui/TextRecorder.h"
#include "ui/invoice/RevenueChart.h"
#include "ui/invoice/Statistiche.h"
#include "ui/platform/TextFit.h"
#include "ui/widgets/FocusRules.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <optional>

using namespace tavorin;
using tavorin::testing::InvoiceWindowsTest;
using tavorin::testing::type;

namespace {

class RevenueChartWindow : public InvoiceWindowsTest, protected tavorin::testing::DrivesWindow {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        // Each invoice has a job in the 2024 totals. The two of January, 0,40 each, make 0,80 and
        // so 1, where rounding each one first would give 0. Number 4 falls on the last day of 2023
        // and must stay out, number 6 on the last day of 2024 and must count. Number 7 has an
        // empty amount, which adds nothing to December. The order matters too: the test of
        // unreadable records counts on February's invoice being the third.
        tavorin::testing::WriteInvoiceArchive(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")), {
            {"1", "10/01/2024", "0,40"},
            {"2", "20/01/2024", "0,40", "", "", "", false},
            {"3", "01/02/2024", "1234,50"},
            {"4", "31/12/2023", "500,00"},
            {"5", "06/06/2024", "-2,7"},
            {"6", "31/12/2024", "7,00"},
            {"7", "01/12/2024", ""},
        });
        window.show();
        // The focus and keyboard checks need the active window, so a test does not start before
        // the window has become it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        // The window is hidden while the base fixture is still set up; the base's TearDown comes
        // last, as its SetUp came first.
        window.hide();
        InvoiceWindowsTest::TearDown();
    }
    QWidget* drivenWindow() const override { return m_driven; }
    // Puts the year in with setText, not with keys, so the key filter of the field plays no part
    // and a year such as 24 reaches the check behind "Apri". The click is synchronous: when this
    // returns, the chart is drawn or the refusal has been told.
    void open(const QString& year)
    {
        control<QLineEdit>("txtAnno")->setText(year);
        control<QPushButton>("btnApri")->click();
    }
    // The points' amounts as text, January first; empty while no chart is drawn.
    QStringList values() const
    {
        QStringList out;
        for (const RevenueChart::Point& p : window.chart()->points())
            out.append(QString::number(p.value));
        return out;
    }

    TfrmStatistiche window;

private:
    // Kept as a pointer because drivenWindow() is const: there &window would point to a const
    // window, which does not convert to QWidget*. It must stay declared after the window whose
    // address it takes.
    QWidget* const m_driven = &window;
    // Members are built in order of declaration, so the clock is fixed after the window is
    // constructed but before SetUp shows it. The 2024 that the tests find in the year field
    // therefore has to be read when the window is shown, not in its constructor.
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2024, 11, 20), QTime(9, 0))};
};

} // namespace

TEST_F(RevenueChartWindow, OpensOnTheYearPanelWithTheCurrentYear)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Tavorin - Grafici statistici fatturato"));
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QStringLiteral("2024"));
    EXPECT_TRUE(control("panAvvio")->isVisible());
    EXPECT_FALSE(control("panContainer")->isVisible());
    EXPECT_TRUE(control("txtAnno")->hasFocus());

    control<QLineEdit>("txtAnno")->selectAll();
    type(control("txtAnno"), QStringLiteral("2x02"));
    QTest::keyClick(control("txtAnno"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QStringLiteral("202"));
    EXPECT_TRUE(control("btnApri")->hasFocus()); // Enter moves on and opens nothing
    EXPECT_TRUE(control("panAvvio")->isVisible());
}

// The year field takes the focus with the year selected: another year is typed over it without the
// mouse, and Backspace empties it.
TEST_F(RevenueChartWindow, TheYearTakesTheFocusSelected)
{
    QWidget* year = QApplication::focusWidget();
    ASSERT_EQ(year, control("txtAnno"));
    type(year, QStringLiteral("2022"));
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QStringLiteral("2022"));
    // After typing, the cursor stands behind the last digit and Backspace would leave 202. Taking
    // the focus again selects the whole year, so one Backspace empties the field.
    TakeFocus(year);
    QTest::keyClick(year, Qt::Key_Backspace);
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QString());
    type(year, QStringLiteral("2023"));
    EXPECT_EQ(control<QLineEdit>("txtAnno")->text(), QStringLiteral("2023"));
}

TEST_F(RevenueChartWindow, AYearNotOfFourDigitsIsRefused)
{
    platform.dialogs.answer(Dialogs::Answer::Ok);
    open(QStringLiteral("24"));
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.")});
    EXPECT_TRUE(control("panAvvio")->isVisible());
    EXPECT_TRUE(control("txtAnno")->hasFocus());
}

TEST_F(RevenueChartWindow, TwelveMonthlyPointsWithTheirLabelsAndColours)
{
    open(QStringLiteral("2024"));
    EXPECT_FALSE(control("panAvvio")->isVisible());
    EXPECT_TRUE(control("panContainer")->isVisible());
    EXPECT_EQ(control<QLabel>("lblTitolo")->text(),
              QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno 2024."));
    // February shows that a half is rounded up, 1234,50 to 1235; rounding halves to even would
    // give 1234. June's -2,7 goes to -3, and a month without invoices is a point of 0, not a
    // missing one.
    EXPECT_EQ(values(), (QStringList{"1", "1235", "0", "0", "0", "-3", "0", "0", "0", "0", "0", "7"}));
    EXPECT_EQ(control<QLabel>("memFebbraio")->text(), QStringLiteral("1235"));
    EXPECT_EQ(control<QLabel>("memGiugno")->text(), QStringLiteral("-3"));
    EXPECT_EQ(control<QLabel>("lblFile")->text(), DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")));
    const auto& points = window.chart()->points();
    // Stops the test here if points are missing, since the lines below index up to 11.
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(points[0].label, QStringLiteral("Gennaio"));
    EXPECT_EQ(points[0].colour, QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(points[8].label, QStringLiteral("Settembre"));
    EXPECT_EQ(points[8].colour, QColor(0xF0, 0xFB, 0xFF));
    EXPECT_EQ(points[11].colour, QColor(0x00, 0x80, 0x00));
}

// A credit note typed with or without its minus sign is subtracted alike.
TEST_F(RevenueChartWindow, ACreditNoteIsSubtractedFromItsMonth)
{
    // March works out as 100,00 - 61,00 - 2,70 = 36,30, drawn as 36. Were the typed minus to turn
    // the subtraction round, it would be 41,70 and so 42. The same credit note alone in June gives
    // -2,70, drawn as -3: a month may go below zero.
    tavorin::testing::StoredInvoice credit{"2", "20/03/2024", "61,00"};
    credit.documentType = QStringLiteral("TD04 - Nota di credito");
    tavorin::testing::StoredInvoice typedMinus{"3", "25/03/2024", "-2,70"};
    typedMinus.documentType = credit.documentType;
    tavorin::testing::StoredInvoice aloneInJune = typedMinus;
    aloneInJune.date = QStringLiteral("05/06/2024");
    tavorin::testing::WriteInvoiceArchive(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")),
                                          {{"1", "10/03/2024", "100,00"}, credit, typedMinus, aloneInJune});
    open(QStringLiteral("2024"));
    EXPECT_EQ(values(), (QStringList{"0", "0", "36", "0", "0", "-3", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(control<QLabel>("memMarzo")->text(), QStringLiteral("36"));
}

// An archive with an invoice the chart could not read (February's, a bad sector), or cut inside an
// eighth invoice: the chart draws the totals of what it read and tells the clerk once, naming the
// file and what it passed over, so that a month short of an invoice is not taken for its revenue.
TEST_F(RevenueChartWindow, DrawsWhatItReadAndTellsWhatItPassedOver)
{
    const QString path = DataFolder::file(QStringLiteral("Archivio_Fatture.sdi"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The seven invoices of SetUp, kept in memory because both cases overwrite the file and build
    // their archive from these bytes.
    const QByteArray whole = file.readAll();
    file.close();
    const struct {
        const char* name;
        QByteArray archive;
        // Counted from 0, while the clerk's message counts from 1: 2 here is "scheda 3" there, the
        // February invoice, whose month falls from 1235 to 0.
        std::optional<qint64> unreadable;
        QStringList drawn;
        QString told;
    } cases[] = {
        {"unreadable", whole, 2, {"1", "0", "0", "0", "0", "-3", "0", "0", "0", "0", "0", "7"},
         QString::fromUtf8("Attenzione: non è stato possibile leggere una scheda, che è stata tralasciata:\n\r"
                           "- la scheda 3 del file \"%1\"")
             .arg(path)},
        {"cut", whole + whole.left(1000), std::nullopt,
         {"1", "1235", "0", "0", "0", "-3", "0", "0", "0", "0", "0", "7"},
         CutArchiveMessage({path, 7, 1000, path + QStringLiteral(".scheda-tronca"), {}})},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.archive);
        file.close();
        // Hiding and showing brings the window back to its year panel without points, so the
        // second case does not see the first one's chart.
        window.hide();
        window.show();
        // The recorded boxes pile up over the cases, so each case is held to exactly one more than
        // it found.
        const size_t before = platform.dialogs.shown().size();
        platform.dialogs.answer(Dialogs::Answer::Ok);
        {
            // The fault lasts only for this block and is set only in the case that names a record;
            // the optional is destroyed, and the record readable again, before the next case
            // rewrites the file.
            std::optional<tavorin::testing::UnreadableRecord> bad;
            if (c.unreadable)
                bad.emplace(*c.unreadable, InvoiceRecordSize);
            open(QStringLiteral("2024"));
        }
        EXPECT_TRUE(control("panContainer")->isVisible()) << c.name;
        EXPECT_EQ(values(), c.drawn) << c.name;
        ASSERT_EQ(platform.dialogs.shown().size(), before + 1) << c.name;
        EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning) << c.name;
        EXPECT_EQ(platform.dialogs.shown().back().text, c.told) << c.name;
    }
}

// An archive that cannot be read draws no chart and says so, rather than leave a press of "Apri"
// that shows nothing to pass for a year without invoices; no month holds a sum, not even a 0.
TEST_F(RevenueChartWindow, AnArchiveThatCannotBeReadIsToldAndNoChartIsDrawn)
{
    {
        const tavorin::testing::UnreadableFile unreadable(QStringLiteral("Archivio_Fatture.sdi"));
        open(QStringLiteral("2024"));
    }
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown().back().text, tavorin::testing::RefusedArchiveMessage(InvoiceArchivePath()));
    EXPECT_FALSE(control("panContainer")->isVisible());
    EXPECT_TRUE(values().isEmpty());
    // Looks for digits and not for an empty text, so a label may hold other words but no amount,
    // not even a 0.
    for (const char* month : {"memGennaio", "memFebbraio", "memMarzo", "memAprile", "memMaggio", "memGiugno",
                              "memLuglio", "memAgosto", "memSettembre", "memOttobre", "memNovembre", "memDicembre"})
        EXPECT_FALSE(control<QLabel>(month)->text().contains(QRegularExpression(QStringLiteral("\\d")))) << month;
}

TEST_F(RevenueChartWindow, BarsOrPieStayAsChosenUntilTheOtherIsPressed)
{
    open(QStringLiteral("2024"));
    EXPECT_EQ(window.chart()->style(), RevenueChart::Style::Bars);
    control<QPushButton>("btnTorta")->click();
    EXPECT_EQ(window.chart()->style(), RevenueChart::Style::Pie);
    EXPECT_EQ(values().size(), 12);

    control<QPushButton>("btnEsci")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(mainMenu.window.isVisible());
    // Showing the window again drops the points and returns to the year panel, but keeps the
    // chosen style: the next year opens as a pie.
    window.show();
    EXPECT_TRUE(window.chart()->points().empty());
    EXPECT_TRUE(control("panAvvio")->isVisible());
    open(QStringLiteral("2023"));
    EXPECT_EQ(window.chart()->style(), RevenueChart::Style::Pie);
    EXPECT_EQ(values(), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "500"}));
    control<QPushButton>("btnBarre")->click();
    EXPECT_EQ(window.chart()->style(), RevenueChart::Style::Bars);
}

TEST_F(RevenueChartWindow, PrintsTheChartLandscapeInTheCopiesAsked)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("grafico.pdf"));
    open(QStringLiteral("2024"));
    // The three replies follow the order of the boxes: the question, the number of copies, the
    // print dialog. That last one sends the output to the PDF file, where each copy asked for is a
    // page of its own.
    platform.dialogs.answer(Dialogs::Answer::Yes);
    platform.dialogs.answerInput(QStringLiteral("3"));
    platform.dialogs.printTo(pdf);
    control<QPushButton>("btnStampa")->click();
    ASSERT_EQ(platform.dialogs.shown().size(), 3u);
    EXPECT_EQ(platform.dialogs.shown()[0].text, QStringLiteral("Si vuole stampare il presente grafico statistico?"));
    EXPECT_EQ(platform.dialogs.shown()[1].text, QStringLiteral("Copie:"));
    EXPECT_EQ(platform.dialogs.shown()[2].copies, 3);
    EXPECT_EQ(tavorin::testing::PdfPageCount(pdf), 3);
    EXPECT_TRUE(tavorin::testing::PdfInfoField(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")))
        << "landscape A4";
    // Text taken from a PDF may hold the single ligature character for "fi", as in "Grafici"; it
    // is spelled out so that the search finds the word.
    const QString text = tavorin::testing::PdfText(pdf).replace(QChar(0xFB01), QStringLiteral("fi"));
    for (const QString& piece : {QStringLiteral("Grafici statistici fatturato"),
                                 QStringLiteral("Tutti gli importi sono arrotondati all'euro"),
                                 QStringLiteral("Incassi mensili:"), QStringLiteral("Gennaio"), QStringLiteral("Febbraio"),
                                 QStringLiteral("Marzo"), QStringLiteral("Aprile"), QStringLiteral("Maggio"),
                                 QStringLiteral("Giugno"), QStringLiteral("Luglio"), QStringLiteral("Agosto"),
                                 QStringLiteral("Settembre"), QStringLiteral("Ottobre"), QStringLiteral("Novembre"),
                                 QStringLiteral("Dicembre"), QStringLiteral("1235")})
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString();
}

struct CopiesCase {
    const char* entry;
    int copies;
};

class CopiesEntry : public RevenueChartWindow, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(CopiesEntry, GoesToThePrintDialog)
{
    open(QStringLiteral("2024"));
    platform.dialogs.answer(Dialogs::Answer::Yes);
    platform.dialogs.answerInput(QString::fromLatin1(GetParam().entry));
    // A cancelled print dialog is still recorded, so the copies it was offered can be read without
    // printing.
    platform.dialogs.cancelPrint();
    control<QPushButton>("btnStampa")->click();
    ASSERT_EQ(platform.dialogs.shown().size(), 3u);
    EXPECT_EQ(platform.dialogs.shown()[2].copies, GetParam().copies);
}

// Only an entry that is a number from end to end is taken; anything else falls back to 1 copy, not
// to an error. " 2" shows that a leading blank is not trimmed away, and 99999999999 is past the
// 2147483647 that a 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(Entries, CopiesEntry, ::testing::Values(
    CopiesCase{"", 1}, CopiesCase{"   ", 1}, CopiesCase{"2a", 1}, CopiesCase{" 2", 1}, CopiesCase{"4", 4},
    CopiesCase{"99999999999", 1}));

TEST_F(RevenueChartWindow, NoOrACancelledPromptPrintsNothing)
{
    open(QStringLiteral("2024"));
    platform.dialogs.answer(Dialogs::Answer::No);
    control<QPushButton>("btnStampa")->click();
    platform.dialogs.answer(Dialogs::Answer::Yes);
    platform.dialogs.answerInput(std::nullopt);
    control<QPushButton>("btnStampa")->click();
    // One box from the first press, the question answered "No", and two from the second, the
    // question and the cancelled copies prompt.
    EXPECT_EQ(platform.dialogs.shown().size(), 3u); // no print dialog
}

TEST_F(RevenueChartWindow, StatusLineHints)
{
    open(QStringLiteral("2024"));
    auto* status = control<QLabel>("panInfo");
    QTest::mouseMove(control("btnTorta"));
    EXPECT_EQ(status->text(),
              QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale."));
    // The chart has no hint of its own, so moving onto it must clear the line and not leave the
    // button's text standing.
    QTest::mouseMove(control("ChartStats"));
    EXPECT_EQ(status->text(), QString());
    QTest::mouseMove(control("btnStampa"));
    EXPECT_EQ(status->text(), QStringLiteral("Stampa il grafico corrente."));
}

namespace {

struct PieData {
    const char* name;
    std::array<double, 12> values;
};
// GoogleTest finds this by the argument's namespace, so it must stay in the same one as PieData;
// without it a failure would print the bytes of the struct and not the name of the data set.
void PrintTo(const PieData& d, std::ostream* os) { *os << d.name; }

class PieMarks : public ::testing::TestWithParam<PieData> {};

} // namespace

// However thin its slices, every value mark of the pie stays legible: no two marks overlap, none
// lies on the pie, and all stay inside the chart, on the window, on an image and on a printed page.
TEST_P(PieMarks, NeverOverlapOnTheWindowTheImageOrThePage)
{
    RevenueChart chart(QStringLiteral("ChartStats"));
    int positive = 0;
    for (size_t i = 0; i < 12; ++i) {
        chart.addPoint(GetParam().values[i], QStringLiteral("Mese %1").arg(i + 1), Qt::red);
        // Only amounts above zero get a slice and a mark: "one dominant month" has a 0 in June and
        // expects 11 marks, "one month only" expects 1. The count is checked first, as a mark left
        // out could not overlap anything.
        positive += GetParam().values[i] > 0;
    }
    chart.setStyle(RevenueChart::Style::Pie);

    const QSizeF sizes[] = {{1000, 640}, {866, 438}, {480, 320}, {3300, 2350}, {1754, 1240}};
    for (const QSizeF& size : sizes) {
        const QRectF area(QPointF(0, 0), size);
        const std::vector<RevenueChart::PieMark> marks = chart.pieMarks(area);
        ASSERT_EQ(int(marks.size()), positive) << size.width();
        const QPainterPath pie = chart.pieOutline(area);
        // An empty outline would meet no box, and the check against the pie would then pass for
        // every mark.
        ASSERT_FALSE(pie.isEmpty());
        for (size_t i = 0; i < marks.size(); ++i) {
            const QRectF& box = marks[i].box;
            EXPECT_TRUE(area.contains(box)) << size.width() << " " << marks[i].text.toStdString();
            EXPECT_FALSE(pie.intersects(box))
                << size.width() << " " << marks[i].text.toStdString() << " lies on the pie";
            // Starts at i + 1, so each pair is compared once and no mark with itself. Boxes that
            // merely share an edge do not count as overlapping.
            for (size_t j = i + 1; j < marks.size(); ++j)
                EXPECT_FALSE(box.intersects(marks[j].box))
                    << size.width() << " " << marks[i].text.toStdString() << " over " << marks[j].text.toStdString();
        }
    }
}

// Mostly sets whose thin slices crowd their marks together. In the first, August's 15 out of
// 256015 is about 0.02 degrees of the circle. The even months, 30 degrees each, and the single
// month, a whole circle, cover the opposite ends.
INSTANTIATE_TEST_SUITE_P(DataSets, PieMarks, ::testing::Values(
    PieData{"one dominant month", {250000, 120, 35, 900, 1200, 0, 40, 15, 3000, 220, 75, 410}},
    PieData{"a dominant December", {5, 3, 2, 1, 4, 2, 3, 1, 2, 6, 4, 900000}},
    PieData{"a dominant June", {1, 2, 3, 4, 5, 999999999, 5, 4, 3, 2, 1, 1}},
    PieData{"two dominant months", {1, 500000, 2, 3, 4, 5, 6, 7, 500000, 8, 9, 1}},
    PieData{"even months", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
    PieData{"one month only", {0, 0, 0, 0, 0, 0, 0, 1234, 0, 0, 0, 0}},
    PieData{"huge amounts", {999999999999, 1, 999999999999, 1, 999999999999, 1, 1, 1, 1, 1, 1, 1}}));

using tavorin::testing::TextRecorder;

// The months along the bars share one size in which each fits its slot without reaching its
// neighbours, at every size from the window's up to a printed sheet's (labels whose slot holds them
// at no size down to the smallest run past it in that size). A size scaled once and rounded to
// whole pixels used to draw them a sliver wider than their slot at one size in three.
TEST(RevenueChartLabels, EachMonthFitsItsSlotInOneSize)
{
    RevenueChart chart(QStringLiteral("chart"));
    QStringList months = {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                                QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                                QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                                QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
    for (QString& month : months)
        month += QStringLiteral(" 2024"); // wider than a slot holds in the chart's own size
    for (int i = 0; i < months.size(); ++i)
        chart.addPoint(100 * (i + 1), months[i], Qt::black);
    // Tries 86 widths, from 800 to 1395, with the height at 64 % of the width cut to whole pixels:
    // 807 gives 516.
    for (int width = 800; width <= 1400; width += 7) {
        const QSize size(width, width * 64 / 100);
        TextRecorder device(size);
        {
            // The painter ends with this block, before the device it paints on is read.
            QPainter painter(&device);
            chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        std::vector<TextRecorder::Drawn> labels;
        // Compares the whole text, so a legend entry, which adds its amount to the month, is not
        // taken for a label.
        for (const TextRecorder::Drawn& d : device.drawn())
            if (months.contains(d.text))
                labels.push_back(d);
        ASSERT_EQ(labels.size(), size_t(months.size())) << width;
        for (size_t i = 0; i + 1 < labels.size(); ++i) {
            EXPECT_EQ(labels[i].font, labels.front().font) << width;
            const qreal advance = QFontMetricsF(labels[i].font).horizontalAdvance(labels[i].text);
            const qreal next = QFontMetricsF(labels[i + 1].font).horizontalAdvance(labels[i + 1].text);
            // The slot is the distance between the centres of two neighbouring labels. One 50 wide
            // at x 100 has its centre at 125, the next, 60 wide at 165, has it at 195: the slot is
            // 70, and the first label may be at most 67.21 wide. The last label serves only as the
            // right end of the slot before it.
            const qreal slot = (labels[i + 1].at.x() + next / 2) - (labels[i].at.x() + advance / 2);
            EXPECT_LE(advance, slot * 0.96 + 0.01) << width << " " << labels[i].text.toStdString();
        }
    }
}

// The legend's entries (a month and its amount) and the title stand whole: an entry wider than its
// cell is drawn smaller, ending before the next entry begins, the last of a row inside the chart.
TEST(RevenueChartLegend, EachEntryIsDrawnWholeBeforeTheNext)
{
    RevenueChart chart(QStringLiteral("chart"));
    // Odd places get long negative amounts, up to -11851851852, and even places 0, so wide entries
    // stand beside short ones.
    for (int i = 0; i < 12; ++i)
        chart.addPoint(i % 2 ? -987654321.0 * (i + 1) : 0, QStringLiteral("Settembre %1").arg(2024 + i), Qt::black);
    const QSize size(800, 512);
    const auto drawn = tavorin::testing::TextsDrawn(size, [&](QPainter& p, const QRectF& r) { chart.paint(p, r); });
    std::vector<TextRecorder::Drawn> entries;
    for (const auto& d : drawn) {
        if (d.text.contains(QStringLiteral(": ")))
            entries.push_back(d);
        if (d.text == chart.title() || d.text == chart.foot()) {
            EXPECT_EQ(tavorin::testing::NotWholeBetween(d, 0, size.width()).toStdString(), "");
        }
    }
    // A month of 0 has no slice in a pie but still has its entry in the legend, so all twelve are
    // expected.
    ASSERT_EQ(entries.size(), 12u);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A change in y marks a new row. The last entry of a row may run to the chart's right
        // edge, the others only to where the next begins.
        const bool lastOfRow = i + 1 == entries.size() || entries[i + 1].at.y() != entries[i].at.y();
        const qreal end = lastOfRow ? size.width() : entries[i + 1].left();
        // The helper's result is empty when the text stands whole within the bounds. The left
        // bound can be 0 throughout, because an overlap with the entry before is caught by that
        // entry's own right bound.
        EXPECT_EQ(tavorin::testing::NotWholeBetween(entries[i], 0, end).toStdString(), "") << i;
    }
}
