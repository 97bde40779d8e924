#pragma once
// A settings file of its own for each test, in a temporary folder: laid out with write(), read
// back whole with contents().
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavorin::testing {

class SettingsFile : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void write(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents() const
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
