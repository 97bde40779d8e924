#pragma once
// Record files of short records for the tests of the file layer: each record a text padded with
// dots to kShortRecord bytes, and a file's bytes read back ("<none>" when it is not there).
#include "support/core/TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

namespace tavorin::testing {

inline constexpr int kShortRecord = 8;

inline QByteArray ShortRecords(std::initializer_list<const char*> records)
{
    QByteArray bytes;
    for (const char* r : records)
        bytes += QByteArray(r).leftJustified(kShortRecord, '.');
    return bytes;
}

inline QByteArray BytesOrNone(const QString& path) { return ReadTestFileIfThere(path, "<none>"); }

} // namespace tavorin::testing
