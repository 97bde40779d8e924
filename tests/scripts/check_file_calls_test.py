#!/usr/bin/env python3
"""scripts/check-file-calls.py on small trees of its own: a direct file call planted outside the
seam is refused, the seam's own calls and member calls pass, and the whole src/ passes."""
import os
import subprocess
import sys
import unittest

from script_tree import ROOT, run_on_tree

SEAM = '#include "core/common/FileCalls.h"\n\nint Fsync(int fd) { return ::fsync(fd); }\n'


def check(files):
    return run_on_tree("check-file-calls.py", files)


def writer(line):
    """A writer file whose third line is `line`, beside the seam."""
    return {"core/common/FileCalls.cpp": SEAM,
            "core/common/AtomicFile.cpp": '#include "core/common/AtomicFile.h"\n\n' + line + "\n"}


class DirectFileCalls(unittest.TestCase):
    def test_refuses_a_planted_direct_call(self):
        cases = [
            ("    const int folder = ::open(path, O_RDONLY | O_DIRECTORY);", "open"),
            ("    ::fsync(folder);", "fsync"),
            ("    ::close(spare);", "close"),
            ("    const int spare = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);", "fcntl"),
            ("    const int spare = fcntl(fd, F_DUPFD_CLOEXEC, 0);", "fcntl"),
            ("    if (::stat(name, &old) == 0)", "stat"),
            ("    fchmod(fd, mode);", "fchmod"),
            ("    flock(fd, LOCK_EX);", "flock"),
            ("    pwrite(fd, data, size, 0);", "pwrite"),
            ("    return posix_fallocate(fd, 0, size);", "posix_fallocate"),
            ("    ::rename(from, to);", "rename"),
            ("    std::rename(from, to);", "rename"),
            ("    unlink(path);", "unlink"),
            ("    ::mkdir(path, 0755);", "mkdir"),
            ("    fdatasync(fd);", "fdatasync"),
        ]
        for line, call in cases:
            with self.subTest(line=line):
                code, out = check(writer(line))
                self.assertEqual(code, 1, out)
                self.assertIn(f"core/common/AtomicFile.cpp:3: a direct call of {call}() outside the file seam\n", out)

    def test_lets_through_the_seam_member_calls_comments_and_texts(self):
        cases = [
            "    const int fd = filecalls::Open(path, O_RDONLY);",
            "    filecalls::Fsync(fd);",
            "    if (!file.open(QIODevice::ReadOnly)) return;",
            "    writer->close();",
            "    QIODevice::close();",
            "    bool open();",
            "    // ::fsync(fd) would go round the seam",
            '    const char* what = "::rename(a, b)";',
            '    const char* what = R"(a quote " then ::unlink(path);)";',
        ]
        for line in cases:
            with self.subTest(line=line):
                code, out = check(writer(line))
                self.assertEqual(code, 0, out)

    def test_names_the_line_of_a_call_after_comments_and_texts_over_several_lines(self):
        text = ('#include "core/common/AtomicFile.h"\n'
                "/* the folder is flushed\n   after the rename */\n"
                'const char* note = R"(two\nlines)";\n'
                "int x = 0; ::fsync(fd);\n")
        code, out = check({"core/common/FileCalls.cpp": SEAM, "core/common/AtomicFile.cpp": text})
        self.assertEqual(code, 1, out)
        self.assertIn("core/common/AtomicFile.cpp:6: a direct call of fsync() outside the file seam\n", out)

    def test_the_seam_itself_may_call_the_c_library(self):
        code, out = check({"core/common/FileCalls.cpp": SEAM})
        self.assertEqual(code, 0, out)

    def test_the_whole_source_passes(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "check-file-calls.py")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
