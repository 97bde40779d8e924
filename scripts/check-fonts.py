#!/usr/bin/env python3
"""Checks that the windows, drawn pictures and printed pages take their fonts from the theme and
fails on a font family or a font size written anywhere else under src/ui.

The fonts are named by their use in ui/widgets/Theme.h and Theme.cpp (windows and pictures) and in
ui/platform/ReportTheme.h (printed pages); ui/platform/Platform.h maps the design's families to the
installed ones. Any other file of src/ui refuses, outside comments:
  - a string that names a font family (Verdana, Tahoma, Arial, Courier New, the DejaVu and
    Liberation families, ...) and a style sheet that sets a font (font-family, font-size, font:);
  - a font size written as a number: TextFont(12), PointTextFont(8, true), QFont(family, 12),
    setPixelSize(12), setPointSize(9), setPointSizeF(9.5), or a sum of numbers in their place. A
    size worked out from the place a text fills (a variable, a call, an expression naming one)
    is fine: TextFont(pixels, true), setPixelSize(f.pixelSize() - 1).

Usage: check-fonts.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import report, source_folder, split_code, window_sources

THEME_FILES = {"ui/widgets/Theme.h", "ui/widgets/Theme.cpp", "ui/platform/ReportTheme.h", "ui/platform/Platform.h"}

FAMILIES = ("Verdana", "Tahoma", "Arial", "Courier New", "Courier", "Times New Roman", "Helvetica",
            "Segoe UI", "MS Sans Serif", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Liberation Sans",
            "Liberation Serif", "Liberation Mono", "sans-serif", "serif", "monospace")
STRING_PATTERNS = [
    (re.compile(r'^\s*(?:%s)\s*$' % "|".join(re.escape(f) for f in FAMILIES), re.IGNORECASE),
     "a font family named outside the theme"),
    (re.compile(r'\bfont(?:-family|-size)?\s*:', re.IGNORECASE), "a font set in a style sheet"),
]


# The calls that take a font size, and which of their arguments is the size.
# A QFont made with a family and a size names the size second, whether made in place or named.
SIZED_CALLS = re.compile(r'\b(TextFont|PointTextFont|QFont(?:\s+[A-Za-z_]\w*)?|setPixelSize|setPointSizeF?)\s*[({]')
SIZE_ARGUMENT = {"QFont": 1}
NUMBER = re.compile(r"(?:\d[\d']*\.?\d*|\.\d+)(?:[eE][-+]?\d+)?[fFlLuU]*")


def arguments(code, open_paren):
    """The texts of the top-level arguments of the call whose "(" is at open_paren."""
    found, depth, start = [], 0, open_paren + 1
    for i in range(open_paren, len(code)):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                found.append(code[start:i])
                return found
        elif c == "," and depth == 1:
            found.append(code[start:i])
            start = i + 1
    return found


def is_number(argument):
    """True for a size written as numbers alone: 12, 9.5, (12), 12 + 2."""
    bare = NUMBER.sub("0", argument)
    return bool(re.fullmatch(r"[\s0+\-*/()]*", bare)) and "0" in bare


def literal_sizes(rel, text):
    """The calls of text that give a font size as a number, with their lines."""
    # The code with each string kept as "" (so that an argument holding one stays an argument),
    # and where each piece starts, to tell a match's line.
    code, starts = "", []
    for line, kind, piece in split_code(text):
        starts.append((len(code), line, piece if kind == "code" else ""))
        code += piece if kind == "code" else '""'
    faults = []
    for match in SIZED_CALLS.finditer(code):
        call = match.group(1).split()[0]
        given = arguments(code, match.end() - 1)
        index = SIZE_ARGUMENT.get(call, 0)
        if len(given) <= index or not is_number(given[index]):
            continue
        offset, line, piece = max((s for s in starts if s[0] <= match.start()), key=lambda s: s[0])
        line += piece.count("\n", 0, match.start() - offset)
        faults.append(f"{rel}:{line}: a font size written as a number outside the theme: "
                      f"{call}({given[index].strip()})")
    return faults


def faults_in(rel, text):
    faults = literal_sizes(rel, text)
    for line, kind, piece in split_code(text):
        if kind != "string":
            continue
        for pattern, what in STRING_PATTERNS:
            if pattern.search(piece):
                faults.append(f"{rel}:{line}: {what}: \"{piece}\"")
    return faults


def main() -> int:
    faults = []
    for rel, text in window_sources(source_folder(__doc__), THEME_FILES):
        faults += faults_in(rel, text)
    return report(faults, "font(s) outside the theme (ui/widgets/Theme.h, ui/platform/ReportTheme.h)")


if __name__ == "__main__":
    sys.exit(main())
