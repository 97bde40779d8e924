/*
 * Builds the shared fonts by purpose, in two kinds of size. Those made through pixelFont() or
 * pointFont() have a fixed pixel size, whatever the screen's resolution; those that set a point
 * size directly grow with it. Code that reads a size back must therefore ask which kind it has.
 */
#include "ui/common/Theme.h"

namespace tavorin::theme {

namespace {

QFont pixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A font the windows' descriptions give in points, drawn at the design's 96 dots per inch.
QFont pointFont(const char* family, int points, bool bold = false)
{
    // Multiplying before dividing keeps the integer arithmetic right: 12 points give 1152 / 72 =
    // 16 pixels, whereas 96 / 72 taken first would be 1. Fractions are dropped, so 11 points give
    // 14.
    return pixelFont(family, points * 96 / 72, bold);
}

} // namespace

QFont CaptionFont() { return pixelFont("Verdana", 11, true); }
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
QFont ExportStatusFont() { return pixelFont("Tahoma", 12); }

QFont GuideTitleFont() { return pixelFont("Arial", 16, true); }

// A real point size: 12 points are 16 pixels at 96 dots per inch but 20 at 120. The hint asks for
// another fixed-width font where Courier New is absent, so that columns in the lines still align.
QFont ListLineFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(12);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont LinkFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(14);
    font.setUnderline(true);
    return font;
}

QFont CheckTitleFont() { return QFont(QStringLiteral("Arial"), 12); }

QFont CheckEntryFont()
{
    QFont font(QStringLiteral("Courier New"), 20);
    font.setBold(true);
    return font;
}

QFont TextFont(int pixels, bool bold) { return pixelFont("Verdana", pixels, bold); }

// Unlike pointFont(), this keeps the size in points, so pixelSize() of the result is -1.
QFont PointTextFont(int points, bool bold)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

} // namespace tavorin::theme
