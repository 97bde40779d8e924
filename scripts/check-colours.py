#!/usr/bin/env python3
"""Checks that the windows and drawn pictures take their colours from the theme and fails on a
colour written anywhere else under src/ui.

The theme is ui/widgets/Theme.h (windows and pictures) and ui/platform/ReportTheme.h (printed
pages). Any other file of src/ui refuses, outside comments:
  - a QColor built from numbers or a name: QColor(0x1F, 0x3B, 0x5A), QColor{...}, a declaration
    `QColor name(...)`, QColor("#A9BED3"), QColor::fromRgb(...), qRgb(...);
  - a Qt::GlobalColor other than Qt::white, Qt::black and Qt::transparent, which stand for the plain
    white, black and "no colour" of the design, or one made from a number (Qt::GlobalColor(n));
  - any QColorConstants colour;
  - a colour set by its components (setRgb, setRgbF, setHsv, setCmyk, setRed, ...) or taken from
    a packed QRgb value, whatever variable holds it (QColor::fromRgba(x), QColor::fromRgb(x));
  - in a string (a style sheet): a colour as #RGB, #RRGGBB or #AARRGGBB, rgb()/rgba()/hsv()/hsl(),
    or a colour name other than white, black and transparent.
An invalid QColor() ("no border", "no fill") and colours computed from theme colours
(.darker(), .lighter(), setAlpha, a mix of components) are fine.

Usage: check-colours.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import report, source_folder, split_code, window_sources

THEME_FILES = {"ui/widgets/Theme.h", "ui/widgets/Theme.cpp", "ui/platform/ReportTheme.h"}

ALLOWED_GLOBAL = {"white", "black", "transparent"}
GLOBAL_COLOURS = ("color0", "color1", "black", "white", "darkGray", "gray", "lightGray", "red", "green", "blue",
                  "cyan", "magenta", "yellow", "darkRed", "darkGreen", "darkBlue", "darkCyan", "darkMagenta",
                  "darkYellow", "transparent")

NUMBER_OR_NAME = r'\s*(?:[-+]?\d|"|u"|QString|QLatin1String|QStringLiteral)'
CODE_PATTERNS = [
    (re.compile(r'\bQColor\s*[({]' + NUMBER_OR_NAME), "a QColor built from numbers or a name"),
    (re.compile(r'\bQColor\s+\w+\s*[({]' + NUMBER_OR_NAME), "a QColor built from numbers or a name"),
    (re.compile(r'\bQColor::from(?:Rgb\w*|Hs\w+|Cmyk\w*|String)\s*\(' + NUMBER_OR_NAME),
     "a QColor built from numbers or a name"),
    (re.compile(r'\bsetNamedColor\s*\(' + NUMBER_OR_NAME), "a QColor built from numbers or a name"),
    (re.compile(r'\bqRgba?\s*\(' + NUMBER_OR_NAME), "a colour built from numbers"),
    (re.compile(r'\bQt::(%s)\b' % "|".join(GLOBAL_COLOURS)), None),
    # A colour set on a QColor by its components replaces whatever colour it held: setAlpha on a
    # theme colour is a computed colour, the others make one of their own.
    (re.compile(r'\bset(?:Rgba?F?|Rgba64|Hsv[Fa]?|Hsl[Fa]?|Cmyk[Fa]?|Red|Green|Blue)(?:F)?\s*\('),
     "a colour set by its components"),
    (re.compile(r'\bQColorConstants\b'), "a QColorConstants colour"),
    # Qt::GlobalColor(3), static_cast<Qt::GlobalColor>(n): a global colour by its number.
    (re.compile(r'\bQt::GlobalColor\s*[({]|<\s*Qt::GlobalColor\s*>\s*[({]'), "a Qt::GlobalColor made from a number"),
    # A packed QRgb holds a whole colour, whatever variable it comes in; a mix takes components.
    (re.compile(r'\bQColor::fromRgba(?:64)?\s*\('), "a colour from a packed value"),
    (re.compile(r'\bQColor::fromRgb\s*\(\s*[^,()]*\)'), "a colour from a packed value"),
]

# Colour names a style sheet understands (SVG names), less the three the design may name.
CSS_NAMES = """aliceblue antiquewhite aqua aquamarine azure beige bisque blanchedalmond blue blueviolet brown
burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk crimson cyan darkblue darkcyan
darkgoldenrod darkgray darkgreen darkgrey darkkhaki darkmagenta darkolivegreen darkorange darkorchid darkred
darksalmon darkseagreen darkslateblue darkslategray darkslategrey darkturquoise darkviolet deeppink deepskyblue
dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro ghostwhite gold goldenrod gray
green greenyellow grey honeydew hotpink indianred indigo ivory khaki lavender lavenderblush lawngreen
lemonchiffon lightblue lightcoral lightcyan lightgoldenrodyellow lightgray lightgreen lightgrey lightpink
lightsalmon lightseagreen lightskyblue lightslategray lightslategrey lightsteelblue lightyellow lime limegreen
linen magenta maroon mediumaquamarine mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue
mediumspringgreen mediumturquoise mediumvioletred midnightblue mintcream mistyrose moccasin navajowhite navy
oldlace olive olivedrab orange orangered orchid palegoldenrod palegreen paleturquoise palevioletred papayawhip
peachpuff peru pink plum powderblue purple red rosybrown royalblue saddlebrown salmon sandybrown seagreen
seashell sienna silver skyblue slateblue slategray slategrey snow springgreen steelblue tan teal thistle tomato
turquoise violet wheat whitesmoke yellow yellowgreen""".split()
STRING_PATTERNS = [
    (re.compile(r'#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(?![\w-])'), "a colour as #hex"),
    (re.compile(r'\b(?:rgba?|hsva?|hsla?)\s*\(', re.IGNORECASE), "a colour as rgb()/hsv()"),
    # A name counts where a style sheet takes a value: after "property:" or a gradient stop.
    (re.compile(r'(?:[\w-]+\s*:|\bstop\s*:\s*[\d.]+)\s*[^;{}"]*?\b(%s)\b' % "|".join(CSS_NAMES), re.IGNORECASE),
     "a colour by name"),
]


def faults_in(rel: str, text: str):
    found = []
    for first_line, kind, piece in split_code(text):
        patterns = CODE_PATTERNS if kind == "code" else STRING_PATTERNS
        for pattern, what in patterns:
            for match in pattern.finditer(piece):
                if what is None:
                    if match.group(1) in ALLOWED_GLOBAL:
                        continue
                    what_here = f"Qt::{match.group(1)}"
                else:
                    what_here = what
                line = first_line + piece.count("\n", 0, match.start())
                found.append((line, f"{rel}:{line}: {what_here} outside the theme"))
    return [message for _, message in sorted(found)]


def main() -> int:
    faults = []
    for rel, text in window_sources(source_folder(__doc__), THEME_FILES):
        faults += faults_in(rel, text)
    return report(faults, "colour(s) outside the theme (ui/widgets/Theme.h, ui/platform/ReportTheme.h)")


if __name__ == "__main__":
    sys.exit(main())
