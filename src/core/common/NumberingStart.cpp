/*
 * Reads and writes the number a numbering starts from, one ini entry for each setting, and touches
 * that entry only when the caller's tag belongs to the setting.
 */
#include "core/common/NumberingStart.h"

#include "core/common/IniFile.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {
bool isTagOf(const NumberingStart& setting, const QString& tag) { return Trim(tag) == QString::fromUtf16(setting.tag); }
} // namespace

QString NumberingStartFieldExit(const QString& text) { return WholeNumberFieldExit(text, QStringLiteral("1")); }

QString NumberingStartToShow(const NumberingStart& setting, const IniFile& ini, const QString& tag)
{
    QString start;
    if (isTagOf(setting, tag))
        start = ini.read(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key));
    return Trim(start).isEmpty() ? QStringLiteral("1") : start;
}

bool StoreNumberingStart(const NumberingStart& setting, IniFile& ini, const QString& tag, const QString& start)
{
    // A foreign tag counts as success and leaves the ini data untouched, so false can come only
    // from the write itself.
    if (!isTagOf(setting, tag))
        return true;
    return ini.write(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key), Trim(start));
}

} // namespace tavorin
