#pragma once
// A settings file of its own for each test, in a temporary folder: laid out with write(), read
// back whole with contents().
#include "support/core/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavorin::testing {

class SettingsFile : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void write(const QByteArray& bytes) { WriteTestFile(path(), bytes); }
    QByteArray contents() const { return ReadTestFile(path()); }
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
