#pragma once
// The files a test lays down or looks at by itself, around the code it tries. A file the test
// cannot read or write fails the test there, naming the file and why, so that a failure further
// on (an empty archive, a record that differs) is never the first word of it.
#include <QByteArray>
#include <QString>

namespace tavorin::testing {

// The whole content of the file at `path`; one that cannot be opened or read whole fails the test
// and reads as empty.
QByteArray ReadTestFile(const QString& path);
// As ReadTestFile, for a test that looks whether a file is there at all: one that is not there
// reads as `missing`, with no failure; one there that cannot be read fails the test.
QByteArray ReadTestFileIfThere(const QString& path, const QByteArray& missing);
// Writes `bytes` as the whole file at `path`, made or written over, closed; one that cannot be
// written whole fails the test. Returns whether it was written.
bool WriteTestFile(const QString& path, const QByteArray& bytes);

} // namespace tavorin::testing
