/*
 * Builds the paths of the program's files from one folder: the override when it is set, otherwise
 * the executable's. The folder is looked up at each call, so paths built earlier keep the old one.
 */
#include "core/common/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace tavorin {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString DataFolder::path()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

QString DataFolder::file(const QString& name)
{
    return QDir(path()).filePath(name);
}

QString DataFolder::settingsFile() { return file(files::Settings); }

void DataFolder::set(const QString& folder) { overrideFolder() = folder; }

} // namespace tavorin
