#!/usr/bin/env python3
"""scripts/check-file-calls.py on small trees of its own: a direct file call planted outside the
seam is refused in each form it can be written in, the seam's own calls, member calls, the file's own
names and words in comments and strings pass, and the whole src/ passes."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

SEAM = '#include "core/storage/FileCalls.h"\n\nint Fsync(int fd) { return ::fsync(fd); }\n'


# Four writers that take a path, each as a window's file would hold it, with what the check says of
# it.
PLANTED_WRITERS = [
    ('#include <QImage>\nbool keep(const QImage& picture, const QString& path) { return picture.save(path); }\n',
     "ui/widgets/Planted.cpp:2: a direct save() to a path"),
    ('#include <fstream>\n#include <string>\n'
     'void keep(const std::string& path, const std::string& text) { std::ofstream out(path); out << text; }\n',
     "ui/widgets/Planted.cpp:3: a direct use of std::ofstream"),
    ('#include <QPainter>\n#include <QPdfWriter>\n'
     'void keep(const QString& path) { QPdfWriter writer(path); QPainter painter(&writer); }\n',
     "ui/widgets/Planted.cpp:3: a direct QPdfWriter on a path"),
    ('#include <QFile>\nbool keep(const QString& path, QIODevice::OpenMode mode, const QByteArray& bytes)\n'
     '{\n    QFile file(path);\n    return file.open(mode) && file.write(bytes) == bytes.size();\n}\n',
     "ui/widgets/Planted.cpp:5: a direct open() for writing"),
]


def check(files):
    return run_on_tree("check-file-calls.py", files)


def writer(line):
    """A writer file whose third line is `line`, beside the seam."""
    return {"core/storage/FileCalls.cpp": SEAM,
            "core/storage/AtomicFile.cpp": '#include "core/storage/AtomicFile.h"\n\n' + line + "\n"}


class DirectFileCalls(unittest.TestCase):
    def test_refuses_a_planted_direct_call_in_every_form(self):
        cases = [
            # through the global scope
            ("    const int folder = ::open(path, O_RDONLY | O_DIRECTORY);", "open()"),
            ("    ::fsync(folder);", "fsync()"),
            ("    ::close(spare);", "close()"),
            ("    if (::stat(name, &old) == 0)", "stat()"),
            ("    ::rename(from, to);", "rename()"),
            ("    ::mkdir(path, 0755);", "mkdir()"),
            ("    :: write(fd, data, size);", "write()"),
            # bare
            ("    const int fd = open(path, O_RDWR);", "open()"),
            ("    close(fd);", "close()"),
            ("    if (write(fd, data, size) < 0)", "write()"),
            ("    n = read(fd, buffer, size);", "read()"),
            ("    rename(from, to);", "rename()"),
            ("    return remove(path);", "remove()"),
            ("    sync();", "sync()"),
            ("    const int spare = fcntl(fd, F_DUPFD_CLOEXEC, 0);", "fcntl()"),
            ("    fchmod(fd, mode);", "fchmod()"),
            ("    flock(fd, LOCK_EX);", "flock()"),
            ("    pwrite(fd, data, size, 0);", "pwrite()"),
            ("    return posix_fallocate(fd, 0, size);", "posix_fallocate()"),
            ("    unlink(path);", "unlink()"),
            ("    fdatasync(fd);", "fdatasync()"),
            ("    FILE* f = fopen(path, \"w\");", "fopen()"),
            # std:: and std::filesystem::
            ("    std::rename(from, to);", "std::rename()"),
            ("    std::remove(path);", "std::remove()"),
            ("    std::FILE* f = std::fopen(path, \"w\");", "std::fopen()"),
            ("    std::filesystem::rename(from, to);", "std::filesystem::rename()"),
            ("    std::filesystem::remove_all(folder);", "std::filesystem::remove_all()"),
            ("    std::filesystem::copy_file(from, to, options);", "std::filesystem::copy_file()"),
            ("    using namespace std; filesystem::remove(path);", "std::filesystem::remove()"),
            ("    namespace fs = std::filesystem;", "a namespace alias of std::filesystem"),
            # Qt's calls that write, move or remove a file
            ("    QFile::rename(from, to);", "QFile::rename()"),
            ("    QFile::remove(path);", "QFile::remove()"),
            ("    QFile::copy(from, to);", "QFile::copy()"),
            ("    QDir().mkpath(path); QDir::rmdir(path);", "QDir::rmdir()"),
            ("    QSaveFile out(path);", "a direct use of QSaveFile"),
            ("    QTemporaryFile out;", "a direct use of QTemporaryFile"),
            ("    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;", "a direct open() for writing"),
            ("    file->open(QFile::ReadWrite);", "a direct open() for writing"),
            ("    log.open(QIODevice::Append);", "a direct open() for writing"),
            # a mode the text cannot read, of a QFile or kept in a variable
            ("    QFile file(path); if (!file.open(mode)) return;", "a direct open() for writing"),
            ("    if (!QFile(path).open(mode)) return;", "a direct open() for writing"),
            ("void put(QIODevice* out, QIODevice::OpenMode mode) { out->open(mode); }", "a direct open() for writing"),
            # the standard library's file streams
            ("    std::ofstream out(path);", "a direct use of std::ofstream"),
            ("    std::fstream out(path, std::ios::out);", "a direct use of std::fstream"),
            # Qt's writers given a path
            ("    if (!picture.save(path)) return;", "a direct save() to a path"),
            ("    pixmap.save(QStringLiteral(\"logo.png\"), \"PNG\");", "a direct save() to a path"),
            ("    QImageWriter out(path, \"BMP\");", "a direct QImageWriter on a path"),
            ("    QImageWriter out; out.setFileName(path);", "a direct setFileName() to a path"),
            ("    QPdfWriter writer(path);", "a direct QPdfWriter on a path"),
            ("    auto writer = std::make_unique<QPdfWriter>(path);", "a direct QPdfWriter on a path"),
        ]
        for line, call in cases:
            with self.subTest(line=line):
                code, out = check(writer(line))
                self.assertEqual(code, 1, out)
                what = call if call.startswith("a ") else f"a direct call of {call}"
                self.assertIn(f"core/storage/AtomicFile.cpp:3: {what} outside the file seam\n", out)

    def test_refuses_a_call_whose_parenthesis_is_on_the_next_line_or_after_a_digit_separator(self):
        cases = [
            ("int x = 0;\n::fsync\n    (fd);\n", 4, "fsync()"),
            ("int x = 0;\nstd::filesystem::rename\n(a, b);\n", 4, "std::filesystem::rename()"),
            ("int x = 0;\nclose(\n    fd);\n", 4, "close()"),
            ("const long n = 1'000; ::fsync(fd);\n", 3, "fsync()"),
            ("const long n = 0x7F'FF'FF; unlink(path);\n", 3, "unlink()"),
            ("const char c = 'x'; ::rename(a, b);\n", 3, "rename()"),
            ("const auto c = u8'x'; ::rename(a, b);\n", 3, "rename()"),
        ]
        for text, line, call in cases:
            with self.subTest(text=text):
                code, out = check(writer(text))
                self.assertEqual(code, 1, out)
                self.assertIn(f"core/storage/AtomicFile.cpp:{line}: a direct call of {call} outside the file seam\n", out)

    def test_lets_through_the_seam_member_calls_comments_and_texts(self):
        cases = [
            "    const int fd = filecalls::Open(path, O_RDONLY);",
            "    filecalls::Fsync(fd);",
            "    if (!file.open(QIODevice::ReadOnly)) return;",
            "    if (!player->open(url)) return;",
            "    menu.open(); section.close(); grid->write(line);",
            "    writer->close();",
            "    QIODevice::close();",
            "    bool open();",
            "    bool close() override;",
            "    void close(const char* tag) { m_out += tag; }\nvoid element() { close(\"a\"); }",
            "bool IniFile::write(const QString& s, const QString& k, const QString& v) { return write(s, {}); }",
            "    const auto write = [&](const char* a, const char* b) { return a; };\n    write(\"x\", \"y\");",
            "void bind(const Opener& open) { open(window, tag); }",
            "    close(); // a window closing itself",
            "    QBuffer pages;\n    pages.open(QIODevice::WriteOnly);",
            "    WholeFileDevice device(path);\n    device.open(QIODevice::WriteOnly);",
            "    QFile file(path); if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;",
            "    painter.save(); painter.restore();",
            "    QBuffer bytes; picture.save(&bytes, \"BMP\");",
            "    QPdfWriter writer(&pages);",
            "void draw(QIODevice* device) { QImageWriter writer(device, \"PNG\"); }",
            "    const QString name = text.remove(0, 1);",
            "    // ::fsync(fd) would go round the seam, and so would std::filesystem::rename(a, b)",
            "    /* QFile::remove(path); */",
            '    const char* what = "::rename(a, b) QSaveFile";',
            '    const char* what = R"(a quote " then ::unlink(path);)";',
            "    const long n = 1'000'000;",
        ]
        for line in cases:
            with self.subTest(line=line):
                code, out = check(writer(line))
                self.assertEqual(code, 0, out)

    def test_names_the_line_of_a_call_after_comments_and_texts_over_several_lines(self):
        text = ('#include "core/storage/AtomicFile.h"\n'
                "/* the folder is flushed\n   after the rename */\n"
                'const char* note = R"(two\nlines)";\n'
                "int x = 0; ::fsync(fd);\n")
        code, out = check({"core/storage/FileCalls.cpp": SEAM, "core/storage/AtomicFile.cpp": text})
        self.assertEqual(code, 1, out)
        self.assertIn("core/storage/AtomicFile.cpp:6: a direct call of fsync() outside the file seam\n", out)

    def test_refuses_each_writer_given_a_path_planted_alone_in_a_window(self):
        for text, what in PLANTED_WRITERS:
            with self.subTest(text=text):
                code, out = check({"core/storage/FileCalls.cpp": SEAM, "ui/widgets/Planted.cpp": text})
                self.assertEqual(code, 1, out)
                self.assertEqual(out.splitlines()[0], what + " outside the file seam")

    def test_the_seam_itself_may_call_the_c_library(self):
        code, out = check({"core/storage/FileCalls.cpp": SEAM})
        self.assertEqual(code, 0, out)

    def test_the_whole_source_passes(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "check-file-calls.py")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
