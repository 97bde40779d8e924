#pragma once
// Reads a text of a record file by hand, as the file lays it out (a length byte, then the bytes),
// so that a test checks the bytes on the disk and not the program's own reading of them.
#include <QByteArray>

namespace tavorin::testing {

// The text stored at `offset` of `record`, as bytes.
inline QByteArray StoredText(const QByteArray& record, int offset)
{
    return record.mid(offset + 1, quint8(record.at(offset)));
}

// The text stored at `offset` of the record `index` of a file of `recordSize`-byte records.
inline QByteArray StoredText(const QByteArray& file, int recordSize, int index, int offset)
{
    return StoredText(file, index * recordSize + offset);
}

} // namespace tavorin::testing
