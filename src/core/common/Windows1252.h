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
bool IsWindows1252(QChar c);

} // namespace tavorin
