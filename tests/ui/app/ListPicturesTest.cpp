// The pictures of the list, search and import windows: each piece there, shown and drawn.
#include "AppFixture.h"

#include <QAbstractButton>
#include <QSet>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// An empty filterPage marks a window that opens straight on its list: the test then presses no
// btnCerca and expects panContainer at once.
struct PicturedWindow {
    const char* window;
    std::vector<const char*> filterPage; // on panAvvio, before a search
    std::vector<const char*> listPage;   // on panContainer
};

void PrintTo(const PicturedWindow& w, std::ostream* os) { *os << w.window; }

// Whether the control is on screen with a drawing in it rather than an empty ground.
::testing::AssertionResult Drawn(QWidget* parent, const char* name)
{
    // The search goes through all descendants of the page, so the picture may sit in a nested
    // panel. The result carries its reason, which EXPECT_TRUE prints.
    auto* picture = parent->findChild<QWidget*>(QLatin1String(name));
    if (!picture)
        return ::testing::AssertionFailure() << name << " missing";
    // isVisible also needs every parent up to the window to be shown, so a picture on a hidden
    // page fails here.
    if (!picture->isVisible() || picture->width() < 32 || picture->height() < 32)
        return ::testing::AssertionFailure() << name << " not shown, or too small: " << picture->width() << "x"
                                             << picture->height();
    const QImage image = picture->grab().toImage();
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough: a picture of 32x32 still gives 16 x 16 =
    // 256 samples.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    // A plain ground, even with a border round it, yields only a few colours; a drawing with its
    // shades passes eight easily.
    if (colours.size() < 8)
        return ::testing::AssertionFailure() << name << " holds only " << colours.size() << " colours";
    return ::testing::AssertionSuccess();
}

class ListPictures : public StartedProgram, public ::testing::WithParamInterface<PicturedWindow> {};

TEST_P(ListPictures, EachPageShowsItsPictures)
{
    const PicturedWindow& c = GetParam();
    // The diary's lists read the year the diary has open: one in the temporary folder.
    SetTextOf(control("frmScadenzario", "lblFile"), folder.filePath(QStringLiteral("2024.sca")));
    QWidget* w = window(c.window);
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    if (!c.filterPage.empty()) {
        QWidget* filters = w->findChild<QWidget*>(QStringLiteral("panAvvio"));
        // Stops the test here, since Drawn would search through a null page.
        ASSERT_TRUE(filters && filters->isVisible());
        for (const char* name : c.filterPage)
            EXPECT_TRUE(Drawn(filters, name));
        // Pressed only after the filter pictures are checked, because the search brings up the
        // list page that is checked next.
        control<QAbstractButton>(c.window, "btnCerca")->click();
    }
    // Reached by both kinds of window, either after the search or straight from the opening, and
    // the page must be visible by now.
    QWidget* list = w->findChild<QWidget*>(QStringLiteral("panContainer"));
    ASSERT_TRUE(list && list->isVisible());
    for (const char* name : c.listPage)
        EXPECT_TRUE(Drawn(list, name));
    w->hide();
}

// The window's name alone serves as the test's name, so each window can have one row only.
INSTANTIATE_TEST_SUITE_P(Windows, ListPictures, ::testing::Values(
    PicturedWindow{"frmTrovaFattureXML",
                   {"imgIstruzioni", "imgDecorazione01", "imgDecorazione02", "imgDecorazione03"},
                   {"imgLogo", "imgLente"}},
    PicturedWindow{"frmSospese", {}, {"imgLogo"}},
    PicturedWindow{"frmImportaMagazzino",
                   {"imgIstruzioni", "imgDecorazione01", "imgDecorazione02", "imgDecorazione03"},
                   {"imgLogo", "imgLente"}},
    PicturedWindow{"frmImportaMagazzinoDDT",
                   {"imgIstruzioni", "imgDecorazione01", "imgDecorazione02", "imgDecorazione03"},
                   {"imgLogo", "imgLente"}},
    PicturedWindow{"frmTrovaScadenzario",
                   {"imgIstruzioni", "imgDecoro01", "imgDecoro02", "imgDecoro03"},
                   {"imgLogo", "imgLente"}},
    PicturedWindow{"frmDaConfermare", {}, {"imgLogo", "imgLente"}},
    PicturedWindow{"frmConfermati", {}, {"imgLogo", "imgLente"}},
    PicturedWindow{"frmNonConfermati", {}, {"imgLogo", "imgLente"}},
    PicturedWindow{"frmImpPaese", {}, {"imgLogo", "imgLente"}}),
    [](const ::testing::TestParamInfo<PicturedWindow>& info) { return std::string(info.param.window); });

} // namespace
