// A one-line text whose room is fixed keeps its own font where it fits, else the largest smaller
// size in which it shows whole; the lines of one block share that size.
#include "ui/common/WholeText.h"

#include <QFontMetricsF>
#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace tavorin;

namespace {

const QString kLine = QStringLiteral("stampare su carta la pagina 1 (fronte)");

QFont Own()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(16);
    return font;
}

qreal Advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

QFont OneLarger(const QFont& font)
{
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    return larger;
}

// A label as the windows make them: the text, the font, a fixed width; `framed` gives it a frame
// and so the half "x" of indent a frame brings.
std::unique_ptr<QLabel> Label(const QString& text, int width, bool framed = false)
{
    auto label = std::make_unique<QLabel>(text);
    label->setFont(Own());
    if (framed)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setGeometry(0, 0, width, 24);
    return label;
}

// The room the label's text really has when drawn.
qreal DrawnRoom(const QLabel& label)
{
    const int frame = label.frameWidth();
    const int indent = frame > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return label.width() - 2 * frame - indent;
}

struct FitCase {
    const char* name;
    qreal room; // relative to the text's advance in its own font
    bool framed;
    bool keepsOwn;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitLabel : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLabel, ShowsTheTextWholeInTheLargestSizeThatFits)
{
    const FitCase& c = GetParam();
    const qreal own = Advance(Own(), kLine);
    auto probe = Label(kLine, 100, c.framed);
    const int chrome = probe->width() - int(DrawnRoom(*probe));
    auto label = Label(kLine, int(std::floor(own + c.room)) + chrome, c.framed);
    FitLabelText(label.get());
    const QFont drawn = label->font();
    EXPECT_LE(Advance(drawn, kLine), DrawnRoom(*label));
    if (c.keepsOwn) {
        EXPECT_EQ(drawn, Own());
    } else {
        EXPECT_LT(drawn.pixelSize(), Own().pixelSize());
        EXPECT_GT(Advance(OneLarger(drawn), kLine), DrawnRoom(*label)) << "a larger size fits";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, FitLabel,
    ::testing::Values(FitCase{"Fits", 1, false, true},
                      // Wider than its room by less than a pixel: cut by a sliver of its last letter.
                      FitCase{"LessThanAPixelShort", -0.01, false, false},
                      FitCase{"FarTooNarrow", -60, false, false},
                      // The frame and the half "x" it brings take room from the text.
                      FitCase{"FramedFits", 1, true, true},
                      FitCase{"FramedShort", -0.01, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The shapes of text the windows and pictures shrink: a caption beside a picture, a bar's label
// with the labels of its rows in one size, a band's spaced capitals, a heading in a bold display
// face, a text in points; each in a room that leaves it a size below any usual floor, and in one no
// size but the smallest fits.
struct ShrinkCase {
    const char* name;
    QStringList texts;
    QFont (*own)();
    int fitsAt;     // the size whose widest text the room holds (with half a pixel to spare), 0: none
};

void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.name; }

QFont Sized(QFont font, qreal size)
{
    font.pixelSize() > 0 ? font.setPixelSize(int(size)) : font.setPointSizeF(size);
    return font;
}

qreal SizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

qreal Widest(const QFont& font, const QStringList& texts)
{
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, Advance(font, text));
    return widest;
}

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

class Shrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(Shrink, TheLargestSizeInWhichEveryTextFitsOnlyItsSizeChanged)
{
    const ShrinkCase& c = GetParam();
    const QFont own = c.own();
    const qreal room = c.fitsAt > 0 ? Widest(Sized(own, c.fitsAt), c.texts) + 0.5 : 1;
    const QFont fitted = FontThatFits(own, c.texts, room);
    EXPECT_EQ(Sized(own, SizeOf(fitted)), fitted) << "more than the size changed";
    if (c.fitsAt > 0) {
        EXPECT_LE(Widest(fitted, c.texts), room);
        const qreal step = own.pixelSize() > 0 ? 1 : 0.5;
        EXPECT_GT(Widest(Sized(own, SizeOf(fitted) + step), c.texts), room) << "a larger size fits";
    } else {
        EXPECT_EQ(SizeOf(fitted), own.pixelSize() > 0 ? 1 : 0.5) << "the smallest size there is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Shrink,
    ::testing::Values(ShrinkCase{"CaptionBesideAPicture", {QStringLiteral("Stampa scheda")}, Own, 5},
                      ShrinkCase{"BarWithItsRows",
                                 {QStringLiteral("Fatture"), QStringLiteral("Riepilogo fatture emesse"),
                                  QStringLiteral("Esporta")},
                                 Own, 4},
                      ShrinkCase{"SpacedBand", {QStringLiteral("ARCHIVIO CLIENTI")}, Spaced, 6},
                      ShrinkCase{"BoldDisplayHeading", {QStringLiteral("Documento di trasporto")}, BoldDisplay, 7},
                      ShrinkCase{"InPoints", {kLine}, InPoints, 4},
                      ShrinkCase{"NoSizeFits", {kLine}, Own, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontThatFits, KeepsTheOwnFontWhereTheTextFits)
{
    EXPECT_EQ(FontThatFits(Own(), kLine, Advance(Own(), kLine)), Own());
}

TEST(FitLabelsAlike, EveryLineOfTheBlockTakesTheSizeTheWidestNeeds)
{
    const QString lines[] = {QStringLiteral("Questa operazione provvederà a"), kLine,
                             QStringLiteral("del documento di trasporto.")};
    const int width = int(Advance(Own(), lines[0])) + 1; // the first line fits, the second does not
    std::vector<std::unique_ptr<QLabel>> labels;
    QList<QLabel*> block;
    for (const QString& line : lines) {
        labels.push_back(Label(line, width));
        block << labels.back().get();
    }
    FitLabelsAlike(block);
    const QFont drawn = block.front()->font();
    for (const QLabel* label : block) {
        EXPECT_EQ(label->font(), drawn) << label->text().toStdString();
        EXPECT_LE(Advance(drawn, label->text()), DrawnRoom(*label)) << label->text().toStdString();
    }
    EXPECT_GT(Advance(OneLarger(drawn), kLine), width) << "a larger size fits the widest line";
}

// A block whose lines are set in other faces (a bold line among plain ones) takes one size and
// keeps each line's face.
TEST(FitLabelsAlike, EachLineKeepsItsFamilyAndWeight)
{
    auto plain = Label(QStringLiteral("Premere il pulsante Stampa per"), 120);
    auto bold = Label(kLine, 120);
    QFont boldFont = BoldDisplay();
    boldFont.setPixelSize(Own().pixelSize());
    bold->setFont(boldFont);
    FitLabelsAlike({plain.get(), bold.get()});
    EXPECT_EQ(plain->font(), Sized(Own(), SizeOf(plain->font())));
    EXPECT_EQ(bold->font(), Sized(boldFont, SizeOf(bold->font())));
    EXPECT_EQ(plain->font().pixelSize(), bold->font().pixelSize());
    EXPECT_LT(plain->font().pixelSize(), Own().pixelSize());
}

} // namespace
