#include "AppFixture.h"

#include <QScreen>
#include <QSet>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

using StartUp = StartedProgram;

TEST_F(StartUp, ShowsTheLoginWindowAloneCentredWithTheFocusInTheEntry)
{
    QWidget* login = window("frmPassword");
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
    EXPECT_EQ(login->windowTitle(), QStringLiteral(" Tavorin - Autenticazione"));
    EXPECT_EQ(program->mainWindow(), login);
    const QRect screen = login->screen()->availableGeometry();
    EXPECT_LE((login->frameGeometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_EQ(QApplication::focusWidget(), control("frmPassword", "txtPassword"));
    EXPECT_TRUE(control("frmPassword", "effPassword")->isVisible());
}

TEST_F(StartUp, FilesOneInstanceOfEachBuiltWindowClassUnderItsNameInTableOrder)
{
    QStringList expected;
    QSet<QString> names;
    for (const StartupWindow& line : StartupTable()) {
        names.insert(QString::fromLatin1(line.name));
        if (line.create)
            expected.append(QString::fromLatin1(line.name));
    }
    EXPECT_EQ(StartupTable().size(), 65u);
    EXPECT_EQ(names.size(), 65) << "a window class is listed twice";
    EXPECT_EQ(WindowRegistry::names(), expected);
    EXPECT_EQ(expected.first(), QStringLiteral("frmPassword"));
    for (const QString& name : expected) {
        QWidget* w = WindowRegistry::find(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        // frmX holds the instance of TfrmX.
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QStringLiteral("tavorin::T") + name)
            << name.toStdString();
    }
}

} // namespace
