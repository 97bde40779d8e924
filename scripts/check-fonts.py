#!/usr/bin/env python3
"""Checks that the windows, drawn pictures and printed pages take their fonts from the theme and
fails on a font family named anywhere else under src/ui.

The fonts are named by their use in ui/common/Theme.h and Theme.cpp (windows and pictures) and in
ui/platform/ReportTheme.h (printed pages); ui/platform/Platform.h maps the design's families to the
installed ones. Any other file of src/ui refuses, outside comments, a string that names a font
family (Verdana, Tahoma, Arial, Courier New, the DejaVu and Liberation families, ...) and a style
sheet that sets a font (font-family, font-size, font:).

Usage: check-fonts.py [source folder]   (default: the src/ beside this script's folder)
"""
import importlib.util
import pathlib
import re
import sys

THEME_FILES = {"ui/common/Theme.h", "ui/common/Theme.cpp", "ui/platform/ReportTheme.h", "ui/platform/Platform.h"}

FAMILIES = ("Verdana", "Tahoma", "Arial", "Courier New", "Courier", "Times New Roman", "Helvetica",
            "Segoe UI", "MS Sans Serif", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Liberation Sans",
            "Liberation Serif", "Liberation Mono", "sans-serif", "serif", "monospace")
STRING_PATTERNS = [
    (re.compile(r'^\s*(?:%s)\s*$' % "|".join(re.escape(f) for f in FAMILIES), re.IGNORECASE),
     "a font family named outside the theme"),
    (re.compile(r'\bfont(?:-family|-size)?\s*:', re.IGNORECASE), "a font set in a style sheet"),
]


def load_split_code():
    """The colour check's reader of C++ text (code and strings, comments left out)."""
    path = pathlib.Path(__file__).resolve().parent / "check-colours.py"
    spec = importlib.util.spec_from_file_location("check_colours", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.split_code


def faults_in(rel, text, split_code):
    faults = []
    for line, kind, piece in split_code(text):
        if kind != "string":
            continue
        for pattern, what in STRING_PATTERNS:
            if pattern.search(piece):
                faults.append(f"{rel}:{line}: {what}: \"{piece}\"")
    return faults


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")
    split_code = load_split_code()
    faults = []
    for path in sorted((src / "ui").rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        if rel in THEME_FILES:
            continue
        faults += faults_in(rel, path.read_text(encoding="utf-8", errors="replace"), split_code)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} font(s) outside the theme (ui/common/Theme.h, ui/platform/ReportTheme.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
