#pragma once
#include <QByteArray>
#include <QString>

namespace tavorin {

// The code page of the stored texts. One byte per UTF-16 unit; a character the code page cannot
// hold is written as "?".
QByteArray EncodeWindows1252(const QString& text);
// Encodes into `out`, which has room for `text.size()` bytes.
void EncodeWindows1252Into(QStringView text, char* out);
QString DecodeWindows1252(const QByteArray& bytes);
QString DecodeWindows1252(const char* bytes, int length);
// Decodes into `out`, which has room for `length` characters.
void DecodeWindows1252Into(const char* bytes, qsizetype length, QChar* out);
// The same, for many short texts in a row: it works sixteen bytes at a time with no byte-by-byte
// end, so it may read up to 15 bytes past `length` and write up to 15 characters past it. The
// caller owns that room on both sides; what lies past `length` in `out` is left undefined.
void DecodeWindows1252IntoPadded(const char* bytes, qsizetype length, QChar* out);
inline constexpr qsizetype Windows1252Padding = 15;
bool IsWindows1252(QChar c);

} // namespace tavorin
