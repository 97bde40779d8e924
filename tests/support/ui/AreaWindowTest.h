#pragma once
// What every test of an area's windows stands on: a data folder of its own, the recording platform
// doubles, a stand-in main menu (an area's "Esci" shows it), and the area's window filed under its
// global name, as the start-up files it.
#include "core/common/DataFolder.h"
#include "support/core/TestFiles.h"
#include "support/ui/PlatformDoubles.h"
#include "support/ui/WindowTestSupport.h"
#include "ui/windows/Windows.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tavorin::testing {

class AreaWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::set(m_dir.path());
    }
    void TearDown() override
    {
        for (const QString& name : m_filed)
            WindowRegistry::remove(name);
        DataFolder::set(QString());
    }

    // Files `window` under its global name until the test ends.
    void registerWindow(const QString& name, QWidget* window)
    {
        WindowRegistry::add(name, window);
        m_filed.append(name);
    }
    // Files `window` under its global name, shows it and waits until it is active.
    void registerAndShow(const QString& name, QWidget* window)
    {
        registerWindow(name, window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The bytes of a file of the data folder: empty where no file is there (nothing was ever stored);
    // one there that cannot be read fails the test, naming why, rather than reading as empty.
    static QByteArray readDataFile(const QString& name) { return ReadTestFileIfThere(DataFolder::file(name), {}); }
    // Lays a file into the data folder, as an earlier session or another workstation left it.
    static void writeDataFile(const QString& name, const QByteArray& bytes) { WriteTestFile(DataFolder::file(name), bytes); }

    PlatformDoubles platform;
    StandInWindow mainMenu{QStringLiteral("frmAvvio")};

private:
    QTemporaryDir m_dir;
    QStringList m_filed;
};

} // namespace tavorin::testing
