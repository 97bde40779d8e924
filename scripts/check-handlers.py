#!/usr/bin/env python3
"""Checks that every handler goes through the one door of commands and fails on a handler
connected round it anywhere under src/.

A handler connected through the door (OnSignal, OnClick in ui/widgets/Commands.h) runs inside the
error boundary, as one press of the clerk's, and, where it is a command, after the exit rule of the
field that has the focus: what it throws is reported, and no number the clerk typed is read
before its field has taken it. A connect written by hand gets neither. So, outside comments and
strings, in whatever form it is written (QObject::connect, a member's connect, its "(" on the next
line):
  - a connect(...) is refused in every file but the door's own, ui/platform/ErrorBoundary.h, whose
    GuardedConnection makes the one connection of the program;
  - GuardedConnection itself, which runs no exit rule, is refused outside the platform layer (below
    the fields, which has no field to leave) and the door of the windows, ui/widgets/Commands.h.
Allowed: disconnect(), and the words in comments and strings.

Usage: check-handlers.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import code_only, report, source_folder, sources

DOOR = "ui/platform/ErrorBoundary.h"
WINDOWS_DOOR = "ui/widgets/Commands.h"
PLATFORM = "ui/platform/"

CONNECT = re.compile(r"(?<![\w~])connect\s*\(")
GUARDED = re.compile(r"(?<![\w~])GuardedConnection\s*\(")


def faults_in(name, text):
    code = code_only(text)
    found = []
    if name != DOOR:
        for match in CONNECT.finditer(code):
            found.append((match.start(), "a handler connected round the door (connect)"))
    if not name.startswith(PLATFORM) and name != WINDOWS_DOOR:
        for match in GUARDED.finditer(code):
            found.append((match.start(), "a handler connected without the focused field's exit rule (GuardedConnection)"))
    return [f"{name}:{code.count(chr(10), 0, offset) + 1}: {what}" for offset, what in sorted(found)]


def main() -> int:
    src = source_folder(__doc__)
    faults = []
    for name, text in sources(src, src):
        faults += faults_in(name, text)
    return report(faults, "handler(s) round the door (connect through OnSignal or OnClick, ui/widgets/Commands.h)")


if __name__ == "__main__":
    sys.exit(main())
