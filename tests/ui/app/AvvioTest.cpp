/*
 * Checks the main menu a clerk reaches after logging in: which window each picture or bar opens,
 * what closing it brings back, and how the menu's own drawing looks. The tests start from a real
 * login, click controls by object name and read the outcome from the names of the visible
 * top-level windows and from what the doubles recorded. Two parametrised suites run the same steps
 * over tables of pictures, one for the areas and one for the small modal windows. The last test
 * measures pixels of the rendered bars.
 */
#include "AppFixture.h"

#include "core/app/Manual.h"
#include "ui/widgets/LinkText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

class MainMenu : public StartedProgram {
protected:
    // The base set-up must come first: it builds the program and waits for the login window that
    // logIn types into. The menu is looked up only after that login.
    void SetUp() override
    {
        StartedProgram::SetUp();
        logIn(QStringLiteral("prugnolavorosa"));
        menu = window("frmAvvio");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    }

    // QTest clicks the centre of the control when given no position; a name the menu lacks fails
    // the test inside control().
    void click(const char* picture) { QTest::mouseClick(control("frmAvvio", picture), Qt::LeftButton); }

    QWidget* menu = nullptr;
};

TEST_F(MainMenu, OpensMaximisedInPlaceOfTheLoginWindow)
{
    EXPECT_EQ(menu->windowTitle(), QStringLiteral(" Tavorin"));
    EXPECT_TRUE(menu->windowState() & Qt::WindowMaximized);
    // The list holds all visible top-level windows, so one name also proves that the login window
    // has gone.
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
}

// ---- Areas -------------------------------------------------------------------------------------

struct AreaCase {
    const char* picture;
    const char* window;
};

// GoogleTest finds this by argument-dependent lookup and prints the picture's name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.picture; }

class AreaPicture : public MainMenu, public ::testing::WithParamInterface<AreaCase> {
protected:
    void SetUp() override
    {
        MainMenu::SetUp();
        name = QString::fromLatin1(GetParam().window);
        built = WindowRegistry::find(name);
    }
    void TearDown() override
    {
        // Put back whatever the start-up filed under the area's name.
        if (built)
            WindowRegistry::add(name, built);
        else
            WindowRegistry::remove(name);
        MainMenu::TearDown();
    }

    QString name;
    // Turns null if the window is destroyed during the test, and TearDown then removes the name
    // instead of filing a dangling pointer.
    QPointer<QWidget> built;
};

TEST_P(AreaPicture, ShowsTheAreasWindowAndHidesTheMenu)
{
    QWidget area;
    area.setObjectName(name);
    WindowRegistry::add(name, &area);
    click(GetParam().picture);
    EXPECT_EQ(visibleWindows(), QStringList({name}));
    EXPECT_TRUE(area.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
}

TEST_P(AreaPicture, DoesNothingWhileTheAreasWindowIsNotThere)
{
    WindowRegistry::remove(name);
    click(GetParam().picture);
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
    // The click must be silent too: no dialog tells the clerk that the area is absent.
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

// Each area has a picture and a bar leading to the same window. The picture's name becomes the
// test's suffix, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AreaPicture, ::testing::Values(
    AreaCase{"imgClienti", "frmClienti"}, AreaCase{"btnClienti", "frmClienti"},
    AreaCase{"imgMagazzino", "frmMagazzino"}, AreaCase{"btnMagazzino", "frmMagazzino"},
    AreaCase{"imgInventario", "frmMenuRiepilogo"}, AreaCase{"btnInventario", "frmMenuRiepilogo"},
    AreaCase{"imgScadenzario", "frmScadenzario"}, AreaCase{"btnScadenzario", "frmScadenzario"},
    AreaCase{"imgFattureXML", "frmMenuFattureXML"}, AreaCase{"btnFattureXML", "frmMenuFattureXML"},
    AreaCase{"imgDDT", "frmDDT"}, AreaCase{"btnDDT", "frmDDT"}),
    [](const auto& info) { return std::string(info.param.picture); });

TEST_F(MainMenu, ClosingTheInvoicesAreaBringsTheMenuBackMaximised)
{
    click("imgFattureXML");
    QWidget* area = window("frmMenuFattureXML");
    ASSERT_EQ(visibleWindows(), QStringList({"frmMenuFattureXML"}));
    area->close();
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
    EXPECT_TRUE(menu->windowState() & Qt::WindowMaximized);
    // Leaving an area must not count as leaving the program, unlike closing the menu itself.
    EXPECT_EQ(endings, 0);
}

TEST_F(MainMenu, TheDiaryOpensOnItsStartPanelAndClosingItBringsTheMenuBack)
{
    click("btnScadenzario");
    QWidget* diary = window("frmScadenzario");
    ASSERT_EQ(visibleWindows(), QStringList({"frmScadenzario"}));
    EXPECT_TRUE(diary->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
    diary->close();
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
    EXPECT_TRUE(menu->windowState() & Qt::WindowMaximized);
}

// ---- Commands ----------------------------------------------------------------------------------

TEST_F(MainMenu, TheExitPictureAndClosingTheMenuEndTheProgram)
{
    // The fixture's terminate action only counts, so the menu outlives the first ending and can be
    // closed for a second one.
    click("imgEsci");
    EXPECT_EQ(endings, 1);
    menu->close();
    EXPECT_EQ(endings, 2);
}

TEST_F(MainMenu, TheWebSiteBarOpensTheMakersSite)
{
    click("icoSito");
    EXPECT_EQ(doubles.shell.opened, QStringList({"https://www.quellaro.example/"}));
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
}

struct SmallWindowCase {
    const char* picture;
    const char* caption;
    QSize size;
    bool overOpener; // centred over the menu instead of the screen
    const char* opened; // what its link hands to the shell; "{MANUAL}" for the guide's path
};

void PrintTo(const SmallWindowCase& c, std::ostream* os) { *os << c.picture; }

class SmallWindow : public MainMenu, public ::testing::WithParamInterface<SmallWindowCase> {};

TEST_P(SmallWindow, OpensModallyWithoutTitleBarButtonsAndClosesWithItsOwnButton)
{
    const SmallWindowCase& c = GetParam();
    QPointer<QWidget> opened;
    // The click returns only when the modal window closes, so the checks run from the timer that
    // onModal sets beforehand.
    onModal([&] { click(c.picture); }, [&](QWidget* w) {
        opened = w;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->size(), c.size);
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->parentWidget(), menu);
        const QRect under = c.overOpener ? menu->frameGeometry() : w->screen()->availableGeometry();
        // One pixel, over both axes together, is allowed for the integer rounding of the centres.
        EXPECT_LE((w->frameGeometry().center() - under.center()).manhattanLength(), 1);
        EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                                         | Qt::WindowSystemMenuHint));
        // Escape does not close it.
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        auto* link = w->findChild<LinkText*>(QStringLiteral("lnkWeb"));
        // A fatal failure leaves only this lambda; onModal then closes the window, so the blocked
        // click can still return.
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(link->colour(), LinkText::Idle);
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    // The data folder is a new temporary one for each test, so the guide's path is filled in at
    // run time, inside the quotes the case already holds. Cases without the placeholder stay
    // unchanged.
    QString expected = QString::fromUtf8(c.opened);
    expected.replace(QStringLiteral("{MANUAL}"), folder.filePath(QStringLiteral("Guida.pdf")));
    EXPECT_EQ(doubles.shell.opened, QStringList({expected}));
    EXPECT_TRUE(opened.isNull()) << "the window is freed when it closes";
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallWindow, ::testing::Values(
    SmallWindowCase{"imgInfo", " Informazioni su Tavorin", QSize(473, 579), false,
                    "\"mailto:info@quellaro.example?subject=Software Tavorin&body=Salve, desidererei avere le "
                    "seguenti informazioni sul software in oggetto:\""},
    SmallWindowCase{"imgCrediti", " Tavorin - Riconoscimenti", QSize(661, 467), true, "https://www.quellaro.example/"},
    SmallWindowCase{"imgGuida", " Guida all'utilizzo del software", QSize(670, 572), false, "\"{MANUAL}\""}),
    [](const auto& info) { return std::string(info.param.picture); });

TEST_F(MainMenu, TheHelpShowsTheManualUnderItsTitleAndCannotBeEdited)
{
    onModal([&] { click("imgGuida"); }, [&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), QStringLiteral("Uno sguardo a Tavorin."));
        auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
        ASSERT_NE(text, nullptr);
        // The paragraphs are expected in order with one blank line between them.
        const QString manual = ManualParagraphs().join(QStringLiteral("\n\n"));
        EXPECT_EQ(text->toPlainText(), manual);
        EXPECT_TRUE(text->isReadOnly());
        text->setFocus();
        // The key events go straight to the widget, so unchanged text shows that it refuses
        // typing.
        type(text, QStringLiteral("xyz"));
        EXPECT_EQ(text->toPlainText(), manual);
        // onModal reports a failure for a window left open.
        w->close();
    });
}

} // namespace

namespace {

// The rows of `bar` that hold its label: pixels near white inside the band, left of the chevron.
std::pair<int, int> LabelRows(QWidget* bar)
{
    const QImage image = bar->grab().toImage();
    // These starting values mean "nothing found": a bar without near-white pixels gives {height,
    // -1}. Label pixels on rows 22 to 37 give {22, 37}.
    int top = image.height();
    int bottom = -1;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 20; x < image.width() - 40; ++x)
            if (QColor(image.pixel(x, y)).lightness() > 235) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

} // namespace

TEST_F(MainMenu, TheSixAreaBarsDrawTheirLabelsInOneSize)
{
    const char* const bars[] = {"btnClienti", "btnMagazzino", "btnInventario", "btnScadenzario", "btnFattureXML", "btnDDT"};
    const std::pair<int, int> first = LabelRows(control("frmAvvio", bars[0]));
    // Without this check, six bars of equal height with no label at all would compare equal and
    // pass.
    ASSERT_GT(first.second, first.first);
    for (const char* name : bars)
        EXPECT_EQ(LabelRows(control("frmAvvio", name)), first) << name;
}
