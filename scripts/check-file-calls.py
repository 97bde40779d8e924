#!/usr/bin/env python3
"""Checks that every system call of the file layer goes through the file seam and fails on a
direct call anywhere else under src/.

The seam is core/common/FileCalls.cpp (`filecalls::`): the fault-injection tests make its calls
fail as a full disk, an I/O error or a read-only folder would, and a call that goes round it can
neither be failed by them nor be trusted to be checked. Any other file refuses, outside comments
and strings:
  - a call of the C library's file calls through the global scope: ::open(, ::close(, ::fcntl(,
    ::fsync(, ::rename(, ... (the list below);
  - a plain call of the same whose name is the C library's alone: fcntl(, flock(, pread(, fsync(,
    posix_fallocate(, unlink(, mkdir(, ... and std::rename(, std::fopen(.
A member call (file.open(), writer.close()) and a declaration of a method are fine.

Usage: check-file-calls.py [source folder]   (default: the src/ beside this script's folder)
"""
import re
import sys

from cxx_source import code_only, report, source_folder, sources

SEAM = "core/common/FileCalls.cpp"

CALLS = ("open", "openat", "creat", "close", "dup", "dup2", "dup3", "fcntl", "flock", "lockf", "stat", "fstat",
         "lstat", "fstatat", "fchmod", "chmod", "fchown", "read", "write", "pread", "pwrite", "pread64",
         "pwrite64", "readv", "writev", "fsync", "fdatasync", "syncfs", "sync_file_range", "ftruncate",
         "truncate", "posix_fallocate", "fallocate", "rename", "renameat", "renameat2", "unlink", "unlinkat",
         "mkdir", "mkdirat", "rmdir", "fopen", "freopen")
# Names no method of the program shares: refused even when written without "::".
PLAIN = ("openat", "creat", "dup", "dup2", "dup3", "fcntl", "flock", "lockf", "fstat", "lstat", "fstatat",
         "fchmod", "fchown", "pread", "pwrite", "pread64", "pwrite64", "fsync", "fdatasync", "syncfs",
         "sync_file_range", "ftruncate", "posix_fallocate", "fallocate", "renameat", "renameat2", "unlink",
         "unlinkat", "mkdir", "mkdirat", "rmdir", "fopen", "freopen")

GLOBAL = re.compile(r"(?<![\w:>.])::\s*(" + "|".join(CALLS) + r")\s*\(")
STD = re.compile(r"\bstd::(rename|fopen|freopen)\s*\(")
BARE = re.compile(r"(?<![\w:>.])(" + "|".join(PLAIN) + r")\s*\(")


def faults_in(name, text):
    faults = []
    for number, line in enumerate(code_only(text).splitlines(), 1):
        for pattern in (GLOBAL, STD, BARE):
            for match in pattern.finditer(line):
                faults.append(f"{name}:{number}: a direct call of {match.group(1)}() outside the file seam")
    return faults


def main() -> int:
    src = source_folder(sys.argv)
    faults = []
    for name, text in sources(src, src, {SEAM}):
        faults += faults_in(name, text)
    return report(faults, f"file call(s) outside the file seam ({SEAM}, filecalls::)")


if __name__ == "__main__":
    sys.exit(main())
