#pragma once
#include "support/ui/WindowTestSupport.h"
// The program started as main() starts it, on a temporary data folder holding the installed
// password file, with the platform services and the ending recorded.
#include "core/common/DataFolder.h"
#include "support/ui/PlatformDoubles.h"
#include "ui/app/TavorinApp.h"
#include "ui/windows/Windows.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tavorin::testing {

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        DataFolder::set(folder.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVORIN_STAGING_DIR "/unins000.dll"), passwordFile()));
        QFile::setPermissions(passwordFile(), QFile::ReadOwner | QFile::WriteOwner);
        SetTerminateAction([this] { ++endings; });
        program = std::make_unique<TavorinApp>();
        program->showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window("frmPassword")));
    }

    void TearDown() override
    {
        program.reset();
        SetTerminateAction({});
        DataFolder::set(QString());
    }

    QString passwordFile() const { return folder.filePath(QStringLiteral("unins000.dll")); }

    static QWidget* window(const char* name) { return WindowRegistry::find(QString::fromLatin1(name)); }

    template <typename Control = QWidget>
    static Control* control(const char* windowName, const char* name)
    {
        QWidget* w = window(windowName);
        Control* c = w ? w->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(c, nullptr) << windowName << "." << name;
        return c;
    }

    // The top-level windows on screen, by name.
    static QStringList visibleWindows()
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names.append(w->objectName());
        names.sort();
        return names;
    }

    // Runs `act` on the modal window that `open` brings up and returns once it has gone; a window
    // that `act` leaves open is closed, and the test fails.
    static void onModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            seen = modal != nullptr;
            if (!modal)
                return;
            act(modal);
            if (modal && modal->isVisible()) {
                ADD_FAILURE() << "the modal window stayed open";
                modal->close();
            }
        });
        open();
        EXPECT_TRUE(seen) << "no modal window came";
    }

    static void type(QWidget* widget, const QString& text) { testing::type(widget, text); }

    void logIn(const QString& password)
    {
        QWidget* entry = control("frmPassword", "txtPassword");
        type(entry, password);
        QTest::keyClick(entry, Qt::Key_Return);
    }

    QTemporaryDir folder;
    PlatformDoubles doubles;
    std::unique_ptr<TavorinApp> program;
    int endings = 0;
};

} // namespace tavorin::testing
