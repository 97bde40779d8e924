// A caption drawn on a picture in a room it does not fit is drawn smaller, whole inside its room,
// never under the smallest size: the captioned pictures (toolbars, start panels), the start
// panel's commands and the title's subtitle.
#include "support/ui/TextRecorder.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Theme.h"

#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::NotWholeBetween;
using tavorin::testing::TextsDrawn;

namespace {

struct CaptionCase {
    const char* name;
    QSize size;
    QString caption;
    std::function<artwork::Paint(const QString&)> paint;
    // The caption's room: from `left` to the picture's right edge less `margin`.
    qreal left = 0;
    qreal margin = 0;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class CaptionFit : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionFit, ALongCaptionIsDrawnWholeInItsRoom)
{
    const CaptionCase& c = GetParam();
    const auto drawn = TextsDrawn(c.size, c.paint(c.caption));
    int found = 0;
    for (const auto& d : drawn) {
        if (d.text != c.caption)
            continue;
        ++found;
        EXPECT_EQ(NotWholeBetween(d, c.left, c.size.width() - c.margin).toStdString(), "");
    }
    EXPECT_GT(found, 0) << "the caption was not drawn whole as one text";
}

artwork::Paint Captioned(const QFont& font, const QString& caption)
{
    return CaptionedPicturePaint(Picture::Calendar, caption, font);
}

artwork::Paint Command(const QString& caption)
{
    return [caption](QPainter& p, const QRectF& r) { artwork::PaintCommand(p, r, PicturePaint(Picture::Print), caption); };
}

artwork::Paint Subtitle(const QString& subtitle)
{
    return [subtitle](QPainter& p, const QRectF& r) { artwork::PaintTitle(p, r, subtitle, true, 20); };
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CaptionFit,
    ::testing::Values(
        CaptionCase{"ToolbarCaption", QSize(90, 44), QStringLiteral("Stampa tutto"),
                    [](const QString& t) { return Captioned(theme::ToolbarCaptionFont(), t); }},
        CaptionCase{"DiaryDayButton", QSize(210, 52), QStringLiteral("SCADENZE DEL GIORNO SCELTO"),
                    [](const QString& t) { return Captioned(theme::DiaryDayButtonFont(), t); }},
        CaptionCase{"DiaryCommand", QSize(150, 64), QStringLiteral("Guida al programma"),
                    [](const QString& t) { return Captioned(theme::DiaryCommandFont(), t); }},
        CaptionCase{"StartPanelCommand", QSize(72, 84), QStringLiteral("Fatture elettroniche"), Command, 0, -1},
        CaptionCase{"Subtitle", QSize(360, 90),
                    QStringLiteral("Fatture elettroniche, documenti di trasporto, clienti e magazzino"), Subtitle, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The captions as they are today keep the size they are given: the fit only ever draws smaller.
TEST(CaptionFit, ACaptionThatFitsKeepsItsOwnFont)
{
    const QFont own = theme::DiaryDayButtonFont();
    const auto drawn = TextsDrawn(QSize(210, 52), Captioned(own, QStringLiteral("SCADENZE DEL GIORNO")));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().font, own);
}

} // namespace
