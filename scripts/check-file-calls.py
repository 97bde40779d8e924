#!/usr/bin/env python3
"""Checks that every call of the file layer goes through the file seam and fails on a direct call
anywhere else under src/.

The seam is core/common/FileCalls.cpp (`filecalls::`): the fault-injection tests make its calls
fail as a full disk, an I/O error or a read-only folder would, and a call that goes round it can
neither be failed by them nor be trusted to be checked. Any other file refuses, outside comments
and strings, in whatever form it is written (its "(" on the next line, after a number with digit
separators, ...):
  - a call of the C library's file calls (open, close, write, fsync, rename, ... the list below),
    bare or through the global scope (::open), and the same calls of std:: (std::rename,
    std::remove, std::fopen, ...);
  - a call of std::filesystem that changes files or folders (rename, remove, copy_file, ...), and a
    namespace alias of std::filesystem, through which such a call would not read as one;
  - Qt's calls that write, move or remove a file: QFile:: and QDir:: rename, remove, copy, ...,
    QSaveFile, QLockFile and QTemporaryFile, and an open(...) for writing (WriteOnly, ReadWrite,
    Append, Truncate, NewOnly) of any object but a QBuffer the file declares (memory, no file).
Allowed: a member call (file.open(), writer->close(), QIODevice::close()), a declaration or
definition of a method of the same name (bool open(); bool Foo::open(...)), and a word in a comment
or a string.

Usage: check-file-calls.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import code_only, report, source_folder, sources

SEAM = "core/common/FileCalls.cpp"

CALLS = ("open", "open64", "openat", "creat", "close", "dup", "dup2", "dup3", "fcntl", "flock", "lockf", "stat",
         "fstat", "lstat", "fstatat", "statx", "fchmod", "chmod", "fchown", "chown", "read", "write", "pread",
         "pwrite", "pread64", "pwrite64", "readv", "writev", "pwritev", "fsync", "fdatasync", "sync", "syncfs",
         "sync_file_range", "ftruncate", "truncate", "posix_fallocate", "fallocate", "rename", "renameat",
         "renameat2", "unlink", "unlinkat", "remove", "link", "linkat", "symlink", "mkdir", "mkdirat", "rmdir",
         "mkstemp", "mkostemp", "tmpfile", "fopen", "freopen", "fdopen", "fwrite", "fputs", "fprintf", "fflush",
         "fclose", "copy_file_range", "sendfile")
FILESYSTEM = ("rename", "remove", "remove_all", "copy", "copy_file", "copy_symlink", "create_directory",
              "create_directories", "create_hard_link", "create_symlink", "create_directory_symlink",
              "resize_file", "permissions", "last_write_time")
QT_STATIC = ("rename", "remove", "copy", "link", "resize", "setPermissions", "moveToTrash", "mkdir", "mkpath",
             "rmdir", "rmpath", "removeRecursively")
QT_WRITERS = ("QSaveFile", "QLockFile", "QTemporaryFile")
WRITE_MODES = re.compile(r"\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b")

NAMES = "|".join(CALLS)
# Preceded by nothing that makes it a member or a qualified name of another scope: a bare call, or
# the global scope's "::" (itself not after a name).
BARE = re.compile(r"(?<![\w.>:~])(?:(?<![\w>)\]])::\s*)?\b(" + NAMES + r")\s*\(")
STD = re.compile(r"\bstd\s*::\s*(" + NAMES + r")\s*\(")
FS = re.compile(r"\bfilesystem\s*::\s*(" + "|".join(FILESYSTEM) + r")\s*\(")
FS_ALIAS = re.compile(r"\bnamespace\s+\w+\s*=\s*(?:::\s*)?std\s*::\s*filesystem\b")
QT = re.compile(r"\b(QFile|QDir|QFileDevice)\s*::\s*(" + "|".join(QT_STATIC) + r")\s*\(")
QT_WRITER = re.compile(r"\b(" + "|".join(QT_WRITERS) + r")\b")
MEMBER_OPEN = re.compile(r"(\w*)\s*(?:\.|->)\s*(open)\s*\(")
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
    for match in MEMBER_OPEN.finditer(code):
        # A buffer in memory the file declares (QBuffer pages) writes no file.
        memory = match.group(1) and re.search(r"\bQBuffer\s+" + match.group(1) + r"\b", code)
        if WRITE_MODES.search(call_arguments(code, match.end() - 1)) and not memory:
            found.append((match.start(2), "a direct open() for writing"))

    faults = []
    for offset, what in sorted(set(found)):
        line = code.count("\n", 0, offset) + 1
        faults.append(f"{name}:{line}: {what} outside the file seam")
    return faults


def main() -> int:
    src = source_folder(sys.argv)
    faults = []
    for name, text in sources(src, src, {SEAM}):
        faults += faults_in(name, text)
    return report(faults, f"file call(s) outside the file seam ({SEAM}, filecalls::)")


if __name__ == "__main__":
    sys.exit(main())
