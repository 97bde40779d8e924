/*
 * Turns 32-bit pixels into the bytes of a 24-bit Windows bitmap and saves them through the atomic
 * file update. The whole file is built in memory first, so pixels that cannot be encoded fail
 * before the file is touched.
 */
#include "core/app/WindowsBitmap.h"

#include "core/storage/AtomicFile.h"
#include <cstring>

namespace tavorin {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 24;
// 96 pixels an inch, the resolution of a screen.
constexpr qint32 kPixelsPerMetre = 3780;

// Writes the low byte first whatever the machine's byte order, as the format requires; put32 does
// the same.
void put16(QByteArray& out, quint16 value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void put32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}

// One colour channel laid on white with the pixel's opacity.
uchar onWhite(quint32 channel, quint32 alpha)
{
    // Adding 127 rounds to the nearest value. Opacity 255 gives the channel unchanged, 0 gives
    // 255, and black at 128 gives 32512 / 255 = 127.
    return uchar((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

} // namespace

QByteArray EncodeWindowsBitmap(const PixelRows& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.bits == nullptr
        || pixels.bytesPerLine < qsizetype(pixels.width) * 4)
        return QByteArray();

    // Rounds up to a multiple of four: 5 pixels take 15 bytes and become 16.
    const qsizetype rowSize = (qsizetype(pixels.width) * 3 + 3) / 4 * 4;
    const qsizetype imageSize = rowSize * pixels.height;
    const qsizetype offset = kFileHeaderSize + kInfoHeaderSize;
    // The size fields of the headers have 32 bits.
    if (offset + imageSize > qsizetype(0xFFFFFFFFu))
        return QByteArray();

    QByteArray out;
    out.reserve(offset + imageSize);
    out += "BM";
    put32(out, quint32(offset + imageSize));
    put32(out, 0); // reserved
    put32(out, quint32(offset));

    put32(out, kInfoHeaderSize);
    put32(out, quint32(pixels.width));
    put32(out, quint32(pixels.height)); // positive: the bottom row comes first
    put16(out, 1);                      // planes
    put16(out, kBitsPerPixel);
    put32(out, 0); // no compression
    put32(out, quint32(imageSize));
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 0); // no palette
    put32(out, 0);

    // Reused for each line; the padding at its end is not written again and stays zero.
    QByteArray row(rowSize, '\0');
    for (int y = pixels.height - 1; y >= 0; --y) {
        const uchar* line = pixels.bits + y * pixels.bytesPerLine;
        for (int x = 0; x < pixels.width; ++x) {
            quint32 argb;
            // Copied because the source row need not be aligned for a 32-bit read.
            std::memcpy(&argb, line + x * 4, sizeof argb);
            const quint32 alpha = argb >> 24;
            // The file wants blue, green, red.
            row[x * 3] = char(onWhite(argb & 0xFF, alpha));
            row[x * 3 + 1] = char(onWhite((argb >> 8) & 0xFF, alpha));
            row[x * 3 + 2] = char(onWhite((argb >> 16) & 0xFF, alpha));
        }
        out += row;
    }
    return out;
}

FileUpdate SaveWindowsBitmap(const QString& path, const PixelRows& pixels, const QByteArray* onlyOver)
{
    const QByteArray bytes = EncodeWindowsBitmap(pixels);
    if (bytes.isEmpty())
        return {.failure = {.reason = QStringLiteral("Impossibile scrivere il file \"%1\": l'immagine è vuota").arg(path)}};
    // Compares with the content handed over by the update itself, not with an earlier reading.
    const FileChange change = [&](const QByteArray& now) -> std::optional<QByteArray> {
        if (onlyOver && now != *onlyOver)
            return std::nullopt;
        return bytes;
    };
    return UpdateFileAtomically(path, change);
}

} // namespace tavorin
