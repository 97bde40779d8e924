#!/usr/bin/env python3
"""Checks that every call of the file layer goes through the file seam and fails on a direct call
anywhere else under src/.

The calls are those of file_calls.py, the one list this check and check-file-symbols.py read (see
there why the seam). Any other file refuses, outside comments and strings, in whatever form it is
written (its "(" on the next line, after a number with digit separators, ...):
  - a call of the C library's file calls (open, close, write, fsync, rename, ...), bare or through
    the global scope (::open), and the same calls of std:: (std::rename, std::remove, std::fopen, ...);
  - a call of std::filesystem that changes files or folders (rename, remove, copy_file, ...), and a
    namespace alias of std::filesystem, through which such a call would not read as one;
  - the standard library's file streams (std::ofstream, std::fstream, ...), in every use;
  - Qt's calls that write, move or remove a file: QFile:: and QDir:: rename, remove, copy, ...,
    QSaveFile, QLockFile and QTemporaryFile; a writer given a path instead of a device
    (QImage::save, QPixmap::save, QImageWriter, QPdfWriter); and an open(...) for writing
    (WriteOnly, ReadWrite, Append, Truncate, NewOnly) of any object but a QBuffer or a
    WholeFileDevice the file declares, or an open of a QFile the file declares, or with a mode kept
    in a variable, unless its mode only reads.
Allowed: a member call (file.open(), writer->close(), QIODevice::close(), painter.save()), a
declaration or definition of a method of the same name (bool open(); bool Foo::open(...)), a writer
given a device (image.save(&buffer, "BMP"), QPdfWriter writer(&pages)), and a word in a comment or a
string.

Usage: check-file-calls.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import code_only, report, source_folder, sources
from file_calls import (C_CALLS as CALLS, FILE_STREAMS, FILESYSTEM, PATH_WRITERS, QT_FILE_CLASSES, QT_STATIC,
                        QT_WRITERS, READ_MODES, SEAM, SEAM_DEVICES, WRITE_MODES as WRITE_MODE_NAMES)

WRITE_MODES = re.compile(r"\b(" + "|".join(WRITE_MODE_NAMES) + r")\b")
# What an open's argument is made of when it only reads: its modes, their scopes and "|".
READ_ONLY = re.compile(r"(?:\s|\||\(|\)|\b(?:QIODevice|QIODeviceBase|QFile|QFileDevice|OpenMode|OpenModeFlag)\s*::"
                       r"|\b(?:" + "|".join(READ_MODES) + r")\b)*")

NAMES = "|".join(CALLS)
# Preceded by nothing that makes it a member or a qualified name of another scope: a bare call, or
# the global scope's "::" (itself not after a name).
BARE = re.compile(r"(?<![\w.>:~])(?:(?<![\w>)\]])::\s*)?\b(" + NAMES + r")\s*\(")
STD = re.compile(r"\bstd\s*::\s*(" + NAMES + r")\s*\(")
FS = re.compile(r"\bfilesystem\s*::\s*(" + "|".join(FILESYSTEM) + r")\s*\(")
FS_ALIAS = re.compile(r"\bnamespace\s+\w+\s*=\s*(?:::\s*)?std\s*::\s*filesystem\b")
QT = re.compile(r"\b(" + "|".join(QT_FILE_CLASSES) + r")\s*::\s*(" + "|".join(QT_STATIC) + r")\s*\(")
QT_WRITER = re.compile(r"\b(" + "|".join(QT_WRITERS) + r")\b")
MEMBER_OPEN = re.compile(r"(\w*)\s*(?:\.|->)\s*(open)\s*\(")
STREAMS = "|".join(name for template, names in FILE_STREAMS.items() for name in (template, *names))
STREAM = re.compile(r"(?<![\w.>])(?:std\s*::\s*)?\b(" + STREAMS + r")\b")
WRITER_METHODS = sorted({method for cls, method in PATH_WRITERS if cls != method})
WRITER_CLASSES = sorted({cls for cls, method in PATH_WRITERS if cls == method})
# A path writer's method called on an object, or through its class.
WRITER_METHOD = re.compile(r"(?:(?:\.|->)|\b(?:" + "|".join(sorted({c for c, _ in PATH_WRITERS})) + r")\s*::)\s*("
                           + "|".join(WRITER_METHODS) + r")\s*\(")
# A path writer made: "QPdfWriter writer(", "QPdfWriter(", "new QPdfWriter{", "make_unique<QPdfWriter>(".
WRITER_MADE = re.compile(r"\b(" + "|".join(WRITER_CLASSES) + r")\s*(?:>\s*)?(?:\b[A-Za-z_]\w*\s*)?[({]")
# A QFile the file makes: declared, or made on the right of an "=".
QFILE_NAMED = r"\bQFile\s*[*&]?\s*{0}\s*[({{;=,)]|\b{0}\s*=\s*(?:new\s+QFile\b|std\s*::\s*make_\w+\s*<\s*QFile\s*>|QFile\s*[({{])"
QFILE_MADE_HERE = re.compile(r"\bQFile\s*[({][^;{}]*[)}]\s*$")
MODE_VARIABLE = re.compile(r"\bOpenMode(?:Flag)?\s*[&*]?\s*(\w+)")
# What may stand before a bare name that a declaration gives, not a call: the end of a type.
DECLARATION = re.compile(r"(?:\b(?!(?:return|co_return|co_await|case|else|do|throw|and|or|not|new|delete|sizeof)\b)[A-Za-z_]\w*|[*&>])\s*$")


NO_ARGUMENTS = ("sync", "tmpfile")
OTHER_SCOPE = re.compile(r"\b(?!std\b|filesystem\b|QFile\b|QDir\b|QFileDevice\b)\w+\s*::\s*$")


def declared_names(code):
    """The names of the C library's file calls that the file declares as its own: a function or a
    method (bool open(); void Xml::close(const char*)), a variable or a parameter (auto write = ...,
    const Opener& open)."""
    own = set()
    for match in re.finditer(r"\b(" + NAMES + r")\s*(?=[(,);={\[])", code):
        before = code[max(0, match.start() - 80):match.start()]
        if DECLARATION.search(before) or OTHER_SCOPE.search(before):
            own.add(match.group(1))
    return own


def call_arguments(code, start):
    """The text between the "(" at `start` and its matching ")"."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return code[start + 1:i]
    return code[start + 1:]


def braced(code, start):
    """The text between the "{" at `start` and its matching "}"."""
    end = code.find("}", start)
    return code[start + 1:end if end >= 0 else len(code)]


def first_argument(arguments):
    """The first of the arguments of a call, at the outer level."""
    depth = 0
    for i, c in enumerate(arguments):
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        elif c == "," and depth == 0:
            return arguments[:i].strip()
    return arguments.strip()


def is_device(code, argument):
    """Whether `argument` hands a writer a device rather than a path: the address of an object (a
    QString's would not convert), `this`, or a pointer the file declares."""
    if argument.startswith("&") or argument == "this":
        return True
    return bool(re.fullmatch(r"\w+", argument)) and re.search(r"\*\s*(?:const\s+)?" + argument + r"\b", code) is not None


def faults_in(name, text):
    code = code_only(text)
    found = []  # (offset, what)

    own = declared_names(code)
    for match in BARE.finditer(code):
        call = match.group(1)
        if not match.group(0).startswith("::"):
            # "bool open();", "int Fsync(int fd)": a declaration of a function of that name.
            if DECLARATION.search(code[max(0, match.start() - 80):match.start()]):
                continue
            # A name the file gives a function, method or variable of its own hides the C library's
            # (an XML writer's close(tag), IniFile::write, a lambda called write); and a call with no
            # argument is a method's (a window's close()): the C library's calls of these names all
            # take one, but sync() and tmpfile().
            if call in own or (call not in NO_ARGUMENTS and not call_arguments(code, match.end() - 1).strip()):
                continue
        found.append((match.start(1), f"a direct call of {call}()"))
    for match in STD.finditer(code):
        found.append((match.start(1), f"a direct call of std::{match.group(1)}()"))
    for match in FS.finditer(code):
        found.append((match.start(1), f"a direct call of std::filesystem::{match.group(1)}()"))
    for match in FS_ALIAS.finditer(code):
        found.append((match.start(), "a namespace alias of std::filesystem"))
    for match in QT.finditer(code):
        found.append((match.start(2), f"a direct call of {match.group(1)}::{match.group(2)}()"))
    for match in QT_WRITER.finditer(code):
        found.append((match.start(1), f"a direct use of {match.group(1)}"))
    for match in STREAM.finditer(code):
        line = code[code.rfind("\n", 0, match.start()) + 1:match.start()]
        if not re.match(r"\s*#\s*include\b", line):  # the header's name, not a use
            found.append((match.start(1), f"a direct use of std::{match.group(1)}"))
    for match in WRITER_METHOD.finditer(code):
        arguments = call_arguments(code, match.end() - 1)
        # painter.save() takes nothing; a writer given a device writes into it.
        if arguments.strip() and not is_device(code, first_argument(arguments)):
            found.append((match.start(1), f"a direct {match.group(1)}() to a path"))
    for match in WRITER_MADE.finditer(code):
        arguments = call_arguments(code, match.end() - 1) if code[match.end() - 1] == "(" else braced(code, match.end() - 1)
        if arguments.strip() and not is_device(code, first_argument(arguments)):
            found.append((match.start(1), f"a direct {match.group(1)} on a path"))
    modes = set(MODE_VARIABLE.findall(code))
    for match in MEMBER_OPEN.finditer(code):
        device = match.group(1)
        if device and re.search(r"\b(?:" + "|".join(SEAM_DEVICES) + r")\s*[*&]?\s*" + device + r"\b", code):
            continue  # memory, or the seam's own device
        arguments = call_arguments(code, match.end() - 1)
        quiet = READ_ONLY.fullmatch(arguments) is not None
        qfile = (re.search(QFILE_NAMED.format(re.escape(device)), code) if device
                 else QFILE_MADE_HERE.search(code[max(0, match.start() - 200):match.start()]))
        variable = any(re.search(r"\b" + re.escape(mode) + r"\b", arguments) for mode in modes)
        if WRITE_MODES.search(arguments) or ((qfile or variable) and not quiet):
            found.append((match.start(2), "a direct open() for writing"))

    faults = []
    for offset, what in sorted(set(found)):
        line = code.count("\n", 0, offset) + 1
        faults.append(f"{name}:{line}: {what} outside the file seam")
    return faults


def main() -> int:
    src = source_folder(__doc__)
    faults = []
    for name, text in sources(src, src, {SEAM}):
        faults += faults_in(name, text)
    return report(faults, f"file call(s) outside the file seam ({SEAM}, filecalls::)")


if __name__ == "__main__":
    sys.exit(main())
