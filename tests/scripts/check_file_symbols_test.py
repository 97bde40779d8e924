#!/usr/bin/env python3
"""scripts/check-file-symbols.py on small object files of its own, compiled for the test: a file
call planted outside the seam is refused in the forms the source check cannot see (a bare call
beside a method of the same name, a macro, a fortified read) and in its plain ones; the seam's own
calls, a class's own close(tag), a QFile opened for reading and Qt's writers given a device pass.

Usage: check_file_symbols_test.py CXX QT_INCLUDE_DIRS (QtCore's and QtGui's, joined by ":")"""
import os
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SEAM = "FileCalls.cpp.o"
CXX = "c++"
QT_INCLUDES = []
COMPILERS = 4  # the processors CTest counts for this test

HEADERS = """#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
"""
QT = """#include <QDir>
#include <QFile>
#include <QSaveFile>
"""

GUI = """#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
"""


def compiled(folder, name, body, flags=()):
    """The object file of a source made of the headers and `body`."""
    source = os.path.join(folder, name + ".cpp")
    with open(source, "w", encoding="utf-8") as f:
        f.write(HEADERS + body + "\n")
    obj = source + ".o"
    subprocess.run([CXX, "-std=c++20", "-fPIC", "-c", source, "-o", obj, *flags]
                   + ["-I" + d for d in QT_INCLUDES], check=True, capture_output=True, text=True)
    return obj


def check(objects):
    run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "check-file-symbols.py"), SEAM, *objects],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def source_check(body):
    """What the text check says of the same source, put in a tree beside the seam."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from script_tree import run_on_tree
    return run_on_tree("check-file-calls.py", {"core/storage/FileCalls.cpp": "int x;\n",
                                               "core/common/Planted.cpp": HEADERS + body + "\n"})


# A class of the file's own with a method of a C library call's name: the text check takes every
# bare call of that name in the file for the method.
OWN_CLOSE = """struct Tags { void close(const char*); };
void Tags::close(const char*) {}
"""


class FileSymbols(unittest.TestCase):
    def test_refuses_a_planted_file_call_in_every_form(self):
        cases = [
            ("hidden_by_a_method", OWN_CLOSE + "void finish(Tags& t, int fd) { t.close(\"a\"); close(fd); }", (),
             "close"),
            ("through_a_macro", "#define CALL(f, ...) f(__VA_ARGS__)\nint gone(const char* p) { return CALL(unlink, p); }",
             (), "unlink"),
            ("global_scope", "int flush(int fd) { return ::fsync(fd); }", (), "fsync"),
            ("fortified_read", "long take(int fd, char (&b)[8], long n) { return read(fd, b, n); }",
             ("-O2", "-D_FORTIFY_SOURCE=2"), "read"),
            ("large_file_open", "int opened(const char* p) { return open(p, O_RDONLY); }",
             ("-D_FILE_OFFSET_BITS=64",), "open"),
            ("std_rename", "int moved(const char* a, const char* b) { return std::rename(a, b); }", (), "rename"),
            ("filesystem", "void moved(const std::filesystem::path& a, const std::filesystem::path& b)"
                           " { std::filesystem::rename(a, b); }", (), "std::filesystem::rename"),
            ("qt_remove", QT + "bool gone(const QString& p) { return QFile::remove(p); }", (), "QFile::remove"),
            ("qt_mkpath", QT + "bool made(const QString& p) { return QDir().mkpath(p); }", (), "QDir::mkpath"),
            ("qt_save_file", QT + "bool saved(const QString& p) { QSaveFile f(p); return f.commit(); }", (), "QSaveFile"),
            ("qt_image_save", GUI + "bool kept(const QImage& i, const QString& p) { return i.save(p); }", (), "QImage::save"),
            ("qt_pixmap_save", GUI + "bool kept(const QPixmap& i, const QString& p) { return i.save(p, \"PNG\"); }", (),
             "QPixmap::save"),
            ("qt_image_writer", GUI + "bool kept(const QImage& i, const QString& p) { QImageWriter w(p); return w.write(i); }",
             (), "QImageWriter::QImageWriter"),
            ("qt_pdf_writer", GUI + "void kept(const QString& p) { QPdfWriter w(p); QPainter painter(&w); }", (),
             "QPdfWriter::QPdfWriter"),
            ("std_ofstream", "#include <fstream>\nvoid kept(const char* p) { std::ofstream o(p); o << 1; }", (),
             "std::basic_ofstream"),
            ("std_fstream_inlined", "#include <fstream>\nvoid kept(const char* p) { std::fstream o(p, std::ios::out); o << 1; }",
             ("-O2",), "std::basic_f"),
        ]
        with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(COMPILERS) as compiler:
            objects = list(compiler.map(lambda case: compiled(folder, case[0], case[1], case[2]), cases))
            for (name, body, flags, call), obj in zip(cases, objects):
                with self.subTest(name):
                    code, out = check([obj])
                    self.assertEqual(code, 1, out)
                    self.assertIn(call, out)
                    self.assertIn(name + ".cpp.o: calls", out)

    def test_sees_the_bare_call_the_text_check_takes_for_the_files_own_method(self):
        body = OWN_CLOSE + "void finish(Tags& t, int fd) { t.close(\"a\"); close(fd); }"
        self.assertEqual(source_check(body)[0], 0)
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(check([compiled(folder, "hidden", body)])[0], 1)

    def test_passes_the_seam_own_methods_and_reading(self):
        with tempfile.TemporaryDirectory() as folder:
            objects = [
                compiled(folder, "FileCalls", "int Fsync(int fd) { return ::fsync(fd); }\n"
                                              "int Open(const char* p) { return ::open(p, O_RDWR); }"),
                compiled(folder, "Writer", OWN_CLOSE + "void finish(Tags& t) { t.close(\"a\"); }"),
                compiled(folder, "Reader", QT + "QByteArray all(const QString& p)"
                                           " { QFile f(p); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }"),
                compiled(folder, "IntoDevices", GUI + "bool kept(const QImage& i, QIODevice* d)"
                                                " { QPdfWriter w(d); QPainter painter(&w); QImageWriter out(d, \"PNG\");"
                                                " return i.save(d, \"BMP\") && out.write(i); }"),
            ]
            code, out = check(objects)
            self.assertEqual(code, 0, out)
            self.assertIn("4 object file(s)", out)

    def test_each_writer_given_a_path_planted_alone_fails_a_check(self):
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        from check_file_calls_test import PLANTED_WRITERS
        with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(COMPILERS) as compiler:
            objects = list(compiler.map(lambda i: compiled(folder, f"planted{i}", PLANTED_WRITERS[i][0]),
                                        range(len(PLANTED_WRITERS))))
            for (text, _), obj in zip(PLANTED_WRITERS, objects):
                with self.subTest(text=text):
                    if "file.open(mode)" in text:
                        # One symbol for reading and writing: the mode is the text check's to read.
                        self.assertEqual(source_check(text)[0], 1)
                    else:
                        code, out = check([obj])
                        self.assertEqual(code, 1, out)


if __name__ == "__main__":
    if len(sys.argv) >= 3:
        CXX = sys.argv[1]
        QT_INCLUDES = [d for d in sys.argv[2].split(":") if d]
        del sys.argv[1:3]
    unittest.main()
