#pragma once
// Values laid into a settings file by a test, as given and over whatever the file holds: through
// IniFile's one write, with nothing weighed (a fixture has no opening to weigh them against).
#include "core/storage/IniFile.h"

#include <QString>

namespace tavorin::testing {

// False when the file could not be written (ini.failure() says why).
bool WriteSettingValues(IniFile& ini, const QString& section, const IniFile::Values& entries);
bool WriteSettingValue(IniFile& ini, const QString& section, const QString& key, const QString& value);
// The same into the file at `path`.
bool WriteSettingValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace tavorin::testing
