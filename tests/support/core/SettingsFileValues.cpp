/*
 * Writes fixture values through IniFile::write; the single-value forms both end in
 * WriteSettingValues.
 */
#include "support/core/SettingsFileValues.h"

namespace tavorin::testing {

bool WriteSettingValues(IniFile& ini, const QString& section, const IniFile::Values& entries)
{
    // The state handed to the callback is ignored, so the entries never depend on it.
    return ini.write(section, [&entries](const IniFile::Now&) -> std::optional<IniFile::Values> { return entries; });
}

bool WriteSettingValue(IniFile& ini, const QString& section, const QString& key, const QString& value)
{
    return WriteSettingValues(ini, section, {{key, value}});
}

bool WriteSettingValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    // This IniFile ends with the call; a test that needs failure() must pass its own.
    IniFile ini(path);
    return WriteSettingValue(ini, section, key, value);
}

} // namespace tavorin::testing
