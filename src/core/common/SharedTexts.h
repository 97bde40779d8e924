#pragma once
#include <QByteArrayView>
#include <QString>

namespace tavorin {

// The texts of one stored record, decoded into a few large buffers and handed out as QStrings
// that share them. A stored invoice goes to its window as some seventy texts, and seventy
// allocations cost more than reading the record from the disk. Each text handed out holds a
// reference on its buffer, ends in '\0' as every QString does, and is copied on its first change
// like any shared QString; a buffer lives until the last of its texts is gone.
class SharedTexts {
public:
    // Buffers of `chunk` characters; a longer text gets one of its own size.
    explicit SharedTexts(qsizetype chunk = 2048);
    // `windows1252` decoded; the null string for no bytes.
    QString decode(QByteArrayView windows1252);

private:
    qsizetype m_chunk;
    QString m_buffer;
    qsizetype m_used = 0;
};

} // namespace tavorin
