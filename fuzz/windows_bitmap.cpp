// The bitmap writer over any picture: any size, any row stride, any pixel and transparency.
#include "support/Fuzz.h"

#include "core/app/WindowsBitmap.h"

#include <cstring>

using namespace tavorin;

namespace {

// Reads four bytes, least significant first, by starting at the last: 36 00 00 00 in hexadecimal
// gives 54. The cast stops a byte of 0x80 or more from being sign-extended into the higher bits.
quint32 le32(const QByteArray& bytes, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    PixelRows pixels;
    pixels.width = int(in.number(80));
    pixels.height = int(in.number(80));
    // Up to 12 spare bytes follow the pixels of each row, so the stride need not be a multiple of
    // four and the writer must step by bytesPerLine, not by width * 4.
    pixels.bytesPerLine = qsizetype(pixels.width) * 4 + qsizetype(in.number(12));
    // Exactly the rows the picture has, so a read outside them is caught.
    std::vector<uchar> bits(size_t(pixels.bytesPerLine) * size_t(pixels.height));
    const QByteArray given = in.rest();
    // The remaining input is repeated until the buffer is full, spare row bytes included. With no
    // input left a fixed pattern is used: index 7 gives 259, stored as 3.
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = given.isEmpty() ? uchar(i * 37) : uchar(given[qsizetype(i % size_t(given.size()))]);
    pixels.bits = bits.empty() ? nullptr : bits.data();

    const QByteArray bmp = EncodeWindowsBitmap(pixels);
    if (pixels.width == 0 || pixels.height == 0) {
        FUZZ_CHECK(bmp.isEmpty(), QStringLiteral("a bitmap without pixels"));
        return 0;
    }
    // Three bytes a pixel, rounded up to a multiple of four as the format requires: width 5 needs
    // 15 bytes and takes 16.
    const int rowSize = (pixels.width * 3 + 3) / 4 * 4;
    FUZZ_CHECK(bmp.size() == 54 + rowSize * pixels.height, QString::number(bmp.size()));
    // 54 is the 14-byte file header plus the 40-byte information header, so the pixels start right
    // after both.
    FUZZ_CHECK(bmp.startsWith("BM") && le32(bmp, 2) == quint32(bmp.size()) && le32(bmp, 10) == 54, QStringLiteral("file header"));
    FUZZ_CHECK(le32(bmp, 14) == 40 && le32(bmp, 18) == quint32(pixels.width) && le32(bmp, 22) == quint32(pixels.height),
               QStringLiteral("information header"));

    for (int y = 0; y < pixels.height; ++y) {
        // A positive height means rows are stored bottom up: with height 3, picture row 0 is the
        // last one in the file, at index 2.
        const char* row = bmp.constData() + 54 + (pixels.height - 1 - y) * rowSize;
        for (int x = 0; x < pixels.width; ++x) {
            quint32 argb;
            // Copied rather than read through a quint32 pointer, since an odd stride leaves pixels
            // unaligned.
            std::memcpy(&argb, pixels.bits + y * pixels.bytesPerLine + x * 4, sizeof argb);
            const int alpha = int(argb >> 24);
            // Channel 0 is the lowest byte of the pixel value, blue, and the file stores blue,
            // green, red, so the same c indexes both sides.
            for (int c = 0; c < 3; ++c) {
                const int source = int((argb >> (8 * c)) & 0xFF);
                const int written = static_cast<unsigned char>(row[x * 3 + c]);
                // Only built when a check fails: the macro evaluates its detail then.
                const auto where = [&] {
                    // Laying on white can only lighten a channel, and the check below allows one
                    // step down for rounding. Source 100 at alpha 128 comes to about 177, within
                    // 99 to 255.
                    return QStringLiteral("pixel %1,%2 channel %3: %4 alpha %5 gave %6")
                        .arg(x).arg(y).arg(c).arg(source).arg(alpha).arg(written);
                };
                // Laid on white: opaque keeps the colour, transparent is white, between lies between.
                if (alpha == 255)
                    FUZZ_CHECK(written == source, where());
                else if (alpha == 0)
                    FUZZ_CHECK(written == 255, where());
                else
                    FUZZ_CHECK(written >= source - 1 && written <= 255, where());
            }
        }
        for (int pad = pixels.width * 3; pad < rowSize; ++pad)
            FUZZ_CHECK(row[pad] == 0, QStringLiteral("row padding"));
    }

    fuzz::ScratchDataFolder folder;
    const FileUpdate saved = SaveWindowsBitmap(folder.file("Logo.bmp"), pixels);
    FUZZ_CHECK(saved.written, saved.failure.reason);
    FUZZ_CHECK(folder.readFile("Logo.bmp") == bmp, QStringLiteral("saved bytes"));
    return 0;
}
