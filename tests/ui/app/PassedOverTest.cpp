// The lists, searches, summaries and exports over an archive they cannot read whole: a record they
// could not read (a bad sector), or a tail cut inside the last record. Each still shows what it
// read and tells the clerk once, naming the file and what it passed over, so that a short list or
// total is not taken for the whole archive.
#include "AppFixture.h"

#include "core/common/DataFolder.h"
#include "core/storage/FileErrors.h"
#include "core/storage/RecordFileMessages.h"
#include "core/customers/CustomerRecord.h"
#include "core/ddt/DdtArchive.h"
#include "core/ddt/DdtRecord.h"
#include "core/deadlines/DeadlineRecord.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/warehouse/ArticleRecord.h"
#include "support/core/FaultInjection.h"
#include "support/core/FixedClock.h"
#include "support/core/LockHeldElsewhere.h"
#include "ui/dialogs/CodeListPickerWindow.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/GridExportWindow.h"
#include "ui/windows/ListWindow.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <cerrno>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

enum class Archive { Customers, Articles, Invoices, Ddts, Diary };
enum class Gap { UnreadableRecord, CutTail };

struct ListCase {
    const char* window;
    Archive archive;
    const char* press; // the button that fills the window once it is shown; none when the showing does
    // The label in which the window says its archive could not be read: its count line, or the
    // line of its own a window without one has. A row without it fails.
    const char* unread;
    const char* total = nullptr; // the label of the total under the list, when it has one
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.window; }
void PrintTo(Gap gap, std::ostream* os) { *os << (gap == Gap::CutTail ? "cut tail" : "unreadable record"); }

const QDate kToday(2024, 3, 5);

QString pathOf(Archive archive)
{
    switch (archive) {
    case Archive::Customers: return CustomerArchivePath();
    case Archive::Articles: return ArticleArchivePath();
    case Archive::Invoices: return InvoiceArchivePath();
    case Archive::Ddts: return DdtArchivePath();
    case Archive::Diary: return DeadlineYearPath(kToday);
    }
    return QString();
}

int sizeOf(Archive archive)
{
    switch (archive) {
    case Archive::Customers: return CustomerRecordSize;
    case Archive::Articles: return ArticleRecordSize;
    case Archive::Invoices: return InvoiceRecordSize;
    case Archive::Ddts: return DdtRecordSize;
    case Archive::Diary: return DeadlineRecordSize;
    }
    return 0;
}

// A window of the started program on the day the tests take for today.
template <typename Param>
class OnToday : public StartedProgram, public ::testing::WithParamInterface<Param> {
protected:
    // The diary's lists read the year the diary has open, its day lists the calendar's day; the
    // income summary reads its period from the period window.
    void openTodaysYearAndPeriod()
    {
        SetTextOf(control("frmScadenzario", "lblFile"), DeadlineYearPath(kToday));
        window("frmScadenzario")->findChild<QCalendarWidget*>()->setSelectedDate(kToday);
        SetTextOf(control("frmMenuRiepCosti", "lblDataInizio"), QStringLiteral("01/01/2024"));
        SetTextOf(control("frmMenuRiepCosti", "lblDataFine"), QStringLiteral("31/12/2024"));
    }

    FixedClock clock{QDateTime(kToday, QTime(9, 30))};
};

using PassedOver = OnToday<std::tuple<ListCase, Gap>>;

// Three records (empty ones read as well as any); the second cannot be read, or a fourth is cut
// after 100 bytes.
TEST_P(PassedOver, TheWindowTellsOnceWhatItCouldNotRead)
{
    const auto& [c, gap] = GetParam();
    const QString path = pathOf(c.archive);
    const int size = sizeOf(c.archive);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 * size + (gap == Gap::CutTail ? 100 : 0), '\0'));
    }
    openTodaysYearAndPeriod();

    const QString told = gap == Gap::CutTail ? CutArchiveMessage({path, 3, 100, path + QStringLiteral(".scheda-tronca"), {}})
                                             : UnreadableRecordsMessage({{path, {1}}});
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    const size_t before = doubles.dialogs.shown().size();
    {
        std::optional<UnreadableRecord> bad;
        if (gap == Gap::UnreadableRecord)
            bad.emplace(1, size);
        QWidget* w = window(c.window);
        ASSERT_NE(w, nullptr);
        w->show();
        if (c.press)
            control<QAbstractButton>(c.window, c.press)->click();
        w->hide();
    }
    QStringList texts;
    for (size_t i = before; i < doubles.dialogs.shown().size(); ++i) {
        texts.append(doubles.dialogs.shown()[i].text);
        EXPECT_EQ(doubles.dialogs.shown()[i].kind, Dialogs::Kind::Warning);
    }
    EXPECT_EQ(texts, QStringList{told});
    // The archive was read: its records passed over are told, and no line says it was not.
    const QLabel* line = window(c.window)->findChild<QLabel*>(QLatin1String(c.unread));
    ASSERT_NE(line, nullptr) << c.window << "." << c.unread;
    EXPECT_FALSE(line->isVisibleTo(window(c.window)) && line->text() == UnreadListCountLine());
}

// Every list, search, summary and export window the program files, with where it says that its
// archive could not be read: a search stays on its filter page, whose waiting line says it.
const ListCase kLists[] = {
    ListCase{.window = "frmTrovaClienti", .archive = Archive::Customers, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmRicontatta", .archive = Archive::Customers, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmExpClienti", .archive = Archive::Customers, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmTrovaMagazzino", .archive = Archive::Articles, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmImportaMagazzino", .archive = Archive::Articles, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmImportaMagazzinoDDT", .archive = Archive::Articles, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmSottoscorta", .archive = Archive::Articles, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmValoreTotale", .archive = Archive::Articles, .press = nullptr, .unread = "lblArchivioNonLetto", .total = "lblTotale"},
    ListCase{.window = "frmRiepilogo", .archive = Archive::Articles, .press = nullptr, .unread = "panInfo", .total = "lblTotale"},
    ListCase{.window = "frmExpMagazzino", .archive = Archive::Articles, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmTrovaFattureXML", .archive = Archive::Invoices, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmSospese", .archive = Archive::Invoices, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmRiepCosti", .archive = Archive::Invoices, .press = nullptr, .unread = "lblArchivioNonLetto", .total = "lblTotCosti"},
    ListCase{.window = "frmExpFattureXML", .archive = Archive::Invoices, .press = "btnAvanti", .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmTrovaDDT", .archive = Archive::Ddts, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmExpDDT", .archive = Archive::Ddts, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmTrovaScadenzario", .archive = Archive::Diary, .press = "btnCerca", .unread = "lblAttendere"},
    ListCase{.window = "frmDaConfermare", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmConfermati", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmNonConfermati", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmExpScadenzario", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmExpImminenti", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmExpGiornaliere", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
    ListCase{.window = "frmExpMensili", .archive = Archive::Diary, .press = nullptr, .unread = "lblArchivioNonLetto"},
};

// A list or export the program files without a row in the table would not be tried over an
// archive it cannot read, and nothing would say where it tells it.
using ListTable = StartedProgram;

TEST_F(ListTable, NamesEveryWindowThatListsAnArchive)
{
    QStringList missing;
    for (const QString& name : WindowRegistry::names()) {
        QWidget* w = WindowRegistry::find(name);
        // A code-list picker lists a table of the program, no archive.
        if ((!qobject_cast<ListWindow*>(w) && !qobject_cast<GridExportWindow*>(w)) || qobject_cast<CodeListPickerWindow*>(w))
            continue;
        bool named = false;
        for (const ListCase& c : kLists)
            named = named || name == QLatin1String(c.window);
        if (!named)
            missing.append(name);
    }
    EXPECT_EQ(missing, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PassedOver,
    ::testing::Combine(::testing::ValuesIn(kLists), ::testing::Values(Gap::UnreadableRecord, Gap::CutTail)),
    [](const ::testing::TestParamInfo<std::tuple<ListCase, Gap>>& info) {
        return std::string(std::get<0>(info.param).window)
            + (std::get<1>(info.param) == Gap::CutTail ? "_CutTail" : "_UnreadableRecord");
    });

// An archive the window cannot read at all: this account may not open it (another account's file),
// or another workstation keeps it locked longer than a reader waits (on a share whose locks are
// mandatory). The window tells it once, with the reason, in place of an empty list, search, grid or
// total; an export then writes nothing over the file it would replace.
enum class Unread { Refused, Busy };

// A list, search, summary or export whose archive could not be read says so in the label its row
// names, shown whole, and shows no count or total, for "0 schede" or "0,00" would read as an
// archive without records; a list's printed page says what the window says (`pdf` is where the
// page is printed).
void ExpectUnreadShownAndPrinted(RecordingDialogs& dialogs, QWidget* w, const ListCase& c, const QString& pdf)
{
    ASSERT_NE(c.unread, nullptr) << c.window << ": the table names no label that says its archive was not read";
    const QLabel* line = w->findChild<QLabel*>(QLatin1String(c.unread));
    ASSERT_NE(line, nullptr) << c.window << "." << c.unread;
    EXPECT_TRUE(line->isVisibleTo(w)) << c.unread;
    EXPECT_EQ(line->text(), UnreadListCountLine());
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->contentsRect().width()) << c.unread;
    // Beside the list, never over the lines it could read.
    auto* grid = qobject_cast<GridExportWindow*>(w);
    const QWidget* lines = grid ? static_cast<QWidget*>(grid->grid()) : qobject_cast<ListWindow*>(w)->list();
    const auto onWindow = [w](const QWidget* widget) { return QRect(widget->mapTo(w, QPoint(0, 0)), widget->size()); };
    if (lines->isVisibleTo(w)) {
        EXPECT_FALSE(onWindow(line).intersects(onWindow(lines))) << c.unread;
    }
    const QRegularExpression number(QStringLiteral("\\d"));
    if (c.total) {
        const QLabel* total = w->findChild<QLabel*>(QLatin1String(c.total));
        ASSERT_NE(total, nullptr) << c.total;
        EXPECT_FALSE(total->text().contains(number)) << total->text().toStdString();
    }
    auto* list = qobject_cast<ListWindow*>(w);
    if (!list)
        return; // an export prints nothing
    if (QLabel* count = list->countLabel()) {
        EXPECT_FALSE(count->text().contains(number)) << count->text().toStdString();
    }
    dialogs.printTo(pdf);
    list->printButton()->click();
    const QString printed = FoldBlanks(PdfText(pdf));
    EXPECT_TRUE(printed.contains(FoldBlanks(UnreadListCountLine()))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QRegularExpression(QStringLiteral("contiene \\d|0,00")))) << printed.toStdString();
}

void PrintTo(Unread unread, std::ostream* os) { *os << (unread == Unread::Busy ? "busy" : "refused"); }

using UnreadArchive = OnToday<std::tuple<ListCase, Unread>>;

TEST_P(UnreadArchive, TheWindowTellsTheArchiveWithItsReasonAndExportsNothing)
{
    const auto& [c, unread] = GetParam();
    const QString path = pathOf(c.archive);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 * sizeOf(c.archive), '\0'));
    }
    openTodaysYearAndPeriod();
    QWidget* w = window(c.window);
    ASSERT_NE(w, nullptr);
    auto* grid = qobject_cast<GridExportWindow*>(w);
    const QString exported = grid ? DataFolder::file(grid->options().fileName) : QString();
    const QByteArray good("the export of yesterday, whole");
    if (grid) {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(good);
    }

    const QString name = QFileInfo(path).fileName();
    const size_t before = doubles.dialogs.shown().size();
    {
        std::optional<UnreadableFile> refused;
        std::optional<BusyFile> busy;
        if (unread == Unread::Busy)
            busy.emplace(name);
        else
            refused.emplace(name);
        w->show();
        if (c.press)
            control<QAbstractButton>(c.window, c.press)->click();
        if (grid)
            control<QAbstractButton>(c.window, "cmdEsporta")->click();
        w->hide();
    }
    QStringList texts;
    for (size_t i = before; i < doubles.dialogs.shown().size(); ++i)
        texts.append(doubles.dialogs.shown()[i].text);
    QStringList expected{unread == Unread::Busy ? BusyArchiveMessage(path) : RefusedArchiveMessage(path)};
    if (grid)
        expected.append(ExportOfUnreadArchiveText(grid->options().fileName));
    EXPECT_EQ(texts, expected);
    if (grid) {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), good);
    }
    ExpectUnreadShownAndPrinted(doubles.dialogs, w, c, folder.filePath(QStringLiteral("elenco.pdf")));
    // Shown again once the archive can be read (an export fills once), nothing says it was not.
    if (grid)
        return;
    const size_t again = doubles.dialogs.shown().size();
    w->show();
    if (c.press)
        control<QAbstractButton>(c.window, c.press)->click();
    w->hide();
    EXPECT_EQ(doubles.dialogs.shown().size(), again);
    const QLabel* line = w->findChild<QLabel*>(QLatin1String(c.unread));
    EXPECT_FALSE(line->isVisibleTo(w) && line->text() == UnreadListCountLine());
}

INSTANTIATE_TEST_SUITE_P(Windows, UnreadArchive, ::testing::Combine(::testing::ValuesIn(kLists), ::testing::Values(Unread::Refused)),
                         [](const ::testing::TestParamInfo<std::tuple<ListCase, Unread>>& info) {
                             return std::string(std::get<0>(info.param).window);
                         });

// The rows of the table of these windows.
std::vector<ListCase> Rows(std::initializer_list<const char*> windows)
{
    std::vector<ListCase> rows;
    for (const char* name : windows)
        for (const ListCase& c : kLists)
            if (QLatin1String(c.window) == QLatin1String(name))
                rows.push_back(c);
    EXPECT_EQ(rows.size(), windows.size()) << "a window named is not in the table";
    return rows;
}

// A busy archive waits a reader's patience out: a few windows of each kind stand for the rest.
INSTANTIATE_TEST_SUITE_P(Busy, UnreadArchive,
                         ::testing::Combine(::testing::ValuesIn(Rows({"frmTrovaClienti", "frmRicontatta", "frmExpClienti",
                                                                     "frmExpMagazzino", "frmRiepCosti", "frmExpDDT"})),
                                            ::testing::Values(Unread::Busy)),
                         [](const ::testing::TestParamInfo<std::tuple<ListCase, Unread>>& info) {
                             return std::string(std::get<0>(info.param).window);
                         });

// Another workstation, a process of its own, keeps the archive locked longer than a reader waits
// (its save stalled on a share whose locks are mandatory): the window tells the archive busy and
// says so in its own line, for an empty list under no count line would read as "none"; neither the
// window nor its printed page shows a count or a total; the archive holds records all the while.
using BusyElsewhere = OnToday<ListCase>;

TEST_P(BusyElsewhere, TheWindowAndItsPrintSayTheArchiveWasNotRead)
{
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules a list reads the held archive at once";
    const ListCase& c = GetParam();
    const QString path = pathOf(c.archive);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 * sizeOf(c.archive), '\0'));
    }
    openTodaysYearAndPeriod();
    QWidget* w = window(c.window);
    ASSERT_NE(w, nullptr);
    const size_t before = doubles.dialogs.shown().size();
    {
        LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        w->show();
        if (c.press)
            control<QAbstractButton>(c.window, c.press)->click();
        other.letGo();
    }
    QStringList texts;
    for (size_t i = before; i < doubles.dialogs.shown().size(); ++i)
        texts.append(doubles.dialogs.shown()[i].text);
    EXPECT_EQ(texts, QStringList{BusyArchiveMessage(path)});
    ExpectUnreadShownAndPrinted(doubles.dialogs, w, c, folder.filePath(QStringLiteral("elenco.pdf")));
    w->hide();
}

// Every list without a count line, and a search with one; the exports share one base, whose line
// every export's refused case holds: one on the base's grid and one whose grid stands lower.
INSTANTIATE_TEST_SUITE_P(Windows, BusyElsewhere,
                         ::testing::ValuesIn(Rows({"frmTrovaClienti", "frmRicontatta", "frmSottoscorta", "frmValoreTotale",
                                                   "frmSospese", "frmRiepCosti", "frmDaConfermare", "frmConfermati",
                                                   "frmNonConfermati", "frmExpClienti", "frmExpFattureXML"})),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.window); });

// "Nuovo" counts the stored documents to propose the next number: over an archive cut inside its
// third document it still proposes the number after the two whole ones, and tells the cut, which
// a whole archive does not.
struct NewDocumentCase {
    const char* window;
    Archive archive;
    const char* third; // the number proposed after two stored documents
};

void PrintTo(const NewDocumentCase& c, std::ostream* os) { *os << c.window; }

using NewDocument = OnToday<NewDocumentCase>;

TEST_P(NewDocument, OverACutArchiveTheNumberComesFromTheWholeDocumentsAndTheCutIsTold)
{
    const NewDocumentCase& c = GetParam();
    const QString path = pathOf(c.archive);
    const int size = sizeOf(c.archive);
    QWidget* w = window(c.window);
    ASSERT_NE(w, nullptr);
    w->show();
    for (const int tail : {0, 100}) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(2 * size + tail, '\0'));
        }
        if (tail)
            doubles.dialogs.answer(Dialogs::Answer::Ok);
        const size_t before = doubles.dialogs.shown().size();
        control<QAbstractButton>(c.window, "cmdNuovo")->click();
        EXPECT_EQ(TextOf(control(c.window, "txtNumero")).value_or(QString()), QString::fromLatin1(c.third)) << tail;
        EXPECT_EQ(TextOf(control(c.window, "txtData")).value_or(QString()), QStringLiteral("05/03/2024")) << tail;
        QStringList texts;
        for (size_t i = before; i < doubles.dialogs.shown().size(); ++i)
            texts.append(doubles.dialogs.shown()[i].text);
        EXPECT_EQ(texts, tail ? QStringList{CutArchiveMessage({path, 2, tail, path + QStringLiteral(".scheda-tronca"), {}})} : QStringList()) << tail;
    }
    w->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, NewDocument,
                         ::testing::Values(NewDocumentCase{"frmFattureXML", Archive::Invoices, "00003"},
                                           NewDocumentCase{"frmDDT", Archive::Ddts, "3"}),
                         [](const ::testing::TestParamInfo<NewDocumentCase>& info) {
                             return std::string(info.param.window);
                         });

} // namespace
