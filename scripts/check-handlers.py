#!/usr/bin/env python3
"""Checks that every handler goes through the one door of commands and fails on a handler
connected, or queued, round it anywhere under src/.

A handler connected through the door (OnSignal, OnClick in ui/widgets/Commands.h) runs inside the
error boundary, as one press of the clerk's, and, where it is a command, after the exit rule of the
field that has the focus; a call queued through it (Later) runs so too, when the event loop comes to
it. What it throws is reported, and no number the clerk typed is read before its field has taken
it. A handler given to Qt by hand gets neither. So, outside comments and strings, in whatever form
it is written (QObject::connect, a member's connect, QTimer::singleShot, a timer's singleShot, its
"(" on the next line):
  - a connect(...) is refused in every file but the door's own, ui/platform/ErrorBoundary.h, whose
    GuardedConnection makes the one connection of the program; so is a timer's callOnTimeout(...),
    a connect under another name;
  - a queued call, whatever it runs (a lambda, a member, a member named by a string), is refused
    outside the platform layer (below the fields, which has no field to leave: what it queues is its
    own bookkeeping of the clerk's input, never a handler of it) and the door of the windows,
    ui/widgets/Commands.h, whose Later queues every other: QTimer::singleShot(...) and
    QMetaObject::invokeMethod(...); an invokeMethod given Qt::DirectConnection runs the member at
    once, inside the handler that calls it, and passes;
  - GuardedConnection itself, which runs no exit rule, is refused outside the platform layer and the
    door of the windows.
The allowances are these files and that layer (DOOR, WINDOWS_DOOR, PLATFORM below); there is no
other.
Allowed: disconnect(), setSingleShot(), and the words in comments and strings.

Usage: check-handlers.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import code_only, report, source_folder, sources

DOOR = "ui/platform/ErrorBoundary.h"
WINDOWS_DOOR = "ui/widgets/Commands.h"
PLATFORM = "ui/platform/"

CONNECT = re.compile(r"(?<![\w~])(connect|callOnTimeout)\s*\(")
QUEUED = re.compile(r"(?<![\w~])(singleShot|invokeMethod)\s*\(")
GUARDED = re.compile(r"(?<![\w~])GuardedConnection\s*\(")
DIRECT = re.compile(r"(Qt\s*::\s*)?DirectConnection")
OPENING, CLOSING = "([{", ")]}"


def arguments(code, open_paren):
    """The arguments of the call whose "(" is at `open_paren`, each its own text: split at the
    commas outside any bracket (a lambda's body, a nested call), up to the ")" that closes it."""
    found, depth, start = [], 0, open_paren + 1
    for i in range(open_paren, len(code)):
        c = code[i]
        if c in OPENING:
            depth += 1
        elif c in CLOSING:
            depth -= 1
            if depth == 0:
                break
        elif c == "," and depth == 1:
            found.append(code[start:i])
            start = i + 1
    found.append(code[start:i])
    return [argument.strip() for argument in found]


def runs_at_once(code, open_paren):
    """Whether the invokeMethod whose "(" is at `open_paren` is given Qt::DirectConnection: it runs
    the member now, inside the handler that calls it."""
    return any(DIRECT.fullmatch(argument) for argument in arguments(code, open_paren))


def faults_in(name, text):
    code = code_only(text)
    found = []
    behind_the_doors = name.startswith(PLATFORM) or name == WINDOWS_DOOR
    if name != DOOR:
        for match in CONNECT.finditer(code):
            found.append((match.start(), f"a handler connected round the door ({match.group(1)})"))
    if not behind_the_doors:
        for match in QUEUED.finditer(code):
            if match.group(1) == "invokeMethod" and runs_at_once(code, match.end() - 1):
                continue
            found.append((match.start(), f"a handler queued round the door ({match.group(1)})"))
        for match in GUARDED.finditer(code):
            found.append((match.start(), "a handler connected without the focused field's exit rule (GuardedConnection)"))
    return [f"{name}:{code.count(chr(10), 0, offset) + 1}: {what}" for offset, what in sorted(found)]


def main() -> int:
    src = source_folder(__doc__)
    faults = []
    for name, text in sources(src, src):
        faults += faults_in(name, text)
    return report(faults, "handler(s) round the door (connect through OnSignal or OnClick, queue through Later, "
                          "ui/widgets/Commands.h)")


if __name__ == "__main__":
    sys.exit(main())
