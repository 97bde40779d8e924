#include "core/common/FixedText.h"

#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include <cstring>

namespace tavorin {

void WriteFixedText(char* field, int width, const QString& text)
{
    QByteArray bytes = EncodeWindows1252(Trim(text));
    if (bytes.size() > width)
        bytes.truncate(width);
    std::memset(field, 0, size_t(width) + 1);
    field[0] = char(static_cast<unsigned char>(bytes.size()));
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

QString ReadFixedText(const char* field, int width)
{
    int length = static_cast<unsigned char>(field[0]);
    if (length > width)
        length = width;
    return Trim(DecodeWindows1252(field + 1, length));
}

void WriteYesNoFlag(char* field, bool yes)
{
    field[0] = 2;
    if (yes) {
        field[1] = 'S';
        field[2] = char(0xEC);
    } else {
        field[1] = 'N';
        field[2] = 'o';
    }
}

std::optional<bool> ReadYesNoFlag(const char* field)
{
    const QString text = ReadFixedText(field, 2);
    if (text == QStringLiteral("S\u00EC"))
        return true;
    if (text == QStringLiteral("No"))
        return false;
    return std::nullopt;
}

} // namespace tavorin
