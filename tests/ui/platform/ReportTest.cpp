/*
 * Follows reports from their layout to the finished sheets. The list report is made by
 * MakeListReport(), given its title and rows by FillListReport(), then laid out by prepare() or
 * written by ExportPdf(); the other tests mostly place objects on a page by hand. Prepared sheets
 * are used to check positions in millimetres and the split into pages, and PDF files are read back
 * to check what a reader would see. Printed dates come from the clock, so a FixedClock must be
 * alive before a report with a date is prepared or exported.
 */
#include "support/core/QtPrinters.h"
#include "support/ui/PlatformDoubles.h"
#include "ui/platform/ListReport.h"
#include "ui/platform/ReportOutput.h"
#include "ui/platform/TextFit.h"

#include "support/core/FixedClock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavorin;
using namespace tavorin::report;
using tavorin::testing::ExpectInOrder;
using tavorin::testing::ExpectPrintedInsideTheirObjects;
using tavorin::testing::PdfInfoField;
using tavorin::testing::PdfPageImage;
using tavorin::testing::PdfWord;
using tavorin::testing::PdfWords;
using tavorin::testing::PdfPageCount;
using tavorin::testing::PdfText;
using tavorin::testing::PlatformDoubles;

namespace {

// Gives each list test its own temporary folder and a clock stopped at one moment, both in place
// before the test body runs.
class ListReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test writes to a
        // folder that was not created.
        ASSERT_TRUE(dir.isValid());
    }
    static QStringList rows(int count)
    {
        QStringList lines;
        // Numbers start at 1 and are padded to three digits: row 7 is "Riga 007  Tel. 06123457".
        // Each row is different, so a lost, repeated or swapped one shows up in a comparison.
        for (int i = 1; i <= count; ++i)
            lines.append(QStringLiteral("Riga %1  Tel. 0612345%2").arg(i, 3, 10, QLatin1Char('0')).arg(i));
        return lines;
    }

    // Removes the folder and the PDF files in it when the test ends.
    QTemporaryDir dir;

private:
    // Printed as 05/03/2019, day first. Day and month differ, so swapping them would be noticed.
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2019, 3, 5), QTime(9, 30))};
};

TEST_F(ListReportTest, FillSetsTheTitleTheLinesAndTheHeights)
{
    Report report = MakeListReport();
    EXPECT_EQ(report.name(), QStringLiteral("Riepilogo dati"));
    FillListReport(report, QStringLiteral("Riepilogo clienti"), rows(3));
    FillListReport(report, QStringLiteral("Riepilogo clienti"), rows(4)); // a second fill starts empty

    EXPECT_EQ(report.object(QStringLiteral("txtTitolo")).text(), QStringLiteral("Riepilogo clienti"));
    const ReportObject& body = report.object(QStringLiteral("txtRiepilogo"));
    EXPECT_EQ(body.lines(), rows(4));
    // Heights are set in pixels at 96 per inch and kept in millimetres: one line is 12.822 * 25.4
    // / 96, about 3.39 mm, so four take about 13.57 mm. The band adds 10 pixels to that, about
    // 16.22 mm in all. The second fill had four rows, so a height added to the first one's would
    // fail here.
    EXPECT_DOUBLE_EQ(body.rect().height(), 4 * 12.822 * 25.4 / 96);
    EXPECT_DOUBLE_EQ(report.band(QStringLiteral("MasterData")).height(), (4 * 12.822 + 10) * 25.4 / 96);
    ASSERT_FALSE(report.pages().empty());
    EXPECT_EQ(report.pages().front()->orientation(), QPageLayout::Landscape);
    // The two lookups differ on an unknown name: findObject() returns null for the caller to test,
    // object() throws and so never hands back a missing object.
    EXPECT_EQ(report.findObject(QStringLiteral("txtNessuno")), nullptr);
    EXPECT_THROW(report.object(QStringLiteral("txtNessuno")), std::runtime_error);
}

TEST_F(ListReportTest, PdfReadsBackWithTitleLinesInOrderAndTheDate)
{
    Report report = MakeListReport();
    // The runs of spaces pad the names to a column, and two names differ by little more than case,
    // so both spacing and order matter when the text is read back.
    const QStringList lines = {QStringLiteral("ROSSI MARIO                     Tel. 06123"),
                               QStringLiteral("Rossi Maria                     Tel. 06124"),
                               QStringLiteral("VERDI GIUSEPPE                  Tel. 02999")};
    FillListReport(report, QStringLiteral("Riepilogo clienti"), lines);
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    ExportPdf(report, path,
              {.title = QStringLiteral("Riepilogo dati"), .creator = QStringLiteral("Tavorin"), .subject = {}, .author = {}});

    const QString text = PdfText(path);
    ExpectInOrder(text, QStringList({QStringLiteral("Riepilogo clienti")}) + lines
                            + QStringList({QStringLiteral("Stampa eseguita in data 05/03/2019")}));
    // The date variable in the layout must have been replaced, not printed beside the date.
    EXPECT_FALSE(text.contains(QStringLiteral("[DATE]")));
    EXPECT_EQ(PdfPageCount(path), 1);
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Title")), QStringLiteral("Riepilogo dati"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Subject")), QString()); // none asked for
}

// Properties beyond the title and creator, accents included, read back as PDF readers see them,
// with the pages and the creation date of the document kept.
TEST_F(ListReportTest, PdfCarriesSubjectAndAuthorBesideTitleAndCreator)
{
    Report report = MakeListReport();
    FillListReport(report, QStringLiteral("Riepilogo clienti"), rows(3));
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    ExportPdf(report, path,
              {.title = QStringLiteral("Scheda informativa"), .creator = QStringLiteral("Ditta Creatrice"),
               .subject = QStringLiteral("Scheda più informativa"), .author = QStringLiteral("Autore è")});
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Subject")), QStringLiteral("Scheda più informativa"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Author")), QStringLiteral("Autore è"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Creator")), QStringLiteral("Ditta Creatrice"));
    EXPECT_FALSE(PdfInfoField(path, QStringLiteral("CreationDate")).isEmpty());
    EXPECT_EQ(PdfPageCount(path), 1);
    EXPECT_TRUE(PdfText(path).contains(QStringLiteral("Riepilogo clienti")));
}

TEST_F(ListReportTest, ALongListRunsOverSheetsKeepingItsOrder)
{
    Report report = MakeListReport();
    // Enough for three sheets: 130 lines of about 3.39 mm need some 441 mm, and a landscape A4
    // sheet offers at most 200 mm above its bottom margin.
    const QStringList lines = rows(130);
    FillListReport(report, QStringLiteral("Elenco lungo"), lines);

    const PreparedReport prepared = report.prepare();
    ASSERT_GE(prepared.pages.size(), 3u);
    QStringList printed;
    for (const PreparedPage& sheet : prepared.pages) {
        for (const PlacedObject& placed : sheet.objects) {
            // 210 mm is the height of landscape A4 and 10 mm the margin; the tiny extra allows for
            // floating-point rounding.
            EXPECT_LE(placed.rect.bottom(), 210 - 10 + 1e-6) << "below the bottom margin";
            // The same body object is placed again on later sheets, each time with its own share
            // of the lines. Joined in sheet order, the shares must equal the input exactly, with
            // no line lost or repeated at a page break.
            if (placed.object->name() == QStringLiteral("txtRiepilogo"))
                printed += placed.lines;
        }
    }
    EXPECT_EQ(printed, lines);
    EXPECT_TRUE(prepared.pages.front().texts().contains(QStringLiteral("Elenco lungo")));
    EXPECT_TRUE(prepared.pages.back().texts().contains(QStringLiteral("Stampa eseguita in data 05/03/2019")));

    const QString path = dir.filePath(QStringLiteral("lunga.pdf"));
    ExportPdf(report, path, {});
    // The file must break into pages just as prepare() did, so the checks on the prepared sheets
    // hold for the PDF too.
    EXPECT_EQ(PdfPageCount(path), int(prepared.pages.size()));
    ExpectInOrder(PdfText(path), lines);
}

TEST_F(ListReportTest, PrintingGoesThroughThePrintDialog)
{
    PlatformDoubles doubles;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    // Scripts the next print dialog to accept and to write to this file. It has to come before
    // PrintListReport(), which returns only once the dialog is answered; cancelPrint() does the
    // same for the second job.
    doubles.dialogs.printTo(path);
    PrintListReport(QStringLiteral("Materiali in esaurimento"), rows(2));
    doubles.dialogs.cancelPrint();
    PrintListReport(QStringLiteral("Annullato"), rows(2));

    // The dialog appears for both jobs, the cancelled one included.
    ASSERT_EQ(doubles.dialogs.shown().size(), 2u);
    EXPECT_EQ(doubles.dialogs.shown()[0].text, QStringLiteral("Riepilogo dati")); // the print job
    ExpectInOrder(PdfText(path), QStringList({QStringLiteral("Materiali in esaurimento")}) + rows(2));
    // The cancelled job must leave the first one's file as it was.
    EXPECT_FALSE(PdfText(path).contains(QStringLiteral("Annullato")));
}

TEST_F(ListReportTest, AnEmptyListPrintsTitleAndFooterOnly)
{
    Report report = MakeListReport();
    // No rows is valid input: it still gives one sheet, and the empty body adds no entry to the
    // sheet's texts.
    FillListReport(report, QStringLiteral("Riepilogo DDT"), {});
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    EXPECT_EQ(prepared.pages.front().texts(),
              QStringList({QStringLiteral("Riepilogo DDT"), QStringLiteral("Stampa eseguita in data 05/03/2019")}));
}

TEST(Report, ObjectsOnAPageWithoutBandsStandAtTheirPlaceOnOneSheet)
{
    // This test has no fixture, so it stops the clock itself; the clock must stay in scope until
    // prepare() has filled in the date and time.
    const tavorin::testing::FixedClock clock(QDateTime(QDate(2024, 12, 31), QTime(18, 5, 7)));
    Report report(QStringLiteral("Scheda informativa"));
    ReportPage& page = report.addPage(QStringLiteral("Page1"), QPageLayout::Portrait);
    page.addText(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9)).setText(QStringLiteral("Titolo Scheda"));
    ReportObject& literal = page.addText(QStringLiteral("txtCampo01"), QRectF(60, 24, 128, 6));
    // Variables are replaced only where the style asks for it. This object leaves the setting
    // alone, so its [DATE] is printed as typed, which protects text entered by a user.
    literal.setText(QStringLiteral("[DATE] resta com'è"));
    ReportObject& stamp = page.addText(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6));
    stamp.style().expandVariables = true;
    stamp.setText(QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
    page.addLine(QStringLiteral("linSepara01"), QRectF(23, 16, 165, 0));

    // Replaces the text given when the object was added; prepare() uses the one set last.
    report.object(QStringLiteral("txtTitolo")).setText(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    const PreparedPage& sheet = prepared.pages.front();
    // The line counts as an object but has no text, hence four objects and three texts.
    ASSERT_EQ(sheet.objects.size(), 4u);
    // Object positions are relative to the margins, sheet positions to the paper's edge: 23 + 10
    // is 33 and 3 + 10 is 13, with the size unchanged.
    EXPECT_EQ(sheet.objects[0].rect, QRectF(33, 13, 165, 9)); // inside the 10 mm margins
    EXPECT_EQ(sheet.texts(), QStringList({QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"),
                                          QStringLiteral("[DATE] resta com'è"),
                                          QStringLiteral("Stampa eseguita in data 31/12/2024 alle ore 18:05:07")}));
}

// An amount wider than its cell is printed in the largest smaller size that holds it, inside its
// frame; one too wide even at the smallest size used to shrink to a point or two, unreadable: it
// now stays at the smallest size and runs past its frame to the left, not a digit cut off.
TEST(Report, AnAmountTooWideForItsCellIsPrintedWholeNeverUnderTheSmallestSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString amount = QStringLiteral("1.234.567.890,00");
    Report report(QStringLiteral("Importi"));
    ReportPage& page = report.addPage(QStringLiteral("Page1"), QPageLayout::Portrait);
    // Both cells start at 100 mm and are right-aligned, so text that does not fit grows to the
    // left of the frame.
    const auto addAmount = [&](const char* name, double top, double width) {
        ReportObject& cell = page.addText(QLatin1String(name), QRectF(100, top, width, 6));
        cell.style().alignment = Qt::AlignRight | Qt::AlignVCenter;
        cell.setText(amount);
    };
    addAmount("txtStretto", 20, 24);     // holds it a few points smaller
    addAmount("txtStrettissimo", 40, 8); // holds it at no size
    const QString path = dir.filePath(QStringLiteral("importi.pdf"));
    ExportPdf(report, path, {});

    const std::vector<PdfWord> words = PdfWords(path);
    // The amount has no spaces, so each cell gives one word; the upper cell comes first and
    // words[1] belongs to the narrowest.
    ASSERT_EQ(words.size(), 2u);
    // The second no smaller than the smallest size: its digits as tall as that size's at least.
    const double smallestMm = SmallestTextPixels * 0.75 * 25.4 / 72;
    // Pixels become points by 0.75, then millimetres by 25.4 / 72: 10 pixels would be 7.5 points,
    // about 2.65 mm. A tenth is allowed for the difference between the word's box and the nominal
    // size.
    EXPECT_GE(words[1].box.height(), smallestMm * 0.9);
    // The first inside its frame, the second whole beyond it: ink left of its frame, none cut.
    ExpectPrintedInsideTheirObjects(path, report, {amount}); // the first object that holds it
    const PreparedReport prepared = report.prepare();
    ASSERT_FALSE(prepared.pages.empty());
    ASSERT_GE(prepared.pages.front().objects.size(), 2u);
    // Taken from the prepared sheet because the word boxes are measured from the paper's edge as
    // well: the frame added at 100 mm stands at 110 mm here.
    const QRectF narrow = prepared.pages.front().objects[1].rect;
    EXPECT_LT(words[1].box.left(), narrow.left());
    constexpr int dpi = 300;
    // The word's box alone cannot show clipping, since a PDF keeps the whole text even where
    // drawing is cut off. Only the rendered page tells whether the digits are really visible.
    const QImage sheet = PdfPageImage(path, dpi);
    ASSERT_FALSE(sheet.isNull());
    // Millimetres to image pixels, rounded down: 110 mm at 300 dpi is pixel 1299.
    const auto px = [](double mm) { return int(mm * dpi / 25.4); };
    int inkLeftOfFrame = 0;
    // Scans the strip between the word's left edge and the frame, at the frame's height. It starts
    // two pixels early for rounding and stops short of the frame's edge, so ink inside the frame
    // is not counted. Each pixel darker than mid grey adds one.
    for (int y = px(narrow.top()); y < px(narrow.bottom()); ++y)
        for (int x = px(words[1].box.left()) - 2; x < px(narrow.left()) - 1; ++x)
            inkLeftOfFrame += qGray(sheet.pixel(x, y)) < 128;
    EXPECT_GT(inkLeftOfFrame, 20) << "the amount is cut at its frame";
}

TEST(Report, ExportToAFolderThatDoesNotExistThrows)
{
    Report report = MakeListReport();
    // An export that cannot write its file must throw, not return quietly; the exception type is
    // one that guarded() turns into a message.
    EXPECT_THROW(ExportPdf(report, QStringLiteral("/nonexistent-folder/x.pdf"), {}), std::runtime_error);
}

} // namespace
