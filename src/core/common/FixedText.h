#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tavorin {

// A stored text: a length byte followed by room for `width` bytes in Windows-1252 (width + 1
// bytes in all). Written trimmed, converted and cut to `width`; the bytes after the text are zero.
// Read back with a length byte above `width` taken as `width`, converted and trimmed.
void WriteFixedText(char* field, int width, const QString& text);
QString ReadFixedText(const char* field, int width);
// Appends what ReadFixedText gives to `out`, without a string of its own: lists build their lines
// from thousands of records.
void AppendFixedText(QString& out, const char* field, int width);
// The stored bytes of a text without the blanks around it: what ReadFixedText decodes. Inline,
// because the lists and the browse call it for every field of thousands of records.
inline QByteArrayView StoredFixedText(const char* field, int width)
{
    int length = static_cast<unsigned char>(field[0]);
    if (length > width)
        length = width;
    // Trimmed on the bytes: in Windows-1252 exactly the bytes up to 0x20 decode to the characters
    // that Trim removes.
    const unsigned char* text = reinterpret_cast<const unsigned char*>(field + 1);
    int begin = 0;
    while (begin < length && text[begin] <= 0x20)
        ++begin;
    while (length > begin && text[length - 1] <= 0x20)
        --length;
    return QByteArrayView(field + 1 + begin, length - begin);
}

// A Yes/No flag is a FixedText of 2: "Sì" (02 53 EC) or "No" (02 4E 6F).
void WriteYesNoFlag(char* field, bool yes);
// Empty when the field holds neither "Sì" nor "No".
std::optional<bool> ReadYesNoFlag(const char* field);

} // namespace tavorin
