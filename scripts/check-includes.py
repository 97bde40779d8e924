#!/usr/bin/env python3
"""Checks the floors of src/ by its includes and fails on a file that reaches above its own.

From the bottom up:
  core/common, then core/app            the shared core pieces
  core/<area>                           records, rules and files of one area
  ui/platform                           the program's edge: boxes, files chosen, reports, sound
  ui/common, then ui/dialogs            the shared window pieces, then the dialogs the areas open
  ui/<area>                             the windows of one area
  ui/app                                the shell: start-up table, login, main menu, about
A file may include its own folder and any folder of a lower floor; the shared folders of one
layer go one way only (core/app may include core/common, ui/dialogs may include ui/common, never
the reverse). No area includes another area, in either layer and across them (the windows of one
area never include another area's core), except the hand-overs listed in ALLOWED below.

Usage: check-includes.py [source folder]   (default: the src/ beside this script's folder)
"""
import pathlib
import re
import sys

AREAS = ("customers", "warehouse", "deadlines", "ddt", "invoice")

# Floor of each folder; a file may include only folders of a lower floor, or its own folder.
FLOORS = {"core/common": 0, "core/app": 1}
for area in AREAS:
    FLOORS["core/" + area] = 2
FLOORS.update({"ui/platform": 3, "ui/common": 4, "ui/dialogs": 5})
for area in AREAS:
    FLOORS["ui/" + area] = 6
FLOORS["ui/app"] = 7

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
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:core|ui)/[^/"]+)/[^"]*"')


def area_of(folder: str):
    """The area a folder belongs to ("ui/ddt" and "core/ddt" to "ddt"), None for a shared one."""
    area = folder.split("/", 1)[1]
    return area if area in AREAS else None


def folder_of(path: pathlib.Path, src: pathlib.Path):
    parts = path.relative_to(src).parts
    if len(parts) < 3:
        return None  # main.cpp and the like sit above every floor
    return parts[0] + "/" + parts[1]


def main() -> int:
    here = pathlib.Path(__file__).resolve().parent
    src = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else here.parent / "src"
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        own = folder_of(path, src)
        if own is None:
            continue
        if own not in FLOORS:
            faults.append(f"{path.relative_to(src)}: folder {own} has no floor; add it to {__file__}")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target == own or (own, target) in ALLOWED:
                continue
            if target not in FLOORS:
                faults.append(f"{path.relative_to(src)}:{number}: includes {target}, a folder with no floor")
            elif FLOORS[target] >= FLOORS[own]:
                why = "another area" if FLOORS[target] == FLOORS[own] else "a higher floor"
                faults.append(f"{path.relative_to(src)}:{number}: {own} includes {target}, {why}")
            elif area_of(own) and area_of(target) and area_of(own) != area_of(target):
                faults.append(f"{path.relative_to(src)}:{number}: {own} includes {target}, another area's core")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the floors (see {pathlib.Path(__file__).name})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
