/*
 * Builds the windows' fonts, one function for each use. Each call returns a new QFont by value, so
 * a caller may change its copy without touching other windows. Every font is made in pixelFont,
 * reached directly or through pointFont, TextFont or PointTextFont, and no state is kept between
 * calls. The helper chosen decides the unit: a 12 passed to pointFont is drawn at 16 pixels, a 12
 * passed to TextFont stays 12.
 */
#include "ui/widgets/Theme.h"

namespace tavorin::theme {

namespace {

QFont pixelFont(const char* family, int pixels, bool bold = false)
{
    // fromLatin1 reads one character from each byte, so a family name passed here must be Latin-1
    // and not UTF-8.
    QFont font(QString::fromLatin1(family));
    // A pixel size replaces the point size, so the screen's dots per inch do not scale it. The
    // value must be above zero: Qt refuses zero or less with a warning and leaves the font's size
    // as it was.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A font the windows' descriptions give in points, drawn at the design's 96 dots per inch.
QFont pointFont(const char* family, int points, bool bold = false)
{
    // The division drops the fraction after half a pixel is added: 16 points give (1536 + 36) /
    // 72, which is 21.
    return pixelFont(family, PixelsForPoints(points), bold);
}

} // namespace

QFont CaptionFont() { return pixelFont("Verdana", 11, true); }
// In points, so 16 pixels; DocumentFieldFont below has the same number in pixels and comes out
// smaller.
QFont CardFieldFont() { return pointFont("Verdana", 12, true); }
QFont DocumentFieldFont() { return pixelFont("Verdana", 12); }
QFont StatusFont() { return pointFont("Tahoma", 12); }
QFont RecordPositionFont() { return pointFont("Verdana", 12, true); }
QFont CommandFont() { return pixelFont("Verdana", 12, true); }
QFont FlagFont() { return pixelFont("Verdana", 13, true); }

QFont SearchFilterFont() { return pointFont("Verdana", 12, true); }
QFont SearchCaptionFont() { return pointFont("Verdana", 12); }
QFont InstructionFont() { return pixelFont("Verdana", 12); }
QFont DialogButtonFont() { return pixelFont("Verdana", 12); }
QFont ButtonFont() { return pixelFont("Verdana", 13); }

QFont ExportGridFont() { return pixelFont("Tahoma", 12); }
QFont ExportGridHeadingFont() { return pixelFont("Tahoma", 12, true); }
// 12 points make 16 pixels, larger than the 12-pixel text of the grid it goes with.
QFont ExportStatusFont() { return pointFont("Tahoma", 12); }

QFont GuideTitleFont() { return pointFont("Arial", 16, true); }

QFont ListLineFont()
{
    QFont font = pointFont("Courier New", 12);
    // Where Courier New is not installed, the hint makes Qt look for another fixed-width family,
    // so that the columns of a list stay aligned.
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont LinkFont()
{
    QFont font = pointFont("Tahoma", 14);
    // pointFont takes no underline argument, so it is set on the returned font, here 19 pixels
    // high.
    font.setUnderline(true);
    return font;
}

QFont CheckTitleFont() { return pointFont("Arial", 12); }

QFont CheckEntryFont() { return pointFont("Courier New", 20, true); }

QFont TextFont(int pixels, bool bold) { return pixelFont("Verdana", pixels, bold); }

// The computed size must be at least 1 point: zero gives 36 / 72, which is 0 pixels, a size Qt
// refuses.
QFont PointTextFont(int points, bool bold) { return pointFont("Verdana", points, bold); }

QFont ToolTitleFont() { return pointFont("Verdana", 20, true); }
// Already in pixels, so larger than ToolTitleFont, whose 20 points come to 27.
QFont InvoiceMenuTitleFont() { return TextFont(34, true); }
QFont MenuSubtitleFont() { return TextFont(15); }
QFont InvoiceMenuButtonFont() { return pointFont("Verdana", 14); }
QFont InvoiceMenuInstructionFont() { return pointFont("Verdana", 12); }
QFont ToolCardButtonFont() { return TextFont(14); }
QFont PromptFont() { return TextFont(14); }
QFont GroupTitleFont() { return TextFont(13, true); }
QFont InstructionsTitleFont() { return TextFont(24, true); }
QFont InstructionsTextFont() { return TextFont(14); }

QFont StockTitleFont() { return TextFont(16, true); }
QFont StockCaptionFont() { return TextFont(13); }
QFont StockEntryFont() { return TextFont(14, true); }
QFont StockValueFont() { return TextFont(13, true); }

QFont TypeEntryFont() { return TextFont(29, true); }
QFont InventoryShowFont() { return TextFont(15, true); }
QFont InventoryNoteFont() { return TextFont(13); }
QFont InventoryWaitFont() { return TextFont(15, true); }
QFont InventoryCaptionFont() { return TextFont(14); }
QFont InventoryTypeFont() { return TextFont(16, true); }

QFont TyreHeadingFont() { return TextFont(12, true); }
QFont TyreCaptionFont() { return TextFont(12); }
QFont TyreFieldFont() { return TextFont(13); }

QFont ArticleSectionButtonFont() { return TextFont(12, true); }
QFont ArticleSectionLabelFont() { return TextFont(12); }

QFont RateNoteFont() { return TextFont(12); }
// 20 points make 27 pixels, more than twice the note's 12.
QFont RateEntryFont() { return pointFont("Verdana", 20, true); }

QFont PeriodFont() { return pointFont("Verdana", 12, true); }
QFont PeriodButtonFont() { return TextFont(12); }

QFont DocumentSectionHeadingFont() { return TextFont(18, true); }
QFont DocumentNoteFont() { return TextFont(11); }
QFont SummaryCellFont() { return TextFont(12, true); }
QFont SummaryReferenceFont() { return TextFont(12); }
QFont SummaryChoiceFont() { return TextFont(11); }
QFont SummaryTotalFont() { return TextFont(16, true); }

QFont IncomeYearFont() { return TextFont(15, true); }
QFont IncomeFilterFont() { return TextFont(15); }
QFont DateChoiceFont() { return TextFont(13); }
QFont IncomeFactCaptionFont() { return TextFont(13, true); }
QFont IncomeFactFont() { return TextFont(13); }

QFont IncomeTitleFont() { return TextFont(32, true); }
QFont IncomeIntroFont() { return TextFont(12); }
QFont IncomeCaptionFont() { return TextFont(13); }
QFont IncomeHintFont() { return TextFont(11); }
QFont DateCaptionFont() { return TextFont(12); }
QFont DateYearFont() { return TextFont(17, true); }
QFont IncomeWaitFont() { return TextFont(13, true); }
QFont LeadFont() { return TextFont(13, true); }

QFont ChartNoteFont() { return TextFont(12); }
QFont ChartStatusFont() { return TextFont(12); }
QFont ChartCardTitleFont() { return TextFont(22, true); }
// 28 points give (2688 + 36) / 72, which is 37 pixels, the same font as DiaryYearFont.
QFont ChartYearFont() { return pointFont("Verdana", 28, true); }

QFont PasswordLineFont() { return pointFont("Verdana", 12); }
QFont PasswordCaptionFont() { return TextFont(12, true); }
QFont PasswordEntryFont() { return pointFont("Verdana", 14, true); }

QFont SectionButtonFont() { return TextFont(13, true); }

// 9 points are exactly 12 pixels: the half added in (864 + 36) / 72 is cut off again.
QFont AttachmentTextFont() { return PointTextFont(9); }
QFont AttachmentPathFont() { return PointTextFont(9, true); }
QFont AttachmentDescriptionFont() { return PointTextFont(12, true); }

QFont ImportCaptionFont() { return TextFont(10, true); }
QFont ImportValueFont() { return TextFont(12, true); }
// 16 pixels, against the 12 of ImportValueFont, although both are written as 12.
QFont ImportQuantityFont() { return pointFont("Verdana", 12, true); }

QFont ToolbarPositionFont() { return TextFont(14, true); }
QFont ToolbarCaptionFont() { return TextFont(13, true); }

// The cell, the line number and the total share one font of 16 pixels. To resize the grid's
// figures evenly, change all three; the page counter and captions are in pixels and do not follow.
QFont GridCellFont() { return pointFont("Verdana", 12, true); }
QFont GridLineNumberFont() { return pointFont("Verdana", 12, true); }
QFont GridPageFont() { return TextFont(12); }
QFont GridCaptionFont() { return TextFont(11); }
QFont GridTotalFont() { return pointFont("Verdana", 12, true); }

QFont GuideTextFont() { return pointFont("Verdana", 12, true); }

QFont ListHintFont() { return PointTextFont(9); }
QFont ListButtonFont() { return PointTextFont(9); }
QFont ListCountFont() { return PointTextFont(9, true); }

// 8 points are 10.67 pixels and round up: (768 + 36) / 72 gives 11.
QFont LogoInstructionFont() { return PointTextFont(8); }

QFont NumberingGroupFont() { return TextFont(12); }
QFont NumberingEntryFont() { return pointFont("Verdana", 12, true); }
QFont NumberingNoteFont() { return TextFont(12); }

QFont PrintTitleFont() { return pointFont("Verdana", 16, true); }
// 15 points make 20 pixels, where PrintTitleFont's 16 make 21.
QFont TransportPrintTitleFont() { return pointFont("Verdana", 15, true); }
QFont PrintInfoFont() { return pointFont("Verdana", 12); }
QFont PrinterBadgeFont() { return TextFont(12, true); }

QFont DiaryAlertFont() { return TextFont(26, true); }
QFont DiaryPlateFont() { return TextFont(30, true); }
QFont DiaryDayButtonFont() { return TextFont(12, true); }
QFont DiaryHintFont() { return TextFont(12); }
// The one diary size given in points: 28 make 37 pixels, so it is larger than the card's year,
// whose 30 is in pixels.
QFont DiaryYearFont() { return pointFont("Verdana", 28, true); }
QFont DiaryButtonFont() { return TextFont(16, true); }
QFont DiaryCommandFont() { return TextFont(14, true); }
QFont DiaryCardYearFont() { return TextFont(30, true); }
QFont DiaryCardCaptionFont() { return TextFont(14, true); }
QFont DiarySearchWaitFont() { return TextFont(12, true); }

} // namespace tavorin::theme
