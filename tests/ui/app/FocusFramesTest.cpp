// The yellow focus frame of every field, in every window, stands whole inside the panel that holds
// it, so none of its sides is cut off.
#include "AppFixture.h"

using namespace tavorin;
using namespace tavorin::testing;

namespace {

using FocusFrames = StartedProgram;

TEST_F(FocusFrames, EveryFrameStandsWholeInsideItsPanel)
{
    // The diary's lists read the year the diary has open: one in the temporary folder.
    SetTextOf(control("frmScadenzario", "lblFile"), folder.filePath(QStringLiteral("2024.sca")));
    int frames = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName().isEmpty() || top->objectName() == QLatin1String("frmPassword"))
            continue;
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top)) << top->objectName().toStdString();
        for (QWidget* frame : top->findChildren<QWidget*>()) {
            // A panel not on screen has not been laid out yet.
            if (!frame->objectName().startsWith(QLatin1String("eff")) || !frame->parentWidget()
                || !frame->parentWidget()->isVisible())
                continue;
            ++frames;
            EXPECT_TRUE(frame->parentWidget()->rect().contains(frame->geometry()))
                << top->objectName().toStdString() << "." << frame->objectName().toStdString() << " at "
                << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in "
                << frame->parentWidget()->width() << "x" << frame->parentWidget()->height();
        }
        top->hide();
    }
    EXPECT_GT(frames, 50);
}

} // namespace
