// A one-line text whose room is fixed keeps its own font where it fits, else the largest smaller
// size in which it shows whole; the lines of one block share that size.
#include "ui/widgets/WholeText.h"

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

QFont Sized(QFont font, qreal size)
{
    font.pixelSize() > 0 ? font.setPixelSize(int(size)) : font.setPointSizeF(size);
    return font;
}

qreal SizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

QFont BoldDisplay()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(30);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    return font;
}

// A label too narrow for its text even at the smallest size used to keep the width it had, the
// text cut at its edge: it now grows by what its text lacks at that size.
TEST(FitLabel, ATextTooLongEvenAtTheSmallestSizeWidensItsLabel)
{
    auto label = Label(kLine, 60);
    FitLabelText(label.get());
    EXPECT_EQ(label->font(), Sized(Own(), SmallestTextPixels));
    EXPECT_LE(Advance(label->font(), kLine), DrawnRoom(*label));
    EXPECT_GT(label->width(), 60);
    EXPECT_GE(label->minimumWidth(), label->width());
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
