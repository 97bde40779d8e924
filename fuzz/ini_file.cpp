// A settings file as a hand edit may leave it: any bytes, any line ends, sections and keys in any
// case, repeated or missing. Reading must not fail, and a write changes one value and no other.
#include "support/Fuzz.h"

#include "core/storage/IniFile.h"
#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include <QStringList>

using namespace tavorin;

namespace {

// A name as the program uses them: letters, digits and blanks inside.
QString name(fuzz::Input& in)
{
    static const char alphabet[] = "AbcDeZ09_ ";
    QString out;
    const uint32_t length = 1 + in.number(5);
    for (uint32_t i = 0; i < length; ++i)
        out.append(QLatin1Char(alphabet[in.number(sizeof alphabet - 2)]));
    return Trim(out).isEmpty() ? QStringLiteral("A") : out;
}

// A value the file can hold as written: Windows-1252 on one line, without blanks around it and
// not wrapped in quotes (the reader takes those off).
bool storable(const QString& value)
{
    if (value != Trim(value) || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    for (QChar c : value)
        if (!IsWindows1252(c))
            return false;
    if (value.size() >= 2 && (value.front() == value.back()) && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return false;
    return true;
}

// One value written as given, with nothing weighed against what the file holds.
bool writeValue(IniFile& ini, const QString& section, const QString& key, const QString& value)
{
    return ini.write(section, [&](const IniFile::Now&) { return std::optional<IniFile::Values>({{key, value}}); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const QString section = name(in);
    const QString key = name(in);
    const QString value = in.utf16(40);
    const QString otherSection = name(in);
    const QString otherKey = name(in);
    const QByteArray content = in.rest();

    fuzz::ScratchDataFolder folder;
    const char* file = "Impostazioni.ini";
    FUZZ_CHECK(folder.writeFile(file, content), QStringLiteral("scratch file"));
    IniFile ini(folder.file(file));

    // A value read is trimmed, unless the file wrapped it in quotes, which keep what they hold; a
    // name's case and blanks around it do not matter.
    const QString before = ini.read(otherSection, otherKey, QStringLiteral("\x01"));
    const QString text = DecodeWindows1252(content);
    const bool quoted = text.contains(QLatin1Char('"') + before + QLatin1Char('"'))
        || text.contains(QLatin1Char('\'') + before + QLatin1Char('\''));
    FUZZ_CHECK(before == QStringLiteral("\x01") || before == Trim(before) || quoted, before);
    FUZZ_CHECK(ini.read(otherSection.toLower(), QLatin1Char(' ') + otherKey.toUpper(), QStringLiteral("\x01")) == before,
               otherSection + QLatin1Char('/') + otherKey);
    const QString beforeSame = ini.read(section, key, QStringLiteral("\x01"));

    FUZZ_CHECK(writeValue(ini, section, key, value), QStringLiteral("write"));
    const QByteArray written = folder.readFile(file);
    FUZZ_CHECK(written.isEmpty() || written.endsWith("\r\n"), QStringLiteral("the file ends its last line"));
    if (storable(value))
        FUZZ_CHECK(ini.read(section, key, QStringLiteral("\x01")) == value,
                   section + QLatin1Char('/') + key + QStringLiteral(" = ") + value);
    const bool sameKey = Trim(section).compare(Trim(otherSection), Qt::CaseInsensitive) == 0
        && Trim(key).compare(Trim(otherKey), Qt::CaseInsensitive) == 0;
    if (!sameKey)
        FUZZ_CHECK(ini.read(otherSection, otherKey, QStringLiteral("\x01")) == before,
                   otherSection + QLatin1Char('/') + otherKey + QStringLiteral(" was ") + before);

    // Writing back what was read changes nothing a reader sees.
    if (beforeSame != QStringLiteral("\x01") && storable(beforeSame)) {
        FUZZ_CHECK(writeValue(ini, section, key, beforeSame), QStringLiteral("write back"));
        FUZZ_CHECK(ini.read(section, key) == beforeSame, beforeSame);
    }
    return 0;
}
