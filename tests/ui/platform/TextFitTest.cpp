// A text whose room is fixed keeps its own font where it fits, else the largest smaller size in
// which it shows whole, never below the smallest size; where not even that fits, the caller is told.
#include "ui/platform/TextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>
#include <algorithm>

using namespace tavorin;

namespace {

const QString kLine = QStringLiteral("stampare su carta la pagina 1 (fronte)");

QFont Pixels(int size)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(size);
    return font;
}

QFont Own() { return Pixels(16); }

QFont Spaced()
{
    QFont font = Own();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QFont BoldDisplay()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(30);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    return font;
}

QFont InPoints()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return font;
}

// A size that no step of half a point from it lands on the smallest size.
QFont InOddPoints()
{
    QFont font = InPoints();
    font.setPointSizeF(10.3);
    return font;
}

QFont Sized(QFont font, qreal size)
{
    font.pixelSize() > 0 ? font.setPixelSize(int(size)) : font.setPointSizeF(size);
    return font;
}

qreal SizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

// The smallest size in a font's own kind: pixels, or the points of as many pixels at 96 to the inch.
qreal Smallest(const QFont& font) { return font.pixelSize() > 0 ? SmallestTextPixels : SmallestTextPixels * 0.75; }

// A page of a printer's resolution, on which a text in points measures otherwise than on screen.
const QImage& Page()
{
    static const QImage page = [] {
        QImage image(10, 10, QImage::Format_RGB32);
        image.setDotsPerMeterX(23622); // 600 dots to the inch
        image.setDotsPerMeterY(23622);
        return image;
    }();
    return page;
}

qreal Widest(const QFont& font, const QStringList& texts, const QPaintDevice* device)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// The shapes of text the windows, pictures and pages shrink: a caption beside a picture, a bar's
// label with the labels of its rows in one size, a band's spaced capitals, a heading in a bold
// display face, a text in points, an amount measured on a printed page; each in a room that holds
// it at `fitsAt` (with half a unit to spare), or in one that holds it at no size (`fitsAt` 0).
struct FitCase {
    const char* name;
    QStringList texts;
    QFont (*own)();
    qreal fitsAt;
    bool onPage = false;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, TheLargestSizeThatFitsNeverBelowTheSmallestOnlyItsSizeChanged)
{
    const FitCase& c = GetParam();
    const QFont own = c.own();
    const QPaintDevice* device = c.onPage ? &Page() : nullptr;
    const qreal room = c.fitsAt > 0 ? Widest(Sized(own, c.fitsAt), c.texts, device) + 0.5 : 1;
    const TextFit fitted = FontThatFits(own, c.texts, room, device);
    EXPECT_EQ(Sized(own, SizeOf(fitted.font)), fitted.font) << "more than the size changed";
    EXPECT_GE(SizeOf(fitted.font), Smallest(own));
    if (c.fitsAt > 0) {
        EXPECT_TRUE(fitted.whole);
        EXPECT_LE(Widest(fitted.font, c.texts, device), room);
        const qreal step = own.pixelSize() > 0 ? 1 : 0.5;
        if (fitted.font != own) {
            EXPECT_GT(Widest(Sized(own, SizeOf(fitted.font) + step), c.texts, device), room) << "a larger size fits";
        }
    } else {
        EXPECT_FALSE(fitted.whole) << "the caller is not told";
        EXPECT_EQ(SizeOf(fitted.font), Smallest(own));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Fit,
    ::testing::Values(FitCase{"FitsInItsOwnSize", {kLine}, Own, 16},
                      FitCase{"CaptionBesideAPicture", {QStringLiteral("Stampa scheda")}, Own, 9},
                      FitCase{"BarWithItsRows",
                              {QStringLiteral("Fatture"), QStringLiteral("Riepilogo fatture emesse"),
                               QStringLiteral("Esporta")},
                              Own, 8},
                      FitCase{"SpacedBand", {QStringLiteral("ARCHIVIO CLIENTI")}, Spaced, 10},
                      FitCase{"BoldDisplayHeading", {QStringLiteral("Documento di trasporto")}, BoldDisplay, 12},
                      FitCase{"InPoints", {kLine}, InPoints, 7.5},
                      FitCase{"AnAmountOnAPrintedPage", {QStringLiteral("1.234.567,89")}, InPoints, 8, true},
                      FitCase{"JustAtTheSmallest", {kLine}, Own, SmallestTextPixels},
                      // The smallest size in points lies between two half points.
                      FitCase{"JustAtTheSmallestInPoints", {kLine}, InPoints, SmallestTextPixels * 0.75},
                      FitCase{"NoSizeFits", {kLine}, Own, 0},
                      FitCase{"NoSizeFitsInPoints", {kLine}, InPoints, 0},
                      FitCase{"NoSizeFitsFromAnOddSize", {kLine}, InOddPoints, 0},
                      FitCase{"NoSizeFitsOnAPrintedPage", {kLine}, InPoints, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A font already smaller than the smallest size is never made larger, fitting or not.
TEST(FontThatFits, AFontUnderTheSmallestSizeKeepsItsSize)
{
    const QFont tiny = Pixels(SmallestTextPixels - 2);
    EXPECT_EQ(FontThatFits(tiny, kLine, 1).font, tiny);
    EXPECT_FALSE(FontThatFits(tiny, kLine, 1).whole);
    EXPECT_TRUE(FontThatFits(tiny, kLine, 1000).whole);
}

// The rule asks its caller's own measure (a title broken on two lines in a room of two dimensions)
// each size from the largest down and stops at the first that fits.
TEST(FitFont, AsksTheCallersMeasureFromTheLargestSizeDown)
{
    QList<int> asked;
    const TextFit fitted = FitFont(Own(), [&asked](const QFont& font) {
        asked << font.pixelSize();
        return font.pixelSize() <= 11;
    });
    EXPECT_EQ(asked, QList<int>({16, 15, 14, 13, 12, 11}));
    EXPECT_EQ(fitted.font, Pixels(11));
    EXPECT_TRUE(fitted.whole);
}

} // namespace
