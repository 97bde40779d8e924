#!/usr/bin/env python3
"""Checks that every name ARCHITECTURE.md and README.md write in backticks is one the code has, so
that neither the map nor the page a newcomer reads first sends the reader after a class, function,
file or setting that is gone or never was.

A name is looked for where it would live: a path (with "/" or a file's extension) as a file or
folder of the repository, "<area>", "X" and "*" standing for any part of it, or as a file the
program keeps (its name in the code); any other name word by word ("RecordFile::damaged" is
RecordFile and damaged; "ShowModal<TfrmX>(this)" is ShowModal) in the code: the C++ of src/,
tests/, tools/, fuzz/ and bench/ with its comments left out (its strings kept: a file's or a
setting's name lives in one), the CMake files and the shell scripts; a word the code does not
have may still be one of the libraries it calls (Qt, the standard and C libraries: the system's
headers). A word in a comment, or in a check that refuses it, is no name of the code.

Two claims are read more closely. A `Class::member` names a member its class declares: for a class,
struct or enum of the code (src/, tests/, ...), the member must be declared in its body or in the
body of a base of the code's; a class with a base from outside (a Qt widget) may take the member
from there, where the system's headers must have it; a namespace's name is read word by word only.
And a name said to be in a file ("`Name` in core/common/X.cpp", "`Name` (`ui/widgets/X.h`)") must
be in that file, its comments left out: a path without an extension is any file of that name, a
file name alone any file so named; a path with a placeholder ("<area>", "X") is not checked.

The map stays a map: a newcomer reads it in ten minutes, so it holds under MAP_WORDS words and
leaves the details to the headers; a longer one is refused too. A repository without a README.md
has only its map read.

Usage: check-doc-names.py [repository folder]   (default: the folder above this script's)
"""
import pathlib
import re
import subprocess
import sys

from cxx_source import split_code
from script_arguments import command_line

CODE_FOLDERS = ("src", "tests", "tools", "fuzz", "bench")
# Words of a name that stand for any name: the example window TfrmX of its area <area>, a
# template's T, the call's own arguments.
PLACEHOLDERS = {"X", "TfrmX", "T", "area", "this", "prepare", "path", "section", "entries", "name", "year"}
# How long the map may grow before it stops being one.
MAP_WORDS = 4000
# The pages read: the map, whose length is bounded, and the README.
MAP = "ARCHITECTURE.md"
DOCS = (MAP, "README.md")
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


def code_text(path):
    """A file's text as the checks read it: a C++ file without its comments."""
    text = path.read_text(encoding="utf-8", errors="replace")
    if path.suffix in (".cpp", ".h"):
        return "".join(piece if kind == "code" else '"' + piece + '"' for _, kind, piece in split_code(text))
    return text


HEAD = re.compile(r"\b(class|struct|union|enum\s+class|enum\s+struct|enum|namespace)\s+(?:\[\[[^\]]*\]\]\s*)?"
                  r"(\w+)\s*(?:final\s*)?(?::\s*([^{;()]*?))?\s*\{")


def declarations(body):
    """A class's body at its own level: what its inline functions do and what their parameters are
    called is left out (a parameter named like a member declares none), a nested class's body kept
    for its own name."""
    out, depth, parens = [], 0, 0
    for c in body:
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        elif c == "(" and depth == 0:
            parens += 1
            if parens == 1:
                out.append(c)
        elif c == ")" and depth == 0:
            parens -= 1
            if parens == 0:
                out.append(c)
        elif depth == 0 and parens == 0:
            out.append(c)
    return "".join(out)


def scopes(root):
    """The classes, structs and enums of the code, each name with the bodies it is declared with
    and their bases, and the names of the code's namespaces."""
    bodies, bases, namespaces = {}, {}, set()
    for folder in CODE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            text = code_text(path)
            for head in HEAD.finditer(text):
                kind, name, base = head.groups()
                if kind == "namespace":
                    namespaces.add(name)
                    continue
                depth, i = 1, head.end()
                while i < len(text) and depth:
                    depth += {"{": 1, "}": -1}.get(text[i], 0)
                    i += 1
                bodies.setdefault(name, []).append(declarations(text[head.end():i - 1]))
                if base and kind in ("class", "struct"):
                    words = re.sub(r"<[^<>]*>", "", base)
                    bases.setdefault(name, set()).update(
                        w.split("::")[-1] for w in re.findall(r"[\w:]+", words)
                        if w not in ("public", "protected", "private", "virtual"))
    return bodies, bases, namespaces


def declares(scope, member, bodies, bases, seen=None):
    """Whether `scope` (a class of the code) or one of its bases declares `member`: True, False, or
    None where a base from outside the code might."""
    seen = seen if seen is not None else set()
    if scope in seen:
        return False
    seen.add(scope)
    word = re.compile(r"\b" + re.escape(member) + r"\b")
    if any(word.search(body) for body in bodies.get(scope, [])):
        return True
    outside = False
    for base in bases.get(scope, ()):
        if base in bodies:
            found = declares(base, member, bodies, bases, seen)
            if found:
                return True
            outside = outside or found is None
        else:
            outside = True
    return None if outside else False


def wrong_members(doc, root):
    """The names of the map whose `Class::member` is no member of that class of the code."""
    bodies, bases, namespaces = scopes(root)
    wrong, outside = [], {}
    for name in sorted(set(re.findall(r"`([^`\n]+)`", doc))):
        # Each step of a qualified name: A::B::c is B in A, and c in B.
        for scope, member in re.findall(r"(\w+)::~?(?=(\w+))", name):
            if scope not in bodies or scope in namespaces or scope in PLACEHOLDERS or member in PLACEHOLDERS:
                continue
            found = declares(scope, member, bodies, bases)
            if found is None:
                outside.setdefault(member, []).append(name)
            elif not found:
                wrong.append(name)
    found = outside_words(sorted(outside))
    for member, names in outside.items():
        if member not in found:
            wrong.extend(names)
    return wrong


# "`Name` in path", "`Name` in `path`", "`Name` (`path`)", "`Name` (in `path`)", "(`Name`, `path`)".
PLACED = re.compile(r"`([^`\n]+)`(?:\s+in\s+`([^`\n]+)`|\s+in\s+([\w./<>-]+[\w>])|\s+\((?:in\s+)?`([^`\n]+)`\)"
                    r"|,\s+`([^`\n]+)`\))")


def files_named(root, path):
    """The files a path of the map names: under the repository, src/ or tests/; a path without an
    extension is any file of that name; a file name alone, any file so named."""
    pattern = path if re.search(r"\.\w+$", path) else path + ".*"
    found = []
    for base in (root, root / "src", root / "tests"):
        found.extend(p for p in base.glob(pattern) if p.is_file())
    if not found and "/" not in path:
        for folder in CODE_FOLDERS:
            found.extend(p for p in (root / folder).rglob(pattern) if p.is_file())
    return found


def misplaced_names(doc, root):
    """The names the map says are in a file that does not have them."""
    misplaced = []
    for placed in PLACED.finditer(doc):
        name = placed.group(1)
        path = next(g for g in placed.groups()[1:] if g)
        if not FILE.search(path) or re.search(r"[<*]|\bX\.|\bX/", path) or re.search(r"\bTfrmX\b|<", name):
            continue
        if FILE.search(name) and not re.search(r"[ (]", name):
            continue  # a file beside a file
        # The name's own word: the member of a qualified name, else its first word.
        qualified = re.match(r"[\w:~]+", name)
        if not qualified:
            continue
        parts = [p for p in qualified.group(0).split("::") if p]
        if not parts:
            continue
        word = parts[-1].lstrip("~")
        files = files_named(root, path)
        if not files:
            misplaced.append(f"{name} (in {path}: no such file)")
            continue
        pattern = re.compile(r"(?<![\w])" + re.escape(word) + r"(?![\w])")
        if not any(pattern.search(code_text(f)) for f in files):
            misplaced.append(f"{name} (not in {path})")
    return misplaced


def missing_names(root, doc, code):
    """The names of `doc` (a page's text) that `code` (the corpus) does not have."""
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
    missing.extend(wrong_members(doc, root))
    missing.extend(misplaced_names(doc, root))
    return sorted(set(missing))


def main() -> int:
    line = command_line(__doc__)
    line.add_argument("root", nargs="?", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent,
                      help="the repository whose ARCHITECTURE.md and README.md are checked (default: the one of this script)")
    root = line.parse_args().root
    code = corpus(root)
    failed = False
    for page in DOCS:
        path = root / page
        if page != MAP and not path.is_file():
            continue
        missing = missing_names(root, path.read_text(encoding="utf-8"), code)
        for name in missing:
            print(f"{page}: `{name}` is no name of the code")
        if missing:
            print(f"{len(missing)} name(s) in {page} the code does not have")
            failed = True
    words = len((root / MAP).read_text(encoding="utf-8").split())
    if words >= MAP_WORDS:
        print(f"{MAP}: {words} words; a map stays under {MAP_WORDS}, the details go to the headers")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
