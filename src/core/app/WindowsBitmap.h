#pragma once
#include <QByteArray>
#include <QString>

#include "core/storage/AtomicFile.h"

namespace tavorin {

// Pixels as 32-bit values 0xAARRGGBB in the machine's byte order, the top row first and each row
// `bytesPerLine` bytes after the one above (the layout of a 32-bit ARGB image).
struct PixelRows {
    int width = 0;
    int height = 0;
    const uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
};

// A Windows bitmap file: the file header, a 40-byte information header and the pixels at 24 bits,
// bottom row first, each row padded to a multiple of four bytes. A pixel that is partly
// transparent is laid on white, as it would look on paper. Empty when there are no pixels.
QByteArray EncodeWindowsBitmap(const PixelRows& pixels);

// Writes the bitmap as `path` in one piece, under the file's lock (UpdateFileAtomically): when
// anything fails the file that was there before stays whole. With `onlyOver`, only over a file
// that still holds those bytes (none: not there): a picture nobody chose never replaces one that
// another workstation set since it was shown (left(): nothing written, nothing failed).
[[nodiscard]] FileUpdate SaveWindowsBitmap(const QString& path, const PixelRows& pixels,
                                           const QByteArray* onlyOver = nullptr);

} // namespace tavorin
