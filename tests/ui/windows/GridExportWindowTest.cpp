/*
 * Drives a small window built on GridExportWindow from the filling of its grid to the bytes of the
 * file it writes, with dialogs and shell replaced by recording doubles. Showing the window fills
 * the grid once; an export then asks a question, writes the grid's rows to Prova.xls in the data
 * folder and asks whether to open the result. Tests queue their answers before the action that
 * asks, then compare boxes, file and opened paths. The fixture points the shared data folder at a
 * temporary one for the length of a test. A last test, needing no window, checks the texts that
 * tell why a file could not be written.
 */
#include "support/core/Spreadsheets.h"
#include "support/core/TestFiles.h"
#include "support/ui/PlatformDoubles.h"
#include "support/core/QtPrinters.h"
#include "support/ui/WindowTestSupport.h"
#include "core/common/DataFolder.h"
#include "core/invoice/InvoiceXml.h"
#include "ui/windows/GridExportWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::RecordingDialogs;
using tavorin::testing::WhileModal;
using Answer = Dialogs::Answer;

namespace {

// Compared whole with the text of the first box, so the CR LF pairs and the accented letters count
// as much as the words.
const QString Question = QString::fromUtf8(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString DoneQuestion = QString::fromUtf8(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// The breaks here are LF CR, the reverse of the two questions above. The comparison is exact, so
// tidying them into CR LF would fail the blocked export case.
const QString Failed = QString::fromUtf8(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
    "aperto.");

// A small export window on the base: three columns, the second editable, whose grid and file
// titles differ in the third.
class TestExport : public GridExportWindow {
public:
    // With no records the filling leaves the grid as the base made it. With failAfter the filling
    // throws, but only if there are records, since the empty case returns first.
    explicit TestExport(std::vector<QStringList> records = {}, bool failAfter = false)
        : GridExportWindow(optionsFor())
        , m_records(std::move(records))
        , m_failAfter(failAfter)
    {
    }

    // Static because its result is an argument of the base constructor, which runs before this
    // object's own members exist.
    static Options optionsFor()
    {
        Options o;
        o.caption = QStringLiteral(" Esporta archivio prova in Microsoft Excel");
        o.fileName = QStringLiteral("Prova.xls");
        o.sheetName = QStringLiteral("Riepilogo Prova");
        // Each entry gives the title, the width on screen and the width in the file: Cliente is
        // 250 wide in the grid and 300 in the export. Then come whether the cells can be edited, a
        // name for columnOf, and a title for the file where it differs from the grid's.
        o.columns = {{QStringLiteral("Cliente"), 250, 300},
                     {QStringLiteral("Note"), 350, 400, true, QStringLiteral("colNote")},
                     {QStringLiteral("Estremi documento di acquisto"), 350, 350, false, QString(),
                      QStringLiteral("Estremi documento acquisto")}};
        o.helpTitle = QStringLiteral("Esportazione archivio prova in Microsoft Excel.");
        o.helpText = QStringLiteral("Primo.\r\n\r\nSecondo.");
        return o;
    }

    // Counts the calls of fillGrid, so that a test can tell a window shown again from one filled
    // again.
    int fills = 0;

protected:
    // Returning true without setting a row count keeps the ten empty design rows. Otherwise record
    // r goes to row r and is numbered r + 1, so the first row shows 1.
    bool fillGrid(ArchiveReadOutcome&) override
    {
        ++fills;
        if (m_records.empty())
            return true;
        setRowCount(int(m_records.size()));
        for (size_t r = 0; r < m_records.size(); ++r)
            setRecordRow(int(r), int(r) + 1, m_records[r]);
        // Thrown after the rows are in, so the test of a failed filling can check that they stay
        // visible and yet are not exported.
        if (m_failAfter)
            throw std::runtime_error("indice fuori dai limiti");
        return true;
    }

private:
    std::vector<QStringList> m_records;
    bool m_failAfter;
};

// The marker for an absent file keeps it distinct from a file that exists and is empty.
QByteArray ReadFile(const QString& path)
{
    return tavorin::testing::ReadTestFileIfThere(path, "<missing>");
}

// The temporary folder is made before SetUp and removed after TearDown, so the data folder never
// points at a deleted directory between tests. A window declared in a test body is destroyed
// before either.
class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::set(folder.path()); }
    void TearDown() override { DataFolder::set(QString()); }

    QString exportPath() const { return folder.filePath(QStringLiteral("Prova.xls")); }
    // Gives null for a name the window lacks; callers use the result unchecked, so a renamed
    // button stops the test hard rather than failing an expectation.
    static QAbstractButton* button(QWidget* window, const char* name)
    {
        return window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }

    QTemporaryDir folder;
    PlatformDoubles doubles;
};

// The values are chosen for what the export changes: spaces at the edges, characters HTML must
// escape, an empty cell and an accented letter.
const std::vector<QStringList> Records = {
    {QStringLiteral("Rossi Mario"), QStringLiteral("paga & <subito>"), QStringLiteral(" fattura 12 ")},
    {QStringLiteral("Bianchi "), QString(), QString::fromUtf8("Sì")},
};

TEST_F(GridExportTest, TheWindowHasItsControlsAndTenEmptyDesignRows)
{
    TestExport window;
    window.show();
    EXPECT_EQ(window.fills, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Esporta archivio prova in Microsoft Excel"));
    EXPECT_EQ(window.size(), QSize(862, 560));
    for (const char* name : {"cmdEsporta", "cmdGuida", "cmdEsci", "imgLogo", "icoHand", "panContainer", "shpInfo",
                             "shpSfondo"})
        EXPECT_NE(window.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
              QStringLiteral("Esportazione archivio in Microsoft Excel."));

    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("grdRecords"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 10);
    ASSERT_EQ(grid->columnCount(), 4);
    // Four headers for three configured columns: the base puts the row number first, which shifts
    // every configured column by one.
    const std::pair<const char*, int> headers[] = {
        {"N.", 60}, {"Cliente", 250}, {"Note", 350}, {"Estremi documento di acquisto", 350}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), QString::fromUtf8(headers[c].first));
        EXPECT_EQ(grid->columnWidth(c), headers[c].second);
    }
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 4; ++c) {
            ASSERT_NE(grid->item(r, c), nullptr);
            EXPECT_EQ(grid->item(r, c)->text(), QString());
            // Note is the second configured column, hence grid column 2 after the row number.
            EXPECT_EQ(bool(grid->item(r, c)->flags() & Qt::ItemIsEditable), c == 2) << r << "," << c;
        }
    // Positions are those of the grid, row number included, and an unknown name gives -1 rather
    // than an error.
    EXPECT_EQ(window.columnOf(QStringLiteral("colNote")), 2);
    EXPECT_EQ(window.columnOf(QStringLiteral("colNum")), 0);
    EXPECT_EQ(window.columnOf(QStringLiteral("colAltro")), -1);
    // The file's header cells: titles (the third from the file's own title) and export widths.
    const SpreadsheetLayout layout = window.layout();
    EXPECT_EQ(layout.fileName, QStringLiteral("Prova.xls"));
    EXPECT_EQ(layout.sheetName, QStringLiteral("Riepilogo Prova"));
    // The layout of the file leaves the row number out, so its index 0 is grid column 1.
    ASSERT_EQ(layout.columns.size(), 3u);
    EXPECT_EQ(layout.columns[0].title, QStringLiteral("Cliente"));
    EXPECT_EQ(layout.columns[0].width, 300);
    EXPECT_EQ(layout.columns[2].title, QStringLiteral("Estremi documento acquisto"));
    EXPECT_EQ(layout.columns[2].width, 350);

    // Shown again, the grid is not filled twice.
    window.hide();
    window.show();
    EXPECT_EQ(window.fills, 1);
}

TEST_F(GridExportTest, ExportingTheDesignRowsWritesTenRowsOfEmptyCells)
{
    TestExport window;
    window.show();
    doubles.dialogs.answer(Answer::Yes);
    // The second answer declines to open the finished file, which is why the shell must have
    // received nothing.
    doubles.dialogs.answer(Answer::No);
    QTest::mouseClick(button(&window, "cmdEsporta"), Qt::LeftButton);

    const QByteArray bytes = ReadFile(exportPath());
    // Three cells and not four, because the row number is not exported. Checking the end of the
    // file as well proves that nothing follows the tenth row.
    const QByteArray emptyRow = "<tr>" + tavorin::testing::TextCell("") + tavorin::testing::TextCell("")
                                + tavorin::testing::TextCell("") + "</tr>";
    EXPECT_EQ(bytes.count(emptyRow), 10);
    EXPECT_TRUE(bytes.endsWith(emptyRow + "</table></body></html>"));
    EXPECT_TRUE(bytes.contains("<x:Name>Riepilogo Prova</x:Name>"));
    EXPECT_TRUE(doubles.shell.opened.isEmpty());
}

TEST_F(GridExportTest, WritesTheGridAsItStandsWithoutTheRowNumber)
{
    TestExport window(Records);
    window.show();
    auto* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(window.cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(window.cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(window.cell(1, 1), QStringLiteral("Bianchi "));

    // The user types into the editable column; the editor is still open when the picture (which
    // takes no focus) is pressed.
    grid->setCurrentCell(1, 2);
    grid->editItem(grid->item(1, 2));
    // Qt parents the open cell editor to the grid's viewport, so it is searched for there and not
    // among the window's own fields.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setText(QStringLiteral("cliente da richiamare"));
    ASSERT_EQ(window.cell(1, 2), QString()); // not yet in the grid

    doubles.dialogs.answer(Answer::Yes);
    doubles.dialogs.answer(Answer::Yes);
    // The click must commit the text of the open editor before the rows are read; otherwise the
    // note of the second record would be exported empty.
    QTest::mouseClick(button(&window, "cmdEsporta"), Qt::LeftButton);

    // Built from values already trimmed: " fattura 12 " becomes "fattura 12" and "Bianchi "
    // becomes "Bianchi" in the file, though the grid still holds the spaces.
    const QByteArray expected = SpreadsheetBytes(
        window.layout(), {{QStringLiteral("Rossi Mario"), QStringLiteral("paga & <subito>"), QStringLiteral("fattura 12")},
                          {QStringLiteral("Bianchi"), QStringLiteral("cliente da richiamare"), QString::fromUtf8("Sì")}});
    EXPECT_EQ(ReadFile(exportPath()), expected);
    EXPECT_TRUE(expected.contains(tavorin::testing::TextCell("Rossi Mario"))); // first cell: no number
    EXPECT_TRUE(expected.contains("paga &amp; &lt;subito&gt;"));
    // The accented i is the single byte EC, as in Latin-1; UTF-8 would give the two bytes C3 AC.
    EXPECT_TRUE(expected.contains("S\xEC</td>"));
    EXPECT_EQ(doubles.dialogs.texts(), (QStringList{Question, DoneQuestion}));
    for (const auto& shown : doubles.dialogs.shown()) {
        EXPECT_EQ(shown.kind, Dialogs::Kind::Confirmation);
        EXPECT_EQ(shown.buttons, Dialogs::Buttons::YesNo);
    }
    // The path is passed between double quotes, and just once for the one Yes to opening.
    EXPECT_EQ(doubles.shell.opened, QStringList{u'"' + exportPath() + u'"'});
}

// One run of the export: the answers given, the state of the disk, and what must be seen
// afterwards. A blocked run answered Yes needs one answer alone, since the offer to open comes
// only after a successful write.
struct FlowCase {
    const char* name;
    std::vector<Answer> answers;
    bool blocked;          // the file cannot be written
    bool written;          // the new file replaces the old one
    int questions;         // confirmation boxes shown
    bool failureMessage;
    bool opened;
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class ExportFlow : public GridExportTest, public ::testing::WithParamInterface<FlowCase> {};

// Calls the export directly instead of through the button. The old content written first lets a
// refused export be told from one that replaced the file.
TEST_P(ExportFlow, AsksWritesOffersToOpenOrReportsTheFailure)
{
    const FlowCase& c = GetParam();
    const QByteArray old = "vecchio file";
    if (c.blocked) {
        // A folder under the file's name: nothing can be written there, whoever runs the test.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Prova.xls")));
    } else {
        QFile file(exportPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    TestExport window(Records);
    window.show();
    for (Answer answer : c.answers)
        doubles.dialogs.answer(answer);
    window.exportGrid();

    int questions = 0;
    int messages = 0;
    for (const auto& shown : doubles.dialogs.shown()) {
        // Questions are recorded as boxes and the failure as a message, so the two are counted
        // apart. The counter rises after the comparison: the first box must be the request to
        // export, a later one the offer to open.
        if (shown.what == RecordingDialogs::What::Box) {
            EXPECT_EQ(shown.kind, Dialogs::Kind::Confirmation);
            EXPECT_EQ(shown.text, questions == 0 ? Question : DoneQuestion);
            ++questions;
        } else {
            EXPECT_EQ(shown.what, RecordingDialogs::What::Message);
            // The box, and why under it.
            EXPECT_EQ(shown.text,
                      Failed + QStringLiteral("\n\r\n\rImpossibile sostituire il file \"%1\": al suo posto c'è una cartella.")
                                   .arg(exportPath()));
            ++messages;
        }
    }
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(messages, c.failureMessage ? 1 : 0);
    // When blocked, the path is a folder and has no bytes to compare. Otherwise the expected bytes
    // come from the grid after the export, which has not changed since.
    if (!c.blocked) {
        EXPECT_EQ(ReadFile(exportPath()), c.written ? SpreadsheetBytes(window.layout(), window.exportRows()) : old);
    }
    EXPECT_EQ(doubles.shell.opened.size(), c.opened ? 1 : 0);
    EXPECT_TRUE(window.isVisible()); // the window stays open whatever happened
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExportFlow,
    ::testing::Values(FlowCase{"NoToTheFirstQuestionWritesNothing", {Answer::No}, false, false, 1, false, false},
                      FlowCase{"YesThenYesWritesAndOpens", {Answer::Yes, Answer::Yes}, false, true, 2, false, true},
                      FlowCase{"YesThenNoWritesAndLeavesItClosed", {Answer::Yes, Answer::No}, false, true, 2, false,
                               false},
                      FlowCase{"AFileThatCannotBeWrittenGivesTheMessage", {Answer::Yes}, true, false, 1, true, false},
                      FlowCase{"NoToTheFirstQuestionAlsoWhenBlocked", {Answer::No}, true, false, 1, false, false}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(GridExportTest, ASecondExportReplacesTheFirstAndOffersToOpenAgain)
{
    TestExport window(Records);
    window.show();
    // Four answers are queued up front, two for each of the exports that follow.
    for (int i = 0; i < 2; ++i) {
        doubles.dialogs.answer(Answer::Yes);
        doubles.dialogs.answer(Answer::Yes);
    }
    window.exportGrid();
    // Column 1 is Cliente, as column 0 holds the row number. The change is made in the grid alone,
    // so finding it in the file shows that the second export reads the grid again.
    window.setCell(0, 1, QStringLiteral("Verdi Anna"));
    window.exportGrid();
    const QByteArray bytes = ReadFile(exportPath());
    EXPECT_TRUE(bytes.contains(">Verdi Anna<"));
    EXPECT_FALSE(bytes.contains("Rossi Mario"));
    EXPECT_EQ(doubles.shell.opened.size(), 2);
}

// A filling that fails for a reason nobody foresaw tells that reason (never a guess about the
// privileges of writing); the rows filled so far stay on screen but are no export: "Esporta" leaves
// the file as it was.
TEST_F(GridExportTest, AFillingThatFailsTellsItsReasonAndTheGridIsNotExported)
{
    {
        QFile file(exportPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the export of yesterday");
    }
    TestExport window(Records, true);
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.grid()->rowCount(), 2);
    EXPECT_EQ(window.cell(1, 1), QStringLiteral("Bianchi "));
    // The text of the exception is shown with a full stop added, and the exception does not escape
    // from show().
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QStringLiteral("indice fuori dai limiti.")});
    button(&window, "cmdEsporta")->click();
    // Skips the box of the failed filling. What remains must be the refusal alone: no question is
    // asked, so no answer was queued.
    EXPECT_EQ(doubles.dialogs.texts().mid(1), QStringList{ExportOfUnreadArchiveText(QStringLiteral("Prova.xls"))});
    EXPECT_EQ(ReadFile(exportPath()), QByteArray("the export of yesterday"));
}

TEST_F(GridExportTest, HelpOpensItsTopicAndExitClosesTheWindow)
{
    TestExport window;
    window.show();
    // The help window is modal and holds up the click until it closes, so its contents are checked
    // in the second function, which runs while it is open.
    WhileModal([&] { QTest::mouseClick(button(&window, "cmdGuida"), Qt::LeftButton); },
               [](QWidget* help) {
                   EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                             QStringLiteral("Esportazione archivio prova in Microsoft Excel."));
                   // The plain text widget gives line breaks back as LF, so the CR LF pairs of the
                   // help text do not appear here.
                   EXPECT_EQ(help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText(),
                             QStringLiteral("Primo.\n\nSecondo."));
               });
    QTest::mouseClick(button(&window, "cmdEsci"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GridExportTest, TheToolbarPicturesWriteTheirHintsAndTheGridClearsThem)
{
    TestExport window;
    window.show();
    auto* status = window.statusLine();
    // Sends a made-up move straight to the widget, so the result does not depend on where the real
    // pointer is or on mouse tracking.
    auto move = [](QWidget* target) {
        const QPointF centre = target->rect().center();
        QMouseEvent event(QEvent::MouseMove, centre, target->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const std::pair<const char*, const char*> hints[] = {
        {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questo ambiente di lavoro."},
    };
    for (const auto& [name, hint] : hints) {
        move(button(&window, name));
        EXPECT_EQ(status->text(), QString::fromUtf8(hint)) << name;
        // Mouse events over a table reach its viewport, not the table itself. Moving there between
        // buttons also empties the line, so a hint left from the previous button cannot pass for
        // the next.
        move(window.grid()->viewport());
        EXPECT_EQ(status->text(), QString()) << name;
    }
}

} // namespace

// The boxes of a whole file a window could not write (an export, the invoice file): each its own
// head and why, the privileges of writing only where the system refused them; a write in place
// but not confirmed in its own words; an old file that another workstation held longer than this
// one waits (written over in a folder that makes no new file) under the busy head, as every busy
// file is, since nothing is wrong with the folder or its privileges.
TEST(WholeFileBoxes, EachFailureIsToldUnderItsHead)
{
    const QString reason = QStringLiteral("Impossibile leggere il file \"/ditta/Clienti.xls\": il file è occupato da un'altra "
                                          "postazione: riprovare tra poco");
    const QString refused = QStringLiteral("Impossibile creare il file \"/ditta/Clienti.xls\": permesso negato");
    const QString notConfirmed = QStringLiteral("Impossibile confermare la scrittura del file \"/ditta/Clienti.xls\"");
    const QString busyBox = QStringLiteral("Attenzione: il file è in uso da un'altra postazione.\n\r\n\r") + reason + u'.';
    const QString xmlHead = QStringLiteral("Attenzione: il sistema non permette di creare il file XML.");
    const QString xmlPrivileges = QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella scelta.");
    struct Case {
        const char* name;
        FileFailure failure;
        QString exportBox;
        QString xmlBox;
    };
    // Busy gives the same box for both kinds of file. A refusal (EACCES) puts the reason under
    // each kind's own head, with the line on privileges added for the XML. An unconfirmed write
    // shows its reason alone, with no head and no full stop, and its EIO brings no word of
    // privileges.
    const Case cases[] = {
        {"busy", {.reason = reason, .busy = true}, busyBox, busyBox},
        {"refused", {.reason = refused, .errorNumber = EACCES},
         ExportFailedText + QStringLiteral("\n\r\n\r") + refused + u'.',
         xmlHead + QStringLiteral("\n\r\n\r") + xmlPrivileges + QStringLiteral("\n\r\n\r") + refused + u'.'},
        {"not confirmed", {.reason = notConfirmed, .errorNumber = EIO, .unconfirmed = true}, notConfirmed, notConfirmed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFailedMessage(c.failure), c.exportBox) << c.name;
        EXPECT_EQ(InvoiceXmlWriteErrorMessage(c.failure), c.xmlBox) << c.name;
    }
}
