/*
 * Checks the sorted list box, the list window built round it and the painted list banner. The
 * window tests work through a small window of Italian provinces: the fixture opens it and waits
 * until it is active, then the tests use its own find field, buttons and mouse clicks and read
 * back the list, the count line or the picks. Message boxes and printing go through the fixture's
 * doubles, so an answer or a print path is set before the click that needs it. Window kinds differ
 * from test to test, because a remembered find text can outlive its window.
 */
#include "support/core/FindTextForgotten.h"
#include "support/core/QtPrinters.h"
#include "support/ui/PlatformDoubles.h"
#include "support/ui/TextRecorder.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/ListWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PdfText;
using tavorin::testing::PlatformDoubles;

namespace {

TEST(ListBox, KeepsLinesInTheOrderOfTheListComparison)
{
    // Added out of order: mixed case, digits, blanks and lines that begin others.
    const QStringList added = {"rossi  Tel. 2", "Bianchi", "ROSSI", "10 pezzi", "bianchi luca", "Rossi  Tel. 1",
                               "_nota", "[x]", "9 pezzi", "rossi"};
    // a..z as A..Z, other characters by code ('1' < '9' < 'A' < '[' < '_'), prefixes first;
    // identical texts (ROSSI / rossi) keep the order of adding.
    const QStringList expected = {"10 pezzi", "9 pezzi", "Bianchi", "bianchi luca", "ROSSI", "rossi",
                                  "Rossi  Tel. 1", "rossi  Tel. 2", "[x]", "_nota"};
    // Lines added singly and lines added together must end in the same order. "Rossi  Tel. 1" was
    // added after "rossi  Tel. 2" but comes before it: case is ignored, so the first difference is
    // the last digit.
    ListBox oneByOne(QStringLiteral("lstRecords"));
    for (const QString& line : added)
        oneByOne.addLine(line);
    EXPECT_EQ(oneByOne.lines(), expected);

    ListBox atOnce(QStringLiteral("lstRecords"));
    atOnce.addLines(added);
    EXPECT_EQ(atOnce.lines(), expected);

    ListBox fileOrder(QStringLiteral("lstRecords"), nullptr, ListBox::Order::AsAdded);
    fileOrder.addLines(added);
    EXPECT_EQ(fileOrder.lines(), added);
}

// Unsorted on purpose. In the list the rows become 0 AG, 1 AR, 2 BS, 3 CA, 4 RG, 5 RM, and the row
// numbers and find results expected below rest on that order.
const QStringList Provinces = {"RM - Roma", "AG - Agrigento", "CA - Cagliari", "AR - Arezzo", "RG - Ragusa",
                               "BS - Brescia"};

class ProvinceList : public ListWindow {
public:
    ProvinceList(const QString& kind, FindTextLifetime lifetime, const QStringList& lines = Provinces)
        : ListWindow(optionsFor(kind, lifetime))
        , m_lines(lines)
    {
    }
    // One entry for each pick, nullopt where no line was hit. It keeps growing over closings and
    // showings, so a second pick is at index 1.
    std::vector<std::optional<QString>> picks;

    // Static, because the constructor calls it to build the base class, before this object's own
    // members exist.
    static Options optionsFor(const QString& kind, FindTextLifetime lifetime)
    {
        Options o;
        o.kind = kind;
        o.findTextLifetime = lifetime;
        o.fontSize = 14;
        o.itemWidth = 700;
        o.countName = QStringLiteral("lblTrovate");
        o.printTitle = QStringLiteral("Tabella province italiane");
        o.pickHint = QStringLiteral("Per richiamare i dati di una voce, selezionarla con un doppio clic.");
        return o;
    }

protected:
    // The count is read back from the list, so the lines have to be added before the count line is
    // set.
    void fillList() override
    {
        list()->addLines(m_lines);
        setCountLine(ListCountLine(list()->lineCount()));
    }
    void pickLine(const std::optional<ListLine>& line) override
    {
        picks.push_back(line ? std::optional<QString>(line->text) : std::nullopt);
        close();
    }

private:
    // Set only after the ListWindow constructor has run, so the list can't be filled from there;
    // the fill comes with the showing.
    QStringList m_lines;
};

class ListWindowTest : public ::testing::Test {
protected:
    // Focus and key presses need an active window, hence the wait. The check is an EXPECT because
    // gtest's ASSERT macros can't be used in a function that returns a value.
    static std::unique_ptr<ProvinceList> open(const QString& kind, FindTextLifetime lifetime,
                                              const QStringList& lines = Provinces)
    {
        auto window = std::make_unique<ProvinceList>(kind, lifetime, lines);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // The selection stays in the window between calls, so the result depends on the finds made
    // before in the same window.
    static QString findText(ListWindow& w, const QString& text)
    {
        w.findEdit()->setText(text);
        w.findButton()->click();
        return w.list()->selectedText();
    }

    // As a fixture member it outlives the windows, which are local to the test bodies.
    PlatformDoubles doubles;
};

TEST_F(ListWindowTest, ShowingFillsTheListAndFocusesAnEmptyFindField)
{
    auto w = open(QStringLiteral("TfrmProvaMostra"), FindTextLifetime::WhileShown);
    EXPECT_EQ(w->list()->objectName(), QStringLiteral("lstRecords"));
    ASSERT_EQ(w->list()->lines().size(), Provinces.size());
    EXPECT_EQ(w->list()->lines().first(), QStringLiteral("AG - Agrigento"));
    EXPECT_EQ(w->list()->selectedLine(), -1);
    EXPECT_TRUE(w->findEdit()->hasFocus());
    EXPECT_EQ(w->countLabel()->text(), QStringLiteral("Il presente elenco contiene 6 schede."));
    QTest::keyClick(w->findEdit(), Qt::Key_Return); // moves to "Trova", finds nothing
    EXPECT_TRUE(w->findButton()->hasFocus());
    EXPECT_EQ(w->list()->selectedLine(), -1);
}

// Each showing fills the list afresh, also when the window was only hidden in between.
TEST_F(ListWindowTest, ShowingAgainFillsTheListAfresh)
{
    auto w = open(QStringLiteral("TfrmProvaRiapri"), FindTextLifetime::WhileShown);
    // A fill that added to the old lines would give 12 here, not 6.
    w->hide();
    w->show();
    EXPECT_EQ(w->list()->lines().size(), Provinces.size());
    EXPECT_EQ(w->countLabel()->text(), QStringLiteral("Il presente elenco contiene 6 schede."));
}

TEST_F(ListWindowTest, FindGoesOnFromTheSelectionAndWrapsRound)
{
    // Only rows 1 (AR) and 2 (BS) contain "re", so the third find has to come round to row 1. Only
    // row 5 contains "roma", so the repeated find can end nowhere else.
    auto w = open(QStringLiteral("TfrmProvaGiro"), FindTextLifetime::WhileShown);
    EXPECT_EQ(findText(*w, QStringLiteral("re")), QStringLiteral("AR - Arezzo"));
    EXPECT_EQ(findText(*w, QStringLiteral("re")), QStringLiteral("BS - Brescia"));
    EXPECT_EQ(findText(*w, QStringLiteral("RE")), QStringLiteral("AR - Arezzo")); // round past the last
    EXPECT_EQ(findText(*w, QStringLiteral("Roma")), QStringLiteral("RM - Roma"));
    EXPECT_EQ(findText(*w, QStringLiteral("ROMA")), QStringLiteral("RM - Roma")); // ends on itself
    EXPECT_EQ(findText(*w, QStringLiteral("Milano")), QStringLiteral("RM - Roma")); // no match: stays
}

struct LifetimeCase {
    const char* kind;
    FindTextLifetime lifetime;
    const char* secondFind; // in a new window, after "ag" was found in the first one
};

void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.kind; }

class FindTextLifetimeTest : public ListWindowTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(FindTextLifetimeTest, TheRememberedTextLastsAsTheKindOfWindowSays)
{
    const LifetimeCase& c = GetParam();
    const tavorin::testing::FindTextForgotten forgotten{QString::fromLatin1(c.kind)};
    {
        // The block destroys the first window before the second is made, so a text still known
        // afterwards was not kept in the window itself.
        auto first = open(QString::fromLatin1(c.kind), c.lifetime);
        EXPECT_EQ(findText(*first, QStringLiteral("ag")), QStringLiteral("AG - Agrigento"));
        first->close();
    }
    auto second = open(QString::fromLatin1(c.kind), c.lifetime);
    // Empty for both lifetimes: a remembered text shows only in where the next find starts.
    EXPECT_TRUE(second->findEdit()->text().isEmpty());
    // "ag" is in rows 0 (AG), 3 (CA) and 5 (RG). Starting after row 0 gives Cagliari, starting at
    // row 0 gives Agrigento.
    EXPECT_EQ(findText(*second, QStringLiteral("ag")), QString::fromLatin1(c.secondFind));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindTextLifetimeTest, ::testing::Values(
    // A picker keeps it until the program ends: "ag" again starts after the first line.
    LifetimeCase{"TfrmProvaPicker", FindTextLifetime::UntilExit, "CA - Cagliari"},
    // A search or list window forgets it each time it is shown.
    LifetimeCase{"TfrmProvaRicerca", FindTextLifetime::WhileShown, "AG - Agrigento"}));

TEST_F(ListWindowTest, FindInAnEmptyListTellsSo)
{
    auto plain = open(QStringLiteral("TfrmProvaVuota"), FindTextLifetime::WhileShown, {});
    plain->findButton()->click();

    ListWindow::Options o = ProvinceList::optionsFor(QStringLiteral("TfrmProvaInventario"), FindTextLifetime::WhileShown);
    o.emptyFindNotice = ListWindow::EmptyFindNotice::Information;
    ListWindow inventory(o);
    inventory.show();
    // Queued before the click, since the box is met while click() is still running. The first
    // window's notice was given no answer.
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    inventory.findButton()->click();

    ASSERT_EQ(doubles.dialogs.shown().size(), 2u);
    EXPECT_EQ(doubles.dialogs.shown()[0].what, tavorin::testing::RecordingDialogs::What::Message);
    EXPECT_EQ(doubles.dialogs.shown()[1].kind, Dialogs::Kind::Information);
    EXPECT_EQ(doubles.dialogs.texts(),
              QStringList(2, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")));
}

TEST_F(ListWindowTest, PrintingPrintsTheTitleAndTheLinesAsShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("province.pdf"));
    auto w = open(QStringLiteral("TfrmProvaStampa"), FindTextLifetime::UntilExit);
    // A selected line must not narrow the printout: the loop below looks for all six.
    w->list()->selectLine(3);
    doubles.dialogs.printTo(path);
    w->printButton()->click();

    // Runs of blanks and tabs become one space, so that the spacing of the extracted text can't
    // hide a line.
    const QString text = PdfText(path).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    qsizetype at = text.indexOf(QStringLiteral("Tabella province italiane"));
    ASSERT_GE(at, 0);
    for (const QString& line : w->list()->lines()) {
        // Each search starts past the previous hit, so a line printed too early gives -1 and
        // fails: order is checked as well as presence.
        const qsizetype found = text.indexOf(line, at + 1);
        ASSERT_GT(found, at) << line.toStdString();
        at = found;
    }
}

TEST_F(ListWindowTest, ADoubleClickPicksTheSelectedLineOrNothing)
{
    auto w = open(QStringLiteral("TfrmProvaScelta"), FindTextLifetime::WhileShown);
    // Five pixels in from the viewport's bottom left corner, below the six rows, so no line is
    // hit.
    const QPoint empty = w->list()->viewport()->rect().bottomLeft() + QPoint(5, -5);
    QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    ASSERT_EQ(w->picks.size(), 1u);
    EXPECT_FALSE(w->picks[0].has_value());
    EXPECT_EQ(w->list()->lineCount(), 0); // closing empties the list

    // Showing fills the list again; without it item(1) would be null.
    w->show();
    const QRect second = w->list()->visualItemRect(w->list()->item(1));
    QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    ASSERT_EQ(w->picks.size(), 2u);
    EXPECT_EQ(w->picks[1], QStringLiteral("AR - Arezzo"));
}

// A banner's title wider than its room is drawn smaller, whole between the band's margins, and
// with the figures beside it, clear of them.
TEST(ListBanner, ALongTitleIsDrawnWholeInItsRoom)
{
    const QString title = QStringLiteral("Elenco delle scadenze e degli appuntamenti del mese di settembre dell'anno");
    const QSize size(834, 53);
    for (bool figures : {false, true}) {
        const auto drawn = tavorin::testing::TextsDrawn(
            size, [&](QPainter& p, const QRectF&) { PaintListBanner(p, size, title, figures); });
        ASSERT_EQ(drawn.size(), 1u) << figures;
        EXPECT_EQ(drawn.front().text, title.toUpper());
        // The figures stand 24 pixels from the title, each 1.3 times the band's height less 10 wide.
        const qreal beside = figures ? 24 + (size.height() - 10) * 1.3 : 16;
        // For a height of 53 the figures take 24 + 43 * 1.3 = 79.9 pixels, leaving the title 79.9
        // to 754.1; without them it has 16 to 818. An empty string means the title fits, and any
        // other text appears in the failure.
        EXPECT_EQ(tavorin::testing::NotWholeBetween(drawn.front(), beside, size.width() - beside).toStdString(), "")
            << figures;
    }
}

} // namespace
