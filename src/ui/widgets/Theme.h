#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// The program's colours and fonts, named by what they are for. Windows and drawn pictures take
// their colours and fonts from here and from nowhere else; the printed pages take theirs from
// ui/platform/ReportTheme.h, on the floor of the report layouts. scripts/check-fonts.py refuses a
// font family named anywhere else, and a font size written as a number anywhere else (CTest runs
// it as FontTheme).
//
// The rule a file outside these two follows: no QColor built from numbers or a name, no colour
// in a style sheet as "#RRGGBB", rgb() or a colour name, no Qt::GlobalColor other than Qt::white,
// Qt::black and Qt::transparent, which stand for the plain white, black and "no colour" of the
// design (as does an invalid QColor(): "no border", "no fill"; "white" and "black" in a style
// sheet likewise). scripts/check-colours.py enforces it (CTest runs it as ColourTheme).
//
// To add a colour: give it a name here for what it is used for (not for how it looks), in the
// group it belongs to; when two uses share a value by chance but serve different ends, give each
// its own name. A style sheet takes a colour as text through Css(). The colours are constexpr, so
// each is ready before any code runs, whatever file reads it first.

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
inline constexpr QColor BrandBlue(0x1F, 0x6F, 0xB2);
inline constexpr QColor BrandDark(0x0E, 0x3A, 0x66);
inline constexpr QColor BrandGold(0xF2, 0xB1, 0x34);

// ---- Window grounds ----
// The blue header strip of the menus and tools: a gradient from top to bottom, a gold rule under it.
inline constexpr QColor HeaderTop = BrandBlue;
inline constexpr QColor HeaderBottom = BrandDark;
inline constexpr QColor HeaderRule = BrandGold;
// The light ground under the header of the tool windows.
inline constexpr QColor ToolGroundTop(0xF7, 0xFA, 0xFD);
inline constexpr QColor ToolGroundBottom(0xDC, 0xE6, 0xF0);
// The main menu's ground under its header.
inline constexpr QColor MenuGroundTop(0xF2, 0xF6, 0xFA);
inline constexpr QColor MenuGroundBottom(0xD3, 0xDF, 0xEC);
// The ground of the tyre data window under its header.
inline constexpr QColor TyreGround(0xEE, 0xF1, 0xF4);
// The steel blue of the document, diary and invoice windows: their ground fades from it into white,
// and the print window's rule and the pickers' banners use it.
inline constexpr QColor WindowTop(0x42, 0x7A, 0xA8);
// The work area of those windows, and the edge of the translucent panels laid on their grounds.
inline constexpr QColor WorkArea(0xC8, 0xD6, 0xE3);
inline constexpr QColor PanelEdge = WorkArea;
// Translucent white panels over a gradient ground (more and less opaque).
inline constexpr QColor PanelVeil(255, 255, 255, 235);
inline constexpr QColor MenuVeil(255, 255, 255, 230);
// A dark translucent band under white text on a gradient ground, so that the text reads wherever
// the gradient is pale.
inline constexpr QColor TextBand(0x1F, 0x3A, 0x5C, 225);
// A section panel inside a work area (the document headers, the diary card's sections).
inline constexpr QColor SectionFill(0xEE, 0xF3, 0xF8);
// The frame of the invoice's recipient code.
inline constexpr QColor CodeFrame(0xF9, 0xFB, 0xFD);
// The invoice's document band.
inline constexpr QColor DocumentBand(0xF4, 0xF8, 0xFC);
// The edge of a white frame (toolbars, the logo, the diary's panels and filters).
inline constexpr QColor FrameEdge(0xA9, 0xBE, 0xD3);
// The status strip of the documents and cards, white text on it.
inline constexpr QColor StatusFill(0x30, 0x30, 0xDD);
// The diary card's status strip.
inline constexpr QColor DiaryStatusFill(0x48, 0x3D, 0x8B);
// The grounds of the windows that fade from black into white keep Qt::black and Qt::white.
// The light panel behind each page of the article import.
// The top of the grey-to-white panel that holds a search's filters beside its decorative pictures.
inline constexpr QColor FilterPanelTop(0xC0, 0xC0, 0xC0);
// The help and instructions windows fade from white into this.
inline constexpr QColor HelpGroundBottom(0xBF, 0xD8, 0xEF);
// The splash screen fades from white into this, with a translucent plate for its texts.
inline constexpr QColor SplashGroundBottom(0x24, 0x14, 0x0C);
inline constexpr QColor SplashPlate(0xFF, 0xFF, 0xFF, 225);
// The band of the invoice export's period.
inline constexpr QColor PeriodBand(0xDD, 0xE6, 0xF0);
inline constexpr QColor PeriodBandEdge(0xA8, 0xB8, 0xCC);
// The summary tables of the invoice and the page grounds of the goods-line grid.
inline constexpr QColor SummaryGround(0xE0, 0xE9, 0xF1);
// The ground of the goods-line grid's "CALCOLA" button.
inline constexpr QColor CalculateGround(0xFE, 0xE7, 0xD3);
// The spreadsheet export window: its ground, the toolbar's edge, the alternate rows, its status strip.
inline constexpr QColor ExportGround(0xEE, 0xED, 0xED);
inline constexpr QColor ExportToolbarEdge(0xC8, 0xCE, 0xD8);
inline constexpr QColor ExportAlternateRow(0xF2, 0xF5, 0xFA);
inline constexpr QColor ExportStatusFill(0x3A, 0x4E, 0x7A);
// The frame of the logo's picture.
inline constexpr QColor LogoFrame(0xA0, 0xA8, 0xB4);
// The column headings of the article import's list.
inline constexpr QColor ListHeadingFill(0xDC, 0xE4, 0xEE);
inline constexpr QColor ListHeadingEdge(0xB0, 0xC4, 0xDE);
// The hint strip over the article import's list: black fading into this.
inline constexpr QColor ListHintBottom(0x7F, 0x7F, 0x7F);
// A read-only path of the attachments window: grey text on grey.
inline constexpr QColor ReadOnlyPathText(0x6E, 0x6E, 0x6E);
inline constexpr QColor ReadOnlyPathGround(0xF0, 0xF0, 0xF0);

// ---- The cards: the gradient behind each from its top colour, its work area, its pictures' ground ----
inline constexpr QColor CustomerCardTop(0x3A, 0x6F, 0xB0);
inline constexpr QColor CustomerCardGround(0xD2, 0xDE, 0xEA);
inline constexpr QColor CustomerCardPictureGround(0xC9, 0xD6, 0xE4);
inline constexpr QColor ArticleCardTop(0x5A, 0x6E, 0x80);
inline constexpr QColor ArticleCardGround(0xD9, 0xDE, 0xE3);
inline constexpr QColor ArticleCardPictureGround(0xEC, 0xD9, 0xC6);
// The sections, column and bar of the right-column cards.
inline constexpr QColor CardSectionFill(0xE6, 0xE8, 0xEB);
inline constexpr QColor CardSectionEdge(0xB4, 0xBB, 0xC4);
// A card command's raised face: white fading into this, under a thin edge.
inline constexpr QColor CommandFaceBottom(0xDC, 0xE7, 0xF3);
inline constexpr QColor CommandFaceEdge(0x8F, 0xA8, 0xC4);

// ---- Texts ----
// The ink of the ordinary labels.
inline constexpr QColor Ink(0x1C, 0x2A, 0x3A);
// Section headings, field captions, a card command's label, the toolbar's position.
inline constexpr QColor Caption(0x1F, 0x3B, 0x5A);
// The steps under the invoice's XML heading.
inline constexpr QColor Steps(0x4A, 0x5A, 0x6A);
// Instructions at the foot of a settings window.
inline constexpr QColor FootNote(0x20, 0x20, 0x20);
// Texts that must catch the eye: the wait notices, the pick hint, the stock total, the login's
// and the guide's warnings.
inline constexpr QColor Attention(0xDC, 0x14, 0x3C);
// What a window counts or sums up for the user: a list's count, the income total, the diary
// search's progress.
inline constexpr QColor Tally(0x00, 0x8B, 0x8B);
// Notes and values set apart: the IBAN and rate notes, the summary's values, the print window's
// title, the goods grid's captions.
inline constexpr QColor Remark(0xA5, 0x2A, 0x2A);
// The numbering window's warning rows.
inline constexpr QColor NumberingWarning(0xB2, 0x22, 0x22);
// The customer card's "Da ricontattare".
inline constexpr QColor Recontact(0x8B, 0x1A, 0x1A);
// The titles of the revenue chart window.
inline constexpr QColor ChartTitle(0x6A, 0x5A, 0xCD);
// The goods grid's page counter.
inline constexpr QColor GridPageLabel(0xA9, 0xA9, 0xA9);
// The invoice menu's subtitle on its blue ground.
inline constexpr QColor MenuSubtitle(0xEA, 0xF2, 0xFA);
// The guide's heading.
inline constexpr QColor GuideHeading = BrandDark;
// The instructions window's title.
inline constexpr QColor InstructionsTitle(0x1F, 0x4E, 0x8C);
// The diary's large day heading.
inline constexpr QColor DiaryHeading(0x1F, 0x5F, 0xB0);
// A link text, idle and while pressed.
inline constexpr QColor LinkIdle(0x00, 0x00, 0x8B);
inline constexpr QColor LinkPressed(0xFF, 0xA5, 0x00);
// The revenue chart window's status strip.
inline constexpr QColor ChartStatusFill(0xEA, 0xF2, 0xFA);

// ---- Focus ----
// The edits of the invoice and transport-document windows: a pale ground, yellow with the focus,
// under a sky-blue edge.
inline constexpr QColor EditGround(0xF0, 0xF8, 0xFF);
inline constexpr QColor EditFocusGround(0xFF, 0xFF, 0x00);
inline constexpr QColor EditEdge(0x87, 0xCE, 0xEB);
// The yellow glow around the control that has the focus.
inline constexpr QColor FocusGlow(0xFF, 0xFF, 0x00);

// ---- The diary's alert plates ----
inline constexpr QColor DeadlinesDue(0xC0, 0x1E, 0x1E);
inline constexpr QColor NoDeadlines(0x1F, 0x5F, 0xB0);

// ---- The revenue chart ----
inline constexpr QColor ChartGround(0xF3, 0xF7, 0xFB);
inline constexpr QColor ChartTitleText(0xD0, 0x44, 0x98);
inline constexpr QColor ChartFoot(0x72, 0x94, 0xF9);
inline constexpr QColor ChartAxisText(0x33, 0x3D, 0x4A);
inline constexpr QColor ChartGrid(0xB4, 0xBF, 0xCC);
inline constexpr QColor ChartMarkFill(0xFF, 0xFF, 0xE1);
inline constexpr QColor ChartMarkEdge(0x9A, 0x9A, 0x9A);
inline constexpr QColor ChartBackWallBottom(0xE4, 0xEB, 0xF3);
inline constexpr QColor ChartSideWall(0xDA, 0xE2, 0xEC);
inline constexpr QColor ChartFloor(0xC6, 0xD1, 0xDE);
inline constexpr QColor ChartPieRim(0xC9, 0xD2, 0xDC);
inline constexpr QColor ChartPieShadow(0xE3, 0xE8, 0xEE);
// The colour of each month's bar or slice, January first.
inline constexpr QColor MonthColours[12] = {
    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xE4, 0xC4), QColor(0xFF, 0x00, 0xFF),
    QColor(0xC0, 0xDC, 0xC0), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0xC0, 0xC0, 0xC0),
    QColor(0xF0, 0xFB, 0xFF), QColor(0x87, 0xCE, 0xEB), QColor(0x80, 0x00, 0x00), QColor(0x00, 0x80, 0x00),
};

// ---- Fonts ----
// Every font of the windows is given here, by its use; no other file names a family or writes a
// size. Where a window's description gives a font, its size is in points, and the design's 96 dots
// per inch make the pixels, rounded to the nearest (12 points are 16 pixels, 14 are 19, 20 are 27):
// the theme sets every font in pixels, so a window looks the same on any screen, and the same
// described font is the same font on every window that shares it. A font the description leaves to
// the window's own layout is given in layout pixels.
constexpr int PixelsForPoints(int points) { return (points * 96 + 36) / 72; }
//
// The cards and the documents: a field's caption (and the headings of the invoice summary), a
// card's field, a document's header field, the status line under a card or a document, the record
// position between the browse arrows, the label of a card's command face and a document's command
// buttons, the check boxes of a card or a document.
QFont CaptionFont();
QFont CardFieldFont();
QFont DocumentFieldFont();
QFont StatusFont();
QFont RecordPositionFont();
QFont CommandFont();
QFont FlagFont();
// The searches and the article imports: a filter edit and the find edit of the list page, a
// filter's caption where the search has captions of its own, the instruction lines, and the
// buttons of these and the print windows.
QFont SearchFilterFont();
QFont SearchCaptionFont();
QFont InstructionFont();
QFont DialogButtonFont();
// The push buttons of the entry windows and the small tool windows.
QFont ButtonFont();
// The spreadsheet exports: the grid, its column headings, its status line.
QFont ExportGridFont();
QFont ExportGridHeadingFont();
QFont ExportStatusFont();
// The title of the help window.
QFont GuideTitleFont();
// The lines of a list (fixed-width columns), at the list's point size; a link text.
QFont ListLineFont();
QFont LinkFont();
// The identifier check dialogs: the title and the entry.
QFont CheckTitleFont();
QFont CheckEntryFont();
// The tool and menu windows: a tool window's title beside its picture, the invoice menu's title and
// subtitle, the big push buttons of a menu or tool card, a line telling what to do, a group box's
// title over a set of fields, a dialog's instructions window (its title and text).
QFont ToolTitleFont();
QFont InvoiceMenuTitleFont();
QFont MenuSubtitleFont();
// The invoice menu's two big buttons and the instruction line over them.
QFont InvoiceMenuButtonFont();
QFont InvoiceMenuInstructionFont();
QFont ToolCardButtonFont();
QFont PromptFont();
QFont GroupTitleFont();
QFont InstructionsTitleFont();
QFont InstructionsTextFont();
// The stock window: its title, a field's caption, the entry; the stock value's line (caption and
// total).
QFont StockTitleFont();
QFont StockCaptionFont();
QFont StockEntryFont();
QFont StockValueFont();
// The inventory menu: the article type entry, its show button, the note under it, the wait notice;
// the inventory list's caption and the type it shows.
QFont TypeEntryFont();
QFont InventoryShowFont();
QFont InventoryNoteFont();
QFont InventoryWaitFont();
QFont InventoryCaptionFont();
QFont InventoryTypeFont();
// The tyre data window: its heading, a field's caption, a field.
QFont TyreHeadingFont();
QFont TyreCaptionFont();
QFont TyreFieldFont();
// The article card's section buttons and labels.
QFont ArticleSectionButtonFont();
QFont ArticleSectionLabelFont();
// The VAT rates window: a note, and the row of a rate (its number, the entry, the percent sign).
QFont RateNoteFont();
QFont RateEntryFont();
// The invoice export's period band: a date's caption and entry, the show button.
QFont PeriodFont();
QFont PeriodButtonFont();
// The invoice window: a section's heading, a note beside a field; the summary tables' cells (the
// references in plain type), their choice lists, the totals under them.
QFont DocumentSectionHeadingFont();
QFont DocumentNoteFont();
QFont SummaryCellFont();
QFont SummaryReferenceFont();
QFont SummaryChoiceFont();
QFont SummaryTotalFont();
// The income summary: its menu's title, the introduction on its band, a field's caption, a hint
// line, the year and the two filters, a date's captions, choice lists and year, the wait notice
// (its lead line over the fields is LeadFont); the facts of the summary list (caption and value).
QFont IncomeTitleFont();
QFont IncomeIntroFont();
QFont IncomeCaptionFont();
QFont IncomeHintFont();
QFont IncomeYearFont();
QFont IncomeFilterFont();
QFont DateCaptionFont();
QFont DateChoiceFont();
QFont DateYearFont();
QFont IncomeWaitFont();
QFont IncomeFactCaptionFont();
QFont IncomeFactFont();
// A lead line over a window's fields or commands.
QFont LeadFont();
// The revenue chart window: its notes under the title, its status line, its opening card's title,
// the year entry. Its title is ToolTitleFont, its prompt PromptFont.
QFont ChartNoteFont();
QFont ChartStatusFont();
QFont ChartCardTitleFont();
QFont ChartYearFont();
// The password windows: a line of text across them, a caption, the entry.
QFont PasswordLineFont();
QFont PasswordCaptionFont();
QFont PasswordEntryFont();
// The transport document's section buttons.
QFont SectionButtonFont();
// The attachments window (in points): the instruction lines and the paths' captions, the paths
// (bold), a description (bold).
QFont AttachmentTextFont();
QFont AttachmentPathFont();
QFont AttachmentDescriptionFont();
// The article imports' list page: a chosen article's caption and value, the quantity entry.
QFont ImportCaptionFont();
QFont ImportValueFont();
// The quantity to take from the stock, in the size of a card's field: the figure the clerk types.
QFont ImportQuantityFont();
// The toolbars: the record position between the browse arrows (the cards' bar too), a tool's caption.
QFont ToolbarPositionFont();
QFont ToolbarCaptionFont();
// The goods-line grid: a cell, a line's number, the page counter, the column captions, the total.
QFont GridCellFont();
QFont GridLineNumberFont();
QFont GridPageFont();
QFont GridCaptionFont();
QFont GridTotalFont();
// The help window's text.
QFont GuideTextFont();
// The lists (in points): a hint line, a button, the count.
QFont ListHintFont();
QFont ListButtonFont();
QFont ListCountFont();
// The logo window's instructions (in points).
QFont LogoInstructionFont();
// The numbering windows: the start's group box, its entry, the note rows.
QFont NumberingGroupFont();
QFont NumberingEntryFont();
QFont NumberingNoteFont();
// The print windows: the title (the transport document's a pixel smaller), the badge drawn on the
// printer.
QFont PrintTitleFont();
QFont TransportPrintTitleFont();
// The explaining lines of a print window.
QFont PrintInfoFont();
QFont PrinterBadgeFont();
// The diary: the alert plates' text, the start panel's heading plates (its instruction lines are
// PromptFont, its lead lines LeadFont), the day and month buttons, a hint, the year entry, the
// open and OK buttons, the commands at its foot; the card's year and a caption; the search's wait
// notice.
QFont DiaryAlertFont();
QFont DiaryPlateFont();
QFont DiaryDayButtonFont();
QFont DiaryHintFont();
QFont DiaryYearFont();
QFont DiaryButtonFont();
QFont DiaryCommandFont();
QFont DiaryCardYearFont();
QFont DiaryCardCaptionFont();
QFont DiarySearchWaitFont();
// The windows' type at a size computed from the place it fills (a picture scaled to its area, a
// text shrunk until it fits, a chart's labels scaled with the chart): the size is worked out by
// the caller, never written there; a window's own text at a size of its layout gets a name above.
QFont TextFont(int pixels, bool bold = false);
// The same, where the computed size is in points.
QFont PointTextFont(int points, bool bold = false);

// ---- Drawn pictures: one palette for the illustrations (Artwork) and the small pictures ----
namespace picture {
// The type of the illustrations' texts and of their large titles, and of the small pictures'
// letters ("N.", "?", "%", "PDF").
inline constexpr const char* IllustrationSans = "DejaVu Sans";
inline constexpr const char* IllustrationDisplay = "Liberation Sans";
inline constexpr const char* IconLettering = "Verdana";

// Shared by every drawing.
inline constexpr QColor Ink = theme::Ink;     // text and dark strokes of the illustrations
inline constexpr QColor Paper(0xFF, 0xFF, 0xFF); // sheets, highlights, white text on a tile
inline constexpr QColor Shadow(0x00, 0x00, 0x00, 0x30);
inline constexpr QColor Navy = BrandDark;     // the mark, the title, the bands
inline constexpr QColor Blue = BrandBlue;
inline constexpr QColor Gold = BrandGold;

// The six areas of the menu, each with its own colour.
inline constexpr QColor CustomersArea(0x2E, 0x86, 0xC1);
inline constexpr QColor WarehouseArea(0xCA, 0x6F, 0x1E);
inline constexpr QColor InventoryArea(0x7D, 0x3C, 0x98);
inline constexpr QColor DiaryArea(0xC0, 0x39, 0x2B);
inline constexpr QColor InvoiceArea(0x1E, 0x84, 0x49);
inline constexpr QColor DeliveryArea(0x14, 0x7F, 0x8C);

// The illustrations' objects.
inline constexpr QColor Cardboard(0xD9, 0xA8, 0x6C);
inline constexpr QColor CardboardEdge(0xB5, 0x83, 0x4B);
inline constexpr QColor ClipboardBoard(0x8B, 0x6A, 0x4E);
inline constexpr QColor ClipboardClip(0xB0, 0xB6, 0xBE);
inline constexpr QColor ClipboardRivet(0x80, 0x88, 0x92);
inline constexpr QColor Ticked(0x1E, 0x84, 0x49);
inline constexpr QColor CalendarRings(0x55, 0x5F, 0x6A);
inline constexpr QColor CalendarDay(0xE9, 0xEC, 0xEF);
inline constexpr QColor VanWindow(0xBF, 0xE3, 0xF5);
inline constexpr QColor Tyre(0x2B, 0x2F, 0x35);
inline constexpr QColor Hubcap(0xC9, 0xCE, 0xD4);
inline constexpr QColor MarkTop(0x2F, 0x8F, 0xD8);
inline constexpr QColor MarkFold(0xA9, 0xCC, 0xEA);
inline constexpr QColor WebBarBottom(0xDD, 0xE8, 0xF3);
inline constexpr QColor WebBarEdge(0x9C, 0xB8, 0xD6);
inline constexpr QColor Shackle(0x8A, 0x93, 0x9E);
inline constexpr QColor PadlockTop(0xF7, 0xC9, 0x5C);
inline constexpr QColor PadlockBottom(0xD4, 0x8C, 0x12);
inline constexpr QColor Keyhole(0x5A, 0x3A, 0x08);
inline constexpr QColor KeyTop(0xF9, 0xD3, 0x6E);
inline constexpr QColor KeyBottom(0xC9, 0x87, 0x10);
inline constexpr QColor KeyEdge(0x9A, 0x64, 0x06);
inline constexpr QColor GuidePages(0xE8, 0xE4, 0xD8);
inline constexpr QColor InfoLight(0x5D, 0xAD, 0xEC);
inline constexpr QColor InfoDeep(0x15, 0x5A, 0x9C);
inline constexpr QColor RibbonRed(0xC0, 0x39, 0x2B);
inline constexpr QColor RibbonBlue = Blue;
inline constexpr QColor MedalLight(0xFF, 0xE0, 0x8A);
inline constexpr QColor MedalDeep(0xD4, 0x8C, 0x12);
inline constexpr QColor ExitLight(0xEE, 0x6B, 0x5E);
inline constexpr QColor ExitDeep(0xA9, 0x2A, 0x1E);
inline constexpr QColor GlobeLight(0x6C, 0xC4, 0xEE);
inline constexpr QColor GlobeDeep(0x1A, 0x6F, 0xA8);
inline constexpr QColor GlobeEdge(0x14, 0x57, 0x86);
inline constexpr QColor EnvelopeEdge = Blue;
inline constexpr QColor EnvelopeFill(0xF4, 0xF8, 0xFC);
inline constexpr QColor EnvelopeFold(0x7F, 0xA8, 0xD0);
inline constexpr QColor PdfSheetEdge(0x9A, 0xA2, 0xAC);
inline constexpr QColor PdfSheetLines(0xC5, 0xCB, 0xD2);
inline constexpr QColor PdfBand(0xC6, 0x28, 0x28);
inline constexpr QColor AboutPanel(0x0A, 0x1A, 0x2C);
inline constexpr QColor CreditsTop(0x16, 0x4B, 0x7E);
inline constexpr QColor CreditsBottom(0x0A, 0x22, 0x3D);

// The small pictures of the toolbars and buttons.
inline constexpr QColor IconInk(0x24, 0x3B, 0x5A);
inline constexpr QColor IconBlue(0x2F, 0x6D, 0xB5);
inline constexpr QColor IconPale(0xD6, 0xE6, 0xF5);
inline constexpr QColor IconGreen(0x2E, 0x8B, 0x57);
inline constexpr QColor IconRed = DiaryArea;
inline constexpr QColor IconGold(0xE0, 0xA8, 0x20);
inline constexpr QColor IconTextLines(0x9A, 0xAC, 0xC0);
inline constexpr QColor CoinEdge(0x9A, 0x6E, 0x10);
inline constexpr QColor CoinHand(0x7A, 0x50, 0x00);
inline constexpr QColor PrinterBody(0x8C, 0x9B, 0xAD);
inline constexpr QColor Spreadsheet(0x1E, 0x6B, 0x3A);
inline constexpr QColor DoorLeaf(0xA0, 0x6A, 0x3C);
inline constexpr QColor DoorFrame(0x6B, 0x42, 0x22);
inline constexpr QColor InfoDisc(0x1F, 0x8F, 0xC8);
inline constexpr QColor HandEdge(0x8A, 0x55, 0x2A);
inline constexpr QColor HandSkin(0xF6, 0xC8, 0x9A);
inline constexpr QColor CrateEdge(0x8A, 0x5A, 0x20);
inline constexpr QColor Crate(0xE3, 0xB8, 0x73);
inline constexpr QColor StockBoxEdge = CoinHand;
inline constexpr QColor StockBox(0xD8, 0xA8, 0x60);
inline constexpr QColor LensGlass(0xD6, 0xE6, 0xF5, 200);
// The section tabs: red when open, blue when closed, each a gradient, with a gloss line.
inline constexpr QColor OpenTabTop(0xE8, 0x4C, 0x3D);
inline constexpr QColor OpenTabBottom(0xA9, 0x20, 0x16);
inline constexpr QColor ClosedTabTop(0x4A, 0x8B, 0xD0);
inline constexpr QColor ClosedTabBottom(0x1F, 0x4E, 0x8C);
inline constexpr QColor TabGloss(255, 255, 255, 200);

// The dialogs' pictures: the euro logo, the eraser, the clear button, the check badge, the logo icon.
inline constexpr QColor EuroSign(0x1E, 0x50, 0xB4);
inline constexpr QColor EuroGround(0xD6, 0xE4, 0xF7);
inline constexpr QColor EraserEdge(0x50, 0x50, 0x50);
inline constexpr QColor EraserRubber(0xF2, 0x8B, 0x9A);
inline constexpr QColor EraserSleeve(0x6E, 0x9F, 0xE0);
inline constexpr QColor ClearDisc(0xC8, 0x32, 0x2D);
inline constexpr QColor BadgeEdge(0x60, 0x6C, 0x7A);
inline constexpr QColor BadgeTick(0x2E, 0x9E, 0x4F);
inline constexpr QColor PictureSun = Gold;

// The pickers' banner and find sign.
inline constexpr QColor BannerTop = WindowTop;
inline constexpr QColor BannerBottom(0x1B, 0x3A, 0x5C);
inline constexpr QColor BannerEdge = WorkArea;
inline constexpr QColor MagnifierHandle(0x5A, 0x3A, 0x1A);
inline constexpr QColor MagnifierGlassCentre(0xE8, 0xF4, 0xFF);
inline constexpr QColor MagnifierGlassEdge(0x9C, 0xC8, 0xEE);
inline constexpr QColor MagnifierRim(0x40, 0x40, 0x48);
// The binoculars beside a search's banner title, on a light ground that lets them read on the band.
inline constexpr QColor BinocularsBody(0x2B, 0x2B, 0x30);
inline constexpr QColor BinocularsGlassEdge(0x6C, 0x9C, 0xCE);
inline constexpr QColor BannerFigureGround(255, 255, 255, 215);

// The print window's printer.
inline constexpr QColor PrinterEdge(0x5A, 0x6B, 0x80);
inline constexpr QColor PrinterLight(0xD9, 0x8C, 0x2B);

// The diary card's folder.
inline constexpr QColor FolderEdge(0xB8, 0x86, 0x0B);
inline constexpr QColor FolderBack(0xF4, 0xC4, 0x30);
inline constexpr QColor FolderFront(0xFF, 0xD8, 0x4D);
} // namespace picture

} // namespace tavorin::theme
