#!/usr/bin/env python3
"""scripts/check-doc-names.py on a small repository of its own: a `Class::member` that class does
not declare, and a name said to be in a file that does not have it, are refused one at a time,
however much the words stand elsewhere in the code; the true claims pass; a map grown past a
map's length is refused; the README's names are held to the same rules, and named as its own."""
import os
import subprocess
import sys
import tempfile
import unittest

from script_tree import ROOT

SCRIPT = os.path.join(ROOT, "scripts", "check-doc-names.py")

CODE = {
    "src/core/RecordFile.h": """#pragma once
// RoundToDecimals is no part of this file: a word of a comment only
class RecordFile {
public:
    enum class Outcome { Loaded, Missing };
    bool append(const char* browse, int size = sizeof(int));
    bool damaged() const { int appendChecked = 0; return appendChecked != 0; }
private:
    int m_fd = -1;
};
class CheckedFile : public RecordFile {
public:
    bool appendChecked();
};
""",
    "src/core/Numbers.cpp": "double RoundToDecimals(double x, int n) { return x; }\n",
    "src/ui/ShownRecord.h": """#pragma once
#include <QWidget>
namespace filecalls { int Open(const char* path); }
class ShownRecord {
public:
    void show();
};
class CardWindow : public QWidget {
public:
    void save();
};
""",
}

TRUE_CLAIMS = ("`RecordFile::append` and `RecordFile::damaged`, `RecordFile::Outcome::Loaded`; "
               "`CheckedFile::append` (from its base); `CardWindow::save` and `CardWindow::setWindowTitle` "
               "(from the Qt widget it is); `filecalls::Open`. `RoundToDecimals` in core/Numbers.cpp, "
               "`RecordFile` (`core/RecordFile.h`), `ShownRecord` (in `ui/ShownRecord.h`), "
               "(`RoundToDecimals`, `core/Numbers`), `CardWindow` in `ShownRecord.h`.\n")


def check(doc, readme=None):
    """The check on the small repository with `doc` as its map and `readme` as its README.md (none:
    no README): (exit code, output)."""
    pages = {"ARCHITECTURE.md": doc, **({"README.md": readme} if readme is not None else {})}
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**CODE, **pages}.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return run.returncode, run.stdout


class ArchitectureNames(unittest.TestCase):
    def test_true_claims_pass(self):
        code, out = check(TRUE_CLAIMS)
        self.assertEqual(code, 0, out)

    def test_a_member_the_class_does_not_declare_is_refused(self):
        cases = {
            "a parameter's name": "`RecordFile::browse`",
            "a local of an inline function": "`RecordFile::appendChecked`",
            "a member of another class": "`ShownRecord::appendChecked`",
            "a member of a derived class, asked of its base": "`RecordFile::appendChecked`",
            "a value its enum does not have": "`RecordFile::Outcome::Open`",
            "a member its own class and no Qt widget has": "`CardWindow::appendChecked`",
        }
        for what, name in cases.items():
            with self.subTest(what=what):
                code, out = check(TRUE_CLAIMS + name + "\n")
                self.assertEqual(code, 1, out)
                self.assertIn(name, out)

    def test_a_name_said_to_be_in_a_file_that_does_not_have_it_is_refused(self):
        cases = {
            "in a path": ("`ShownRecord` in core/RecordFile.h", "ShownRecord (not in core/RecordFile.h)"),
            "in a quoted path": ("`ShownRecord` in `core/Numbers.cpp`", "ShownRecord (not in core/Numbers.cpp)"),
            "a path after the name": ("`RecordFile` (`ui/ShownRecord.h`)", "RecordFile (not in ui/ShownRecord.h)"),
            "a path beside the name": ("(`RecordFile::append`, `core/Numbers.cpp`)",
                                       "RecordFile::append (not in core/Numbers.cpp)"),
            "only in a comment of the file": ("`RoundToDecimals` in core/RecordFile.h",
                                              "RoundToDecimals (not in core/RecordFile.h)"),
            "a file that is not there": ("`RecordFile` (`core/Missing.h`)", "RecordFile (in core/Missing.h: no such file)"),
        }
        for what, (claim, told) in cases.items():
            with self.subTest(what=what):
                code, out = check(TRUE_CLAIMS + claim + ".\n")
                self.assertEqual(code, 1, out)
                self.assertIn(told, out)

    def test_a_map_of_4000_words_or_more_is_refused(self):
        # True claims only, so the length alone is what the check can refuse.
        padding = "a word of the map " * 1000
        for words, refused in ((3990, False), (4000, True)):
            doc = TRUE_CLAIMS + " ".join(padding.split()[:words - len(TRUE_CLAIMS.split())]) + "\n"
            with self.subTest(words=words):
                code, out = check(doc)
                self.assertEqual(code, 1 if refused else 0, out)
                self.assertEqual(f"{words} words" in out, refused, out)

    def test_the_readmes_names_are_checked_as_the_maps(self):
        self.assertEqual(check(TRUE_CLAIMS, readme=TRUE_CLAIMS)[0], 0)
        cases = {
            "a file moved away": ("`src/core/common/RecordFile.h` holds the records.",
                                  "README.md: `src/core/common/RecordFile.h` is no name of the code"),
            "a member the class does not declare": ("`RecordFile::browse`",
                                                    "README.md: `RecordFile::browse` is no name of the code"),
            "a name said to be in a file that does not have it": (
                "`ShownRecord` in core/RecordFile.h", "README.md: `ShownRecord (not in core/RecordFile.h)`"),
        }
        for what, (claim, told) in cases.items():
            with self.subTest(what=what):
                code, out = check(TRUE_CLAIMS, readme=TRUE_CLAIMS + claim + "\n")
                self.assertEqual(code, 1, out)
                self.assertIn(told, out)
                self.assertNotIn("ARCHITECTURE.md:", out)

    def test_the_readme_is_no_map_and_has_no_length_bound(self):
        readme = TRUE_CLAIMS + "a word of the page " * 1000
        code, out = check(TRUE_CLAIMS, readme=readme)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
