#pragma once
// What the tests of the invoice windows share: a data folder of their own, the recording platform
// doubles and a stand-in main menu under its global name.
#include "core/common/DataFolder.h"
#include "core/common/IniFile.h"
#include "support/PlatformDoubles.h"
#include "support/QtPrinters.h"
#include "support/WindowTestSupport.h"
#include "ui/common/Windows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavorin::testing {

class InvoiceWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::set(m_dir.path());
    }
    void TearDown() override { DataFolder::set(QString()); }

    QString settingsPath() const { return DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void writeSettings(const QByteArray& bytes) const
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString setting(const char* section, const char* key) const
    {
        return IniFile(settingsPath()).read(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    PlatformDoubles platform;
    StandInWindow mainMenu{QStringLiteral("frmAvvio")};

private:
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
