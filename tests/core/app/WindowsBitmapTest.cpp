/*
 * Encodes small pictures as 24-bit Windows bitmaps and reads the bytes back with helpers of its
 * own, so that headers, row order, padding and colours are checked independently of the encoder.
 * Picture supplies pixels through a PixelRows view, and filePixel finds the same pixel in the
 * encoded file. Further tests cover transparent pixels, source rows with gaps between them, and
 * saving to disk, where a failed save must leave the folder as it was.
 */
#include "core/app/WindowsBitmap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// Lowest byte first, as the format stores its numbers: 36 00 00 00 in hexadecimal is 54. Going
// through uchar keeps a byte from 0x80 up from being widened as a negative number.
quint32 read32(const QByteArray& b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16
        | quint32(uchar(b[at + 3])) << 24;
}
quint16 read16(const QByteArray& b, int at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); }

// A picture whose pixel (x, y) has a colour made of its coordinates, so a row or a column in the
// wrong place shows.
struct Picture {
    int width;
    int height;
    QVector<quint32> pixels;

    // Pixel (2, 1) is 0xFF501E03: red 80, green 30, blue 3. The alpha is full, so laying the
    // picture on white changes no colour.
    Picture(int w, int h) : width(w), height(h), pixels(w * h)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[y * w + x] = 0xFF000000u | quint32(x * 40 % 256) << 16 | quint32(y * 30 % 256) << 8
                    | quint32((x + y) % 256);
    }
    // The view only points into pixels, so the Picture has to outlive its use. The last value is
    // the distance between row starts in bytes, four to a pixel.
    PixelRows rows() const
    {
        return {width, height, reinterpret_cast<const uchar*>(pixels.constData()), qsizetype(width) * 4};
    }
};

// Blue, green and red of pixel (x, y) as the file holds them, counting y from the top.
std::array<uchar, 3> filePixel(const QByteArray& file, int width, int height, int x, int y)
{
    // Rows are filled up to a multiple of four bytes and stored bottom row first. In a 2 by 2 file
    // a row takes 8 bytes, so pixel (1, 0) starts at 54 + 8 + 3 = 65.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int at = int(read32(file, 10)) + (height - 1 - y) * rowSize + x * 3;
    return {uchar(file[at]), uchar(file[at + 1]), uchar(file[at + 2])};
}

} // namespace

class BitmapSizes : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BitmapSizes, HeadersRowsAndPadding)
{
    const auto [width, height] = GetParam();
    const Picture picture(width, height);
    const QByteArray file = EncodeWindowsBitmap(picture.rows());
    const int rowSize = (width * 3 + 3) / 4 * 4;

    // Stops the test on a wrong size, since the reads below index the file without checking. A 3
    // by 2 picture takes 54 + 12 * 2 = 78 bytes.
    ASSERT_EQ(file.size(), 54 + rowSize * height);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(read32(file, 2), quint32(file.size()));
    EXPECT_EQ(read32(file, 10), 54u);
    EXPECT_EQ(read32(file, 14), 40u);
    EXPECT_EQ(read32(file, 18), quint32(width));
    // A positive height is what tells a reader that the rows run from the bottom up.
    EXPECT_EQ(read32(file, 22), quint32(height));
    EXPECT_EQ(read16(file, 26), 1);
    EXPECT_EQ(read16(file, 28), 24);
    EXPECT_EQ(read32(file, 30), 0u);
    EXPECT_EQ(read32(file, 34), quint32(rowSize * height));

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const quint32 argb = picture.pixels[y * width + x];
            const std::array<uchar, 3> expected{uchar(argb), uchar(argb >> 8), uchar(argb >> 16)};
            EXPECT_EQ(filePixel(file, width, height, x, y), expected) << x << "," << y;
        }
        // A width of 3 fills 9 bytes of 12, leaving bytes 9 to 11 of the row to be zero.
        for (int pad = width * 3; pad < rowSize; ++pad)
            EXPECT_EQ(file[54 + (height - 1 - y) * rowSize + pad], '\0');
    }
}

// Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding.
INSTANTIATE_TEST_SUITE_P(Pictures, BitmapSizes,
                         testing::Values(std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}, std::pair{4, 3},
                                         std::pair{5, 4}, std::pair{297, 184}));

// Half-transparent red has alpha 128, so white adds 127 to each channel: blue and green become
// 127, red stays 255. With alpha 0 the colour underneath, as in 0x00123456, must not show.
TEST(WindowsBitmap, TransparencyIsLaidOnWhite)
{
    const quint32 pixels[] = {0x00000000u, 0x80FF0000u, 0xFF0000FFu, 0x00123456u};
    const QByteArray file = EncodeWindowsBitmap({2, 2, reinterpret_cast<const uchar*>(pixels), 8});
    EXPECT_EQ(filePixel(file, 2, 2, 0, 0), (std::array<uchar, 3>{255, 255, 255}));
    EXPECT_EQ(filePixel(file, 2, 2, 1, 0), (std::array<uchar, 3>{127, 127, 255}));
    EXPECT_EQ(filePixel(file, 2, 2, 0, 1), (std::array<uchar, 3>{255, 0, 0}));
    EXPECT_EQ(filePixel(file, 2, 2, 1, 1), (std::array<uchar, 3>{255, 255, 255}));
}

// The array ends with the second row's only pixel, so the encoder may not read a full 16 bytes for
// the last row.
TEST(WindowsBitmap, RowsFurtherApartThanTheirPixels)
{
    // The second row starts 16 bytes after the first; the bytes in between are not pixels.
    const quint32 pixels[] = {0xFF010203u, 0xDEADBEEFu, 0xDEADBEEFu, 0xDEADBEEFu, 0xFF040506u};
    const QByteArray file = EncodeWindowsBitmap({1, 2, reinterpret_cast<const uchar*>(pixels), 16});
    EXPECT_EQ(filePixel(file, 1, 2, 0, 0), (std::array<uchar, 3>{3, 2, 1}));
    EXPECT_EQ(filePixel(file, 1, 2, 0, 1), (std::array<uchar, 3>{6, 5, 4}));
}

TEST(WindowsBitmap, SavedWholeOrNotAtAll)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Logo.bmp"));
    const Picture picture(3, 2);

    ASSERT_TRUE(SaveWindowsBitmap(path, picture.rows()).written);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    EXPECT_EQ(before, EncodeWindowsBitmap(picture.rows()));

    // Nothing to write: the old logo stays as it was.
    EXPECT_TRUE(SaveWindowsBitmap(path, {0, 0, nullptr, 0}).failure.failed());
    // Opened afresh to read what is now on disk, from the start.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    saved.close();

    // A folder that does not exist: nothing is created.
    const QString elsewhere = folder.filePath(QStringLiteral("missing/Logo.bmp"));
    EXPECT_TRUE(SaveWindowsBitmap(elsewhere, picture.rows()).failure.failed());
    EXPECT_FALSE(QFile::exists(elsewhere));
    // The one file left is the first logo: neither failed save leaves a partial or temporary file
    // beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Logo.bmp")});
}
