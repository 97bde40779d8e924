#!/usr/bin/env python3
"""Checks that every name ARCHITECTURE.md writes in backticks is one the code has, so that the map
never sends the reader after a class, function, file or setting that is gone or never was.

A name is looked for where it would live: a path (with "/" or a file's extension) as a file or
folder of the repository, "<area>", "X" and "*" standing for any part of it, or as a file the
program keeps (its name in the code); any other name word by word ("RecordFile::damaged" is
RecordFile and damaged; "ShowModal<TfrmX>(this)" is ShowModal) in the code: the C++ of src/,
tests/, tools/, fuzz/ and bench/ with its comments left out (its strings kept: a file's or a
setting's name lives in one), the CMake files and the shell scripts; a word the code does not
have may still be one of the libraries it calls (Qt, the standard and C libraries: the system's
headers). A word in a comment, or in a check that refuses it, is no name of the code.

Usage: check-doc-names.py [repository folder]   (default: the folder above this script's)
"""
import pathlib
import re
import subprocess
import sys

from cxx_source import split_code

CODE_FOLDERS = ("src", "tests", "tools", "fuzz", "bench")
# Words of a name that stand for any name: the example window TfrmX of its area <area>, a
# template's T, the call's own arguments.
PLACEHOLDERS = {"X", "TfrmX", "T", "area", "this", "prepare", "path", "section", "entries", "name", "year"}
FILE = re.compile(r"/|\.(?:cpp|h|py|sh|cmake|md|ini|pro|sdi|sca|xsd|bmp|dll|xls|txt)$")


def corpus(root):
    """The text of the code the names are looked for in."""
    parts = []
    for folder in CODE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                text = path.read_text(encoding="utf-8", errors="replace")
                parts.extend(piece for _, _, piece in split_code(text))
    for path in [*root.glob("*.sh"), *root.glob("scripts/*.sh"), *root.rglob("CMakeLists.txt"), *root.glob("cmake/*")]:
        if "build" not in path.relative_to(root).parts[:1]:
            parts.append(path.read_text(encoding="utf-8", errors="replace"))
    return "\n".join(parts)


def file_exists(root, name, code):
    """A file or folder of the repository, else a file the program keeps (a name its code writes)."""
    pattern = re.sub(r"<\w+>|\bX(?=[._])", "*", name.rstrip("/"))
    if not re.search(r"(\.\w+|\*)$", pattern):
        pattern += "*"  # a piece named without its extension (core/ddt/DdtArchive)
    for base in (root, root / "src", root / "tests"):
        if any(True for _ in base.glob(pattern)) or ("/" not in pattern and any(True for _ in base.rglob(pattern))):
            return True
    return re.search(r"\w*".join(re.escape(p) for p in pattern.split("*")), code) is not None


def outside_words(words):
    """Of `words`, those the system's headers have: names of Qt, the standard library and the C
    library, which the code calls."""
    if not words:
        return set()
    run = subprocess.run(["grep", "-rhowF", *[arg for w in words for arg in ("-e", w)], "/usr/include"],
                         capture_output=True, text=True)
    return set(run.stdout.split())


def missing_names(root):
    doc = (root / "ARCHITECTURE.md").read_text(encoding="utf-8")
    code = corpus(root)
    words = set(re.findall(r"\w+", code))
    missing, unknown = [], {}
    for name in sorted(set(re.findall(r"`([^`\n]+)`", doc))):
        if FILE.search(name) and not re.search(r"[ (]", name):
            if not file_exists(root, name, code):
                missing.append(name)
            continue
        if "*" in name:
            # A name with a pattern in it ("Xml*Value", "Clienti_*": files or names) is its fixed
            # parts around any word.
            if not (re.search(r"\b" + r"\w*".join(re.escape(p) for p in name.split("*")), code)
                    or file_exists(root, name, code)):
                missing.append(name)
            continue
        # A name word by word; one made of signs only ("::", "&") names no code.
        for word in re.findall(r"[A-Za-z_]\w*", name):
            if word not in PLACEHOLDERS and word not in words:
                unknown.setdefault(word, []).append(name)
    found = outside_words(sorted(unknown))
    for word, names in unknown.items():
        if word not in found:
            missing.extend(names)
    return sorted(set(missing))


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    missing = missing_names(root)
    for name in missing:
        print(f"ARCHITECTURE.md: `{name}` is no name of the code")
    if missing:
        print(f"{len(missing)} name(s) in ARCHITECTURE.md the code does not have")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
