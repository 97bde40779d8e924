#pragma once
#include <QString>
#include <QStringList>

namespace tavorin {

class IniFile;

// Every section the program keeps in its settings files. A settings file that holds something but
// none of these is not one of the program's: nothing is read from it or written over it unasked.
const QStringList& KnownSettingsSections();

// Whether the file is told as not the program's (IniFile::holdsNoneOf on KnownSettingsSections),
// and its message, naming the file.
bool ForeignSettingsFile(const IniFile& ini);
QString ForeignSettingsMessage(const QString& path);

} // namespace tavorin
