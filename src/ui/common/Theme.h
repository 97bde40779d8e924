#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// The program's colours and shared fonts, named by what they are for. Windows and drawn pictures
// take their colours from here and from nowhere else; the printed pages take theirs from
// ui/platform/ReportTheme.h, on the floor of the report layouts.
//
// The rule a file outside these two follows: no QColor built from numbers or a name, no colour
// in a style sheet as "#RRGGBB", rgb() or a colour name, no Qt::GlobalColor other than Qt::white,
// Qt::black and Qt::transparent, which stand for the plain white, black and "no colour" of the
// design (as does an invalid QColor(): "no border", "no fill"; "white" and "black" in a style
// sheet likewise). scripts/check-colours.py enforces it (CTest runs it as ColourTheme).
//
// To add a colour: give it a name here for what it is used for (not for how it looks), in the
// group it belongs to; when two uses share a value by chance but serve different ends, give each
// its own name. A style sheet takes a colour as text through Css().

namespace tavorin::theme {

// A colour as a style sheet writes it: "#RRGGBB" (capitals), or "rgba(r, g, b, a)" when it is
// translucent.
inline QString Css(const QColor& colour)
{
    if (colour.alpha() != 255)
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(colour.alpha());
    return colour.name().toUpper();
}

// ---- The program's own colours: its mark, its headers, the tiles of its pictures ----
inline const QColor BrandBlue(0x1F, 0x6F, 0xB2);
inline const QColor BrandDark(0x0E, 0x3A, 0x66);
inline const QColor BrandGold(0xF2, 0xB1, 0x34);

// ---- Window grounds ----
// The blue header strip of the menus and tools: a gradient from top to bottom, a gold rule under it.
inline const QColor HeaderTop = BrandBlue;
inline const QColor HeaderBottom = BrandDark;
inline const QColor HeaderRule = BrandGold;
// The light ground under the header of the tool windows.
inline const QColor ToolGroundTop(0xF7, 0xFA, 0xFD);
inline const QColor ToolGroundBottom(0xDC, 0xE6, 0xF0);
// The main menu's ground under its header.
inline const QColor MenuGroundTop(0xF2, 0xF6, 0xFA);
inline const QColor MenuGroundBottom(0xD3, 0xDF, 0xEC);
// The ground of the tyre data window under its header.
inline const QColor TyreGround(0xEE, 0xF1, 0xF4);
// The steel blue of the document, diary and invoice windows: their ground fades from it into white,
// and the print window's rule and the pickers' banners use it.
inline const QColor WindowTop(0x42, 0x7A, 0xA8);
// The work area of those windows, and the edge of the translucent panels laid on their grounds.
inline const QColor WorkArea(0xC8, 0xD6, 0xE3);
inline const QColor PanelEdge = WorkArea;
// Translucent white panels over a gradient ground (more and less opaque).
inline const QColor PanelVeil(255, 255, 255, 235);
inline const QColor MenuVeil(255, 255, 255, 230);
// A section panel inside a work area (the document headers, the diary card's sections).
inline const QColor SectionFill(0xEE, 0xF3, 0xF8);
// The frame of the invoice's recipient code.
inline const QColor CodeFrame(0xF9, 0xFB, 0xFD);
// The invoice's document band.
inline const QColor DocumentBand(0xF4, 0xF8, 0xFC);
// The edge of a white frame (toolbars, the logo, the diary's panels and filters).
inline const QColor FrameEdge(0xA9, 0xBE, 0xD3);
// The status strip of the documents and cards, white text on it.
inline const QColor StatusFill(0x30, 0x30, 0xDD);
// The diary card's status strip.
inline const QColor DiaryStatusFill(0x48, 0x3D, 0x8B);
// The grounds of the windows that fade from black into white keep Qt::black and Qt::white.
// The light panel behind each page of the article import.
inline const QColor ImportPanelTop(0xE4, 0xE4, 0xE4);
// The help and instructions windows fade from white into this.
inline const QColor HelpGroundBottom(0xBF, 0xD8, 0xEF);
// The splash screen fades from white into this, with a translucent plate for its texts.
inline const QColor SplashGroundBottom(0x24, 0x14, 0x0C);
inline const QColor SplashPlate(0xFF, 0xFF, 0xFF, 225);
// The band of the invoice export's period.
inline const QColor PeriodBand(0xDD, 0xE6, 0xF0);
inline const QColor PeriodBandEdge(0xA8, 0xB8, 0xCC);
// The summary tables of the invoice and the page grounds of the goods-line grid.
inline const QColor SummaryGround(0xE0, 0xE9, 0xF1);
// The ground of the goods-line grid's "CALCOLA" button.
inline const QColor CalculateGround(0xFE, 0xE7, 0xD3);
// The spreadsheet export window: its ground, the toolbar's edge, the alternate rows, its status strip.
inline const QColor ExportGround(0xEE, 0xED, 0xED);
inline const QColor ExportToolbarEdge(0xC8, 0xCE, 0xD8);
inline const QColor ExportAlternateRow(0xF2, 0xF5, 0xFA);
inline const QColor ExportStatusFill(0x3A, 0x4E, 0x7A);
// The frame of the logo's picture.
inline const QColor LogoFrame(0xA0, 0xA8, 0xB4);
// The column headings of the article import's list.
inline const QColor ListHeadingFill(0xDC, 0xE4, 0xEE);
inline const QColor ListHeadingEdge(0xB0, 0xC4, 0xDE);
// The hint strip over the article import's list: black fading into this.
inline const QColor ListHintBottom(0x7F, 0x7F, 0x7F);
// A read-only path of the attachments window: grey text on grey.
inline const QColor ReadOnlyPathText(0x6E, 0x6E, 0x6E);
inline const QColor ReadOnlyPathGround(0xF0, 0xF0, 0xF0);

// ---- The cards: the gradient behind each from its top colour, its work area, its pictures' ground ----
inline const QColor CustomerCardTop(0x3A, 0x6F, 0xB0);
inline const QColor CustomerCardGround(0xD2, 0xDE, 0xEA);
inline const QColor CustomerCardPictureGround(0xC9, 0xD6, 0xE4);
inline const QColor ArticleCardTop(0x5A, 0x6E, 0x80);
inline const QColor ArticleCardGround(0xD9, 0xDE, 0xE3);
inline const QColor ArticleCardPictureGround(0xEC, 0xD9, 0xC6);
// The sections, column and bar of the right-column cards.
inline const QColor CardSectionFill(0xE6, 0xE8, 0xEB);
inline const QColor CardSectionEdge(0xB4, 0xBB, 0xC4);
// A card command's raised face: white fading into this, under a thin edge.
inline const QColor CommandFaceBottom(0xDC, 0xE7, 0xF3);
inline const QColor CommandFaceEdge(0x8F, 0xA8, 0xC4);

// ---- Texts ----
// The ink of the ordinary labels.
inline const QColor Ink(0x1C, 0x2A, 0x3A);
// Section headings, field captions, a card command's label, the toolbar's position.
inline const QColor Caption(0x1F, 0x3B, 0x5A);
// The steps under the invoice's XML heading.
inline const QColor Steps(0x4A, 0x5A, 0x6A);
// Instructions at the foot of a settings window.
inline const QColor FootNote(0x20, 0x20, 0x20);
// Texts that must catch the eye: the wait notices, the pick hint, the stock total, the login's
// and the guide's warnings.
inline const QColor Attention(0xDC, 0x14, 0x3C);
// What a window counts or sums up for the user: a list's count, the income total, the diary
// search's progress.
inline const QColor Tally(0x00, 0x8B, 0x8B);
// Notes and values set apart: the IBAN and rate notes, the summary's values, the print window's
// title, the goods grid's captions.
inline const QColor Remark(0xA5, 0x2A, 0x2A);
// The numbering window's warning rows.
inline const QColor NumberingWarning(0xB2, 0x22, 0x22);
// The customer card's "Da ricontattare".
inline const QColor Recontact(0x8B, 0x1A, 0x1A);
// The titles of the revenue chart window.
inline const QColor ChartTitle(0x6A, 0x5A, 0xCD);
// The goods grid's page counter.
inline const QColor GridPageLabel(0xA9, 0xA9, 0xA9);
// The invoice menu's subtitle on its blue ground.
inline const QColor MenuSubtitle(0xEA, 0xF2, 0xFA);
// The guide's heading.
inline const QColor GuideHeading = BrandDark;
// The instructions window's title.
inline const QColor InstructionsTitle(0x1F, 0x4E, 0x8C);
// The diary's large day heading.
inline const QColor DiaryHeading(0x1F, 0x5F, 0xB0);
// A link text, idle and while pressed.
inline const QColor LinkIdle(0x00, 0x00, 0x8B);
inline const QColor LinkPressed(0xFF, 0xA5, 0x00);
// The revenue chart window's status strip.
inline const QColor ChartStatusFill(0xEA, 0xF2, 0xFA);

// ---- Focus ----
// The edits of the invoice and transport-document windows: a pale ground, yellow with the focus,
// under a sky-blue edge.
inline const QColor EditGround(0xF0, 0xF8, 0xFF);
inline const QColor EditFocusGround(0xFF, 0xFF, 0x00);
inline const QColor EditEdge(0x87, 0xCE, 0xEB);
// The yellow glow around the control that has the focus.
inline const QColor FocusGlow(0xFF, 0xFF, 0x00);

// ---- The diary's alert plates ----
inline const QColor DeadlinesDue(0xC0, 0x1E, 0x1E);
inline const QColor NoDeadlines(0x1F, 0x5F, 0xB0);

// ---- The revenue chart ----
inline const QColor ChartGround(0xF3, 0xF7, 0xFB);
inline const QColor ChartTitleText(0xD0, 0x44, 0x98);
inline const QColor ChartFoot(0x72, 0x94, 0xF9);
inline const QColor ChartAxisText(0x33, 0x3D, 0x4A);
inline const QColor ChartGrid(0xB4, 0xBF, 0xCC);
inline const QColor ChartMarkFill(0xFF, 0xFF, 0xE1);
inline const QColor ChartMarkEdge(0x9A, 0x9A, 0x9A);
inline const QColor ChartBackWallBottom(0xE4, 0xEB, 0xF3);
inline const QColor ChartSideWall(0xDA, 0xE2, 0xEC);
inline const QColor ChartFloor(0xC6, 0xD1, 0xDE);
inline const QColor ChartPieRim(0xC9, 0xD2, 0xDC);
inline const QColor ChartPieShadow(0xE3, 0xE8, 0xEE);
// The colour of each month's bar or slice, January first.
inline const QColor MonthColours[12] = {
    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xE4, 0xC4), QColor(0xFF, 0x00, 0xFF),
    QColor(0xC0, 0xDC, 0xC0), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0xC0, 0xC0, 0xC0),
    QColor(0xF0, 0xFB, 0xFF), QColor(0x87, 0xCE, 0xEB), QColor(0x80, 0x00, 0x00), QColor(0x00, 0x80, 0x00),
};

// ---- Fonts several windows share for one purpose ----
// The caption over a field of a card or a document, and the headings of the invoice summary.
QFont CaptionFont();
// The text of a document's header fields (invoice, transport document).
QFont DocumentFieldFont();
// The status line of the documents and the spreadsheet exports.
QFont StatusFont();

// ---- Drawn pictures: one palette for the illustrations (Artwork) and the small pictures ----
namespace picture {
// The type of the illustrations' texts and of their large titles, and of the small pictures'
// letters ("N.", "?", "%", "PDF").
inline constexpr const char* IllustrationSans = "DejaVu Sans";
inline constexpr const char* IllustrationDisplay = "Liberation Sans";
inline constexpr const char* IconLettering = "Verdana";

// Shared by every drawing.
inline const QColor Ink = theme::Ink;     // text and dark strokes of the illustrations
inline const QColor Paper(0xFF, 0xFF, 0xFF); // sheets, highlights, white text on a tile
inline const QColor Shadow(0x00, 0x00, 0x00, 0x30);
inline const QColor Navy = BrandDark;     // the mark, the title, the bands
inline const QColor Blue = BrandBlue;
inline const QColor Gold = BrandGold;

// The six areas of the menu, each with its own colour.
inline const QColor CustomersArea(0x2E, 0x86, 0xC1);
inline const QColor WarehouseArea(0xCA, 0x6F, 0x1E);
inline const QColor InventoryArea(0x7D, 0x3C, 0x98);
inline const QColor DiaryArea(0xC0, 0x39, 0x2B);
inline const QColor InvoiceArea(0x1E, 0x84, 0x49);
inline const QColor DeliveryArea(0x14, 0x7F, 0x8C);

// The illustrations' objects.
inline const QColor Cardboard(0xD9, 0xA8, 0x6C);
inline const QColor CardboardEdge(0xB5, 0x83, 0x4B);
inline const QColor ClipboardBoard(0x8B, 0x6A, 0x4E);
inline const QColor ClipboardClip(0xB0, 0xB6, 0xBE);
inline const QColor ClipboardRivet(0x80, 0x88, 0x92);
inline const QColor Ticked(0x1E, 0x84, 0x49);
inline const QColor CalendarRings(0x55, 0x5F, 0x6A);
inline const QColor CalendarDay(0xE9, 0xEC, 0xEF);
inline const QColor VanWindow(0xBF, 0xE3, 0xF5);
inline const QColor Tyre(0x2B, 0x2F, 0x35);
inline const QColor Hubcap(0xC9, 0xCE, 0xD4);
inline const QColor MarkTop(0x2F, 0x8F, 0xD8);
inline const QColor MarkFold(0xA9, 0xCC, 0xEA);
inline const QColor WebBarBottom(0xDD, 0xE8, 0xF3);
inline const QColor WebBarEdge(0x9C, 0xB8, 0xD6);
inline const QColor Shackle(0x8A, 0x93, 0x9E);
inline const QColor PadlockTop(0xF7, 0xC9, 0x5C);
inline const QColor PadlockBottom(0xD4, 0x8C, 0x12);
inline const QColor Keyhole(0x5A, 0x3A, 0x08);
inline const QColor KeyTop(0xF9, 0xD3, 0x6E);
inline const QColor KeyBottom(0xC9, 0x87, 0x10);
inline const QColor KeyEdge(0x9A, 0x64, 0x06);
inline const QColor GuidePages(0xE8, 0xE4, 0xD8);
inline const QColor InfoLight(0x5D, 0xAD, 0xEC);
inline const QColor InfoDeep(0x15, 0x5A, 0x9C);
inline const QColor RibbonRed(0xC0, 0x39, 0x2B);
inline const QColor RibbonBlue = Blue;
inline const QColor MedalLight(0xFF, 0xE0, 0x8A);
inline const QColor MedalDeep(0xD4, 0x8C, 0x12);
inline const QColor ExitLight(0xEE, 0x6B, 0x5E);
inline const QColor ExitDeep(0xA9, 0x2A, 0x1E);
inline const QColor GlobeLight(0x6C, 0xC4, 0xEE);
inline const QColor GlobeDeep(0x1A, 0x6F, 0xA8);
inline const QColor GlobeEdge(0x14, 0x57, 0x86);
inline const QColor EnvelopeEdge = Blue;
inline const QColor EnvelopeFill(0xF4, 0xF8, 0xFC);
inline const QColor EnvelopeFold(0x7F, 0xA8, 0xD0);
inline const QColor PdfSheetEdge(0x9A, 0xA2, 0xAC);
inline const QColor PdfSheetLines(0xC5, 0xCB, 0xD2);
inline const QColor PdfBand(0xC6, 0x28, 0x28);
inline const QColor AboutPanel(0x0A, 0x1A, 0x2C);
inline const QColor CreditsTop(0x16, 0x4B, 0x7E);
inline const QColor CreditsBottom(0x0A, 0x22, 0x3D);

// The small pictures of the toolbars and buttons.
inline const QColor IconInk(0x24, 0x3B, 0x5A);
inline const QColor IconBlue(0x2F, 0x6D, 0xB5);
inline const QColor IconPale(0xD6, 0xE6, 0xF5);
inline const QColor IconGreen(0x2E, 0x8B, 0x57);
inline const QColor IconRed = DiaryArea;
inline const QColor IconGold(0xE0, 0xA8, 0x20);
inline const QColor IconTextLines(0x9A, 0xAC, 0xC0);
inline const QColor CoinEdge(0x9A, 0x6E, 0x10);
inline const QColor CoinHand(0x7A, 0x50, 0x00);
inline const QColor PrinterBody(0x8C, 0x9B, 0xAD);
inline const QColor Spreadsheet(0x1E, 0x6B, 0x3A);
inline const QColor DoorLeaf(0xA0, 0x6A, 0x3C);
inline const QColor DoorFrame(0x6B, 0x42, 0x22);
inline const QColor InfoDisc(0x1F, 0x8F, 0xC8);
inline const QColor HandEdge(0x8A, 0x55, 0x2A);
inline const QColor HandSkin(0xF6, 0xC8, 0x9A);
inline const QColor CrateEdge(0x8A, 0x5A, 0x20);
inline const QColor Crate(0xE3, 0xB8, 0x73);
inline const QColor StockBoxEdge = CoinHand;
inline const QColor StockBox(0xD8, 0xA8, 0x60);
inline const QColor LensGlass(0xD6, 0xE6, 0xF5, 200);
// The section tabs: red when open, blue when closed, each a gradient, with a gloss line.
inline const QColor OpenTabTop(0xE8, 0x4C, 0x3D);
inline const QColor OpenTabBottom(0xA9, 0x20, 0x16);
inline const QColor ClosedTabTop(0x4A, 0x8B, 0xD0);
inline const QColor ClosedTabBottom(0x1F, 0x4E, 0x8C);
inline const QColor TabGloss(255, 255, 255, 200);

// The dialogs' pictures: the euro logo, the eraser, the clear button, the check badge, the logo icon.
inline const QColor EuroSign(0x1E, 0x50, 0xB4);
inline const QColor EuroGround(0xD6, 0xE4, 0xF7);
inline const QColor EraserEdge(0x50, 0x50, 0x50);
inline const QColor EraserRubber(0xF2, 0x8B, 0x9A);
inline const QColor EraserSleeve(0x6E, 0x9F, 0xE0);
inline const QColor ClearDisc(0xC8, 0x32, 0x2D);
inline const QColor BadgeEdge(0x60, 0x6C, 0x7A);
inline const QColor BadgeTick(0x2E, 0x9E, 0x4F);
inline const QColor PictureSun = Gold;

// The pickers' banner and find sign.
inline const QColor BannerTop = WindowTop;
inline const QColor BannerBottom(0x1B, 0x3A, 0x5C);
inline const QColor BannerEdge = WorkArea;
inline const QColor MagnifierHandle(0x5A, 0x3A, 0x1A);
inline const QColor MagnifierGlassCentre(0xE8, 0xF4, 0xFF);
inline const QColor MagnifierGlassEdge(0x9C, 0xC8, 0xEE);
inline const QColor MagnifierRim(0x40, 0x40, 0x48);

// The print window's printer.
inline const QColor PrinterEdge(0x5A, 0x6B, 0x80);
inline const QColor PrinterLight(0xD9, 0x8C, 0x2B);

// The diary card's folder.
inline const QColor FolderEdge(0xB8, 0x86, 0x0B);
inline const QColor FolderBack(0xF4, 0xC4, 0x30);
inline const QColor FolderFront(0xFF, 0xD8, 0x4D);
} // namespace picture

} // namespace tavorin::theme
