/*
 * Reads and writes whole files for tests, failing the running test with the path and QFile's error
 * text when it cannot. The failure is not fatal: the caller gets empty bytes or false and goes on.
 */
#include "support/core/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tavorin::testing {

namespace {

void Fail(const char* what, const QString& path, const QFile& file)
{
    ADD_FAILURE() << "the test could not " << what << " " << path.toStdString() << ": "
                  << file.errorString().toStdString();
}

} // namespace

QByteArray ReadTestFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail("open", path, file);
        return {};
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even after an error, so only the error state tells a short
    // read from a whole one.
    if (file.error() != QFileDevice::NoError) {
        Fail("read", path, file);
        return {};
    }
    return bytes;
}

QByteArray ReadTestFileIfThere(const QString& path, const QByteArray& missing)
{
    // exists() follows links, so a dangling link needs the second test to reach ReadTestFile and
    // fail there.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return missing;
    return ReadTestFile(path);
}

bool WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail("open for writing", path, file);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        Fail("write", path, file);
        return false;
    }
    // Buffered bytes may be flushed only here, so a full disk can first show at close.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        Fail("close", path, file);
        return false;
    }
    return true;
}

} // namespace tavorin::testing
