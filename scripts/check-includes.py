#!/usr/bin/env python3
"""Checks the floors of src/ by its includes and fails on a file that reaches above its own.

From the bottom up:
  core/common                           text, numbers, dates, record layouts: no file is touched
  core/storage                          the file seam, record files and archives, whole files,
                                        settings files, the merge, the failure value
  core/app                              the shared core pieces built on the storage
  core/<area>                           records, rules and files of one area
  ui/platform                           the program's edge: boxes, files chosen, reports, sound
  ui/widgets                            the controls, drawn pictures and theme every window uses
  ui/windows, then ui/dialogs           the shared windows built on them, then the dialogs the areas open
  ui/<area>                             the windows of one area
  ui/app                                the shell: start-up table, login, main menu, about
The tests stand on floors of their own:
  tests/support/core, then tests/core/*  the core's test support and tests: any core floor, no window
  tests/support/ui, then tests/ui/*      the windows' test support and tests: anything below
Nothing in src/ includes tests/.
A file may include its own folder and any folder of a lower floor; the shared folders of one
layer go one way only (core/app may include core/storage, and core/storage core/common;
ui/windows may include ui/widgets, and ui/dialogs both of them; never the reverse: a widget never
includes a shared window). No area
includes another area, in either layer and across them (the windows of one area never include
another area's core), except the hand-overs listed in ALLOWED below.

Every form of include counts, found as the compiler finds it: "quoted" (the including file's own
folder first, then the tree), <angle> (the tree), and paths with ./ and ../ in them. An include
the check cannot read (a macro) is a fault, and so is one that leaves the tree for another of the
repository's folders.

Usage: check-includes.py [source folder]   (default: the src/ beside this script's folder)
"""
import os
import pathlib
import re
import sys

from cxx_source import source_folder

AREAS = ("customers", "warehouse", "deadlines", "ddt", "invoice")

# Floor of each folder; a file may include only folders of a lower floor, or its own folder.
FLOORS = {"core/common": 0, "core/storage": 1, "core/app": 2}
for area in AREAS:
    FLOORS["core/" + area] = 3
# The tests stand above what they test: the core's tests and their support above every core floor
# and below the windows, the windows' tests and their support above every floor of src/.
FLOORS["tests/support/core"] = 4
for folder in ["common", "storage", "app", *AREAS]:
    FLOORS["tests/core/" + folder] = 5
FLOORS.update({"ui/platform": 6, "ui/widgets": 7, "ui/windows": 8, "ui/dialogs": 9})
for area in AREAS:
    FLOORS["ui/" + area] = 10
FLOORS["ui/app"] = 11
FLOORS["tests/support/ui"] = 12
for folder in ["widgets", "windows", "app", "platform", "dialogs", *AREAS]:
    FLOORS["tests/ui/" + folder] = 13

# One-way includes between two areas that stay: the invoice takes over a transport document's
# goods (the DDT search hands it the stored record, whose goods it writes by the DDT core's
# rules); the diary, the transport document and the invoice open the customer search to fill in
# their customer.
ALLOWED = {
    ("ui/invoice", "ui/ddt"),
    ("ui/invoice", "core/ddt"),
    ("ui/deadlines", "ui/customers"),
    ("ui/ddt", "ui/customers"),
    ("ui/invoice", "ui/customers"),
    # Window tests that drive another area's windows through that area's test helpers.
    ("tests/ui/ddt", "tests/ui/invoice"),
    ("tests/ui/windows", "tests/ui/invoice"),
    ("tests/ui/invoice", "tests/ui/app"),
    # The customer search tried from each window that opens it; the DDT search handing its goods
    # to the invoice.
    ("tests/ui/customers", "ui/ddt"),
    ("tests/ui/customers", "ui/deadlines"),
    ("tests/ui/customers", "ui/invoice"),
    ("tests/ui/ddt", "ui/invoice"),
}


class Tree:
    """A folder of the repository whose files the check reads.

    `search` are the folders an include is looked up in after the including file's own folder (the
    build's include paths, in their order), `prefix` what its folders are called in FLOORS and
    ALLOWED ("" for src/: "core/invoice"; another tree names its own, "tests/core/invoice"). Another
    tree is checked by adding it in trees() with the floors of its folders."""

    def __init__(self, root: pathlib.Path, search, prefix=""):
        self.root, self.search, self.prefix = root, list(search), prefix

    def folder(self, path: pathlib.Path):
        """The floor folder of a path inside this tree ("core/invoice"), None above every floor
        (main.cpp), or False outside the tree."""
        try:
            parts = path.relative_to(self.root).parts
        except ValueError:
            return False
        if len(parts) < 3:
            return None
        return self.prefix + parts[0] + "/" + parts[1]


def trees(src: pathlib.Path):
    """The trees read: src/, and tests/ beside it (whose includes are looked up in tests/, then
    src/, as the build's)."""
    tests = src.parent / "tests"
    return [Tree(src, search=[src])] + ([Tree(tests, search=[tests, src], prefix="tests/")] if tests.is_dir() else [])


def folder_among(all_trees, path: pathlib.Path):
    """The floor folder of a path in whichever tree holds it, None above every floor, False
    outside every tree read."""
    for tree in all_trees:
        folder = tree.folder(path)
        if folder is not False:
            return folder
    return False


DIRECTIVE_START = re.compile(r'^\s*#\s*include(?:_next)?\s*$')


def directives(text: str):
    """Yields (line number, text) of each line as the preprocessor reads it: lines ending in a
    backslash joined to the next, comments gone (a directive may follow a comment)."""
    logical, pending, start = [], "", None
    for number, line in enumerate(text.split("\n"), 1):
        start = start or number
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        logical.append((start, pending + line))
        pending, start = "", None
    if start:
        logical.append((start, pending))
    in_comment = False
    for number, line in logical:
        out, i = [], 0
        while i < len(line):
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    break
                in_comment, i = False, end + 2
                out.append(" ")
            elif line.startswith("//", i):
                break
            elif line.startswith("/*", i):
                in_comment, i = True, i + 2
            elif line[i] in "\"'" or (line[i] == "<" and DIRECTIVE_START.match("".join(out))):
                # A string, or an include's <name>, is read whole: "//" inside is no comment.
                close = ">" if line[i] == "<" else line[i]
                end = i + 1
                while end < len(line) and line[end] != close:
                    end += 2 if line[end] == "\\" and close != ">" else 1
                out.append(line[i:end + 1])
                i = end + 1
            else:
                out.append(line[i])
                i += 1
        yield number, "".join(out)


INCLUDE = re.compile(r'^\s*#\s*include(?:_next)?\b\s*(.*?)\s*$')
HEADER = re.compile(r'^(?:"([^"]+)"|<([^>]+)>)')


def targets(name: str, quoted: bool, path: pathlib.Path, tree: Tree, all_trees):
    """The files an include may name, as the compiler looks: the one that is there, found in its
    order (a quoted name first beside the including file, then the search folders); when none is
    there, every reading that stands inside a floor folder of the tree (a header still to come, or
    one the build finds elsewhere: the check is not fooled by a missing file)."""
    places = ([path.parent] if quoted else []) + tree.search
    readings = [pathlib.Path(os.path.normpath(place / name)) for place in places]
    for reading in readings:
        if reading.is_file():
            return [reading]
    return [r for r in readings
            if folder_among(all_trees, r) or (not within(r, tree) and r.is_relative_to(tree.root.parent))]


def within(path: pathlib.Path, tree: Tree):
    """Whether `path` is in one of the folders the tree's files may include from."""
    return any(path.is_relative_to(folder) for folder in tree.search)


def faults_of(path: pathlib.Path, tree: Tree, all_trees, shown: str):
    own = tree.folder(path)
    if own is None:
        return []
    if own not in FLOORS:
        return [f"{shown}: folder {own} has no floor; add it to {pathlib.Path(__file__).name}"]
    faults = []
    for number, line in directives(path.read_text(encoding="utf-8", errors="replace")):
        match = INCLUDE.match(line)
        if not match:
            continue
        header = HEADER.match(match.group(1))
        if not header:
            faults.append(f"{shown}:{number}: an include the check cannot read: {match.group(1)}")
            continue
        quoted = header.group(1) is not None
        name = header.group(1) if quoted else header.group(2)
        for target_path in targets(name, quoted, path, tree, all_trees):
            target = folder_among(all_trees, target_path)
            if target is False or not within(target_path, tree):
                outside = " and ".join(folder.name + "/" for folder in tree.search)
                faults.append(f"{shown}:{number}: includes {name}, outside {outside}")
            elif target is None or target == own or (own, target) in ALLOWED:
                continue
            elif target not in FLOORS:
                faults.append(f"{shown}:{number}: includes {target}, a folder with no floor")
            elif FLOORS[target] >= FLOORS[own]:
                why = "another area" if FLOORS[target] == FLOORS[own] else "a higher floor"
                faults.append(f"{shown}:{number}: {own} includes {target}, {why}")
            elif area_of(own) and area_of(target) and area_of(own) != area_of(target):
                what = "core" if target.startswith("core/") else "windows"
                faults.append(f"{shown}:{number}: {own} includes {target}, another area's {what}")
    return faults


def area_of(folder: str):
    """The area a folder belongs to ("ui/ddt" and "core/ddt" to "ddt"), None for a shared one."""
    area = folder.rsplit("/", 1)[1]
    return area if area in AREAS else None


def main() -> int:
    src = source_folder(__doc__).resolve()
    faults = []
    all_trees = trees(src)
    for tree in all_trees:
        for path in sorted(tree.root.rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                faults += faults_of(path, tree, all_trees, tree.prefix + path.relative_to(tree.root).as_posix())
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the floors (see {pathlib.Path(__file__).name})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
