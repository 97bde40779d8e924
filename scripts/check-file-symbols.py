#!/usr/bin/env python3
"""Checks the compiled program for what check-file-calls.py reads in the text: no object file but
the file seam's own calls the file layer directly.

The source check reads C++ text, and a text can hide a call from it: a file that declares a method
of the name (an XML writer's close(tag)) may call the C library's close(fd) bare beside it, a macro
may spell the call, a template may make it. The compiler leaves no such doubt: every call of a C
library function outside the object that defines it stays in the object as a reference to the
function's symbol, under its plain name or the name glibc gives it (open64, __open_2, __read_chk,
...), and every call of a C++ function as its mangled name. So each object file of the program,
but the seam's, refuses a reference to a call of file_calls.py, the one list both checks read:
  - the C library's calls that open, read, write, flush, lock, move or remove a file or folder;
  - std::filesystem's calls that change files or folders;
  - the standard library's file streams;
  - Qt's calls that move, remove or copy a file or folder, QSaveFile, QLockFile and
    QTemporaryFile, and the writers given a path (QImage::save(const QString&, ...), a QPdfWriter
    or a QImageWriter made on a path): given a device they are other symbols, and pass.
Qt's QFile::open is one symbol for reading as for writing, and stays with the source check.

Usage: check-file-symbols.py SEAM_OBJECT_SUFFIX OBJECT...   (nm and c++filt from binutils read them)
"""
import re
import subprocess
import sys

from script_arguments import command_line
from file_calls import C_CALLS, FILE_STREAMS, FILESYSTEM, PATH_WRITERS, QT_FILE_CLASSES, QT_STATIC, QT_WRITERS

# glibc's names of the same calls: the large-file ones (open64), the internal ones (__open64,
# __xstat) and the checked ones _FORTIFY_SOURCE makes (__open_2, __read_chk, __fprintf_chk).
C_SYMBOL = re.compile(r"^_*(" + "|".join(C_CALLS) + r")(64)?(_2|_chk|_nocancel)?(@.*)?$")
C_OLD_STAT = re.compile(r"^__(f|l)?xstat(at)?(64)?(@.*)?$")

CXX_SYMBOL = re.compile(
    r"^std::(?:__cxx11::)?filesystem::(?:__cxx11::)?(?:" + "|".join(FILESYSTEM) + r")\("
    r"|^(?:" + "|".join(QT_FILE_CLASSES) + r")::(?:" + "|".join(QT_STATIC) + r")\("
    r"|^(?:" + "|".join(QT_WRITERS) + r")::"
    r"|^(?:" + "|".join(f"{c}::{m}" for c, m in PATH_WRITERS) + r")\(QString const&"
    # a stream's constructor, its vtable or VTT ("vtable for std::basic_ofstream<...>"), its buffer's open
    r"|\bstd::(?:__cxx11::)?(?:" + "|".join(FILE_STREAMS) + r")<")


def undefined_symbols(objects):
    """(object, symbol, demangled) for each symbol an object refers to without defining it."""
    if not objects:
        return []
    lists = []
    for demangle in ([], ["--demangle"]):
        run = subprocess.run(["nm", "--undefined-only", "--print-file-name", "--format=posix", *demangle, *objects],
                             capture_output=True, text=True, check=True)
        lists.append([line for line in run.stdout.split("\n") if line.strip()])
    found = []
    for plain, shown in zip(*lists):
        # "object: symbol U": the object's name is the text before the last ": " of the line.
        obj, _, rest = plain.rpartition(": ")
        shown_rest = shown.rpartition(": ")[2]
        found.append((obj, rest.strip().rsplit(" ", 1)[0], shown_rest.strip().rsplit(" ", 1)[0]))
    return found


def faults_in(objects, seam):
    faults = []
    for obj, name, shown in undefined_symbols([o for o in objects if not o.endswith(seam)]):
        if C_SYMBOL.match(name) or C_OLD_STAT.match(name) or CXX_SYMBOL.match(shown):
            faults.append(f"{obj}: calls {shown} outside the file seam")
    return sorted(set(faults))


def main() -> int:
    line = command_line(__doc__)
    line.add_argument("seam", help="the file seam's object file, the one allowed the calls")
    # CMake hands a target's objects over as one ";"-separated argument.
    line.add_argument("objects", nargs="+", help="the object files to check (\";\"-separated lists too)")
    arguments = line.parse_args()
    seam, objects = arguments.seam, [o for arg in arguments.objects for o in arg.split(";") if o]
    faults = faults_in(objects, seam)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} file call(s) outside the file seam ({seam})")
        return 1
    print(f"no file call outside the file seam in {len(objects)} object file(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
