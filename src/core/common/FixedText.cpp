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
    // Records are read by the thousand: a blank text allocates nothing, a filled one is decoded once.
    const QByteArrayView stored = StoredFixedText(field, width);
    return DecodeWindows1252(stored.data(), int(stored.size()));
}

void AppendFixedText(QString& out, const char* field, int width)
{
    const QByteArrayView stored = StoredFixedText(field, width);
    const qsizetype at = out.size();
    out.resize(at + stored.size());
    DecodeWindows1252Into(stored.data(), stored.size(), out.data() + at);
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
    // On the bytes: "Sì" is stored as 53 EC, "No" as 4E 6F.
    const QByteArrayView text = StoredFixedText(field, 2);
    if (text == QByteArrayView("S\xEC", 2))
        return true;
    if (text == QByteArrayView("No", 2))
        return false;
    return std::nullopt;
}

} // namespace tavorin
